// The player's keys and mouse on a real window of SDL's dummy driver, through the
// client's loop, the input router and the in-space session the client owns: held
// arrows become the sampled controls, the zoom key and the wheel zoom the view, and a
// click into the world gives the autopilot its destination.
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "platform/Window.h"
#include "shell/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotPair.h"
#include "tests/support/SdlEventFeed.h"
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
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->UseDesktopSize();
        ASSERT_TRUE(client_->ReadConfig());
        client_->Init();
        std::string error;
        Platform::WindowOptions options;
        options.title = "session input";
        options.width = 640;
        options.height = 480;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        loop_ = std::make_unique<MainLoop>(*window_, *client_, &keyMap_);
        loop_->SetTickSleep(0);
        client_->SetHooks(KVClient::Hooks{[this] { loop_->PumpMessage(); }, [this] { loop_->PostQuit(); }});
        InputRouter::Hooks hooks;
        hooks.session = [this] { return client_->Arena(); };
        hooks.chat = [this] { return client_->HudChat(); };
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), std::move(hooks));
        client_->AttachInputRouter(router_.get());
        client_->EnterWorld();
        ASSERT_TRUE(client_->IsInWorld());
        GetSystemInfo().running = true;
        feed_ = std::make_unique<KvTest::SdlEventFeed>(window_->Native());
        // The pointer comes in, as the window manager tells it.
        ASSERT_TRUE(feed_->WindowEvent(SDL_WINDOWEVENT_ENTER));
        ASSERT_TRUE(feed_->Motion(320, 240));
        Pump();
    }

    void TearDown() override
    {
        if (client_) {
            client_->LeaveWorld();
            client_->AttachInputRouter(nullptr);
            client_->SetHooks({});
        }
        router_.reset();
        loop_.reset();
    }

    // The loop takes one message per pass and samples the controls after it: enough
    // passes for every waiting message and one more.
    void Pump()
    {
        for (int pass = 0; pass < 32; ++pass)
            loop_->PumpMessage();
    }

    ArenaView& Session() { return *client_->Arena(); }

    KvTest::TempDir folder_{true};
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<MainLoop> loop_;
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<KvTest::SdlEventFeed> feed_;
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
