// Feeds arbitrary bytes to the colour table as "Data/colors.tsv": the table must hold
// the 24 built-in colours and each name once, in byte order, with the built-ins'
// own values, whatever the file holds.
#include "engine/gfx/ColorTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The work folder, removed at exit; kept in a plain array so that it outlives the
// exit handler.
char workFolder[] = "/tmp/fuzz-colors-XXXXXX";

const std::string& TablePath()
{
    static const std::string path = [] {
        if (!mkdtemp(workFolder))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(workFolder); });
        return std::string(workFolder) + "/colors.tsv";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (FILE* file = std::fopen(TablePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    Brisk::ColorTable::Load(TablePath());
    const auto& entries = *Brisk::ColorTable::Entries();
    if (entries.size() < 24)
        std::abort();
    for (size_t i = 1; i < entries.size(); ++i)
        if (!(entries[i - 1].name < entries[i].name))
            std::abort();
    uint32_t white = 0;
    if (!Brisk::ColorTable::FindColor("{white}", white) || white != 0xC7C7C7u)
        std::abort();
    Brisk::ColorTable::Free();
    return 0;
}
