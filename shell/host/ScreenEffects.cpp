/*
 * Runs the screen fade, the splash window with its own fade, and the frame rate text. A requested
 * fade copies the back buffer and darkens that copy; when it ends, Step starts the splash picture
 * fading in. Step moves the timers and DrawFades paints the pictures, and the two depend on each
 * other: the screen fade's timer stands still until DrawFades has marked it drawn.
 */
#include "shell/host/ScreenEffects.h"

#include "client/frontend/SplashWnd.h"
#include "engine/draw/PictureKey.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Surface.h"
#include "shell/startup/FrameStats.h"
#include "ui/text/RichTextSprite.h"

#include <cstdio>

namespace {

constexpr float kScreenFadeLength = 0.77f;
constexpr float kSplashFadeInLength = 2.4f;
constexpr float kHoldAfterScreenFade = 0.5f;

}  // namespace

ScreenEffects::ScreenEffects(Hooks hooks) : hooks_(std::move(hooks)) {}

ScreenEffects::~ScreenEffects() = default;

void ScreenEffects::CreateFrameRateText()
{
    frameRateText_ = RichTextSprite::Label(
        { .x = 10, .y = 32, .width = 290, .height = 144, .text = "FPS", .fontName = "vt100", .fontSize = 14, .color = 0xE600 });
}

void ScreenEffects::ToggleFrameRate()
{
    frameRateShown_ = !frameRateShown_;
}

void ScreenEffects::NoteFrameStats(const FrameStats& stats)
{
    // The text is not refreshed while hidden, so after switching it on the earlier text stays
    // until the next statistics arrive.
    if (!frameRateShown_ || !frameRateText_)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "FPS: %.0f Average: %.1f", double(stats.LastSecondRate()), double(stats.Average()));
    frameRateText_->SetText(text, false);
}

void ScreenEffects::DrawFrameRate()
{
    // A frame left out keeps the back buffer as the last frame left it, text and all.
    if (!frameRateShown_ || !frameRateText_ || !hooks_.worldDrawn())
        return;
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    frameRateText_->Tick(0.0);
    frameRateText_->Draw(Brisk::Rect{0, 0, layout.width, layout.height});
    frameRateText_->PostDraw();
    const RichTextSprite& text = *frameRateText_;
    hooks_.markWorld(Brisk::Rect{text.GetX(), text.GetY(), text.GetX() + text.GetWidth(), text.GetY() + text.GetHeight()});
}

void ScreenEffects::AddToFrameKey(Brisk::PictureKey& key) const
{
    key.Add(frameRateShown_);
    // Hidden text is left out, so old numbers cannot change the key; the switch itself is added
    // above, so showing or hiding the text does.
    if (frameRateShown_ && frameRateText_)
        key.AddText(frameRateText_->GetText());
}

void ScreenEffects::StartRequestedFade()
{
    if (!screenFadeRequested_)
        return;
    StartScreenFade(kScreenFadeLength, Fade::Direction::Out);
    splashFadeInAfterScreenFade_ = true;
    screenFadeRequested_ = false;
    holdTimer_ = kHoldAfterScreenFade;
}

void ScreenEffects::StartScreenFade(float duration, Fade::Direction direction)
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
    // The fade starts even when no copy could be made. DrawFades still marks it drawn, so its
    // timer runs out and the splash fade waiting behind it still begins.
    screenFade_.Start(duration, direction);
}

void ScreenEffects::StartSplashFade(float duration, Fade::Direction direction)
{
    // Without a root draw list no window is opened; the fade then runs its time with nothing to
    // draw.
    if (!splashWnd_ && hooks_.rootDrawList())
        OpenSplashWnd();
    splashFade_.Start(duration, direction);
    // The fade draws the picture meanwhile; the window shows it again once it ends.
    if (splashWnd_)
        splashWnd_->ShowPicture(false);
}

bool ScreenEffects::MovesEveryFrame() const
{
    // A request not yet started and the hold time count too, so the answer is already true before
    // the screen fade begins.
    return IsFading() || screenFadeRequested_ || holdTimer_ > 0.0f;
}

void ScreenEffects::Step(float seconds)
{
    // Stops once below zero: 0.5 in steps of 0.2 goes to 0.3, 0.1 and -0.1, then stays there.
    if (holdTimer_ >= 0.0f)
        holdTimer_ -= seconds;
    // Stepped before the screen fade, so a splash fade started further down keeps its full length
    // until the next step.
    if (splashFade_.Step(seconds)) {
        if (splashWnd_)
            splashWnd_->ShowPicture(true);
    }
    // The screen fade's time runs from the first frame that showed its picture.
    if (screenFade_.WasDrawn() && screenFade_.Step(seconds)) {
        screenFadePicture_.reset();
        if (splashFadeInAfterScreenFade_) {
            splashFadeInAfterScreenFade_ = false;
            // The captured picture ended at level 255 and a fade-in begins at 255, so the change
            // of picture happens in black.
            StartSplashFade(kSplashFadeInLength, Fade::Direction::In);
        }
    }
}

void ScreenEffects::DrawFadePicture(Brisk::Bitmap* picture, const Fade& fade)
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

void ScreenEffects::DrawFades()
{
    if (splashFade_.IsActive()) {
        DrawFadePicture(splashWnd_ ? splashWnd_->GetBitmap() : nullptr, splashFade_);
        splashFade_.MarkDrawn();
    }
    // Drawn after the splash picture, so the captured screen covers it while both fades are
    // active.
    if (screenFade_.IsActive()) {
        DrawFadePicture(screenFadePicture_.get(), screenFade_);
        screenFade_.MarkDrawn();
    }
}

void ScreenEffects::OpenSplashWnd()
{
    CloseSplashWnd();
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    auto wnd = std::make_unique<SplashWnd>(0, 0, layout.width, layout.height);
    SplashWnd* raw = wnd.get();
    // The notice holds `this`, so it must not run after this object is gone. Comparing with `raw`
    // keeps a window that was already replaced or let go from clearing its successor.
    wnd->SetClosedNotice([this, raw] {
        if (splashWnd_ != raw)
            return;
        splashWnd_ = nullptr;
        hooks_.splashPicture(nullptr);
    });
    // The hook hands back the window it was given, or null when it dropped it.
    splashWnd_ = static_cast<SplashWnd*>(hooks_.addWindow(std::move(wnd), kSplashWndZ, "splash"));
    // The intro draws the picture itself as it ends its logo fade.
    hooks_.splashPicture(splashWnd_ ? splashWnd_->GetBitmap() : nullptr);
}

void ScreenEffects::CloseSplashWnd()
{
    SplashWnd* wnd = splashWnd_;
    // Cleared before Close, so a closed notice sent from there finds no match and does nothing.
    // The picture hook is also told first, while the window that owns the bitmap is still open.
    splashWnd_ = nullptr;
    hooks_.splashPicture(nullptr);
    if (wnd)
        wnd->Close();
}

// Lets go of the window without closing it, unlike CloseSplashWnd. A later StartSplashFade opens a
// new one if there is a root draw list.
void ScreenEffects::ForgetSplashWnd()
{
    splashWnd_ = nullptr;
    hooks_.splashPicture(nullptr);
}
