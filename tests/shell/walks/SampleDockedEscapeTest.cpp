// Escape in a docked screen of the run command's sample galaxy, pressed as the main
// loop hands keys to the client object: over the trading port's merchant docks it
// first closes the docks, then leaves the port; the star dock and the colony surface
// are left at once. Leaving is the leave request into open space, as the game server
// reads it.
#include "hud/GameHud.h"
#include "net/GameRequestType.h"
#include "screens/port/WharfholdInfo.h"
#include "shell/screens/ScreenHost.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "space/arena/ArenaView.h"
#include "tests/shell/fixtures/SampleGalaxyFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FileSampleDockedEscapeTest {
namespace {

constexpr int32_t kEscape = 27;

class SampleDockedEscapeTest : public ShellTest::SampleGalaxyFixture {
protected:
    // The newcomer's way in, then the chat line that docks: true once the docked
    // screen is up.
    bool DockWith(const std::string& line, const std::function<bool()>& docked)
    {
        if (!EnterSampleGalaxy() || !Say(line))
            return false;
        return RunUntil([&] { return docked() && client_->World().Arena()->Place().IsDockedScreenUp(); });
    }

    // Escape pressed and released, one frame after.
    void PressEscape()
    {
        client_->Input().OnKeyDown(kEscape);
        client_->Input().OnKeyUp(kEscape);
        client_->Update(0.016);
    }

    std::vector<std::vector<uint8_t>> Leaves() { return Requests(GameRequest::LeaveLocation); }

    // True once the server heard one more leave request, and that one into open space.
    bool HeardLeaveToSpace(size_t before)
    {
        if (!RunUntil([&] { return Leaves().size() > before; }))
            return false;
        const std::vector<uint8_t> body = Leaves()[before];
        return !body.empty() && body[0] == 0;
    }

    DockedScreens& Docked() { return *client_->Docked(); }
};

}  // namespace

TEST_F(SampleDockedEscapeTest, EscapeClosesTheMerchantDocksThenLeavesThePort)
{
    ASSERT_TRUE(DockWith("/market", [&] { return client_->Docked() && Docked().GetPort(); }));
    WharfholdMain& port = *Docked().GetPort();
    port.OpenMerchantDocks();
    ASSERT_NE(client_->Screens().OpenScreen<WharfholdInfo>(ScreenKind::PortInfo), nullptr);
    const size_t leaves = Leaves().size();

    PressEscape();
    EXPECT_EQ(client_->Screens().OpenScreen<WharfholdInfo>(ScreenKind::PortInfo), nullptr) << "the open screen closes first";
    EXPECT_EQ(Docked().GetPort(), &port) << "still docked";
    client_->Update(0.016);
    EXPECT_EQ(Leaves().size(), leaves);

    PressEscape();
    EXPECT_TRUE(HeardLeaveToSpace(leaves)) << "the second Escape leaves the port";
}

TEST_F(SampleDockedEscapeTest, EscapeLeavesTheStarDockAndTheColonyAtOnce)
{
    struct Case {
        const char* line;
        std::function<bool(DockedScreens&)> docked;
    };
    const Case cases[] = {
        {"/dock", [](DockedScreens& docked) { return docked.GetStarDock() != nullptr; }},
        {"/colony", [](DockedScreens& docked) { return docked.GetColony() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.line == cases[0].line) {
            ASSERT_TRUE(DockWith(c.line, [&] { return client_->Docked() && c.docked(Docked()); }));
        } else {
            ASSERT_TRUE(Say(c.line));
            ASSERT_TRUE(RunUntil([&] { return client_->Docked() && c.docked(Docked()) && client_->World().Arena()->Place().IsDockedScreenUp(); }));
        }
        const size_t leaves = Leaves().size();
        PressEscape();
        EXPECT_TRUE(HeardLeaveToSpace(leaves));
        ASSERT_TRUE(RunUntil([&] { return !client_->World().Arena()->Place().IsDockedScreenUp(); })) << "back in space";
    }
}

}  // namespace FileSampleDockedEscapeTest
