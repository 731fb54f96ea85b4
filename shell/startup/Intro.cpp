/*
 * Plays a timed sequence of pictures over a black screen. Start loads the pictures and sets the
 * clock to 0, Step alone advances the clock and the fade and ending flags, and Draw works out each
 * picture's opacity or darkness from them. Draw also counts unchanged frames and then stops
 * painting until Repaint or Start clears the static flag.
 */
#include "shell/startup/Intro.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Surface.h"

#include <algorithm>

namespace {

// In seconds: the logo is opaque at 5.49 and the second picture at about 6.01, both before
// kLogoFadeStart.
constexpr double kLogoFrom = 0.25;
constexpr double kLogoLength = 5.24;
constexpr double kPresentsFrom = 1.89;
constexpr double kPresentsLength = 4.115486;
// Until the pictures have faded out the frame changes every time.
constexpr double kAnimatedUntil = 7.662;
constexpr int kQuietFramesToStatic = 4;
// The splash picture comes up from black over half a second once the logo has gone.
constexpr double kSplashFrom = 7.162;
// 255 / 510 is 0.5 s, so the splash is plain at 7.662 s, the same moment as kAnimatedUntil.
constexpr double kSplashDarkenPerSecond = 510.0;

std::unique_ptr<Brisk::Bitmap> LoadScaled(const char* path, const Brisk::ScreenLayout& layout)
{
    Brisk::Bitmap original;
    if (original.Load(path, Brisk::LoadOptions{.systemMemory = true}) != 0 || original.Width() <= 0)
        return nullptr;
    const int width = std::max(1, layout.ScaleX(original.Width()));
    const int height = std::max(1, layout.ScaleY(original.Height()));
    return original.CreateResizedCopy(width, height, true);
}

// Opacity 0..1 of a picture that fades in from `from` over `length` seconds.
double FadeIn(double time, double from, double length)
{
    // For the logo at 2.87 s this is 2.62 / 5.24 = 0.5, which DrawPicture turns into alpha 127.
    return std::clamp((time - from) / length, 0.0, 1.0);
}

// Draws a picture at an opacity, or darkened while the logo fade runs; answers
// whether it drew anything.
bool DrawPicture(Brisk::Bitmap* picture, uint8_t& appliedAlpha, int x, int y, double opacity, int darken, Platform::Surface* target)
{
    if (!picture || opacity <= 0.0)
        return false;
    // Darkening ignores the opacity, which is right only because both pictures are fully opaque
    // before the fade starts.
    if (darken > 0) {
        picture->BlitDarkened(x, y, target, nullptr, uint8_t(darken));
        return true;
    }
    const uint8_t alpha = uint8_t(opacity * 255.0);
    if (alpha != appliedAlpha) {
        picture->SetAlpha(alpha);
        appliedAlpha = alpha;
    }
    if (alpha == 255)
        picture->Blit(x, y, target, nullptr, false);
    else
        picture->BlitAlpha(x, y, target, nullptr, false);
    return true;
}

}  // namespace

Intro::Intro() = default;
Intro::~Intro() = default;

void Intro::Start()
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    logo_ = LoadScaled(kLogoPicture, layout);
    presents_ = LoadScaled(kPresentsPicture, layout);
    logoAlpha_ = presentsAlpha_ = 255;
    phase_ = 1;
    time_ = 0.0;
    playing_ = true;
    static_ = false;
}

bool Intro::Step(double seconds)
{
    if (!playing_)
        return false;
    // The first call after Start drops its seconds, so the clock still reads 0 at the next
    // drawing.
    if (phase_ == 1) {
        phase_ = 2;
        return false;
    }
    time_ += seconds;
    // A negative timer means no fade is running. The fade is started below with a tiny positive
    // value, so this test passes from the next step on; fadeStarted_ keeps it from starting twice.
    if (fadeTimer_ > 0.0) {
        fadeTimer_ += seconds;
        if (fadeTimer_ >= kLogoFadeLength) {
            fadeTimer_ = -1.0;
            logoFadeComplete_ = true;
        }
    }
    if (time_ > kLogoFadeStart && !fadeStarted_) {
        fadeStarted_ = true;
        fadeTimer_ = 0.0001;
    }
    if (time_ > kEndsAt && !ending_) {
        ending_ = true;
        endingSince_ = time_;
    }
    // Counted from the frame that noticed the end: if that was at 20.3 s, the intro stops at 21.8
    // s or just after.
    if (ending_ && time_ - endingSince_ >= kEndingLength) {
        playing_ = false;
        return true;
    }
    return false;
}

void Intro::Draw(Platform::Surface* target, int screenWidth, int screenHeight)
{
    if (static_)
        return;
    Platform::Surface* surface = target ? target : Brisk::GetDisplayDevice().BackSurface();
    Brisk::GetDisplayDevice().FillRect(surface, Brisk::Rect{0, 0, screenWidth, screenHeight}, 0);
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    bool drew = false;
    if (splash_ && time_ > kSplashFrom && !ending_) {
        const int darken = int(std::max(0.0, 255.0 - (time_ - kSplashFrom) * kSplashDarkenPerSecond));
        if (darken > 0) {
            splash_->BlitDarkened(0, 0, surface, nullptr, uint8_t(darken));
            drew = true;
        } else {
            splash_->Blit(0, 0, surface, nullptr, false);
        }
    }
    // Once the fade is over the timer is negative and darken would be 0, so without this test the
    // logo would return at full brightness.
    if (!logoFadeComplete_) {
        // The divisor spreads 0.56 s over 255 levels: 0.28 s gives 127. The cap keeps the value
        // within a byte.
        const int darken = fadeTimer_ > 0.0 ? int(std::min(fadeTimer_ / 0.0021960784, 255.4)) : 0;
        drew |= DrawPicture(logo_.get(), logoAlpha_, layout.ScaleX(403), layout.ScaleY(194), FadeIn(time_, kLogoFrom, kLogoLength),
                            darken, surface);
        if (!ending_)
            drew |= DrawPicture(presents_.get(), presentsAlpha_, layout.ScaleX(472), layout.ScaleY(254),
                                FadeIn(time_, kPresentsFrom, kPresentsLength), darken, surface);
    }
    // A splash at full brightness leaves drew false, so the frame can become static while it
    // shows.
    const bool changing = drew || time_ < kAnimatedUntil || ending_;
    quietFrames_ = changing ? 0 : quietFrames_ + 1;
    static_ = quietFrames_ >= kQuietFramesToStatic;
}

void Intro::Stop()
{
    playing_ = false;
    logo_.reset();
    presents_.reset();
}
