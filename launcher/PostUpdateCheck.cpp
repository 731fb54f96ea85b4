/*
 * Makes sure the sprite pack exists once the installation reaches the version that needs it, by
 * running the client and checking what it built. It relies on the version already being counted
 * up, so it has to follow a successful ApplyUpdateFile. The failure captions, "Error 4" to "Error
 * 6", tell the steps apart, since the text is the same.
 */
#include "launcher/PostUpdateCheck.h"

#include <zlib.h>

#include "engine/core/FileUtil.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "platform/files/Path.h"
#include "platform/system/Process.h"
#include "platform/files/RegularFile.h"

namespace {

// The Adler-32 of bytes started from 0 (not zlib's usual 1); the pack is read whole,
// at most kMaxDataFileBytes, so its length fits zlib's 32-bit count.
uint32_t ChecksumFromZero(const std::string& bytes)
{
    return static_cast<uint32_t>(adler32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

std::string DataFolderPrefix()
{
    return "data\\";
}

void PostUpdateCheck(LauncherContext& context, const std::string& launcherFolder, uint32_t expectedChecksum)
{
    const std::string spritePack = Platform::NativePath(DataFolderPrefix() + "sprites.bmm");
    // A pack that is already there is accepted as it is, without a checksum.
    if (Platform::IsRegularFile(spritePack))
        return;
    if (context.InstalledVersion() != LauncherSettings::kSpritePackVersion)
        return;

    std::string folder = launcherFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    int error = 0;
    // Any result of zero or more goes on to the file check: the pack, not the client's result,
    // decides.
    if (Platform::RunProcess(folder + LauncherSettings::kClientProgram, {"-cook"}, error) < 0 && error != 0) {
        context.Fail("Error 4", LauncherTexts::SpritePackFailed());
        return;
    }
    std::string pack;
    if (Platform::ReadRegularFile(spritePack, Brisk::kMaxDataFileBytes, pack) != Platform::FileRead::kRead) {
        context.Fail("Error 5", LauncherTexts::SpritePackFailed());
        return;
    }
    if (ChecksumFromZero(pack) != expectedChecksum) {
        // Without this file the next start fails in ReadVersionFile.
        std::remove(Platform::NativePath(LauncherSettings::kVersionFile).c_str());
        context.Fail("Error 6", LauncherTexts::SpritePackFailed());
    }
}
