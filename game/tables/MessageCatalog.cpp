/*
 * Reads the message file into a list of entries and writes such a list back as text. Load picks
 * the path and reads the bytes, and LoadFromBytes inflates them if needed and builds one entry
 * from every four counted lines. The two word tables serve both directions, so a word changed
 * there changes reading and writing together. Each load replaces the earlier entries.
 */
#include "game/tables/MessageCatalog.h"

#include "engine/core/FileUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TableFile.h"

#include <array>

namespace {

constexpr size_t kMaxPathLength = 511;

struct FlagWord {
    const char* word;
    int32_t bits;
};

constexpr std::array<FlagWord, 3> kClassWords = {{
    {"Sys", MessageCatalog::kSystem},
    {"Chat", MessageCatalog::kChat},
    {"SysChat", MessageCatalog::kSystem | MessageCatalog::kChat},
}};

// The order matters when writing: WordFor takes the first channel whose bit is set, so flags with
// both radio and mail are written as "radio".
constexpr std::array<FlagWord, 10> kChannelWords = {{
    {"shout", 0x10000},
    {"radio", 0x20000},
    {"channel", 0x40000},
    {"invasion", 0x80000},
    {"xperience", 0x100000},
    {"money", 0x200000},
    {"corp", 0x400000},
    {"tell", 0x800000},
    {"news", 0x1000},
    {"mail", 0x2000},
}};

template <size_t N>
int32_t ParseWord(const std::array<FlagWord, N>& words, std::string_view word)
{
    for (const FlagWord& entry : words) {
        if (Brisk::EqualsNoCase(word, entry.word))
            return entry.bits;
    }
    return 0;
}

// The word of the table whose bits the flags hold, exactly for the class and as the
// first match for a channel; "none" for neither.
template <size_t N>
std::string WordFor(const std::array<FlagWord, N>& words, int32_t bits, bool exact)
{
    for (const FlagWord& entry : words) {
        if (exact ? bits == entry.bits : (bits & entry.bits) != 0)
            return entry.word;
    }
    return "none";
}

}  // namespace

bool MessageCatalog::Load(const std::string& path)
{
    // Clearing before the read is what leaves the catalogue empty when the file cannot be read.
    entries_.clear();
    error_.clear();
    // Both branches yield a temporary string, and binding it to the reference keeps it alive until
    // the function ends.
    const std::string& used = path.empty() || path.size() > kMaxPathLength ? std::string(kDefaultPath) : path;
    std::string bytes;
    if (!Brisk::ReadWholeFile(used, bytes)) {
        error_ = "Can't find " + used + " to load messges.def!";
        return false;
    }
    LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

void MessageCatalog::LoadFromBytes(const uint8_t* data, size_t size)
{
    entries_.clear();
    std::vector<uint8_t> inflated;
    const char* text = reinterpret_cast<const char*>(data);
    size_t length = size;
    // A chunked compressed file inflates whole or not at all; plain text never does.
    if (Brisk::ReadChunkedBuffer(data, size, inflated)) {
        text = reinterpret_cast<const char*>(inflated.data());
        length = inflated.size();
    }
    std::vector<std::string> lines;
    Brisk::SplitLines(text, static_cast<std::ptrdiff_t>(length), lines);
    MessageCatalogEntry entry;
    int line = 0;
    for (const std::string& item : lines) {
        // Skipped lines do not advance the counter, so comments and blank lines may stand even
        // inside a group. An empty text line would be skipped as well and shift every later group
        // by one.
        if (item.empty() || item[0] == ';')
            continue;
        switch (line++ % 4) {
        case 0:
            entry = MessageCatalogEntry {};
            entry.flags = ParseClassWord(item);
            break;
        case 1:
            entry.flags = CombineFlags(entry.flags, ParseChannelWord(item));
            break;
        case 2:
            // As atoi reads it, but a number too large for an int reads 0.
            if (!Brisk::StringToInt(item, 10, entry.number))
                entry.number = 0;
            break;
        default:
            entry.text = item;
            // An entry is stored only with its fourth line, so an unfinished group at the end is
            // dropped.
            entries_.push_back(entry);
            break;
        }
    }
}

// The pointer leads into the entry list and is no longer valid after the next load or Clear.
const MessageCatalogEntry* MessageCatalog::Lookup(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= entries_.size())
        return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

int32_t MessageCatalog::ParseClassWord(std::string_view word)
{
    return ParseWord(kClassWords, word);
}

int32_t MessageCatalog::ParseChannelWord(std::string_view word)
{
    return ParseWord(kChannelWords, word);
}

std::string MessageCatalog::FormatText(const std::vector<MessageCatalogEntry>& entries)
{
    std::string text;
    for (const MessageCatalogEntry& entry : entries) {
        // The class is compared exactly so that both bits give "SysChat" and not "Sys". Flags
        // 0x3020000 give "SysChat" and then "radio". A missing word is written as "none", which
        // keeps the group at four lines and reads back as 0.
        text += WordFor(kClassWords, entry.flags & (kSystem | kChat), true) + "\n";
        text += WordFor(kChannelWords, entry.flags, false) + "\n";
        text += std::to_string(entry.number) + "\n";
        text += entry.text + "\n";
    }
    return text;
}
