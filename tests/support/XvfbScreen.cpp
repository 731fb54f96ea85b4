/*
 * Drives a window on a private Xvfb server and checks what the server really shows of it. Open
 * comes first, then InitDevice, since the device is started on the window; Fill and Show need
 * both. Fill draws into the device's back buffer, and Show presents that buffer and captures the
 * window until the two agree.
 */
#include "tests/support/XvfbScreen.h"

#include "engine/core/Geometry.h"
#include "platform/video/Surface.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/StepUntil.h"
#include "tests/support/X11Client.h"

#include <thread>

namespace KvTest {
namespace {

bool ShowsTheFrame(const ScreenPixels& shown, const Platform::Surface& back)
{
    // A failed capture is empty and cannot be indexed, so it counts as not matching yet.
    if (shown.pixels.size() != static_cast<size_t>(shown.width) * static_cast<size_t>(shown.height))
        return false;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (shown.At(x, y) != Rgb(back.Pixel(x, y)))
                return false;
    return true;
}

}  // namespace

std::string MissingXvfbTools(bool withXdotool)
{
    if (!XvfbServer::Available())
        return "Xvfb is not installed";
    if (withXdotool && FindProgram("xdotool").empty())
        return "xdotool is not installed";
    return {};
}

::testing::AssertionResult Xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    if (RunProgram(argv, output))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << output;
}

::testing::AssertionResult XvfbScreen::Open(int screenWidth, int screenHeight, int width, int height)
{
    if (!server_.Start(screenWidth, screenHeight))
        return ::testing::AssertionFailure() << "Xvfb did not start";
    Platform::WindowOptions options;
    options.x = 0;
    options.y = 0;
    options.width = width;
    options.height = height;
    std::string error;
    window_ = Platform::Window::Create(options, error);
    if (!window_)
        return ::testing::AssertionFailure() << error;
    width_ = width;
    height_ = height;
    // This is 0 when the window has no X11 window behind it; captures then come back empty.
    xWindow_ = X11WindowOf(window_->Native());
    xWindowId_ = std::to_string(xWindow_);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult XvfbScreen::InitDevice(Brisk::DisplayDevice* device)
{
    if (!window_)
        return ::testing::AssertionFailure() << "no window to init a device on";
    if (!device) {
        ownDevice_ = std::make_unique<Brisk::DisplayDevice>();
        device = ownDevice_.get();
    }
    // Only the pointer is kept, so a device passed in by the caller must outlive its use by Fill
    // and Show.
    device_ = device;
    if (const int32_t result = device_->Init(*window_, width_, height_, false); result != 0)
        return ::testing::AssertionFailure() << "the display device did not start: " << result;
    return ::testing::AssertionSuccess();
}

// Empties the window's message queue, so that a test sees only what arrives afterwards.
void XvfbScreen::DropMessages()
{
    Platform::Message message;
    while (window_->TakeMessage(message)) {
    }
}

void XvfbScreen::Fill(uint32_t argb)
{
    device_->LockBackBuffer();
    device_->FillRect(device_->BackSurface(), Brisk::Rect{0, 0, width_, height_}, argb);
    device_->UnlockBackBuffer();
}

// Repeats pump, present and capture for up to 30 seconds, with 50 ms between rounds, because the X
// server shows a frame in its own time. Unless matched is set, the result is the last capture,
// which may be empty.
ScreenPixels XvfbScreen::Show(const std::function<void()>& pump, bool& matched)
{
    ScreenPixels shown{{}, width_, height_};
    matched = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30); std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        pump();
        // A failed present ends the wait at once, with matched still false.
        if (device_->Present() != 0)
            return shown;
        shown.pixels = CaptureX11Window(DisplayName(), xWindow_, width_, height_);
        if (ShowsTheFrame(shown, *device_->BackSurface())) {
            matched = true;
            return shown;
        }
    }
    return shown;
}

// Asks for the focus again in each round, as one request may not take effect. StepUntil adds no
// pause here, so any waiting between requests is up to waitForFocus, whose answer ends the loop.
bool XvfbScreen::TakeKeyboard(std::chrono::steady_clock::duration limit, const std::function<bool()>& waitForFocus)
{
    return StepUntil(
        limit, std::chrono::milliseconds(0),
        [&] {
            std::string ignored;
            // The result is not used: waitForFocus alone decides whether the focus has arrived.
            RunProgram({"xdotool", "windowfocus", "--sync", xWindowId_}, ignored);
        },
        waitForFocus);
}

}  // namespace KvTest
