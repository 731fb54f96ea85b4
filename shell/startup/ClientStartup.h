#pragma once

#include "net/ServiceAddresses.h"
#include "shell/startup/Intro.h"
#include "shell/startup/LoadingScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
class DrawList;
class SpriteRegistry;
namespace File {
class cfg;
}
}  // namespace Brisk

class ClientOptions;
class SoundManager;
class SpaceSpriteSet;

// The client program's start-up and what it learns on the way: it reads
// "client.cfg" (writing it with its defaults when it is missing), loads the game's
// data behind the loading screen while the intro plays, and opens the front end once
// both allow it; it reads the first run's time from "FirstTimeRan.dat" (writing it on
// the first run) and from it the account's age, whether the player is new and whether
// the chat's game tips start on, and the machine's identifier.
//
// A "client.cfg" that is there but cannot be read is kept aside as "client.cfg.bad"
// and the defaults are written; one that can be neither read nor written is reported
// in an "Error" box and `ReadConfig` answers false, which ends the program. A first-run
// stamp that cannot be read is kept aside too (never written through a link, a pipe or
// over a file that could not be moved), and the player counts as new from now. Missing
// pictures and sounds of the start-up are left out; it goes on without them. What
// belongs to the client comes through the hooks, each one call; every hook must be given.
class ClientStartup {
public:
    static constexpr const char* kConfigName = "client.cfg";
    static constexpr const char* kFirstRunName = "FirstTimeRan.dat";
    // Deployment value: the login server a fresh "client.cfg" points at.
    static constexpr const char* kDefaultLoginServer = ServiceAddresses::kDefaultLoginHost;
    // Account ages (seconds since the first run) that make a new player, and within
    // which the front end opens with the new-account window.
    static constexpr int64_t kNewPlayerAge = 86400;
    static constexpr int64_t kNewAccountWindowAge = 604800;
    static constexpr double kLoadingFadeLength = 1.2;
    static constexpr int kIntroRepaintFrames = 3;

    struct Hooks {
        // An error box the player must see before the program ends.
        std::function<void(const std::string& title, const std::string& text)> errorBox;
        // The login server and port "client.cfg" names, for the front end.
        std::function<void(const std::string& host)> loginServer;
        std::function<void(uint16_t port)> loginPort;
        // The display mode "client.cfg" chose.
        std::function<void(bool fullScreen)> fullScreen;
        std::function<Brisk::DrawList*()> rootDrawList;
        // The splash window the intro ends on, opened as it starts and closed at its end.
        std::function<void()> openSplash;
        std::function<void()> closeSplash;
        // The front end's first window: whether it was shown, and showing it.
        std::function<bool()> frontEndShown;
        std::function<void()> showFrontEnd;
        // Whether a front-end window is open or the player is in the game world, so
        // the end of the loading opens no front end.
        std::function<bool()> frontEndOpenOrInWorld;
        // The space sprite sets to load (null before the client's second stage).
        std::function<SpaceSpriteSet*()> spaceSprites;
        // The chat bar's notice that the game tips are switched (on: they were on).
        std::function<void(bool wereOn)> gameTipsNotice;
    };

    // `sound` and `sprites` may be null (a client without sound or sprite pack).
    ClientStartup(ClientOptions& options, SoundManager* sound, Brisk::SpriteRegistry* sprites, Hooks hooks);
    ~ClientStartup();
    ClientStartup(const ClientStartup&) = delete;
    ClientStartup& operator=(const ClientStartup&) = delete;

    // The desktop size (as the start-up stored it) into the screen layout.
    void UseDesktopSize();
    // Reads "client.cfg", writing it with its defaults when it is missing; false when
    // it can be neither read nor written (after the "Error" box).
    bool ReadConfig();
    // Whether the "client.cfg" key holds a yes-word ("y...", "yes", "on", "true", "1").
    bool ConfigSaysYes(const char* key) const;
    // The client's second stage, once the display device runs, at wall time `now`:
    // the intro switch of "client.cfg", the first run's stamp, the surfaces back in
    // video memory and the machine's identifier.
    void Init(int64_t now);

    // Start-up loading: the sprite pack, the sounds, the space sprite sets. The
    // loaders pump messages, so frames run meanwhile.
    void LoadGameData();
    void OnSpritesLoaded();
    // Every space image is loaded: the loading screen starts to fade out.
    void OnLoadingFinished();
    bool IsLoadingInProgress() const { return loadingInProgress_; }
    bool IsLoadingFinished() const { return loadingFinished_; }
    // The loading screen the loaders' progress goes to.
    LoadingScreen& Loading() { return loading_; }

    // A key or click that skips the intro.
    void SkipIntro();
    bool IsIntroOn() const { return introOn_; }
    bool IsIntroDone() const { return introDone_; }
    bool IsIntroPlaying() const { return intro_.IsPlaying(); }
    // Whether a key or click now only skips the intro.
    bool IntroTakesInput() const;
    // The splash window's picture, which the intro draws as it ends (null: none).
    void SetSplashPicture(Brisk::Bitmap* picture) { intro_.SetSplashPicture(picture); }
    // An update's part: the intro's time, the loading screen's fade-out, and the front
    // end once both are done.
    void Step(double seconds);
    // The intro and the loading screen onto the back buffer; true when either painted
    // under the root draw list this frame.
    bool Draw();
    // Whether the start-up still moves every frame (the loading, the intro, the
    // loading screen's fade-out).
    bool MovesEveryFrame() const;
    // The intro stops and its pictures go; the client's end.
    void EndIntro();

    bool IsLogging() const { return logging_; }
    // Whether the display's surfaces go into system memory ("offscreen=false" until
    // the second stage).
    bool SystemMemorySurfaces() const { return !offscreenSurfaces_; }
    // Seconds since the first run, and whether that makes a new player.
    int64_t AccountAge() const { return accountAge_; }
    bool IsNewPlayer() const { return newPlayer_; }
    // The flag itself, for the new-player page that clears it once read and the
    // session's reset.
    bool& NewPlayerFlag() { return newPlayer_; }
    uint32_t MachineId() const { return machineId_; }
    // The chat's game-tips switch: on at start while the first run is less than a day
    // old, never stored. Toggling shows the chat bar's notice first.
    bool AreGameTipsOn() const { return gameTips_; }
    void SetGameTips(bool on) { gameTips_ = on; }
    void ToggleGameTips();

private:
    void ApplyConfig(const Brisk::File::cfg& config);
    void ReadFirstRunTime(int64_t now);
    void StepIntro(double seconds);
    void StartIntro();
    void PlayOpeningSound();
    // 0 while loading, then up to 255 as the loading screen fades out.
    int LoadingFadeLevel() const;
    void LogLine(const std::string& line) const;

    ClientOptions& options_;
    SoundManager* sound_;
    Brisk::SpriteRegistry* sprites_;
    Hooks hooks_;
    std::unique_ptr<Brisk::File::cfg> config_;
    bool logging_ = false;
    bool offscreenSurfaces_ = true;
    bool introOn_ = true;
    int64_t accountAge_ = 0;
    bool newPlayer_ = false;
    bool gameTips_ = false;
    uint32_t machineId_ = 0;

    LoadingScreen loading_;
    Intro intro_;
    bool loadingInProgress_ = false;
    bool loadingFinished_ = false;
    bool spritesLoaded_ = false;
    double sinceLoadingFinished_ = 0.0;
    bool introStarted_ = false;
    bool introSkipped_ = false;
    bool introDone_ = false;
    bool introEndHandled_ = false;
    bool loadingWasVisible_ = false;
    int introRepaintFrames_ = 0;
};
