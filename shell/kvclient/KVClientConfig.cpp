#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

#include "client/settings/SettingsFile.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/ClientServerUDPSocket.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/System.h"
#include "shell/SystemInfo.h"
#include "space/PlanetTables.h"
#include "space/SpaceSpriteSet.h"

#include <cstdio>

namespace {

// An integer setting: -1, absent or empty leaves the value; "off" reads as -1 too.
void ReadPosition(const Brisk::File::cfg& config, const char* key, int32_t& value)
{
    const std::string text = config.Get(key);
    if (text.empty())
        return;
    const int32_t parsed = Brisk::ParseYesNo(text.c_str());
    if (parsed != -1)
        value = parsed;
}

// "screenwidth"/"screenheight": at least two characters and 10..65536.
void ReadScreenSize(const Brisk::File::cfg& config, const char* key, int32_t& value)
{
    const std::string text = config.Get(key);
    if (text.size() < 2)
        return;
    const int32_t parsed = Brisk::ParseYesNo(text.c_str());
    if (parsed >= 10 && parsed <= 65536)
        value = parsed;
}

}  // namespace

void KVClient::UseDesktopSize()
{
    const SystemInfo& info = GetSystemInfo();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    layout.width = info.desktopCopyWidth;
    layout.height = info.desktopCopyHeight;
}

bool KVClient::ReadConfig()
{
    config_ = std::make_unique<Brisk::File::cfg>(kConfigName);
    if (config_->Status() != Brisk::File::cfg::kLoaded && Platform::PathExists(Platform::NativePath(kConfigName))) {
        // There but unreadable (no permission, a folder or pipe in its place, too
        // large): the player's server, port and window place are in it, so it is kept.
        if (!SettingsFile::KeepAside(kConfigName)) {
            host_->ShowErrorMessage("Error", "Could not read/write client.cfg! Check your permissions on this file!");
            return false;
        }
        Platform::ShowMessageBox("Warning",
                                 "client.cfg could not be read. It was kept as client.cfg.bad and the default settings are used.",
                                 Platform::MessageBoxIcon::Warning);
        config_ = std::make_unique<Brisk::File::cfg>(kConfigName);
    }
    if (config_->Status() != Brisk::File::cfg::kLoaded) {
        config_->Set("LoginServer", kDefaultLoginServer);
        config_->Set("Fullscreen", Brisk::GetDisplayDevice().IsFullscreen() ? "true" : "false");
        if (config_->Save() != Brisk::File::cfg::kLoaded) {
            host_->ShowErrorMessage("Error", "Could not read/write client.cfg! Check your permissions on this file!");
            return false;
        }
    }
    ApplyConfig(*config_);
    return true;
}

void KVClient::ApplyConfig(const Brisk::File::cfg& config)
{
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    frontEnd_->SetLoginServer(config.Get("LoginServer"));
    int port = 0;
    if (Brisk::StringToInt(config.Get("LoginPort"), 10, port) && port > 0 && port <= 0xFFFF)
        frontEnd_->SetLoginPort(uint16_t(port));
    const std::string fullScreen = config.Get("Fullscreen");
    if (fullScreen == "false")
        display.SetFullscreen(false);
    else if (fullScreen == "true")
        display.SetFullscreen(true);
    fullScreen_ = display.IsFullscreen();
    layout.ChooseMode(fullScreen_);
    ReadPosition(config, "WindowX", layout.windowX);
    ReadPosition(config, "WindowY", layout.windowY);
    if (config.Get("offscreen") == "false")
        offscreenSurfaces_ = false;
    const std::string logging = config.Get("logging");
    if (logging == "true")
        logging_ = true;
    else if (logging == "false")
        logging_ = false;
    ReadScreenSize(config, "screenwidth", layout.width);
    ReadScreenSize(config, "screenheight", layout.height);
}

bool KVClient::ConfigSaysYes(const char* key) const
{
    return config_ && Brisk::IsYes(config_->Get(key));
}

void KVClient::Init()
{
    Brisk::ServiceSlot<SoundHost>::Install(host_.get());
    if (sound_)
        sound_->Init();
    Brisk::ServiceSlot<Brisk::SpriteLoadClient>::Install(host_.get());
    Brisk::ServiceSlot<SpaceLoadClient>::Install(host_.get());
    connection_->Startup();

    const std::string intro = config_ ? config_->Get("ShowIntro") : std::string();
    if (intro == "true" || intro == "yes" || intro == "on" || intro == "1")
        introOn_ = true;
    else if (intro == "false" || intro == "off" || intro == "no" || intro == "0")
        introOn_ = false;

    connection_->RecreateGameSocket();
    connection_->MakeDatagramSocket();

    startWallTime_ = Brisk::GetUnixTime();
    startTickMs_ = Brisk::GetTickMs();
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    rootDrawList_ = std::make_unique<Brisk::DrawList>(layout.width, layout.height);
    planetTables_ = PlanetTables::Build();
    spaceSprites_ = std::make_unique<SpaceSpriteSet>();
    // Ships take their hull pictures from it as the server names their hulls.
    Brisk::ServiceSlot<const SpaceSpriteSet>::Install(spaceSprites_.get());

    ReadFirstRunTime();
    offscreenSurfaces_ = true;
    machineId_ = Platform::MachineId();
    rootDrawList_->InvalidateAll();
}

void KVClient::ReadFirstRunTime()
{
    // Written as the settings files are: never through a link, never blocking on a
    // pipe, and never over a file that was there but could not be read.
    constexpr uint64_t kMostStampBytes = 4096;
    int64_t firstRun = startWallTime_;
    std::string bytes;
    SettingsFile::Found found = SettingsFile::Read(kFirstRunName, bytes, kMostStampBytes);
    if (found == SettingsFile::Found::kRead && bytes.size() >= 4) {
        firstRun = int64_t(uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 | uint32_t(uint8_t(bytes[2])) << 16
                           | uint32_t(uint8_t(bytes[3])) << 24);
    } else {
        if (found == SettingsFile::Found::kRead)
            found = SettingsFile::KeepAside(kFirstRunName) ? SettingsFile::Found::kKeptAside : SettingsFile::Found::kStuck;
        if (found != SettingsFile::Found::kStuck) {
            const uint32_t now = uint32_t(startWallTime_);
            const std::string stamp{char(uint8_t(now)), char(uint8_t(now >> 8)), char(uint8_t(now >> 16)), char(uint8_t(now >> 24))};
            SettingsFile::Replace(kFirstRunName, stamp);
        }
    }
    accountAge_ = startWallTime_ - firstRun;
    newPlayer_ = accountAge_ >= 1 && accountAge_ < kNewPlayerAge;
    constexpr int64_t kTipsAge = 24 * 60 * 60;
    gameTips_ = accountAge_ < kTipsAge;
}
