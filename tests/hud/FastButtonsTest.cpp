#include "hud/panels/ColonyFastButtons.h"
#include "hud/panels/PortFastButtons.h"
#include "hud/panels/StarbaseFastButtons.h"
#include "game/records/ClientCharacter.h"
#include "tests/game/RecordingWorld.h"
#include "tests/hud/HudPanelFixture.h"
#include "ui/Tooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileFastButtonsTest {
namespace {

class FastButtonsTest : public HudTest::HudPanelFixture {
protected:
    template <typename Column, typename Setup>
    Column* Make(const Setup& setup)
    {
        auto* column = new Column(setup);
        column->UpdateAllButtons();
        return Add(column);
    }
    FastButtonsSetup Common()
    {
        return FastButtonsSetup {.leave = [this] { ++leaves_; },
                                 .lastPurchase = [] { return 3; },
                                 .cargoAbbreviation = [](int32_t) { return std::string("~{cyan}~MED"); },
                                 .isEnterModeKey = [](int32_t key) { return key == 112 + 2; }};
    }
    // The (type, item) of each recorded request: the item is the body's second and
    // third byte for a trade, the first u32 for a game action.
    std::vector<std::pair<int32_t, int32_t>> Sent()
    {
        std::vector<std::pair<int32_t, int32_t>> sent;
        for (const std::vector<uint8_t>& f : channel_.frames) {
            const int32_t type = f[2] | f[3] << 8;
            const int32_t value = type == 25 ? f[5] | f[6] << 8 : f[5] | f[6] << 8 | f[7] << 16;
            sent.emplace_back(type, value);
        }
        channel_.frames.clear();
        return sent;
    }
    void Press(Wnd& column, int32_t key)
    {
        column.OnKeyDown(key);
        column.OnKeyUp(key);
    }

    int leaves_ = 0;
};

using Sends = std::vector<std::pair<int32_t, int32_t>>;

// The port's F3 buys shields then negotiators; F2 buys shields and leaves; a key
// released here whose press went elsewhere does nothing; F7 buys the last resource.
TEST_F(FastButtonsTest, PortKeysBuyAndLeave)
{
    auto* port = Make<PortFastButtons>(Common());
    EXPECT_EQ(port->GetButton(6)->GetTooltip()->GetText(), "Buy maximum amount of last resource bought (F7 key) (~{cyan}~MED)");
    EXPECT_EQ(port->GetButton(7), nullptr);
    EXPECT_EQ(port->GetLabel(9), "unknown");
    Press(*port, 112 + 2);
    EXPECT_EQ(Sent(), (Sends {{25, 9}, {25, 2}}));
    Press(*port, 112 + 1);
    EXPECT_EQ(Sent(), (Sends {{25, 9}}));
    EXPECT_EQ(leaves_, 1);
    EXPECT_FALSE(port->OnKeyUp(112 + 4));
    EXPECT_TRUE(Sent().empty());
    Press(*port, 112 + 6);
    EXPECT_EQ(Sent(), (Sends {{25, 3}}));
    EXPECT_EQ(leaves_, 2);
}

// The star dock buys shields, nukes and negotiators in that order; its first release
// of the Enter Mode key is skipped.
TEST_F(FastButtonsTest, StarbaseOrderAndTheEnterKey)
{
    auto* dock = Make<StarbaseFastButtons>(Common());
    Press(*dock, 112 + 2);  // F3 is this test's Enter Mode key: the first release is skipped
    EXPECT_TRUE(Sent().empty());
    Press(*dock, 112 + 2);
    EXPECT_EQ(Sent(), (Sends {{25, 9}, {25, 1}, {25, 2}}));
    EXPECT_EQ(dock->GetTooltip(40), "unknown tooltip 32");
}

// Every colony button leaves the colony after its requests.
TEST_F(FastButtonsTest, ColonyActionsLeave)
{
    std::vector<bool> exits;
    auto* colony = Make<ColonyFastButtons>(ColonyFastButtonsSetup {.common = Common(),
                                                                  .colonistsCarried = [] { return 12; },
                                                                  .freeHolds = [] { return 30; },
                                                                  .totalHolds = [] { return 60; },
                                                                  .leaveColony = [&](bool toSurface) { exits.push_back(toSurface); }});
    EXPECT_EQ(colony->GetButton(7)->GetTooltip()->GetText(), "[F8] clean all pollution, take credits from treasury, and exit (F8 key)");
    Press(*colony, 112);
    EXPECT_EQ(Sent(), (Sends {{60, 255}, {60, 8}}));
    Press(*colony, 112 + 1);  // no export recorded: nothing taken, the colony left all the same
    EXPECT_TRUE(Sent().empty());
    Press(*colony, 112 + 4);
    EXPECT_EQ(Sent(), (Sends {{60, 10254}}));
    EXPECT_EQ(exits, (std::vector<bool> {false, false, true}));
}

// A purchase is noted in the player's record as its request goes: the item the
// last-resource key bought is the record's last purchase afterwards; shields, which
// the record does not keep, leave it as it was.
TEST_F(FastButtonsTest, APurchaseIsNotedInThePlayersRecord)
{
    ClientCharacter player;
    GameTest::RecordingClient client;
    client.character = &player;
    ASSERT_EQ(player.GetLastPurchase(), PortFastButtons::kUnknownPurchase);
    FastButtonsSetup setup = Common();
    setup.lastPurchase = [] { return 118; };
    auto* port = Make<PortFastButtons>(setup);
    Press(*port, 112 + 6);
    EXPECT_EQ(Sent(), (Sends {{25, 118}}));
    EXPECT_EQ(player.GetLastPurchase(), 118);
    Press(*port, 112);
    EXPECT_EQ(Sent(), (Sends {{25, 9}}));
    EXPECT_EQ(player.GetLastPurchase(), 118);
}

}  // namespace
}  // namespace FileFastButtonsTest
