// The player's keys and mouse on a real window of SDL's dummy driver, through the
// client's loop, the input router and the in-space session the client owns: held
// arrows become the sampled controls, the zoom key and the wheel zoom the view, and a
// click into the world gives the autopilot its destination.
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotPair.h"
#include "tests/shell/LoopedClient.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace FileSessionInputTest {
namespace {

class SessionInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
        looped_ = std::make_unique<ShellTest::LoopedClient>("session input", 640, 480, &keyMap_);
        ASSERT_EQ(looped_->Failure(), "");
        client_ = &looped_->Client();
        feed_ = &looped_->Feed();
        client_->EnterWorld();
        ASSERT_TRUE(client_->IsInWorld());
        // The pointer comes in, as the window manager tells it.
        ASSERT_TRUE(feed_->WindowEvent(SDL_WINDOWEVENT_ENTER));
        ASSERT_TRUE(feed_->Motion(320, 240));
        Pump();
    }

    void TearDown() override { looped_.reset(); }

    // Enough passes for every waiting message and one more.
    void Pump()
    {
        for (int pass = 0; pass < 32; ++pass)
            looped_->Loop().PumpMessage();
    }

    ArenaView& Session() { return *client_->Arena(); }

    KvTest::TempDir folder_{true};
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    std::unique_ptr<ShellTest::LoopedClient> looped_;
    KVClient* client_ = nullptr;
    const KvTest::SdlEventFeed* feed_ = nullptr;
};

TEST_F(SessionInputTest, HeldArrowKeysThrustAndTurnTheShipUntilReleased)
{
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_LEFT, SDLK_LEFT));
    Pump();
    EXPECT_TRUE(Session().GetControls().Has(ShipControls::kThrust));
    EXPECT_TRUE(Session().GetControls().Has(ShipControls::kTurnLeft));
    EXPECT_FALSE(Session().GetControls().Has(ShipControls::kTurnRight));

    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_LEFT, SDLK_LEFT));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Pump();
    EXPECT_TRUE(Session().GetControls().Has(ShipControls::kThrust));
    EXPECT_FALSE(Session().GetControls().Has(ShipControls::kTurnLeft));
    EXPECT_TRUE(Session().GetControls().Has(ShipControls::kTurnRight));

    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_UP, SDLK_UP));
    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Pump();
    EXPECT_EQ(Session().GetControls().flags & (ShipControls::kThrust | ShipControls::kTurnRight), 0);
}

TEST_F(SessionInputTest, TheZoomKeyAndTheWheelZoomTheView)
{
    Session().SetZoomLevel(10);
    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_F2, SDLK_F2));
    Pump();
    EXPECT_EQ(Session().GetZoomLevel(), 11) << "Zoom Arena In";
    ASSERT_TRUE(feed_->Wheel(-2.0f));
    Pump();
    EXPECT_EQ(Session().GetZoomLevel(), 9);
}

TEST_F(SessionInputTest, AClickIntoTheWorldGivesTheAutopilotItsDestination)
{
    client_->Options()->gotoModeAlwaysOn = true;
    ASSERT_TRUE(feed_->Motion(300, 200));
    ASSERT_TRUE(feed_->Button(true, 300, 200));
    ASSERT_TRUE(feed_->Button(false, 300, 200));
    Pump();
    const Autopilot& autopilot = Session().GetAutopilot().Active();
    EXPECT_TRUE(autopilot.IsEngaged());
    EXPECT_TRUE(autopilot.IsFlying());
    EXPECT_LT(autopilot.GetDestination().DistanceTo(Session().ScreenToWorld(300, 200)), 0.01f);
}

}  // namespace
}  // namespace FileSessionInputTest
