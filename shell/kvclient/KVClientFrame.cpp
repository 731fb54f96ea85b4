#include "shell/kvclient/KVClient.h"
#include "shell/session/WorldHost.h"

#include "client/frontend/SplashWnd.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/PictureKey.h"
#include "engine/gfx/BackBuffer.h"
#include "hud/GameHud.h"
#include "hud/panels/Radar.h"
#include "platform/Surface.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/SurfaceResult.h"
#include "net/ClientServerTCPSocket.h"
#include "platform/Window.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "shell/FrameStats.h"
#include "shell/InputRouter.h"
#include "shell/MainWindow.h"
#include "shell/SystemInfo.h"
#include "ui/text/RichTextSprite.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kScreenFadeLength = 0.77f;
constexpr float kSplashFadeInLength = 2.4f;
constexpr float kHoldAfterScreenFade = 0.5f;
// The leave-location request that asks the server to put the player back where they
// were, after the window was made again.
constexpr uint8_t kReturnToLocationMode = 7;
constexpr uint32_t kNoPlace = 0xFFFFFFFFu;

}  // namespace

void KVClient::AttachWindow(Platform::Window* window)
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

bool KVClient::ShowCursorPicture(int handle)
{
    if (!window_ || handle < 0 || handle >= kCursorCount)
        return false;
    return window_->UsePointerPicture(cursorNumbers_[size_t(handle)]);
}

void KVClient::CreateFrameRateText()
{
    frameRateText_ = RichTextSprite::Label(
        { .x = 10, .y = 32, .width = 290, .height = 144, .text = "FPS", .fontName = "vt100", .fontSize = 14, .color = 0xE600 });
}

void KVClient::ToggleFrameRate()
{
    frameRateShown_ = !frameRateShown_;
}

void KVClient::NoteFrameStats(const FrameStats& stats)
{
    world_->NoteFrameStats(stats);
    if (!frameRateShown_ || !frameRateText_)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "FPS: %.0f Average: %.1f", double(stats.LastSecondRate()), double(stats.Average()));
    frameRateText_->SetText(text, false);
}

void KVClient::DrawFrameRate()
{
    // A frame left out keeps the back buffer as the last frame left it, text and all.
    if (!frameRateShown_ || !frameRateText_ || !world_->Arena() || frameLeftOut_)
        return;
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    frameRateText_->Tick(0.0);
    frameRateText_->Draw(Brisk::Rect{0, 0, layout.width, layout.height});
    frameRateText_->PostDraw();
    const RichTextSprite& text = *frameRateText_;
    world_->Arena()->InvalidateShownWorld(
        Brisk::Rect{text.GetX(), text.GetY(), text.GetX() + text.GetWidth(), text.GetY() + text.GetHeight()});
}

bool KVClient::LeaveOutWorldFrame()
{
    // The key is kept also while frames are not left out, so that it always belongs to
    // the picture in the back buffer.
    Brisk::PictureKey key;
    bool told = world_->Arena()->AddFrameKey(key);
    // The radar paints the session's objects, also those beyond the view, and marks
    // no area when they move.
    if (Radar* radar = hud_ ? hud_->GetRadar() : nullptr; told && radar)
        told = radar->AddContentKey(key);
    key.Add(frameRateShown_);
    if (frameRateShown_ && frameRateText_)
        key.AddText(frameRateText_->GetText());
    // The screens of the root list: which draw, where, in which order. A window that
    // shows or hides marks its area, so that change is repainted by the marks.
    if (rootDrawList_) {
        for (Brisk::DrawListElement* element : rootDrawList_->Elements()) {
            key.AddPointer(element);
            key.Add(element->IsSkipDraw());
            key.AddRect(element->GetBoundingRect());
        }
    }
    // A window that changed marked its area in its list (the heads-up list passes its
    // marks on to the root list); the whole frame drawn then takes them all.
    Brisk::DrawList& hudList = world_->Arena()->GetHudDrawList();
    const bool marked = (rootDrawList_ && rootDrawList_->HasDirtyCells()) || hudList.HasDirtyCells();
    const Platform::Surface* back = Brisk::GetBackSurface();
    const bool backAsLeft = back != nullptr && back->Serial() == backSerial_ && back->Version() == backVersion_;
    const bool same = restingFrames_ && told && worldKeyValid_ && backAsLeft && !marked && key.Value() == worldKey_;
    // Docked the world draws nothing under the screens, so what changed is all in the
    // marked areas (a caret's blink, a chat line): only they are drawn again. The
    // frame-rate text is drawn after the frame over its own area, so it keeps frames whole.
    onlyMarksChanged_ = restingFrames_ && told && worldKeyValid_ && backAsLeft && marked && key.Value() == worldKey_ &&
                        rootDrawList_ && hudList.GetLinkedList() == rootDrawList_.get() && world_->Arena()->Place().IsDockedScreenUp() &&
                        !world_->Arena()->Step().IsDrawBlocked() && !frameRateShown_;
    worldKey_ = key.Value();
    worldKeyValid_ = told;
    return same;
}

int32_t KVClient::PresentFrame()
{
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    if (frameLeftOut_)
        return Brisk::SurfaceResult::kOk;
    int32_t result = 0;
    if (frameDrawnWhole_ || !rootDrawList_)
        result = display.Present();
    else
        result = display.PresentArea(rootDrawList_->LastDrawnArea());
    // What a world frame left in the back buffer, which a frame left out keeps showing.
    if (const Platform::Surface* back = Brisk::GetBackSurface()) {
        backSerial_ = back->Serial();
        backVersion_ = back->Version();
    }
    return result;
}

void KVClient::AfterDraw()
{
    world_->RunDeferredActions();
    if (!screenFadeRequested_)
        return;
    StartScreenFade(kScreenFadeLength, Fade::Direction::Out);
    splashFadeInAfterScreenFade_ = true;
    screenFadeRequested_ = false;
    holdTimer_ = kHoldAfterScreenFade;
}

void KVClient::StartScreenFade(float duration, Fade::Direction direction)
{
    // A copy of the screen as it stands, so the windows behind can change meanwhile.
    screenFadePicture_.reset();
    Brisk::Bitmap* back = Brisk::GetDisplayDevice().BackBitmap();
    if (back && back->GetSurface()) {
        auto picture = std::make_unique<Brisk::Bitmap>();
        if (picture->CreateSurface(back->Width(), back->Height(), Brisk::SurfaceOptions{.systemMemory = true})) {
            back->BlitCopy(*picture);
            screenFadePicture_ = std::move(picture);
        }
    }
    screenFade_.Start(duration, direction);
}

void KVClient::StartSplashFade(float duration, Fade::Direction direction)
{
    if (!splashWnd_ && rootDrawList_)
        OpenSplashWnd();
    splashFade_.Start(duration, direction);
    // The fade draws the picture meanwhile; the window shows it again once it ends.
    if (splashWnd_)
        splashWnd_->ShowPicture(false);
}

void KVClient::StepFades(float seconds)
{
    if (holdTimer_ >= 0.0f)
        holdTimer_ -= seconds;
    if (splashFade_.Step(seconds)) {
        if (splashWnd_)
            splashWnd_->ShowPicture(true);
    }
    // The screen fade's time runs from the first frame that showed its picture.
    if (screenFade_.WasDrawn() && screenFade_.Step(seconds)) {
        screenFadePicture_.reset();
        if (splashFadeInAfterScreenFade_) {
            splashFadeInAfterScreenFade_ = false;
            StartSplashFade(kSplashFadeInLength, Fade::Direction::In);
        }
    }
}

void KVClient::DrawFadePicture(Brisk::Bitmap* picture, const Fade& fade)
{
    if (!picture)
        return;
    Platform::Surface* back = Brisk::GetDisplayDevice().BackSurface();
    const int level = fade.DarkenLevel();
    if (level > 0)
        picture->BlitDarkened(0, 0, back, nullptr, uint8_t(level));
    else
        picture->Blit(0, 0, back, nullptr, false);
}

void KVClient::DrawFades()
{
    if (splashFade_.IsActive()) {
        DrawFadePicture(splashWnd_ ? splashWnd_->GetBitmap() : nullptr, splashFade_);
        splashFade_.MarkDrawn();
    }
    if (screenFade_.IsActive()) {
        DrawFadePicture(screenFadePicture_.get(), screenFade_);
        screenFade_.MarkDrawn();
    }
}

void KVClient::ToggleFullScreen()
{
    const bool fullScreen = !fullScreen_;
    Brisk::File::cfg config(kConfigName);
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
    if (world_->Arena())
        world_->LeaveWorld();
    SessionRequests::SendLeaveLocation(kReturnToLocationMode, kNoPlace, kNoPlace, 1);
    rootDrawList_ = std::make_unique<Brisk::DrawList>(layout.width, layout.height);
    rootDrawList_->InvalidateAll();
    if (input_)
        input_->SetRootList(*rootDrawList_);
    if (logging_)
        LogLine("Toggle fullscreen called.");
}
