/*
 * Works out the options of the client's main window and makes or remakes the window from them.
 * Creating and recreating start from the same options, so title and size follow one rule, and both
 * show a refusal in a message box before they answer failure.
 */
#include "shell/startup/MainWindow.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/system/System.h"
#include "platform/video/Window.h"
#include "shell/startup/SystemInfo.h"

#include <string>

namespace MainWindow {
namespace {

void ShowCreateError(const std::string& error)
{
    Platform::ShowMessageBox("Fatal error!", "Unable to create the main window: " + error, Platform::MessageBoxIcon::Error);
}

}  // namespace

Platform::WindowOptions OptionsFor(bool fullScreen)
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    const SystemInfo& info = GetSystemInfo();
    Platform::WindowOptions options;
    options.title = kTitle;
    options.fullScreen = fullScreen;
    if (fullScreen) {
        options.x = options.y = 0;
        // The desktop size comes from the system record, so ReadSystemMetrics has to run first;
        // until then a full-screen window would be 1600 x 900.
        options.width = info.desktopWidth;
        options.height = info.desktopHeight;
    } else {
        options.x = layout.windowX;
        options.y = layout.windowY;
        options.width = layout.width;
        options.height = layout.height;
    }
    return options;
}

std::unique_ptr<Platform::Window> Create(bool fullScreen)
{
    std::string error;
    std::unique_ptr<Platform::Window> window = Platform::Window::Create(OptionsFor(fullScreen), error);
    if (!window) {
        ShowCreateError(error);
        return nullptr;
    }
    Brisk::Bitmap icon;
    // Load answers 0 on success. The icon is optional: without the picture or its surface the
    // window is still returned, only without the SetIcon call.
    if (icon.Load(kIconPicture, Brisk::LoadOptions{.systemMemory = true}) == 0 && icon.GetSurface())
        window->SetIcon(*icon.GetSurface());
    return window;
}

bool Recreate(Platform::Window& window, bool fullScreen)
{
    Platform::WindowOptions options = OptionsFor(fullScreen);
    // Back from full screen the window starts in the desktop's corner, where the
    // full-screen one was.
    options.x = options.y = 0;
    std::string error;
    if (window.Recreate(options, error))
        return true;
    ShowCreateError(error);
    return false;
}

}  // namespace MainWindow
