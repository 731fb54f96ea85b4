#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of the message catalogue: its template text (with "%s" placeholders and
// colour tags), the number written in the file, and its category flags.
struct MessageCatalogEntry {
    std::string text;
    int32_t number = 0;
    int32_t flags = 0;
};

// The numbered texts of "Data/messages.def" that the chat bar and the news log show;
// the server and the client name an entry by its position. The file is plain text
// (groups of four lines: class word, channel word, number, text; ";" comments) or the
// same text as a chunked compressed file. A file that cannot be read leaves the
// catalogue empty and answers false with the error text, which the application shows
// before it ends with a failure code. One catalogue is installed in its ServiceSlot
// by the client; chat messages read it there.
class MessageCatalog {
public:
    static constexpr const char* kDefaultPath = "Data/messages.def";
    // Class bits.
    static constexpr int32_t kSystem = 0x1000000;
    static constexpr int32_t kChat = 0x2000000;

    // Paths of 1-511 characters are taken; any other means the default path.
    bool Load(const std::string& path);
    // The catalogue from the bytes of either form of the file.
    void LoadFromBytes(const uint8_t* data, size_t size);
    // The entry at a position, or null.
    const MessageCatalogEntry* Lookup(int index) const;
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }
    // Why the last Load failed.
    const std::string& ErrorText() const { return error_; }

    // The words of the file, compared without regard to case; any other word is 0.
    static int32_t ParseClassWord(std::string_view word);
    static int32_t ParseChannelWord(std::string_view word);
    static int32_t CombineFlags(int32_t classBits, int32_t channelBits) { return classBits | channelBits; }
    // The plain-text file of these entries, which Load reads back to the same entries
    // (flags with more than one channel keep the first channel of the word table). A
    // text must not be empty or begin with ";", which the file format cannot hold.
    static std::string FormatText(const std::vector<MessageCatalogEntry>& entries);

private:
    std::vector<MessageCatalogEntry> entries_;
    std::string error_;
};
