/*
 * Brings the client from its settings to the front end. ReadConfig loads or creates the settings
 * and spreads them to the display, the layout and the hooks; Init then reads the intro setting and
 * works out the account's age. The loading and the intro run towards the same goal, and a set of
 * shared flags (sprites loaded, loading finished, intro skipped, intro done) decides which event
 * opens the front end. Step advances the intro and the fade clock, and Draw paints the intro with
 * the loading picture over it.
 */
#include "shell/startup/ClientStartup.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/SettingsFile.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/system/System.h"
#include "shell/startup/SystemInfo.h"
#include "space/SpaceSpriteSet.h"

#include <algorithm>

namespace {

constexpr int kOpeningSoundSlot = 96;
constexpr int kOpeningSoundLevel = 188;
constexpr double kOpeningMusicPause = 60.0;
// "Music off" keeps the music paused for good (about four months).
constexpr double kMusicOffPause = 10000000.0;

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
    // Anything else leaves the size as it was: "800" is taken, "5" is too short and "70000" too
    // large.
    if (parsed >= 10 && parsed <= 65536)
        value = parsed;
}

}  // namespace

// The sound manager and the sprite registry may be null, and their uses are guarded. The hooks are
// called without a test for being set, so the owner has to fill in the ones used here.
ClientStartup::ClientStartup(ClientOptions& options, SoundManager* sound, Brisk::SpriteRegistry* sprites, Hooks hooks)
    : options_(options), sound_(sound), sprites_(sprites), hooks_(std::move(hooks))
{
}

ClientStartup::~ClientStartup() = default;

void ClientStartup::LogLine(const std::string& line) const
{
    Brisk::AppendLogString("debug.log", line, logging_, true);
}

void ClientStartup::UseDesktopSize()
{
    const SystemInfo& info = GetSystemInfo();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    // These are starting values: ApplyConfig, run later, replaces them when "screenwidth" or
    // "screenheight" holds a valid size.
    layout.width = info.desktopCopyWidth;
    layout.height = info.desktopCopyHeight;
}

bool ClientStartup::ReadConfig()
{
    config_ = std::make_unique<Brisk::File::cfg>(kConfigName);
    if (config_->Status() != Brisk::File::cfg::kLoaded && Platform::PathExists(Platform::NativePath(kConfigName))) {
        // There but unreadable (no permission, a folder or pipe in its place, too
        // large): the player's server, port and window place are in it, so it is kept.
        if (!SettingsFile::KeepAside(kConfigName)) {
            hooks_.errorBox("Error", "Could not read/write client.cfg! Check your permissions on this file!");
            return false;
        }
        Platform::ShowMessageBox("Warning",
                                 "client.cfg could not be read. It was kept as client.cfg.bad and the default settings are used.",
                                 Platform::MessageBoxIcon::Warning);
        // The unreadable file has been moved aside, so this object finds none and the branch below
        // fills in the defaults.
        config_ = std::make_unique<Brisk::File::cfg>(kConfigName);
    }
    // Reached with no file, on a first start or after the move above. Saving at once shows now,
    // not later, that the settings cannot be written.
    if (config_->Status() != Brisk::File::cfg::kLoaded) {
        config_->Set("LoginServer", kDefaultLoginServer);
        config_->Set("Fullscreen", Brisk::GetDisplayDevice().IsFullscreen() ? "true" : "false");
        if (config_->Save() != Brisk::File::cfg::kLoaded) {
            hooks_.errorBox("Error", "Could not read/write client.cfg! Check your permissions on this file!");
            return false;
        }
    }
    ApplyConfig(*config_);
    return true;
}

void ClientStartup::ApplyConfig(const Brisk::File::cfg& config)
{
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    hooks_.loginServer(config.Get("LoginServer"));
    int port = 0;
    // Ports 1 to 65535 are taken; 0, 70000 or text that is no number leaves the port alone, with
    // no message.
    if (Brisk::StringToInt(config.Get("LoginPort"), 10, port) && port > 0 && port <= 0xFFFF)
        hooks_.loginPort(uint16_t(port));
    const std::string fullScreen = config.Get("Fullscreen");
    if (fullScreen == "false")
        display.SetFullscreen(false);
    else if (fullScreen == "true")
        display.SetFullscreen(true);
    const bool chosen = display.IsFullscreen();
    hooks_.fullScreen(chosen);
    // Chosen before the window position and the screen size are read, so the settings have the
    // last word over whatever the mode sets.
    layout.ChooseMode(chosen);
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

bool ClientStartup::ConfigSaysYes(const char* key) const
{
    return config_ && Brisk::IsYes(config_->Get(key));
}

void ClientStartup::Init(int64_t now)
{
    // Only these exact lower-case spellings count; other text, or none, leaves introOn_ at its
    // earlier value.
    const std::string intro = config_ ? config_->Get("ShowIntro") : std::string();
    if (intro == "true" || intro == "yes" || intro == "on" || intro == "1")
        introOn_ = true;
    else if (intro == "false" || intro == "off" || intro == "no" || intro == "0")
        introOn_ = false;
    ReadFirstRunTime(now);
    offscreenSurfaces_ = true;
    machineId_ = Platform::MachineId();
}

void ClientStartup::ReadFirstRunTime(int64_t now)
{
    // Written as the settings files are: never through a link, never blocking on a
    // pipe, and never over a file that was there but could not be read.
    constexpr uint64_t kMostStampBytes = 4096;
    int64_t firstRun = now;
    std::string bytes;
    SettingsFile::Found found = SettingsFile::Read(kFirstRunName, bytes, kMostStampBytes);
    // Four bytes, lowest first: 16, 39, 0, 0 is 16 + 39 * 256 = 10000. Each goes through uint8_t
    // because a plain char of 128 or more may be negative and would set the higher bits.
    if (found == SettingsFile::Found::kRead && bytes.size() >= 4) {
        firstRun = int64_t(uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 | uint32_t(uint8_t(bytes[2])) << 16
                           | uint32_t(uint8_t(bytes[3])) << 24);
    } else {
        // A file too short for a stamp is moved aside before a new one is written. If that fails,
        // or Read itself reports kStuck, nothing is written and this run counts as the first.
        if (found == SettingsFile::Found::kRead)
            found = SettingsFile::KeepAside(kFirstRunName) ? SettingsFile::Found::kKeptAside : SettingsFile::Found::kStuck;
        if (found != SettingsFile::Found::kStuck) {
            const uint32_t stampNow = uint32_t(now);
            const std::string stamp{char(uint8_t(stampNow)), char(uint8_t(stampNow >> 8)), char(uint8_t(stampNow >> 16)),
                                    char(uint8_t(stampNow >> 24))};
            SettingsFile::Replace(kFirstRunName, stamp);
        }
    }
    accountAge_ = now - firstRun;
    // On the very first run the age is 0, so the tips are on but newPlayer_ is false. A clock set
    // back gives a negative age with the same result.
    newPlayer_ = accountAge_ >= 1 && accountAge_ < kNewPlayerAge;
    constexpr int64_t kTipsAge = 24 * 60 * 60;
    gameTips_ = accountAge_ < kTipsAge;
}

void ClientStartup::ToggleGameTips()
{
    hooks_.gameTipsNotice(gameTips_);
    gameTips_ = !gameTips_;
}

void ClientStartup::LoadGameData()
{
    loading_.Load();
    loadingInProgress_ = true;
    if (sprites_ && sprites_->LoadPack(nullptr))
        OnSpritesLoaded();
    if (sound_)
        sound_->LoadAllSounds();
    // The sprite sets end the loading themselves (OnLoadingFinished) after their last image.
    if (SpaceSpriteSet* spaceSprites = hooks_.spaceSprites())
        spaceSprites->LoadAll();
    else
        OnLoadingFinished();
}

// Pairs with SkipIntro: the early way to the front end needs both the sprites and the skip, in
// either order, and whichever comes second opens it.
void ClientStartup::OnSpritesLoaded()
{
    spritesLoaded_ = true;
    if (introSkipped_)
        hooks_.showFrontEnd();
}

void ClientStartup::OnLoadingFinished()
{
    loadingInProgress_ = false;
    loadingFinished_ = true;
    // How long the loading picture stood, for whoever waited on it.
    LogLine("Loaded the game's data " + std::to_string(Brisk::GetTickMs()) + " ms after the start.");
    // With the intro on and not skipped, Step or StepIntro opens the front end later; otherwise it
    // opens here, unless it is open already or the player is in the world.
    const bool waitForIntro = introOn_ && !introSkipped_;
    if (!waitForIntro && !hooks_.frontEndOpenOrInWorld())
        hooks_.showFrontEnd();
}

void ClientStartup::SkipIntro()
{
    introSkipped_ = true;
    if (spritesLoaded_)
        hooks_.showFrontEnd();
}

bool ClientStartup::IntroTakesInput() const
{
    // Once the front end is up (the intro option off, the loading done) the intro
    // plays on under its windows, and what the player types is the windows'.
    return intro_.IsPlaying() && !introSkipped_ && !hooks_.frontEndShown();
}

void ClientStartup::Step(double seconds)
{
    if (introDone_)
        return;
    StepIntro(seconds);
    if (loadingFinished_)
        sinceLoadingFinished_ += seconds;
    // Catches the case where no other path opened the front end, such as an intro that is not
    // playing when the loading ends.
    if (!intro_.IsPlaying() && !hooks_.frontEndShown() && loadingFinished_)
        hooks_.showFrontEnd();
}

void ClientStartup::StepIntro(double seconds)
{
    // The first call just starts the intro; its seconds are not passed on, so a long first frame
    // cannot skip part of it.
    if (!introStarted_) {
        StartIntro();
        return;
    }
    if (intro_.Step(seconds)) {
        if (Brisk::DrawList* root = hooks_.rootDrawList())
            root->InvalidateAll();
        // The flag lets this path open the front end once. A step that comes before the loading
        // has finished leaves the flag alone, so a later one can still do it.
        if (loadingFinished_ && !introEndHandled_) {
            introEndHandled_ = true;
            hooks_.showFrontEnd();
        }
    }
}

void ClientStartup::StartIntro()
{
    introStarted_ = true;
    hooks_.openSplash();
    intro_.Start();
    PlayOpeningSound();
}

void ClientStartup::PlayOpeningSound()
{
    if (!sound_)
        return;
    sound_->StartMusic();
    if (options_.musicOff) {
        sound_->PauseMusic(kMusicOffPause);
        return;
    }
    // The low three bits equal 1 for one value in eight, and the account must also be older than
    // kNewAccountWindowAge. The music is paused first, so it does not cover the start of the
    // sound.
    if ((Brisk::RandomNumber() & 7) == 1 && accountAge_ > kNewAccountWindowAge) {
        sound_->PauseMusic(kOpeningMusicPause);
        sound_->LoadSound(kOpeningSoundSlot, "data\\sounds\\Opening.wav", true);
        sound_->PlaySound(kOpeningSoundSlot, kOpeningSoundLevel, false, false);
    }
}

void ClientStartup::EndIntro()
{
    intro_.Stop();
    hooks_.closeSplash();
    loading_.Release();
    introDone_ = true;
}

int ClientStartup::LoadingFadeLevel() const
{
    if (!loadingFinished_)
        return 0;
    // Half of kLoadingFadeLength gives 128; the full length gives 256, which the clamp cuts to
    // 255, the value MovesEveryFrame and Draw take as finished.
    return int(std::clamp(sinceLoadingFinished_ / kLoadingFadeLength * 256.0, 0.0, 255.0));
}

bool ClientStartup::MovesEveryFrame() const
{
    return !loadingFinished_ || loadingInProgress_ || intro_.IsPlaying() || LoadingFadeLevel() < 255;
}

bool ClientStartup::Draw()
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    bool paintedUnder = false;
    if (intro_.IsPlaying()) {
        if (introRepaintFrames_ > 0) {
            --introRepaintFrames_;
            intro_.Repaint();
        }
        intro_.Draw(nullptr, layout.width, layout.height);
        if (Brisk::DrawList* root = hooks_.rootDrawList())
            root->InvalidateAll();
        paintedUnder = true;
    }
    const int fade = LoadingFadeLevel();
    // Painted after the intro, so the loading picture lies over it while it fades.
    if (loadingInProgress_ || intro_.IsPlaying() || fade < 255) {
        loading_.Draw(nullptr, layout.width, layout.height, fade);
        paintedUnder = true;
    }
    // Once the loading screen has faded out, the intro paints its whole picture again
    // for a few frames, so no trace of the loading pictures stays on a still intro.
    const bool loadingVisible = loading_.IsLoaded() && fade < 255;
    // True in the one call where the picture stops being visible. The intro has already been drawn
    // in this call, so the repaints begin with the next one.
    if (loadingWasVisible_ && !loadingVisible)
        introRepaintFrames_ = kIntroRepaintFrames;
    loadingWasVisible_ = loadingVisible;
    return paintedUnder;
}
