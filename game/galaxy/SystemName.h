#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The name a star system record carries, kept in the record itself: only its first
// MaxLength characters are ever shown, so no more are kept, and a name never takes an
// allocation of its own. Every system of a galaxy read at log-in sets one, and a
// string's resize, which clears its new characters through a library call before
// they are copied, was a fair share of reading a record. A longer text is cut to
// MaxLength characters; nothing fails. Its room past the length is left unwritten.
class SystemName {
public:
    static constexpr size_t MaxLength = 63;

    SystemName() {}

    std::string_view View() const { return std::string_view(text_.data(), length_); }
    // Copies the text (cut to MaxLength) in eight-byte words and then bytes: a copy the
    // compiler knows to be short was expanded into a block-move instruction that took
    // longer than the rest of the record's reading.
    void Assign(std::string_view text)
    {
        const size_t length = text.size() < MaxLength ? text.size() : MaxLength;
        size_t at = 0;
        for (; at + 8 <= length; at += 8)
            std::memcpy(text_.data() + at, text.data() + at, 8);
        for (; at < length; ++at)
            text_[at] = text[at];
        length_ = static_cast<uint8_t>(length);
    }

private:
    uint8_t length_ = 0;
    std::array<char, MaxLength> text_;
};
