#pragma once

#include <cstddef>
#include <deque>
#include <string>

// What the mail screen keeps over its own life while one account plays: the three
// compose texts as typed, the tab last shown (the first screen of a run opens on
// "Read") and the history of discarded message bodies that Restore Text cycles
// through, oldest first. The client resets it when another account logs in, so no
// account reads the last one's mail. Nothing of it is written to disk. Main thread
// only.
class MailDrafts {
public:
    static constexpr size_t kMostHistory = 100;
    static constexpr size_t kMostDropsPerAdd = 10;

    static MailDrafts& Program();

    // An empty text, or one equal to the newest entry, is not added; before adding,
    // the oldest entries go while more than 99 are held (at most 10 per call).
    void AddToHistory(const std::string& text);
    // The oldest text, taken out; false when the history is empty.
    bool TakeOldest(std::string& text);
    const std::deque<std::string>& History() const { return history_; }
    void ClearCompose();
    // Back to the start of a run: another account logs in.
    void Reset();

    std::string recipient;
    std::string subject;
    std::string body;
    bool readTab = true;

private:
    std::deque<std::string> history_;
};
