#pragma once

#include "engine/gfx/DisplayDevice.h"
#include "platform/video/Window.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/XvfbServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace KvTest {

// Why a test that needs a private X server (and, `withXdotool`, xdotool to drive it)
// cannot run on this machine; empty when it can.
std::string MissingXvfbTools(bool withXdotool);

// Runs xdotool with the arguments to its end; a failure carries what it printed.
::testing::AssertionResult Xdotool(const std::vector<std::string>& arguments);

// A real window at the top-left corner of a private X server's screen and the display
// device that presents into it, for the tests that check what the server shows. Open
// and InitDevice answer a failure with its reason; Show presents until the server
// shows the frame and says when it never did. The window and the server end with the
// object (a device of the screen's own first).
class XvfbScreen {
public:
    // Starts the server with a screen of its size and opens a window of width x height.
    ::testing::AssertionResult Open(int screenWidth, int screenHeight, int width, int height);
    // Inits a device on the window at the window's size: the screen's own, or the one
    // given, which the caller keeps (and releases) itself.
    ::testing::AssertionResult InitDevice(Brisk::DisplayDevice* device = nullptr);

    Platform::Window& Window() const { return *window_; }
    Brisk::DisplayDevice& Device() const { return *device_; }
    const std::string& DisplayName() const { return server_.DisplayName(); }
    unsigned long XWindow() const { return xWindow_; }
    // The window's id as xdotool takes it.
    const std::string& XWindowId() const { return xWindowId_; }

    // Takes the window's messages and drops them: a test that only looks at the
    // window still lets it take its events while it waits.
    void DropMessages();
    // Fills the whole back buffer with one colour.
    void Fill(uint32_t argb);
    // Presents the back buffer and reads the window back until the server shows
    // exactly its pixels, for 30 seconds at most (the window maps a moment after it is
    // made, and what is presented before that is lost); `pump` runs between tries so
    // the window's events keep flowing; a device that cannot present ends it at once.
    // The last read is answered either way, and `matched` says whether it showed the
    // frame.
    ScreenPixels Show(const std::function<void()>& pump, bool& matched);
    // Keys go to the window that holds the X focus: asks for it, then lets
    // `waitForFocus` (which pumps until the window is in front, within a limit of its
    // own) look, until it holds; false once `limit` has passed.
    bool TakeKeyboard(std::chrono::steady_clock::duration limit, const std::function<bool()>& waitForFocus);

private:
    XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<Brisk::DisplayDevice> ownDevice_;
    Brisk::DisplayDevice* device_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    unsigned long xWindow_ = 0;
    std::string xWindowId_;
};

}  // namespace KvTest
