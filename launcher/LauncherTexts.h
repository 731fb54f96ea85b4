#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The launcher's status lines and message texts, with the configured addresses put
// in. Names are shown as the server sent them.
namespace LauncherTexts {

constexpr const char* kLookingForUpdates = "Looking for game updates...";
constexpr const char* kApplyingUpdate = "Applying update, please wait...";
constexpr const char* kUpdateNotAccessible = "Fatal error! The update file received is not accessible!";
constexpr const char* kUpdateRefused = "Fatal error! The update file received is damaged or names a file outside the game folder.";
constexpr const char* kCannotWritePatch = "Error! Can't write update file to hard drive, maybe the current User permissions are too low.";
constexpr const char* kCannotWriteFile = "Error! Can't write update file to hard drive, maybe User permissions are too low.";
constexpr const char* kConnectionLost = "Network error, connection lost.";

std::string ReceivingUpdate(std::string_view name);
std::string ApplyingUpdate(std::string_view name);
std::string UpdatingFile(std::string_view name);

std::string NotInstalled();
std::string FatalError();
std::string CannotConnect(int error);
std::string VersionRejected();
std::string PatchFailed(std::string_view name);
std::string DeleteFailed(std::string_view name, std::string_view reason);
std::string RenameFailed(std::string_view name, std::string_view reason);
std::string SpritePackFailed();
// A download that ended before the size its begin announced, or ran past it: nothing
// of it was installed.
std::string UpdateCutShort(std::string_view name, uint64_t received, uint64_t announced);
std::string UpdateTooLarge(std::string_view name, uint64_t announced);
// The server has sent nothing for this many seconds.
std::string ServerSilent(int64_t seconds);

}  // namespace LauncherTexts
