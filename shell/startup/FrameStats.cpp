#include "shell/startup/FrameStats.h"

#include <algorithm>

void FrameStats::Update(float seconds)
{
    seconds = std::max(seconds, 0.00001f);
    times_[size_t(count_)] = seconds;
    // A second of very short frames must not run past the array: the older half goes.
    if (++count_ == kFrameSlots)
        count_ = kFrameSlots / 2;
    instantRate_ = 1.0f / seconds;

    secondAccumulator_ += seconds;
    if (secondAccumulator_ <= 1.0f)
        return;
    secondAccumulator_ -= 1.0f;
    float sum = 0.0f;
    for (int i = 0; i < count_; ++i)
        sum += times_[size_t(i)];
    lastSecondRate_ = count_ > 0 ? float(count_) / sum : 0.0f;
    count_ = 0;
    perSecond_[size_t(secondIndex_)] = lastSecondRate_;
    secondIndex_ = (secondIndex_ + 1) % kSeconds;
    secondsMeasured_ = std::min(secondsMeasured_ + 1, kSeconds);
    float total = 0.0f;
    for (float rate : perSecond_)
        total += rate;
    average_ = total / float(kSeconds);
}

float FrameStats::MeasuredAverage() const
{
    if (secondsMeasured_ == 0)
        return 0.0f;
    // The ring fills from slot 0, so until it wraps the measured seconds are its first
    // slots; afterwards every slot is one.
    float total = 0.0f;
    for (int i = 0; i < secondsMeasured_; ++i)
        total += perSecond_[size_t(i)];
    return total / float(secondsMeasured_);
}
