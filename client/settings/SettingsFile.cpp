#include "client/settings/SettingsFile.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "platform/Path.h"

#include <cstdio>

bool SettingsFile::Read(std::string_view path, std::string& bytes)
{
    bytes.clear();
    return Brisk::ReadWholeFile(path, bytes);
}

bool SettingsFile::Replace(std::string_view path, const std::string& bytes)
{
    std::string target = Platform::NativePath(path);
    std::string temporary = target + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    written = written && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written)
        std::remove(temporary.c_str());
    return written;
}

bool SettingsFile::KeepAside(std::string_view path)
{
    std::string target = Platform::NativePath(path);
    std::string aside = target + ".bad";
    bool moved = std::rename(target.c_str(), aside.c_str()) == 0;
    Brisk::AppendLogString("debug.log",
                           moved ? "Damaged settings file " + target + " kept as " + aside
                                 : "Damaged settings file " + target + " could not be moved aside",
                           true, true);
    return moved;
}
