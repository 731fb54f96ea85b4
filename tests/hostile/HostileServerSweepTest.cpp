// A hostile game server against the client object as the player has it: the sample
// galaxy's own server over loopback, stepped on the test's thread, with the client in
// one state a test (open space, docked at the trading port or the star dock, landed at
// a colony, each screen open in turn) sending every message type with hostile values.
// After each message the client runs a frame, takes the player's status and profile
// (which refresh every open screen) and draws; a state the message ended is made
// again. The sanitizers end the run at the first fault, and the death callback names
// the state and the message.
#include "tests/hostile/HostileCases.h"
#include "tests/hostile/SweepClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace FileHostileServerSweepTest {
namespace {

using HostileTest::HostileCase;
using HostileTest::SweepState;

class HostileServerSweepTest : public HostileTest::SweepClient, public ::testing::WithParamInterface<SweepState> {};

TEST_P(HostileServerSweepTest, EveryMessageLeavesTheClientWhole)
{
    const SweepState& state = GetParam();
    ASSERT_TRUE(EnterState(state)) << state.name << " (" << Describe(state) << ")";
    std::set<uint16_t> typesSent;
    for (const HostileCase& hostile : HostileTest::AllCases()) {
        if (!HostileTest::RunsIn(hostile, state))
            continue;
        NoteCase(state.name + std::string(": ") + hostile.what);
        RunCase(hostile);
        typesSent.insert(hostile.type);
        if (!Holds(state))
            ASSERT_TRUE(Restore(state)) << state.name << " could not be made again after " << hostile.what << " (" << Describe(state) << ")";
    }
    std::vector<uint16_t> missing;
    for (uint16_t type : HostileTest::HandledTypes())
        if (!typesSent.count(type))
            missing.push_back(type);
    EXPECT_EQ(missing, std::vector<uint16_t> {}) << "every message type with a handler, in every state";
}

INSTANTIATE_TEST_SUITE_P(States, HostileServerSweepTest, ::testing::ValuesIn(HostileTest::SweepStates()),
                         [](const ::testing::TestParamInfo<SweepState>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace FileHostileServerSweepTest
