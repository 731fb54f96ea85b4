#pragma once

#include "ui/widgets/StretchWnd.h"

#include <cstdint>

// One rocket or spark of the news screen's fireworks: the particle picture in a small
// square, tinted with its colour, flying under gravity on the frame clock. It closes
// once it falls below the screen. A rocket bursts near the top of its climb: it asks
// its parent news screen for the sparks and closes at once (also when its picture is
// missing, so a rocket never bursts twice). Without a news screen as its parent a
// rocket just closes.
class FireworkWnd : public StretchWnd {
public:
    static constexpr const char* kSkin = "Particle3";
    static constexpr float kGravity = 340.0f;
    static constexpr int32_t kSize = 8;

    struct Launch {
        float x = 0.0f;
        float y = 0.0f;
        float velocityX = 0.0f;
        float velocityY = 0.0f;
        uint32_t color = 0;  // alpha in the top byte
        bool rocket = false;
    };

    explicit FireworkWnd(const Launch& launch);

    void Tick(double seconds) override;
    // Every tick: it flies.
    double NextTickDueIn() const override { return 0.0; }
    void OnAttached() override;

    float PositionX() const { return x_; }
    float PositionY() const { return y_; }
    float VelocityX() const { return velocityX_; }
    float VelocityY() const { return velocityY_; }
    uint32_t GetColor() const { return color_; }
    bool IsRocket() const { return rocket_; }

    // The spark colour of a rocket colour (red for one not in the table).
    static uint32_t SparkColor(uint32_t rocketColor);
    // The rocket colour of a draw 0..5.
    static uint32_t RocketColor(int32_t draw);

private:
    void BurstNow();

    float x_, y_;
    float velocityX_, velocityY_;
    float previousX_, previousY_;
    uint32_t color_;
    bool rocket_;
};
