#pragma once

#include "net/ServiceAddresses.h"

#include <cstdint>

// The values the launcher is built with: where it finds the login server, the
// addresses its messages point the player to, and what it checks after an update.
namespace LauncherSettings {

// Used when "client.cfg" names no "LoginServer" of two characters or more.
using ServiceAddresses::kDefaultLoginHost;
constexpr uint16_t kLoginPort = 7000;
// How long the launcher keeps trying to reach the login server.
constexpr int64_t kConnectSeconds = 30;
// How long the launcher waits for the next message of the update dialogue before it
// gives up; a chunk of an update arrives in far less even on a slow line.
constexpr int64_t kSilenceSeconds = 60;

using ServiceAddresses::kDownloadPage;
using ServiceAddresses::kMakerWebAddress;
using ServiceAddresses::kSupportEmail;

// The second value of every version check the launcher sends.
constexpr uint32_t kVersionCheckConstant = 3;

// The one installed version at which the sprite pack is built by the client, and the
// Adler-32 (started from 0) that a genuine build of "data\sprites.bmm" carries. The
// client's sprite-pack build must produce a file with this checksum.
constexpr int32_t kSpritePackVersion = 439;
constexpr uint32_t kSpritePackChecksum = 0x9C3A1E07;

// Names in the launcher's folder.
constexpr const char* kVersionFile = "version.dat";
constexpr const char* kConfigFile = "client.cfg";
// The name the launcher's settings reader goes by in its messages.
constexpr const char* kConfigReaderName = "ConfigFile";
constexpr const char* kClientProgram = "KVClient";
constexpr const char* kPatchProgram = "xdelta";

}  // namespace LauncherSettings
