#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Surface.h"
#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

namespace {

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;
constexpr uint64_t kFrameMilliseconds = 15;

// Takes every waiting message; false once the player asked to leave.
bool DrainMessages(Platform::Window& window, Platform::Display& display, const Platform::Surface& backBuffer)
{
    Platform::Message message;
    while (window.TakeMessage(message)) {
        switch (message.kind) {
        case Platform::MessageKind::KeyDown:
            if (message.key == Platform::VirtualKey::Escape)
                return false;
            break;
        case Platform::MessageKind::Close:
        case Platform::MessageKind::Quit:
            return false;
        case Platform::MessageKind::Paint:
            display.Present(backBuffer);
            break;
        default:
            break;
        }
    }
    return true;
}

}  // namespace

int main()
{
    if (!Platform::RequireDisplay("KVClient"))
        return 1;
    Platform::WindowOptions options;
    options.title = "Wharfhold: Korvane";
    options.width = kGameWidth;
    options.height = kGameHeight;
    std::string error;
    std::unique_ptr<Platform::Window> window = Platform::Window::Create(options, error);
    if (!window) {
        Platform::ShowMessageBox("Fatal error!", "Unable to create the main window: " + error, Platform::MessageBoxIcon::Error);
        return 1;
    }
    std::unique_ptr<Platform::Display> display = Platform::Display::Create(*window, error);
    if (!display) {
        Platform::ShowMessageBox("Fatal", "Could not initialize the display: " + error, Platform::MessageBoxIcon::Error);
        return 1;
    }
    Platform::Surface backBuffer(kGameWidth, kGameHeight);
    backBuffer.FillAll(0);

    uint64_t lastFrame = Platform::MonotonicMilliseconds();
    while (DrainMessages(*window, *display, backBuffer)) {
        uint64_t now = Platform::MonotonicMilliseconds();
        if (now - lastFrame >= kFrameMilliseconds) {
            display->Present(backBuffer);
            lastFrame = now;
        }
        Platform::SleepMilliseconds(1);
    }
    return 0;
}
