#pragma once

#include <array>
#include <cstdint>

// The frame-rate statistics of the main loop: the frame times of the current second,
// the rate of the last whole second and the average of the last 60 of those. Times
// below 10 microseconds count as 10 microseconds, so no rate is infinite.
class FrameStats {
public:
    static constexpr int kFrameSlots = 1000;
    static constexpr int kSeconds = 60;

    void Update(float seconds);

    float InstantRate() const { return instantRate_; }
    float LastSecondRate() const { return lastSecondRate_; }
    float Average() const { return average_; }

private:
    std::array<float, kFrameSlots> times_{};
    int count_ = 0;
    float secondAccumulator_ = 0.0f;
    float instantRate_ = 0.0f;
    float lastSecondRate_ = 0.0f;
    std::array<float, kSeconds> perSecond_{};
    int secondIndex_ = 0;
    float average_ = 0.0f;
};
