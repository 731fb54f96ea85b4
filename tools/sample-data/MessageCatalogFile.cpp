#include "engine/core/ByteCursor.h"
#include "engine/core/FileUtil.h"
#include "game/tables/MessageCatalog.h"
#include "tools/sample-data/CatalogTexts.h"
#include "tools/sample-data/SampleWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace SampleData {
namespace {

constexpr int32_t kSystem = MessageCatalog::kSystem;
constexpr int32_t kNews = 0x1000;
constexpr int32_t kExperience = 0x100000;

// The message catalogue, in the chunked compressed form the installation ships. The
// entries the client itself names (the event, award and notice texts) carry texts
// whose placeholders match their arguments; the others stand in for server texts.
bool WriteMessageCatalog(const std::string& root)
{
    std::vector<MessageCatalogEntry> entries;
    // A position no text below fills shows its number and every string the client
    // puts in (the client leaves out the placeholders it has no string for).
    for (int i = 0; i < 600; ++i)
        entries.push_back({"~{gray}~Server message " + std::to_string(i) + ": %s %s %s %s %s %s", i, kSystem});
    auto set = [&](int index, const char* text, int32_t flags) { entries[static_cast<size_t>(index)] = {text, index, flags}; };
    for (const CatalogText& text : SampleCatalogTexts())
        set(text.index, text.text, text.flags);
    set(66, "%s ~{red}~was destroyed by~{white}~ %s.", kSystem | kNews);
    set(67, "%s ~{white}~captured a colony from~{white}~ %s.", kSystem | kNews);
    set(68, "%s %s %s ~{red}~destroyed~{white}~ %s. %s", kSystem | kNews | kExperience);
    set(69, "%s %s ~{white}~invaded a colony.", kSystem | kNews);
    set(82, "%s %s %s", kSystem | kNews);
    set(152, "%s has won: %s", kSystem);
    set(153, "%s has not won any awards yet.", kSystem);
    set(314, "~{green}~Your mail to %s was sent.", kSystem);
    set(319, "~{red}~Your mail to %s could not be sent.", kSystem);
    set(530, "%s %s %s ~{red}~destroyed~{white}~ %s.", kSystem | kNews);
    set(544, "%s %s %s ~{red}~destroyed the team of~{white}~ %s. %s", kSystem | kNews);
    set(576, "%s ~{yellow}~joined the galaxy.", kSystem | kNews);
    set(577, "%s ~{yellow}~left the galaxy.", kSystem | kNews);
    const std::string text = MessageCatalog::FormatText(entries);
    std::vector<uint8_t> packed;
    if (!Brisk::CompressBuffer(text.data(), text.size(), packed, 5)) {
        std::fprintf(stderr, "sample-data: cannot compress the message catalogue\n");
        return false;
    }
    // One record of the chunked file: raw length, packed length, the zlib stream.
    std::string file;
    Brisk::PutU32(file, static_cast<uint32_t>(text.size()));
    Brisk::PutU32(file, static_cast<uint32_t>(packed.size()));
    file.append(packed.begin(), packed.end());
    return WriteBytes(root + "/data/messages.def", file);
}

const SampleWriter registration("Data/messages.def", &WriteMessageCatalog);

}  // namespace
}  // namespace SampleData
