#include "shell/FrameStats.h"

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
    float total = 0.0f;
    for (float rate : perSecond_)
        total += rate;
    average_ = total / float(kSeconds);
}
