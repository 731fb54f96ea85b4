#include "shell/host/DisplayMode.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Window.h"
#include "protocol/requests/SessionRequests.h"
#include "shell/startup/MainWindow.h"
#include "shell/startup/SystemInfo.h"

#include <string>

namespace {

// The leave-location request that asks the server to put the player back where they
// were, after the window was made again.
constexpr uint8_t kReturnToLocationMode = 7;
constexpr uint32_t kNoPlace = 0xFFFFFFFFu;

}  // namespace

DisplayMode::DisplayMode(const char* configName, Brisk::SpriteRegistry* sprites, Hooks hooks)
    : configName_(configName), sprites_(sprites), hooks_(std::move(hooks))
{
}

void DisplayMode::AttachWindow(Platform::Window* window)
{
    window_ = window;
    cursorNumbers_.fill(-1);
    if (!window)
        return;
    for (int handle = 0; handle < kCursorCount; ++handle) {
        Brisk::Bitmap picture;
        const std::string path = "data\\cursors\\cursor" + std::to_string(handle) + ".png";
        if (picture.Load(path, Brisk::LoadOptions{.systemMemory = true}) == 0 && picture.GetSurface())
            cursorNumbers_[size_t(handle)] = window->AddPointerPicture(*picture.GetSurface(), 0, 0);
    }
}

bool DisplayMode::ShowCursorPicture(int handle)
{
    if (!window_ || handle < 0 || handle >= kCursorCount)
        return false;
    return window_->UsePointerPicture(cursorNumbers_[size_t(handle)]);
}

void DisplayMode::RunRequestedToggle()
{
    if (!toggleRequested_)
        return;
    toggleRequested_ = false;
    ToggleFullScreen();
}

void DisplayMode::ToggleFullScreen()
{
    const bool fullScreen = !fullScreen_;
    Brisk::File::cfg config(configName_);
    if (config.Status() == Brisk::File::cfg::kLoaded) {
        config.Set("fullscreen", fullScreen ? "true" : "false");
        config.Save();
    }
    if (!window_) {
        Brisk::LogNotHandled("MainWindow", "ToggleFullScreen");
        return;
    }

    toggleRunning_ = true;
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    if (sprites_)
        sprites_->ReleaseAllSurfaces();
    display.ReleaseSurfaces();
    layout.ChooseMode(fullScreen);
    display.SetFullscreen(fullScreen);
    ReadSystemMetrics(GetSystemInfo());
    // When the other kind of window cannot be made the old one stays, in its mode.
    if (MainWindow::Recreate(*window_, fullScreen))
        fullScreen_ = fullScreen;
    else
        layout.ChooseMode(fullScreen_);
    display.SetFullscreen(fullScreen_);
    display.Init(*window_, layout.width, layout.height, false);
    layout.Update();
    if (sprites_)
        sprites_->RecreateAllSurfaces();
    toggleRunning_ = false;

    reentryAfterToggle_ = true;
    // The session's HUD list hangs under the root list that goes now: the session
    // goes with it, and the server's placement answering the request below makes it
    // again at the new size.
    hooks_.leaveWorld();
    SessionRequests::SendLeaveLocation(kReturnToLocationMode, kNoPlace, kNoPlace, 1);
    hooks_.remakeRootList();
    hooks_.log("Toggle fullscreen called.");
}
