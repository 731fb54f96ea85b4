// The new player's tips: the session's fixed step puts one catalogue line into the
// chat bar every 90 s (the first 270 s in) while the client reports a new player, and
// the eighteenth shows the system radar.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"

#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/tables/MessageCatalog.h"
#include "space/ArenaHud.h"
#include "space/GObj.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FileSessionStepTipsTest {
namespace {

// The radar modes the session asks the heads-up display for; the rest is no HUD's
// business in these tests.
class RadarModes : public ArenaHud {
public:
    void SetHudBarsOpen(const BarRecord&) override {}
    void RestoreHudBars(const BarRecord&) override {}
    void SaveHudBars() override {}
    void RestoreSavedHudBars() override {}
    void ShowNameText(const std::string&) override {}
    void ShowExpRepText(const std::string&) override {}
    void SetRadarMode(int32_t mode) override { modes.push_back(mode); }
    void ShowRadarPortrait(int32_t, int32_t) override {}
    void ZoomRadar(int32_t) override {}
    bool UseHardwareAction(int32_t) override { return false; }
    void CloseCurrentScreen() override {}
    void SetScreenOpen(int32_t) override {}
    bool ConfirmHardwarePlacement() override { return false; }
    void NoteBuildingCreatedAt(float, float) override {}

    std::vector<int32_t> modes;
};

class SessionStepTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view->Step().SetGameConnected(true);
        client.newPlayer = true;
        // A ship, so the shipless notices stay out of the chat.
        auto* ship = new GObj;
        view->World().AddObject(ship);
        view->World().SetPlayerShip(ship);
    }
    // Whole seconds of quarter-second steps.
    void Run(int seconds)
    {
        for (int i = 0; i < seconds * 4; ++i)
            view->Step().FixedStep(0.25);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind("chat ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    MessageCatalog catalog = ProtocolTest::MakeCatalog();
    Brisk::ScopedService<const MessageCatalog> catalogInstalled{catalog};
    ProtocolTest::Log log;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

}  // namespace

TEST_F(SessionStepTipsTest, TheFirstTipComesAfter270SecondsThenOneEvery90)
{
    ProtocolTest::RecordingChatBar bar(log);
    Run(270);
    EXPECT_TRUE(Lines().empty()) << "270 s exactly is not past the delay";
    view->Step().FixedStep(0.25);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"chat 89:"}));
    Run(90);
    EXPECT_EQ(Lines().size(), 1u);
    view->Step().FixedStep(0.25);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"chat 89:", "chat 90:"}));
    EXPECT_EQ(timers.tipIndex, 2);
}

TEST_F(SessionStepTipsTest, NoTipsForAnOldHandAndNoneLostWithoutAChatBar)
{
    client.newPlayer = false;
    {
        ProtocolTest::RecordingChatBar bar(log);
        Run(400);
    }
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(timers.tipIndex, 0);

    // A turn without a chat bar passes without using the tip up.
    client.newPlayer = true;
    Run(300);
    EXPECT_EQ(timers.tipIndex, 0);
    ProtocolTest::RecordingChatBar bar(log);
    Run(91);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"chat 89:"}));
}

TEST_F(SessionStepTipsTest, TheSeriesRunsToTheEndShowsTheSystemRadarAndStartsAgain)
{
    ProtocolTest::RecordingChatBar bar(log);
    RadarModes hud;
    Brisk::ScopedService<ArenaHud> hudInstalled{hud};
    // A session that has shown 17 tips, with its radar on the galaxy view.
    timers.tipIndex = 17;
    view->Modes().SetRadarPanel(1);
    Run(271);
    ASSERT_EQ(Lines().size(), 1u);
    if (timers.tipIndex == SessionStep::kSystemRadarTip) {
        EXPECT_EQ(Lines().back(), "chat 106:");
        EXPECT_EQ(hud.modes, (std::vector<int32_t>{0}));
        EXPECT_EQ(view->Modes().GetRadarPanel(), 0);
    } else {
        EXPECT_EQ(Lines().back(), "chat 89:") << "the series started again by chance";
        EXPECT_TRUE(hud.modes.empty());
    }
    // Whatever the draws, the index never leaves the table and wraps after the last.
    for (int i = 0; i < 24; ++i) {
        Run(91);
        EXPECT_GE(timers.tipIndex, 0);
        EXPECT_LT(timers.tipIndex, SessionStep::kTipCount);
    }
    for (const std::string& line : Lines()) {
        const int entry = std::stoi(line.substr(5));
        EXPECT_GE(entry, SessionStep::kFirstTipEntry);
        EXPECT_LT(entry, SessionStep::kFirstTipEntry + SessionStep::kTipCount);
    }
}

TEST_F(SessionStepTipsTest, AfterTheSixthTipTheSeriesMayStartAgainAndNotBefore)
{
    ProtocolTest::RecordingChatBar bar(log);
    Brisk::Reseed(7);
    Run(271);
    for (int i = 0; i < 5; ++i)
        Run(91);
    // The first six always come in order.
    std::vector<std::string> expected;
    for (int entry = 89; entry < 95; ++entry)
        expected.push_back("chat " + std::to_string(entry) + ":");
    EXPECT_EQ(Lines(), expected);
    // From the seventh on a restart at the first tip comes about once in ten turns.
    int restarts = 0;
    for (int i = 0; i < 100; ++i) {
        const int32_t before = timers.tipIndex;
        Run(91);
        if (before > 5 && Lines().back() == "chat 89:")
            ++restarts;
    }
    EXPECT_GE(restarts, 1);
    EXPECT_LT(restarts, 40);
}

}  // namespace FileSessionStepTipsTest
