#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace TestServers {

// The last few items of a stream that need not end (the requests a peer sends, say)
// and how many there were in all: what a test reads of a server stays bounded however
// long the peer keeps sending. With a capacity of 0 only the count is kept.
template <typename Item>
class RecentItems {
public:
    explicit RecentItems(size_t capacity) : capacity_(capacity) {}

    void Add(Item item)
    {
        ++total_;
        if (capacity_ == 0)
            return;
        if (items_.size() == capacity_)
            items_.pop_front();
        items_.push_back(std::move(item));
    }

    // Oldest first.
    std::vector<Item> Items() const { return std::vector<Item>(items_.begin(), items_.end()); }
    size_t Total() const { return total_; }

private:
    size_t capacity_;
    std::deque<Item> items_;
    size_t total_ = 0;
};

}  // namespace TestServers
