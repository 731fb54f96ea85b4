#pragma once

#include "engine/draw/DrawList.h"
#include "platform/video/Window.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/TestWndManager.h"
#include "ui/WndHelpers.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace UiTest {

// The test window manager in a real window under a private X server, driven by
// xdotool as a player would: what reaches the windows is what the server sent to the
// window, and what is checked is their state and the pixels the server shows. Skips
// where Xvfb or xdotool is missing. A derived SetUp calls this one first and returns
// when it skipped or failed; the manager goes in TearDown, before the derived
// fixture's members (the skins and services its windows use).
class XvfbWndFixture : public ::testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    XvfbWndFixture(int screenWidth, int screenHeight, int width, int height)
        : screenWidth_(screenWidth), screenHeight_(screenHeight), width_(width), height_(height)
    {
    }

    // The server, the window, its device with a black back buffer, and the manager.
    void SetUp() override
    {
        if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(xvfb_.Open(screenWidth_, screenHeight_, width_, height_));
        ASSERT_TRUE(xvfb_.InitDevice());
        manager_ = std::make_unique<TestWndManager>(width_, height_);
        xvfb_.Fill(0xFF000000u);
    }
    void TearDown() override { manager_.reset(); }

    void Xdo(const std::vector<std::string>& arguments) { ASSERT_TRUE(KvTest::Xdotool(arguments)); }
    void MoveTo(int x, int y) { Xdo({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(x), std::to_string(y)}); }
    void ClickAt(int x, int y)
    {
        MoveTo(x, y);
        Xdo({"click", "1"});
    }
    bool TakeKeyboard()
    {
        return xvfb_.TakeKeyboard(std::chrono::seconds(10), [&] {
            return PumpUntilFor(std::chrono::milliseconds(500), [&] { return xvfb_.Window().IsForeground(); });
        });
    }

    // Delivers what the window has received.
    void Pump()
    {
        Platform::Message message;
        while (xvfb_.Window().TakeMessage(message))
            manager_->Deliver(message, UiTickMs());
    }
    // Delivers what the window receives, a frame at a time, until the condition holds.
    template <typename Condition> bool PumpUntil(Condition condition) { return PumpUntilFor(std::chrono::seconds(10), condition); }
    template <typename Condition> bool PumpUntilFor(Clock::duration limit, Condition condition)
    {
        return KvTest::StepUntil(
            limit, std::chrono::milliseconds(10),
            [&] {
                Pump();
                manager_->List().Update(0.016);
            },
            condition);
    }

    // Redraws what changed, as the game's frames do (so a change a window forgot to
    // mark shows as stale pixels), and answers what the X server shows once it shows
    // the frame.
    KvTest::ScreenPixels Shown()
    {
        manager_->List().Draw();
        return ShownAsDrawn();
    }
    // The same for the back buffer as it stands, drawn into by the test itself.
    KvTest::ScreenPixels ShownAsDrawn()
    {
        bool matched = false;
        KvTest::ScreenPixels shown = xvfb_.Show([&] { Pump(); }, matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        return shown;
    }

    KvTest::XvfbScreen xvfb_;
    std::unique_ptr<TestWndManager> manager_;

private:
    int screenWidth_, screenHeight_, width_, height_;
};

}  // namespace UiTest
