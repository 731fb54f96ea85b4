#pragma once

#include "shell/host/Fade.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brisk {
class Bitmap;
class DrawList;
class PictureKey;
struct Rect;
}  // namespace Brisk

class FrameStats;
class RichTextSprite;
class SplashWnd;
class Wnd;

// What the client paints over its frames besides the windows: the frame-rate text
// ("FPS: .. Average: ..", drawn over the game world only), the fades (a picture of the
// screen as it stood darkening out, the splash picture fading in) with the hold that
// keeps the world's drawing back for 0.5 s after a screen fade starts, and the splash
// window under every front-end window, whose picture the fades and the intro show.
//
// The splash window lives in the root draw list, which destroys it; this keeps a plain
// pointer that the window's close notice clears, so the pointer is a live window or
// null. A fade with no picture to show (no back buffer, no splash window) runs its
// time and draws nothing. What belongs to the client comes through the hooks, each one
// call; every hook must be given.
class ScreenEffects {
public:
    // Depth in the root draw list: the splash picture under everything.
    static constexpr int32_t kSplashWndZ = 200;

    struct Hooks {
        // Puts a window into the root draw list at a depth and attaches it; null when
        // there is no root draw list (the window is dropped).
        std::function<Wnd*(std::unique_ptr<Wnd> wnd, int32_t z, const char* name)> addWindow;
        std::function<Brisk::DrawList*()> rootDrawList;
        // The splash picture for the intro, which draws it itself as it ends (null: none).
        std::function<void(Brisk::Bitmap* picture)> splashPicture;
        // Whether the game world's frame was drawn this frame (in the world and not
        // left out), and the area of it to draw again in the next.
        std::function<bool()> worldDrawn;
        std::function<void(const Brisk::Rect& area)> markWorld;
    };

    explicit ScreenEffects(Hooks hooks);
    ~ScreenEffects();
    ScreenEffects(const ScreenEffects&) = delete;
    ScreenEffects& operator=(const ScreenEffects&) = delete;

    // The frame-rate text, made once the client is initialised; Alt+F toggles it.
    void CreateFrameRateText();
    void ToggleFrameRate();
    bool IsFrameRateShown() const { return frameRateShown_; }
    // The main loop's statistics after each frame; the text follows them while shown.
    void NoteFrameStats(const FrameStats& stats);
    // Between the client's `Draw` and `AfterDraw`: the text onto the back buffer while
    // shown over a world frame that was drawn.
    void DrawFrameRate();
    // What the text adds to a world frame's key: shown or not, and what it says.
    void AddToFrameKey(Brisk::PictureKey& key) const;

    // A screen fade at the end of this frame (`StartRequestedFade`).
    void RequestScreenFade() { screenFadeRequested_ = true; }
    // The end of a frame: a requested screen fade starts, and the world's drawing
    // holds for 0.5 s; the splash picture fades in once it ended.
    void StartRequestedFade();
    // Fades a picture of the screen as it is now.
    void StartScreenFade(float duration, Fade::Direction direction);
    // Fades the splash window's picture (opening the window when it is missing).
    void StartSplashFade(float duration, Fade::Direction direction);
    const Fade& ScreenFade() const { return screenFade_; }
    const Fade& SplashFade() const { return splashFade_; }
    float HoldTimer() const { return holdTimer_; }
    // Whether a fade shows or the hold runs: such a frame is drawn whole.
    bool IsFading() const { return splashFade_.IsActive() || screenFade_.IsActive(); }
    // Whether the next frame must come at once: a fade runs, is asked for or holds.
    bool MovesEveryFrame() const;
    // Runs the fades' and the hold's time.
    void Step(float seconds);
    // Draws the fading pictures onto the back buffer.
    void DrawFades();

    SplashWnd* GetSplashWnd() const { return splashWnd_; }
    // The splash picture over the whole screen, replacing an earlier one.
    void OpenSplashWnd();
    void CloseSplashWnd();
    // The root draw list is about to destroy its windows: the pointer goes first.
    void ForgetSplashWnd();

private:
    void DrawFadePicture(Brisk::Bitmap* picture, const Fade& fade);

    Hooks hooks_;
    std::unique_ptr<RichTextSprite> frameRateText_;
    bool frameRateShown_ = false;
    Fade splashFade_;
    Fade screenFade_;
    std::unique_ptr<Brisk::Bitmap> screenFadePicture_;
    bool splashFadeInAfterScreenFade_ = false;
    bool screenFadeRequested_ = false;
    float holdTimer_ = -1.0f;
    SplashWnd* splashWnd_ = nullptr;
};
