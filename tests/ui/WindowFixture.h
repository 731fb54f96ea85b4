#pragma once

#include "platform/video/Window.h"
#include "tests/support/SdlEventFeed.h"
#include "tests/ui/TestWndManager.h"
#include "ui/WndHelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace UiTest {

// A real window under SDL's dummy driver with the test manager: events go in through
// SDL's queue (feed_) and come out as the game's messages, which Pump delivers to the
// manager's windows, each 10 ms after the one before, starting a second after the
// fixture was made (so every window of the test counts as older than the events).
// Under a real display only the feed's pointer events are taken, never the real
// pointer's.
class WindowFixture : public ::testing::Test {
protected:
    explicit WindowFixture(int width = 320, int height = 240) : manager_(width, height), width_(width), height_(height) {}
    ~WindowFixture() override { SDL_SetEventFilter(nullptr, nullptr); }

    void SetUp() override
    {
        Platform::WindowOptions options;
        options.width = width_;
        options.height = height_;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        feed_ = std::make_unique<KvTest::SdlEventFeed>(window_->Native());
        SDL_SetEventFilter(&KvTest::SdlEventFeed::OnlyFedPointer, nullptr);
        now_ = UiTickMs() + 1000;
    }

    // Takes every queued message and delivers it; answers the session's share.
    std::vector<Platform::MessageKind> Pump()
    {
        std::vector<Platform::MessageKind> toSession;
        Platform::Message message;
        while (window_->TakeMessage(message)) {
            now_ += 10;
            if (manager_.Deliver(message, now_))
                toSession.push_back(message.kind);
        }
        return toSession;
    }
    // A left click (press and release) at a point, delivered.
    void Click(int x, int y)
    {
        feed_->Button(true, x, y);
        feed_->Button(false, x, y);
        Pump();
    }
    void MoveTo(int x, int y)
    {
        feed_->Motion(x, y);
        Pump();
    }
    // Updates the window list until every closed window is deleted: the list deletes
    // within a time budget an update (at least 32 elements), so on a loaded machine a
    // screen and its children may take more than one.
    void UpdateUntilDeleted()
    {
        do
            manager_.List().Update(0.0);
        while (manager_.List().PendingDeleteCount() > 0);
    }

    TestWndManager manager_;
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<KvTest::SdlEventFeed> feed_;
    uint32_t now_ = 0;

private:
    int width_, height_;
};

}  // namespace UiTest
