#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The data files the client is missing and asks the game server for, one at a time:
// a file is queued once however often it is asked for (the sound manager asks each
// time a missing sound plays, from the sound thread too), the first entry is asked for
// at most every five seconds and never while the connection is receiving that very
// file, and an entry leaves the queue only when its file arrives. It also walks the
// sound files' names a few at a time to find one that is missing before it is played.
// Thread-safe; it never fails (an empty name is not queued).
class AssetDownloadQueue {
public:
    static constexpr int64_t kSendIntervalMs = 5000;
    static constexpr int64_t kCheckIntervalMs = 90000;
    static constexpr size_t kNamesPerCheck = 5;

    struct Entry {
        std::string name;
        int32_t value = 0;
        int64_t queuedAt = 0;
    };

    // Appends the file unless it is queued already; false when it was.
    bool Queue(const std::string& name, int32_t value, int64_t nowSeconds);
    // The file arrived (or is not wanted any more).
    void Remove(const std::string& name);
    bool Contains(const std::string& name) const;
    size_t Size() const;

    // The entry to ask the server for now, once per interval: the first one, unless
    // `receiving` is its name. `nowMs` is the millisecond clock.
    std::optional<Entry> Due(int64_t nowMs, const std::string& receiving);

    // The sound files' names the check walks, with whether a file is there.
    void SetKnownNames(std::vector<std::string> names) { known_ = std::move(names); cursor_ = 0; }
    int32_t FindKnown(const std::string& name) const;
    // Tests up to kNamesPerCheck names from the cursor on and queues the first missing
    // one; answers it, or empty.
    template <typename Exists> std::string CheckKnown(const Exists& exists, int64_t nowSeconds)
    {
        for (size_t i = 0; i < kNamesPerCheck && !known_.empty(); ++i) {
            const std::string name = known_[cursor_ % known_.size()];
            cursor_ = (cursor_ + 1) % known_.size();
            if (!exists(name)) {
                Queue(name, 0, nowSeconds);
                return name;
            }
        }
        return {};
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    bool hasSent_ = false;
    int64_t lastSentMs_ = 0;
    std::vector<std::string> known_;
    size_t cursor_ = 0;
};
