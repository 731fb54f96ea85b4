// Feeds arbitrary bytes to the configuration file reader as "client.cfg", checks what
// it holds, and that the entries survive a save and a second load unchanged.
#include "engine/core/Config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The work folder, removed at exit; kept in a plain array so that it outlives the
// exit handler.
char workFolder[] = "/tmp/fuzz-config-XXXXXX";

const std::string& ConfigPath()
{
    static const std::string path = [] {
        if (!mkdtemp(workFolder))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(workFolder); });
        return std::string(workFolder) + "/client.cfg";
    }();
    return path;
}

// A saved key that begins like a comment reads back as one.
bool ReadsBackAsComment(const std::string& key)
{
    return key[0] == ';' || key[0] == '#' || key.rfind("//", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(ConfigPath().c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    Brisk::File::cfg config(ConfigPath());
    if (config.Status() != Brisk::File::cfg::kLoaded)
        std::abort();
    for (const auto& [key, value] : config.GetEntries()) {
        if (key.empty() || value.empty() || key.find_first_of("=\nABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
            std::abort();
        if (value.find_first_of("\r\n") != std::string::npos || config.Get(key) != value)
            std::abort();
    }

    if (config.Save() != Brisk::File::cfg::kLoaded)
        std::abort();
    Brisk::File::cfg reread(ConfigPath());
    for (const auto& [key, value] : config.GetEntries())
        if (!ReadsBackAsComment(key) && reread.Get(key) != value)
            std::abort();
    return 0;
}
