#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line for the chat bar or the news log: its category flags, its text and the
// number of the catalogue entry it came from. Built from plain text or from an entry
// of the installed message catalogue, with the entry's "%s" placeholders replaced by
// strings in order. The strings are inserted as they are, never read as a format,
// and the text never grows past 2,047 characters: a list that would overflow it ends
// with a pink truncation notice. A placeholder the strings do not reach is left out
// rather than shown as "%s" to the player: an entry of an installation that does not
// match what names it still reads as a sentence. A bad entry index (or no catalogue)
// gives a red error line whose flags are all ones.
class ChatMessage {
public:
    static constexpr int32_t kSystemFlags = 0x1000000;
    static constexpr int32_t kErrorFlags = -1;
    static constexpr size_t kMaxPlainText = 1022;
    static constexpr size_t kTextLimit = 2048;

    // A system message; a text longer than 1,022 characters leaves it empty.
    void SetText(std::string_view text);
    // The entry's text (without its placeholders), flags and number; empty without the entry.
    void FromCatalog(int index);
    void FromCatalogArgs(int index, const std::vector<std::string>& strings);

    int32_t Flags() const { return flags_; }
    const std::string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }
    int32_t Number() const { return number_; }
    bool IsError() const { return flags_ == kErrorFlags; }

private:
    void Reset();
    void SetError(int index, size_t length);

    int32_t flags_ = kSystemFlags;
    std::string text_;
    int32_t number_ = 0;
};
