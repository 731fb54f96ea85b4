// Feeds arbitrary bytes to the galaxy list's "server.lst" reader, for galaxies named
// after the file's own first lines (so names do match). What the reader took must
// write back to a file that gives every galaxy it keeps the same time again.
#include "client/frontend/GalaxyRecord.h"
#include "client/frontend/GalaxyVisitFile.h"
#include "client/frontend/RegularServer.h"
#include "engine/core/StringUtil.h"
#include "fuzz/WorkFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kNow = 1800000000;
constexpr size_t kMostGalaxies = 16;

void WriteBytes(const char* path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorkFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteBytes(GalaxyVisitFile::FileName, bytes);

    std::vector<std::unique_ptr<Server>> galaxies;
    size_t start = 0;
    while (start < bytes.size() && galaxies.size() < kMostGalaxies) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        GalaxyRecord record;
        record.name = bytes.substr(start, std::min(end, bytes.find(',', start)) - start);
        galaxies.push_back(std::make_unique<RegularServer>(record, kNow));
        start = end + 1;
    }
    GalaxyVisitFile::ReadVisitTimes(GalaxyVisitFile::FileName, galaxies, kNow);

    std::vector<int32_t> times;
    for (const auto& galaxy : galaxies)
        times.push_back(galaxy->lastVisitTime);
    if (!GalaxyVisitFile::WriteVisitTimes(GalaxyVisitFile::FileName, galaxies))
        return 0;
    for (const auto& galaxy : galaxies)
        galaxy->lastVisitTime = -7;
    GalaxyVisitFile::ReadVisitTimes(GalaxyVisitFile::FileName, galaxies, kNow);
    for (size_t i = 0; i < galaxies.size(); ++i) {
        const Server& galaxy = *galaxies[i];
        if (!GalaxyVisitFile::IsWritableName(galaxy.name) || Brisk::EqualsNoCase(galaxy.name, "null"))
            continue;
        // Galaxies of the same name (ignoring case) take the last line's time: compare
        // with the last galaxy of that name.
        int32_t expected = times[i];
        for (size_t j = i + 1; j < galaxies.size(); ++j)
            if (Brisk::EqualsNoCase(galaxies[j]->name, galaxy.name))
                expected = times[j];
        if (galaxy.lastVisitTime != expected)
            std::abort();
    }
    return 0;
}
