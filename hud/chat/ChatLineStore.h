#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The lines the chat bar showed during one stay in the game world, kept by the
// in-space session so that a chat bar made again (a new text size) can show them
// again. It is a ring of at most `capacity` lines: past that the oldest line goes. Each
// line has a sequence number that keeps counting, so a reader walking the store (the
// replay) holds a number rather than a position, and a line that went while it walked
// is simply skipped.
class ChatLineStore {
public:
    struct Line {
        std::string text;
        int32_t flags = 0;
    };
    static constexpr size_t kDefaultCapacity = 2000;

    explicit ChatLineStore(size_t capacity = kDefaultCapacity);

    void Append(std::string text, int32_t flags);
    // The sequence number of the oldest line kept and one past the newest.
    uint64_t FirstSequence() const { return next_ - count_; }
    uint64_t EndSequence() const { return next_; }
    // The line with that sequence number, or null when it is gone or not there yet.
    const Line* Find(uint64_t sequence) const;
    size_t Size() const { return count_; }
    size_t Capacity() const { return lines_.size(); }
    void Clear();

private:
    std::vector<Line> lines_;
    size_t count_ = 0;
    uint64_t next_ = 0;
};
