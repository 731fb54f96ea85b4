#include "hud/chat/StatusBar.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    StatusBar& Bar()
    {
        if (!bar_)
            bar_ = std::make_unique<StatusBar>(0, 619, 764, 18, StatusBarSources {.playerCloaked = [this] { return cloaked_; }});
        return *bar_;
    }
    void Run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            Bar().Tick(0.1);
    }

    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    bool cloaked_ = false;
    std::unique_ptr<StatusBar> bar_;
};

// A message with a minimum time ignores later ones until it runs out; it then clears
// unless its hold still runs, and then when the hold ends.
TEST_F(StatusBarTest, MinimumTimeAndHold)
{
    Bar().ShowMessage("You need full energy to land.", 3.0f, true, true, false);
    Run(1.0);
    Bar().ShowMessage("ignored", 0.0f, false, true, false);
    EXPECT_EQ(Bar().GetMessage(), "You need full energy to land.");
    Run(2.5);  // 3.5 s: the minimum ran out, the hold has 1.5 s left
    EXPECT_EQ(Bar().GetMessage(), "You need full energy to land.");
    Run(2.0);
    EXPECT_EQ(Bar().GetMessage(), "");
    EXPECT_FALSE(Bar().IsMessageShown());

    // Without a hold the line clears as the minimum ends.
    Bar().ShowMessage("CONNECTION LOST!", 1.0f, false, false, false);
    Run(0.5);
    EXPECT_EQ(Bar().GetMessage(), "CONNECTION LOST!");
    Run(1.0);
    EXPECT_EQ(Bar().GetMessage(), "");
    // A blink flips the line's visibility every third of a second for two seconds.
    Bar().ShowMessage("Blink", 0.0f, true, true, true);
    EXPECT_TRUE(Bar().IsHoverLabel());
    std::vector<bool> hidden;
    for (int i = 0; i < 30; ++i) {
        Bar().Tick(0.1);
        hidden.push_back(Bar().Text().IsHidden());
    }
    EXPECT_TRUE(hidden[3]);
    EXPECT_FALSE(hidden[7]);
    // The blink ends with the message shown, however its flips fell.
    EXPECT_FALSE(hidden[19]);
    EXPECT_FALSE(hidden[29]);
}

// Each indicator's text and colour, stacked upwards in kind order; removing the middle
// one moves the upper one down.
TEST_F(StatusBarTest, IndicatorsStackByKind)
{
    struct Case {
        int32_t kind;
        const char* text;
        uint32_t rgb;
    };
    const std::vector<Case> cases = {
        {1, "Cloaked", 0xFF99CC},         {2, "Protected Space", 0x0000B0}, {3, "Spectating", 0xB0B0B0},
        {4, "Hidden", 0x00B000},          {5, "Following", 0x00B0B0},       {6, "Cheating", 0xB000B0},
        {7, "Game Time: 20:00", 0x004AFF}, {8, "Editing Galaxy", 0xB000B0},  {9, "", 0xC7C7C7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(StatusBar::IndicatorText(c.kind)), c.text) << c.kind;
        EXPECT_EQ(StatusBar::IndicatorColor(c.kind), c.rgb) << c.kind;
    }
    EXPECT_EQ(Bar().IndicatorOffset(), 362);
    Bar().SetChatBarWidth(766);
    EXPECT_EQ(Bar().IndicatorOffset(), 362);
    Bar().SetChatBarWidth(900);
    Bar().SetModeIndicator(StatusBar::kEditingGalaxy, true, "", 0);
    Bar().SetModeIndicator(StatusBar::kProtectedSpace, true, "", 0);
    Bar().SetModeIndicator(StatusBar::kHidden, true, "", 0);
    const auto& shown = Bar().Indicators();
    ASSERT_EQ(shown.size(), 3u);
    const int32_t step = shown.at(StatusBar::kProtectedSpace).Label().GetHeight();
    EXPECT_EQ(shown.at(StatusBar::kProtectedSpace).Label().GetY(), 619);
    EXPECT_EQ(shown.at(StatusBar::kHidden).Label().GetY(), 619 - step);
    EXPECT_EQ(shown.at(StatusBar::kEditingGalaxy).Label().GetY(), 619 - 2 * step);
    EXPECT_EQ(shown.at(StatusBar::kHidden).Label().GetX(), 900 - 404);
    Bar().SetModeIndicator(StatusBar::kHidden, false, "", 0);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.at(StatusBar::kEditingGalaxy).Label().GetY(), 619 - step);
    // Hiding one that is not shown does nothing.
    Bar().SetModeIndicator(StatusBar::kSpectating, false, "", 0);
    EXPECT_EQ(shown.size(), 2u);

    Bar().SetModeIndicator(StatusBar::kFollowing, true, "Kestrel", 0);
    Bar().SetModeIndicator(StatusBar::kFollowing, true, "Osprey", 0);
    EXPECT_EQ(shown.at(StatusBar::kFollowing).Label().GetText(), "Following Osprey");
}

// The game clock counts down once a second, minutes padded with a blank, seconds with
// a zero; an hour or more shows 59 minutes.
TEST_F(StatusBarTest, GameClockCountsDown)
{
    EXPECT_EQ(ModeIndicatorText::ClockText("Rebang", 125), "Game Time (Rebang):  2:05");
    EXPECT_EQ(ModeIndicatorText::ClockText("Rebang", 4000), "Game Time (Rebang): 59:40");
    EXPECT_EQ(ModeIndicatorText::ClockText("Rebang", -3), "Game Time (Rebang):  0:00");
    Bar().SetModeIndicator(StatusBar::kGameClock, true, "Rebang", 125);
    Run(0.1);
    const ModeIndicatorText& clock = Bar().Indicators().at(StatusBar::kGameClock);
    EXPECT_EQ(clock.Label().GetText(), "Game Time (Rebang):  2:04");
    Run(1.0);
    EXPECT_EQ(clock.Label().GetText(), "Game Time (Rebang):  2:03");
    Run(200.0);
    EXPECT_EQ(clock.Label().GetText(), "Game Time (Rebang):  0:00");
    EXPECT_EQ(clock.TimeLeft(), 0.0);
}

// The "Cloaked" label follows the ship's cloak with no caller.
TEST_F(StatusBarTest, CloakedFollowsTheShip)
{
    Run(0.1);
    EXPECT_TRUE(Bar().Indicators().empty());
    cloaked_ = true;
    Run(0.1);
    ASSERT_EQ(Bar().Indicators().count(StatusBar::kCloaked), 1u);
    EXPECT_EQ(Bar().Indicators().at(StatusBar::kCloaked).Label().GetText(), "Cloaked");
    cloaked_ = false;
    Run(0.1);
    EXPECT_TRUE(Bar().Indicators().empty());
}

}  // namespace
