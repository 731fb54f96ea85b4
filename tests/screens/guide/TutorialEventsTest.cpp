#include "screens/guide/TutorialStage.h"

#include "engine/core/ServiceSlot.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialSequence.h"
#include "space/TutorialEvents.h"
#include "space/ships/Autopilot.h"
#include "tests/screens/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace FileTutorialEventsTest {
namespace {

// The real tutorial and its stage, without a draw list or a session, on a clock the
// test moves: what the session, the autopilot, the HUD and the trading screens report
// reaches the tutorial through the stage, installed as `TutorialEvents`.
class TutorialEventsTest : public ::testing::Test {
protected:
    void Load(const std::string& script)
    {
        tutorial_.LoadScriptText(script);
        tutorial_.StartSequence(1);
        Frame();
    }
    void Frame()
    {
        now_ += 16;
        tutorial_.Update(0.016f);
    }
    int32_t Index() const { return tutorial_.GetCurrentSequence() ? tutorial_.GetCurrentSequence()->GetIndex() : -99; }

    int64_t now_ = 1000;
    TutorialManager tutorial_ {"", [this] { return now_; }};
    ScreenTest::RecordingChatLine chat_;
    TutorialStage stage_ {tutorial_, nullptr, nullptr, chat_};
    // The reports reach the stage as the shell's guide answers hand them on.
    Brisk::ScopedService<TutorialEvents> stageInstalled_ {stage_};
};

}  // namespace

// Each waiting command ends only on its own report, and a report nobody waits for
// changes nothing.
TEST_F(TutorialEventsTest, EachReportEndsTheCommandThatWaitsForIt)
{
    ASSERT_EQ(Brisk::ServiceSlot<TutorialEvents>::Get(), &stage_);
    Load("<sequence 1><WaitForShipMovement><WaitForGoto><WaitForEnterMode><WaitForAutopilotToSystem>"
         "<WaitForMoveButtonPress><WaitForBuyResource><WaitForMerchantDocks><Message done><endsequence>");
    Autopilot autopilot;
    struct Step {
        const char* name;
        std::function<void()> report;
    };
    const Step steps[] = {
        {"ship moved", [] { Tutorial::ShipMoved(); }},
        // The autopilot tells the tutorial itself as it sets out for a point.
        {"goto", [&] { autopilot.GoToPoint(100.0f, 200.0f, AutopilotPointOrder {}); }},
        {"enter mode", [] { Tutorial::EnterMode(); }},
        {"autopilot to a system", [] { Tutorial::AutopilotToSystem(); }},
        {"move button", [] { Tutorial::MoveButtonPressed(); }},
        {"resource bought", [] { Tutorial::ResourceBought(); }},
        {"merchant docks", [] { Tutorial::MerchantDocked(); }},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_EQ(Index(), static_cast<int32_t>(i)) << steps[i].name;
        // The report of the next step, or the first one again, does not count here.
        steps[(i + 1) % std::size(steps)].report();
        Frame();
        EXPECT_EQ(Index(), static_cast<int32_t>(i)) << steps[i].name;
        steps[i].report();
        Frame();
        EXPECT_EQ(Index(), static_cast<int32_t>(i + 1)) << steps[i].name;
    }
}

// "FlashMoveButton" blinks the HUD's go-to button through the owner's flasher; while
// none is given it is only logged.
TEST_F(TutorialEventsTest, FlashMoveButtonGoesToTheHudsButton)
{
    int flashes = 0;
    stage_.SetMoveButtonFlasher([&] {
        ++flashes;
        return true;
    });
    Load("<sequence 1><FlashMoveButton><endsequence>");
    Frame();
    EXPECT_EQ(flashes, 1);
}

// Without a stage the reports go nowhere and nothing breaks; a stage installs no role
// of its own (the shell's guide answers hand the reports on).
TEST(TutorialEventsWithoutStageTest, ReportsWithoutATutorialDoNothing)
{
    ASSERT_EQ(Brisk::ServiceSlot<TutorialEvents>::Get(), nullptr);
    Tutorial::ShipMoved();
    Tutorial::MerchantDocked();
    {
        TutorialManager tutorial {"", [] { return int64_t {0}; }};
        ScreenTest::RecordingChatLine chat;
        TutorialStage stage {tutorial, nullptr, nullptr, chat};
        EXPECT_EQ(Brisk::ServiceSlot<TutorialEvents>::Get(), nullptr);
    }
    EXPECT_EQ(Brisk::ServiceSlot<TutorialEvents>::Get(), nullptr);
}

}  // namespace FileTutorialEventsTest
