#include "launcher/PostUpdateCheck.h"

#include <fstream>
#include <zlib.h>

#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "platform/Path.h"
#include "platform/Process.h"

namespace {

// The Adler-32 of a whole file started from 0 (not zlib's usual 1).
bool FileChecksumFromZero(std::ifstream& file, uint32_t& checksum)
{
    uLong sum = 0;
    char block[65536];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        sum = adler32(sum, reinterpret_cast<const Bytef*>(block), static_cast<uInt>(file.gcount()));
    checksum = static_cast<uint32_t>(sum);
    return file.eof();
}

}  // namespace

std::string DataFolderPrefix()
{
    return "data\\";
}

void PostUpdateCheck(LauncherContext& context, const std::string& launcherFolder, uint32_t expectedChecksum)
{
    const std::string spritePack = Platform::NativePath(DataFolderPrefix() + "sprites.bmm");
    if (std::ifstream(spritePack, std::ios::binary))
        return;
    if (context.InstalledVersion() != LauncherSettings::kSpritePackVersion)
        return;

    std::string folder = launcherFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    int error = 0;
    if (Platform::RunProcess(folder + LauncherSettings::kClientProgram, {"-cook"}, error) < 0 && error != 0) {
        context.Fail("Error 4", LauncherTexts::SpritePackFailed());
        return;
    }
    std::ifstream file(spritePack, std::ios::binary);
    if (!file) {
        context.Fail("Error 5", LauncherTexts::SpritePackFailed());
        return;
    }
    uint32_t checksum = 0;
    if (!FileChecksumFromZero(file, checksum) || checksum != expectedChecksum) {
        std::remove(Platform::NativePath(LauncherSettings::kVersionFile).c_str());
        context.Fail("Error 6", LauncherTexts::SpritePackFailed());
    }
}
