#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace HostileTest {

struct HostileCase;

// One state of the client that the sweep holds while the hostile messages come: where
// the player is, the screen open over it (a window command), a screen the port or the
// server opens, and the share of the changes it takes. Names are test names.
struct SweepState {
    enum class Place { Space, Surface, TradingPort, StarDock, Colony };
    enum class Extra { None, MerchantDocks, Trade };
    const char* name = "";
    Place place = Place::Space;
    int32_t window = -1;
    int32_t argument = 0;
    Extra extra = Extra::None;
    size_t share = 0;
    // Its place in the list of states.
    size_t index = 0;
};

// The states share the changes out: a state takes the groups of its share (the group
// number modulo this), and every state takes the first case of each message type.
// Each share holds a state docked at the station, most one landed at the colony, and
// some in open space, so each change runs in each of those places. The log-in reply
// is the exception: in the game world it starts a new log-in, which costs a second,
// so each of its changes runs in one state.
constexpr size_t kShares = 10;

// Every state the sweep runs in.
std::vector<SweepState> SweepStates();

// Every hostile message, in a fixed order: the sample galaxy's changed field by field,
// then those of the message types the sample never sends.
const std::vector<HostileCase>& AllCases();

// Whether the state takes the case: every message type, and the changes of its share,
// so that the whole sweep stays within its few minutes.
bool RunsIn(const HostileCase& hostile, const SweepState& state);

}  // namespace HostileTest
