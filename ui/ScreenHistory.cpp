/*
 * Keeps a bounded list of visited screens with an index at the current one. Push appends and moves
 * the index to the end; the steps move it and answer an entry inside the list, usable only until
 * the list changes.
 */
#include "ui/ScreenHistory.h"

#include <algorithm>

int32_t ScreenHistory::Push(int32_t kind, int32_t argument, float leftView, int32_t leftExtra)
{
    // A new visit after going back drops what lay ahead: at index 1 of four entries, two stay and
    // the new one becomes the third.
    if (index_ != -1 && !navigating_ && IsInside(index_))
        entries_.resize(size_t(index_) + 1);
    if (IsInside(index_)) {
        entries_[size_t(index_)].view = leftView;
        entries_[size_t(index_)].extra = leftExtra;
    }
    ScreenHistoryEntry entry;
    entry.kind = kind;
    entry.argument = argument;
    entries_.push_back(entry);
    for (int trimmed = 0; entries_.size() > kMostEntries && trimmed < kMostTrimmedPerPush; ++trimmed)
        entries_.pop_front();
    index_ = int32_t(entries_.size()) - 1;
    return index_;
}

void ScreenHistory::Clear()
{
    entries_.clear();
    index_ = -1;
}

const ScreenHistoryEntry* ScreenHistory::StepBack()
{
    if (--index_ < 0) {
        index_ = 0;
        return nullptr;
    }
    return IsInside(index_) ? &entries_[size_t(index_)] : nullptr;
}

const ScreenHistoryEntry* ScreenHistory::StepForward()
{
    // With three entries at index 2, next is 3, outside the list, so the index returns to 2.
    const int32_t next = std::min(index_ + 1, int32_t(entries_.size()));
    if (IsInside(next)) {
        index_ = next;
        return &entries_[size_t(next)];
    }
    index_ = next - 1;
    return nullptr;
}

ScreenHistory& GlobalScreenHistory()
{
    static ScreenHistory history;
    return history;
}

int32_t PushScreenHistory(int32_t kind, int32_t argument, float leftView, int32_t leftExtra)
{
    return GlobalScreenHistory().Push(kind, argument, leftView, leftExtra);
}

void ClearScreenHistory()
{
    GlobalScreenHistory().Clear();
}
