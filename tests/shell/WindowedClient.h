#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "shell/host/DisplayMode.h"
#include "shell/host/ScreenEffects.h"
#include "shell/kvclient/KVClient.h"
#include "shell/MainWindow.h"
#include "shell/startup/ClientStartup.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/GObj.h"
#include "tests/support/TempDir.h"

namespace ShellTest {

// A client started up windowed in a fresh folder, with a real window (SDL's dummy
// driver) and the display device's back buffer, as the program starts it.
class WindowedClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nFullscreen=false\nShowIntro=off\nlogging=true\n");
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        window_ = MainWindow::Create(false);
        ASSERT_TRUE(window_);
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        display_.SetFullscreen(false);
        ASSERT_EQ(display_.Init(*window_, layout.width, layout.height, false), 0);
        layout.Update();
        client_->Init();
        client_->Display().AttachWindow(window_.get());
    }

    void TearDown() override
    {
        if (client_)
            client_->Display().AttachWindow(nullptr);
        client_.reset();
        display_.ReleaseSurfaces();
    }

    Platform::Surface& Back() { return *display_.BackSurface(); }
    void FillBack(uint32_t colour)
    {
        display_.FillRect(&Back(), Brisk::Rect{0, 0, Back().Width(), Back().Height()}, colour);
    }
    // Enters the world with a ship to show and the drawing enabled, as after the
    // session's first draw gate.
    ArenaView& EnterWorldShown()
    {
        client_->World().EnterWorld();
        ArenaView& session = *client_->World().Arena();
        session.World().SetPlayerShip(new GObj());
        session.Step().GetTimers().worldDrawEnabled = true;
        return session;
    }
    // Whether the session drew its world in the frame `frame` runs.
    bool WorldDrawnIn(const std::function<void()>& frame)
    {
        const int64_t before = client_->World().Arena()->GetRenderedFrames();
        frame();
        return client_->World().Arena()->GetRenderedFrames() > before;
    }
    // One frame as the main loop runs it.
    void Frame(double seconds)
    {
        client_->Update(seconds);
        client_->Draw();
        client_->Effects().DrawFrameRate();
        client_->AfterDraw();
    }

    KvTest::TempDir folder_{true};
    Brisk::DisplayDevice& display_ = Brisk::GetDisplayDevice();
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<KVClient> client_;
};

}  // namespace ShellTest
