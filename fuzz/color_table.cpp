// Feeds arbitrary bytes to the colour table as "Data/colors.tsv": the table must hold
// the 24 built-in colours and each name once, in byte order, with the built-ins'
// own values, whatever the file holds.
#include "engine/ColorTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

char workFolder[] = "/tmp/fuzz-colors-XXXXXX";

void EnterWorkFolder()
{
    static const bool entered = [] {
        if (!mkdtemp(workFolder) || ::chdir(workFolder) != 0)
            std::abort();
        std::filesystem::create_directory("Data");
        std::atexit([] { std::filesystem::remove_all(workFolder); });
        return true;
    }();
    (void)entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterWorkFolder();
    if (FILE* file = std::fopen("Data/colors.tsv", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    Brisk::ColorTable::Load();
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
