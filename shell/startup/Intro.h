#pragma once

#include <cstdint>
#include <memory>

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Surface;
}

// The intro that plays while the game loads: the maker's logo and the "presents"
// picture fade in over about six seconds, fade out together at 6.78 s, and the intro
// ends 1.5 s after its 20th second. `Step` runs the timeline (it waits two frames
// before the clock starts, so the first pictures are up before time counts); `Draw`
// paints the frame and says whether anything changed. Once four frames in a row
// changed nothing after the pictures are gone, the frame counts as static and is no
// longer painted. Missing pictures are left out; the timeline runs regardless.
class Intro {
public:
    static constexpr const char* kLogoPicture = "data\\intro\\FennimarkLettersBig.png";
    static constexpr const char* kPresentsPicture = "data\\intro\\IntroPres.png";
    static constexpr double kEndsAt = 20.0;
    static constexpr double kEndingLength = 1.5;
    static constexpr double kLogoFadeStart = 6.775486;
    static constexpr double kLogoFadeLength = 0.56;

    Intro();
    ~Intro();
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    // Loads the pictures scaled from the 1024 x 768 design to the screen and starts
    // playing at time 0.
    void Start();
    // Advances the timeline; true on the frame the intro ends.
    bool Step(double seconds);
    // Paints the frame into `target` (null: the back buffer) unless it is static.
    void Draw(Platform::Surface* target, int screenWidth, int screenHeight);
    // Makes the next drawing paint the frame even when it is static, for when
    // something drawn over it has gone.
    void Repaint() { static_ = false; quietFrames_ = 0; }
    // Stops playing and drops the pictures.
    void Stop();
    // The splash picture shown from 7.162 s until the intro ends (null: none); the
    // splash window owns it, and clears it here before the picture goes.
    void SetSplashPicture(Brisk::Bitmap* picture) { splash_ = picture; }

    bool IsPlaying() const { return playing_; }
    bool IsEnding() const { return ending_; }
    double Time() const { return time_; }
    bool IsStatic() const { return static_; }
    bool LogoFadeComplete() const { return logoFadeComplete_; }

private:
    std::unique_ptr<Brisk::Bitmap> logo_;
    std::unique_ptr<Brisk::Bitmap> presents_;
    Brisk::Bitmap* splash_ = nullptr;
    int phase_ = 0;
    double time_ = 0.0;
    double fadeTimer_ = -1.0;
    double endingSince_ = 0.0;
    bool fadeStarted_ = false;
    bool logoFadeComplete_ = false;
    bool playing_ = false;
    bool ending_ = false;
    bool static_ = false;
    int quietFrames_ = 0;
    uint8_t logoAlpha_ = 255;
    uint8_t presentsAlpha_ = 255;
};
