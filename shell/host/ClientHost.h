#pragma once

#include "client/sound/SoundHost.h"
#include "engine/draw/SpriteLoadClient.h"
#include "engine/gfx/DesktopSizeSource.h"
#include "engine/gfx/GraphicsHost.h"
#include "space/SpaceLoadClient.h"
#include "ui/UiClient.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class ClientOptions;
class LoadingScreen;
class SoundManager;

// What the engine's lower layers ask of the program that runs them: the graphics
// layer's error boxes and surface choices, the desktop size, the loaders' progress and
// message pump, the sound manager's foreground test and download requests, the
// toolkit's word filter and alert sounds. The client installs it in each of those
// roles where it installed itself.
//
// The foreground flag is read by the sound thread, so it is atomic and nothing else
// here is touched from that thread but the download hook (the asset queue locks for
// itself). What stays with the client comes through the hooks: an empty hook leaves
// its call silent (no log line, no pumping, no end-of-loading notice, no download),
// the light map empty, the start time 0 and the surfaces in system memory. An error
// box that cannot be shown is written to "debug.log" while the client logs.
class ClientHost final : public Brisk::GraphicsHost,
                         public Brisk::DesktopSizeSource,
                         public Brisk::SpriteLoadClient,
                         public SoundHost,
                         public SpaceLoadClient,
                         public UiClient {
public:
    struct Hooks {
        // Whether the client writes "debug.log" ("Logging" in "client.cfg").
        std::function<bool()> logging;
        // The "offscreen" switch of "client.cfg" turned off.
        std::function<bool()> systemMemorySurfaces;
        std::function<Brisk::LightMapView()> sharedLightMap;
        // Milliseconds at the client's start.
        std::function<uint32_t()> startTime;
        // One step of the start-up's message pump.
        std::function<void()> pumpMessage;
        // The space sprite sets finished loading: the client leaves its loading screen.
        std::function<void()> loadingFinished;
        // Queues a missing file for the server to send; called from the sound thread too.
        std::function<void(const std::string& path)> requestDownload;
    };

    ClientHost(ClientOptions& options, SoundManager* sound, LoadingScreen& loading, Hooks hooks);
    ClientHost(const ClientHost&) = delete;
    ClientHost& operator=(const ClientHost&) = delete;

    // The main window became the foreground window or stopped being it.
    void SetForeground(bool foreground) { foreground_ = foreground; }
    bool IsBiodomeSpriteLoaded() const { return biodomeSpriteLoaded_; }

    // GraphicsHost.
    void ShowErrorMessage(const std::string& caption, const std::string& text) override;
    bool IsDownloadableAsset(const std::string& name) const override;
    bool IsBuildingPack() const override { return false; }
    bool UseSystemMemorySurfaces() const override;
    Brisk::LightMapView GetSharedLightMap() const override;
    uint32_t GetStartTime() const override;
    // DesktopSizeSource.
    Size GetDesktopSize() const override;
    // SpriteLoadClient, SpaceLoadClient and SoundHost.
    void SetLoadingProgress(float progress) override;
    void PumpMessage() override;
    void NoteBiodomeSpriteLoaded() override { biodomeSpriteLoaded_ = true; }
    void OnLoadingFinished() override;
    bool IsAppForeground() const override { return foreground_.load(); }
    void RequestDownload(int kind, const std::string& path) override;
    // UiClient.
    bool IsWordFilterOn() const override;
    void PlayAlertSound(int32_t kind) override;

private:
    void LogLine(const std::string& line) const;

    ClientOptions& options_;
    SoundManager* sound_;
    LoadingScreen& loading_;
    Hooks hooks_;
    std::atomic<bool> foreground_{true};
    bool biodomeSpriteLoaded_ = false;
    // Wall-clock seconds of the last alert of kinds 0 and 1: each sounds at most once in 3 s.
    std::array<int64_t, 2> lastAlert_{{-3, -3}};
};
