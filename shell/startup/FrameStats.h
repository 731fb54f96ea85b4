#pragma once

#include <array>
#include <cstdint>

// The frame-rate statistics of the main loop: the frame times of the current second,
// the rate of the last whole second and the average of the last 60 of those (over a
// full minute, and over the seconds measured so far). Times
// below 10 microseconds count as 10 microseconds, so no rate is infinite.
class FrameStats {
public:
    static constexpr int kFrameSlots = 1000;
    static constexpr int kSeconds = 60;

    void Update(float seconds);

    float InstantRate() const { return instantRate_; }
    float LastSecondRate() const { return lastSecondRate_; }
    float Average() const { return average_; }
    // The average of the seconds measured so far (at most the last 60); 0 before the
    // first whole second. Unlike `Average`, it does not start low for a minute.
    float MeasuredAverage() const;
    int SecondsMeasured() const { return secondsMeasured_; }

private:
    std::array<float, kFrameSlots> times_{};
    int count_ = 0;
    float secondAccumulator_ = 0.0f;
    float instantRate_ = 0.0f;
    float lastSecondRate_ = 0.0f;
    std::array<float, kSeconds> perSecond_{};
    int secondIndex_ = 0;
    float average_ = 0.0f;
    int secondsMeasured_ = 0;
};
