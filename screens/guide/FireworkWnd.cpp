/*
 * Moves one particle by its velocity each tick and ends it by falling off the screen or, for a
 * rocket, by bursting. The parent NewsWnd makes the sparks: BurstNow hands it this window and a
 * spark count, then closes. Position and speed are kept as floats and cut to whole pixels only for
 * MoveTo, so slow movement is not lost between frames.
 */
#include "screens/guide/FireworkWnd.h"

#include "engine/core/Random.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/SoundEffects.h"
#include "screens/guide/NewsWnd.h"

#include <cmath>

namespace {

constexpr float kBurstSpeed = 25.0f;
constexpr int kBangSound = 28;
constexpr int kCrackleSound = 29;

struct ColorPair {
    uint32_t rocket;
    uint32_t spark;
};

// Index: the draw 0..5; 0 and 5 both give red.
constexpr ColorPair kColors[] = {
    {0xFF880000, 0xFFFF0000}, {0xFF008800, 0xFF00FF00}, {0xFF008888, 0xFF0000FF},
    {0xFF888800, 0xFFFFFF00}, {0xFF666666, 0xFFFFFFFF}, {0xFF880000, 0xFFFF0000},
};

}  // namespace

FireworkWnd::FireworkWnd(const Launch& launch)
    : StretchWnd(static_cast<int32_t>(launch.x), static_cast<int32_t>(launch.y), kSize, kSize, kSkin, nullptr),
      x_(launch.x), y_(launch.y), velocityX_(launch.velocityX), velocityY_(launch.velocityY), previousX_(launch.x),
      previousY_(launch.y), color_(launch.color), rocket_(launch.rocket)
{
}

// A draw outside 0..5 gives red instead of reading past the table.
uint32_t FireworkWnd::RocketColor(int32_t draw)
{
    return draw >= 0 && draw < 6 ? kColors[draw].rocket : kColors[0].rocket;
}

// Matches the whole packed value, alpha included: 0xFF008888 gives 0xFF0000FF.
uint32_t FireworkWnd::SparkColor(uint32_t rocketColor)
{
    for (const ColorPair& pair : kColors) {
        if (pair.rocket == rocketColor)
            return pair.spark;
    }
    return kColors[0].spark;
}

void FireworkWnd::OnAttached()
{
    StretchWnd::OnAttached();
    if (GetBitmap()) {
        GetStretchSprite().SetTintPacked(color_);
        RebuildSprite();
    }
    previousX_ = x_;
    previousY_ = y_;
}

void FireworkWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (IsClosed())
        return;
    const float dt = static_cast<float>(seconds);
    // The position uses the speed from before gravity is added. With a speed of -340 and a tick of
    // 0.1 s the particle rises 34 pixels, then slows to -306.
    x_ += velocityX_ * dt;
    y_ += velocityY_ * dt;
    velocityY_ += kGravity * dt;
    if (y_ > static_cast<float>(Brisk::GlobalScreenLayout().height)) {
        Close();
        return;
    }
    // The slower the rocket, the likelier the burst: a draw of 0.6 gives 15, enough once the
    // vertical speed is below 15 either way. A rocket that misses its chances falls on like a
    // spark.
    if (rocket_ && Brisk::RandomFloat(false) * kBurstSpeed > std::fabs(velocityY_)) {
        BurstNow();
        return;
    }
    previousX_ = x_;
    previousY_ = y_;
    MoveTo(static_cast<int32_t>(x_), static_cast<int32_t>(y_), true, false);
}

void FireworkWnd::BurstNow()
{
    // One draw sets both the sound's second argument and the spark count: 6 gives 16 sparks.
    const int32_t extra = Brisk::RandomRange(0, 20);
    const float pick = Brisk::RandomFloat(false);
    if (pick > 0.92f)
        PlayGameSound(kBangSound, 154 + 2 * extra);
    else if (pick > 0.7f)
        PlayGameSound(kCrackleSound, 134 + 2 * extra);
    else
        PlayGameSound(kBangSound, 144 + 2 * extra);
    // Must run before Close, as the news screen is handed this window.
    if (auto* news = dynamic_cast<NewsWnd*>(GetParentWnd()))
        news->Burst(*this, extra + 10);
    Close();
}
