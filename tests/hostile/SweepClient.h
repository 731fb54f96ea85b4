#pragma once

#include "tests/hostile/SweepState.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tools/servers/GameServer.h"
#include "ui/Wnd.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace HostileTest {

struct HostileCase;

// The client object of `ClientFixture` in the sample installation against the sample
// galaxy's game server over loopback, the server stepped on the test's own thread
// between the client's frames, so every message is taken in a frame of its own and
// nothing depends on how fast either runs. The script's timed actions are left out:
// the other ships stay where they are, so every run sees the same messages.
//
// A message is delivered with a ping behind it and counts as taken once the client's
// answer to the ping is back; a connection the message ended counts as taken too.
class SweepClient : public ShellTest::ClientFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The newcomer's way in, then the state's place and screens; false when a step
    // never came.
    bool EnterState(const SweepState& state);
    // Whether the client is in the state still, with the sample galaxy's records whole.
    bool Holds(const SweepState& state);
    // The galaxy's records sent again and the state's place and screens made again, after a
    // new log-in when the message ended the game world or its connection.
    bool Restore(const SweepState& state);
    // What of the state holds, for the report of one that could not be made again.
    std::string Describe(const SweepState& state);
    // The message, a frame, the player's status and profile, and a drawing.
    void RunCase(const HostileCase& hostile);
    // What the sanitizers' report names when the process dies now.
    static void NoteCase(const std::string& text);

private:
    bool EnterGalaxy();
    // The sample galaxy's records of Kestrel are there as it sends them.
    bool WorldWhole();
    // The state's place and screens, the place's records sent again when `again`.
    bool Place(const SweepState& state, bool again);
    bool PlaceHolds(const SweepState& state);
    bool ExtraHolds(const SweepState& state);
    bool Say(const std::string& line);
    bool Connected();
    // Frames (server step, client frame) until the condition holds; false after 10 s.
    bool Pump(const std::function<bool()>& condition, bool paced = false);
    bool Deliver(std::vector<TestServers::ScriptAction> actions);

    TestServers::ServerScript script_;
    TestServers::GameServer server_;
    int connection_ = -1;
    // The connection stopped answering.
    bool lost_ = false;
    uint32_t pings_ = 0;
    std::vector<TestServers::ScriptAction> galaxy_;
    std::vector<TestServers::ScriptAction> followUps_;
    // The player's status with one credit more.
    TestServers::ScriptAction otherStatus_;
    size_t cases_ = 0;
    WndRef<Wnd> screen_;
};

}  // namespace HostileTest
