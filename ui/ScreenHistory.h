#pragma once

#include "ui/ScreenHistoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <deque>

// The history of opened full-size screens behind the frame's back and forward
// buttons, oldest first, with the index of the screen shown now (-1: none). Opening a
// screen the normal way pushes an entry and cuts the entries ahead of the current one,
// unless the back button is re-opening an entry; the history keeps the last 100.
//
// The program has one history (GlobalScreenHistory), kept for the whole run and
// emptied when the player closes a screen or leaves the game world. Main thread only.
class ScreenHistory {
public:
    static constexpr size_t kMostEntries = 100;
    // One push trims at most this many of the oldest entries.
    static constexpr int kMostTrimmedPerPush = 10;

    // Records a newly opened screen (kind, argument) and stores the view and extra of
    // the screen being left in the current entry; answers the new current index.
    int32_t Push(int32_t kind, int32_t argument, float leftView, int32_t leftExtra);
    void Clear();

    // Steps for the back and forward buttons: the entry to re-open, or null when there
    // is none (the index then stays at the first or last entry).
    const ScreenHistoryEntry* StepBack();
    const ScreenHistoryEntry* StepForward();

    int32_t GetIndex() const { return index_; }
    size_t GetSize() const { return entries_.size(); }
    const ScreenHistoryEntry& At(size_t index) const { return entries_[index]; }
    // Set while the back button re-opens an entry, so the push of the re-opened screen
    // (if the opener pushes anyway) keeps the forward part.
    bool IsNavigating() const { return navigating_; }
    void SetNavigating(bool on) { navigating_ = on; }

private:
    bool IsInside(int32_t index) const { return index >= 0 && size_t(index) < entries_.size(); }

    std::deque<ScreenHistoryEntry> entries_;
    int32_t index_ = -1;
    bool navigating_ = false;
};

ScreenHistory& GlobalScreenHistory();

// The openers' calls, on the program's history.
int32_t PushScreenHistory(int32_t kind, int32_t argument, float leftView, int32_t leftExtra);
void ClearScreenHistory();
