/*
 * Counts a fade's timer down and turns the share of time left into a darkness level.
 */
#include "shell/host/Fade.h"

#include <algorithm>

void Fade::Start(float duration, Direction direction)
{
    timer_ = duration_ = duration;
    direction_ = direction;
    active_ = true;
    drawn_ = false;
}

bool Fade::Step(float seconds)
{
    if (timer_ < 0.0f)
        return false;
    const float before = timer_;
    timer_ -= seconds;
    if (timer_ >= 0.0f)
        return false;
    // With 0.1 left, a step of 0.25 stops at 0 and returns false; the next step above zero ends
    // the fade.
    if (before != 0.0f) {
        timer_ = 0.0f;
        return false;
    }
    active_ = false;
    return true;
}

void Fade::Stop()
{
    timer_ = -1.0f;
    active_ = false;
}

int Fade::DarkenLevel() const
{
    if (timer_ < 0.0f || duration_ <= 0.0f)
        return 0;
    const float part = timer_ / duration_;
    const float level = (direction_ == Direction::Out ? 1.0f - part : part) * 256.0f;
    // A finished fade-out gives 256, which would wrap to 0 in a uint8_t; the clamp makes it 255.
    return int(std::clamp(level, 0.0f, 255.4f));
}
