/*
 * Keeps the names of missing files in the order they were asked for; queueing, removing, looking
 * up and picking take one mutex. A pick leaves its entry in place, so the front file is offered
 * again until Remove takes it out.
 */
#include "shell/services/AssetDownloadQueue.h"

#include <algorithm>

bool AssetDownloadQueue::Queue(const std::string& name, int32_t value, int64_t nowSeconds)
{
    if (name.empty())
        return false;
    std::lock_guard lock(mutex_);
    const bool queued = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (queued)
        return false;
    entries_.push_back({name, value, nowSeconds});
    return true;
}

void AssetDownloadQueue::Remove(const std::string& name)
{
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

bool AssetDownloadQueue::Contains(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

size_t AssetDownloadQueue::Size() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::optional<AssetDownloadQueue::Entry> AssetDownloadQueue::Due(int64_t nowMs, const std::string& receiving)
{
    std::lock_guard lock(mutex_);
    if (entries_.empty())
        return std::nullopt;
    // The wait holds only after a first pick: with the last at 10000, a call at 14999 answers
    // nothing and one at 15000 goes on. A clock that has stepped backwards ends the wait at once.
    if (hasSent_ && nowMs - lastSentMs_ < kSendIntervalMs && nowMs >= lastSentMs_)
        return std::nullopt;
    // The interval restarts even when the front file is already being received and nothing is
    // answered.
    hasSent_ = true;
    lastSentMs_ = nowMs;
    if (entries_.front().name == receiving)
        return std::nullopt;
    return entries_.front();
}

int32_t AssetDownloadQueue::FindKnown(const std::string& name) const
{
    const auto found = std::find(known_.begin(), known_.end(), name);
    return found == known_.end() ? -1 : int32_t(found - known_.begin());
}
