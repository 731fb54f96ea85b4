/*
 * Keeps a map from name to writer function, filled by static SampleWriter objects as the program
 * starts; WriteAll walks it in key order and stops at the first writer that fails.
 */
#include "tools/sample-data/SampleWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace SampleData {
namespace {

std::map<std::string, WriteFunction>& Writers()
{
    // Built on first use, because registrations in other source files may run before this file's
    // statics are initialised.
    static std::map<std::string, WriteFunction> writers;
    return writers;
}

}  // namespace

SampleWriter::SampleWriter(const char* name, WriteFunction write)
{
    // Two writers under one name would leave one of them out of every installation.
    if (!Writers().emplace(name, write).second) {
        std::fprintf(stderr, "sample-data: two writers are named \"%s\"\n", name);
        std::abort();
    }
}

bool WriteAll(const std::string& root, const std::set<std::string>& keep)
{
    for (const auto& [name, write] : Writers()) {
        std::error_code error;
        // The name doubles as a path under the root, so a kept name with nothing there still runs
        // its writer.
        if (keep.count(name) && std::filesystem::exists(root + "/" + name, error)) {
            std::printf("sample-data: kept %s/%s\n", root.c_str(), name.c_str());
            continue;
        }
        if (!write(root)) {
            std::fprintf(stderr, "sample-data: writing %s failed\n", name.c_str());
            return false;
        }
    }
    return true;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a late write error.
    out.close();
    if (!out) {
        std::fprintf(stderr, "sample-data: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace SampleData
