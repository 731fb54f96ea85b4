#include "ui/Tooltip.h"

#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

// A window at (100, 100), 60 x 40, with the hint "Cargo" in a real window; events are
// delivered at the toolkit clock's time, which the test steps.
class TooltipTest : public UiTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        owner_ = new Wnd(100, 100, 60, 40, -1.0);
        owner_->SetID(77);
        owner_->SetTooltip("Cargo", 1);
        manager_.List().Add(owner_, false);
        clock_.Advance(5);  // the pointer moves after the window was made
    }
    // Moves the pointer now, then lets `restMs` pass and ticks the window.
    void MoveAndRest(int x, int y, uint32_t restMs)
    {
        now_ = clock_.now - 10;
        MoveTo(x, y);
        Rest(restMs);
    }
    void Rest(uint32_t ms)
    {
        clock_.Advance(ms);
        owner_->Tick(0.0);
    }
    std::vector<std::string>& Log() { return host_.log; }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingTooltipHost host_{manager_.Input()};
    Wnd* owner_ = nullptr;
};

TEST_F(TooltipTest, TheHintShowsNearTheRestingPointerAfterTwoSecondsAndGoesWhenItLeaves)
{
    MoveAndRest(110, 120, 1500);
    EXPECT_TRUE(owner_->GetTooltip()->IsPending());
    EXPECT_TRUE(Log().empty());
    Rest(500);  // exactly two seconds: not yet
    EXPECT_TRUE(Log().empty());
    Rest(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"show 130,140 Cargo 77 1"}));
    Rest(1000);
    EXPECT_EQ(Log().size(), 1u);  // shown once
    MoveAndRest(10, 10, 0);
    EXPECT_EQ(Log().back(), "hide 77");
    EXPECT_FALSE(owner_->GetTooltip()->IsPending());

    // Entering elsewhere over the window, it shows near the pointer there.
    Log().clear();
    MoveAndRest(150, 130, 2001);
    EXPECT_EQ(Log(), (std::vector<std::string>{"show 170,150 Cargo 77 1"}));
    // After two minutes it goes by itself.
    Rest(120000);
    EXPECT_EQ(Log().size(), 1u);
    Rest(1);
    EXPECT_EQ(Log().back(), "hide 77");
}

TEST_F(TooltipTest, TheHintWaitsForAQuietPointerAndTwoSecondsAfterAClick)
{
    // Entered long enough ago, but the pointer moved within the last 500 ms.
    MoveAndRest(110, 120, 1800);
    MoveAndRest(111, 120, 300);
    EXPECT_TRUE(Log().empty());
    Rest(201);
    EXPECT_EQ(Log(), (std::vector<std::string>{"show 131,140 Cargo 77 1"}));

    // A click there puts the hint off for two seconds.
    Log().clear();
    MoveAndRest(10, 10, 0);
    MoveAndRest(110, 120, 1000);
    owner_->OnLButtonUp(110, 120);
    Rest(1500);  // 2.5 s since entering, 1.5 s since the click
    EXPECT_TRUE(Log().size() == 1u && Log()[0] == "hide 77");
    Rest(501);
    EXPECT_EQ(Log().back(), "show 130,140 Cargo 77 1");
}

TEST_F(TooltipTest, NoHintWhileSwitchedOffHiddenOrOutsideTheGame)
{
    struct Case {
        const char* what;
        bool enabled, inGame, hidden;
    };
    for (const Case& c : {Case{"switched off", false, true, false}, Case{"outside the game", true, false, false},
                          Case{"hidden", true, true, true}}) {
        SCOPED_TRACE(c.what);
        host_.enabled = c.enabled;
        host_.pointerInGame = c.inGame;
        MoveAndRest(110, 120, 0);
        owner_->SetHidden(c.hidden, false);
        Rest(3000);
        EXPECT_TRUE(Log().empty() || Log().back() == "hide 77");
        owner_->SetHidden(false, false);
        MoveAndRest(10, 10, 0);
        Log().clear();
    }
}

TEST_F(TooltipTest, HidingOrClosingTheWindowTakesTheHintAway)
{
    MoveAndRest(110, 120, 2001);
    ASSERT_EQ(Log().size(), 1u);
    owner_->Hide();
    EXPECT_EQ(Log().back(), "hide 77");
    owner_->Show();
    MoveAndRest(10, 10, 0);
    MoveAndRest(110, 120, 2001);
    EXPECT_EQ(Log().back(), "show 130,140 Cargo 77 1");
    owner_->Close();
    EXPECT_EQ(Log().back(), "hide 77");
}

TEST(TooltipTextTest, TextsAreCutTo511CharactersAndANullTextDropsTheHint)
{
    Wnd owner(0, 0, 10, 10, -1.0);
    owner.SetTooltip(std::string(600, 'a').c_str(), 0);
    ASSERT_NE(owner.GetTooltip(), nullptr);
    EXPECT_EQ(owner.GetTooltip()->GetText().size(), Tooltip::kMostChars);
    owner.SetTooltip("short", 2);
    EXPECT_EQ(owner.GetTooltip()->GetText(), "short");
    EXPECT_EQ(owner.GetTooltip()->GetDisplayFlag(), 2);
    owner.SetTooltip(nullptr, 0);
    EXPECT_EQ(owner.GetTooltip(), nullptr);
}

TEST_F(TooltipTest, AFixedCoordinateReplacesThePointers)
{
    MoveAndRest(110, 120, 0);
    Tooltip fixed("Fixed", owner_, 300, std::nullopt);
    fixed.OnPointerEnter(110, 120);
    clock_.Advance(2001);
    fixed.Tick();
    EXPECT_EQ(Log(), (std::vector<std::string>{"show 300,140 Fixed 77 0"}));
}

}  // namespace
