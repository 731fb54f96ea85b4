/*
 * Keeps the newest lines in a fixed ring, where a line's sequence number modulo the capacity is
 * its slot.
 */
#include "hud/chat/ChatLineStore.h"

#include <utility>

// A capacity of 0 becomes 1, since slots are taken modulo the size.
ChatLineStore::ChatLineStore(size_t capacity) : lines_(capacity == 0 ? 1 : capacity) {}

void ChatLineStore::Append(std::string text, int32_t flags)
{
    Line& slot = lines_[next_ % lines_.size()];
    slot.text = std::move(text);
    slot.flags = flags;
    ++next_;
    if (count_ < lines_.size())
        ++count_;
}

const ChatLineStore::Line* ChatLineStore::Find(uint64_t sequence) const
{
    if (sequence < FirstSequence() || sequence >= next_)
        return nullptr;
    return &lines_[sequence % lines_.size()];
}

void ChatLineStore::Clear()
{
    // next_ keeps its value, so sequence numbers from before the clearing find nothing.
    count_ = 0;
    for (Line& line : lines_)
        line = Line {};
}
