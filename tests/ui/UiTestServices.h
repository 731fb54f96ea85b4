#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/GraphicsHost.h"
#include "ui/TooltipHost.h"
#include "ui/UiClient.h"
#include "ui/UiClock.h"
#include "ui/UiKeyState.h"
#include "ui/UiSounds.h"
#include "ui/WndInput.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace UiTest {

// The toolkit's clock, stepped by hand; installed for its lifetime.
class ManualUiClock : public UiClock {
public:
    ManualUiClock() : installed_(*this) {}
    uint32_t NowMs() const override { return now; }
    void Advance(uint32_t ms) { now += ms; }

    uint32_t now = 500000;

private:
    Brisk::ScopedService<UiClock> installed_;
};

// The sound manager's side of the controls, recording (id, level) of each play.
class RecordingUiSounds : public UiSounds {
public:
    RecordingUiSounds() : installed_(*this) {}
    void PlayUiSound(int32_t soundId, int32_t level) override { played.emplace_back(soundId, level); }

    std::vector<std::pair<int32_t, int32_t>> played;

private:
    Brisk::ScopedService<UiSounds> installed_;
};

// The client's side of the toolkit: the word filter off, the window in the
// foreground unless a test says otherwise, each alert kind recorded.
class RecordingUiClient : public UiClient {
public:
    RecordingUiClient() : installed_(*this) {}
    bool IsWordFilterOn() const override { return false; }
    bool IsAppForeground() const override { return foreground; }
    void PlayAlertSound(int32_t kind) override { alerts.push_back(kind); }

    bool foreground = true;
    std::vector<int32_t> alerts;

private:
    Brisk::ScopedService<UiClient> installed_;
};

// The main window's keys as a test holds them.
class HeldUiKeys : public UiKeyState {
public:
    HeldUiKeys() : installed_(*this) {}
    bool IsKeyDown(int32_t virtualKey) const override { return held.count(virtualKey) != 0; }

    std::set<int32_t> held;

private:
    Brisk::ScopedService<UiKeyState> installed_;
};

// The client's side of tool tips over a manager's input: the option and the
// pointer-inside flag as the test sets them, the hint windows shown and hidden
// written down.
class RecordingTooltipHost final : public TooltipHost {
public:
    explicit RecordingTooltipHost(const WndInput& input) : input_(input), installed_(*this) {}
    bool AreTooltipsEnabled() const override { return enabled; }
    bool IsPointerInGame() const override { return pointerInGame; }
    uint32_t LastPointerMoveMs() const override { return input_.LastMoveTime(); }
    void ShowTooltipWnd(int32_t x, int32_t y, const std::string& text, int32_t ownerId, uint8_t flag) override
    {
        log.push_back("show " + std::to_string(x) + "," + std::to_string(y) + " " + text + " " + std::to_string(ownerId) + " " +
                      std::to_string(flag));
    }
    void HideTooltipWnd(int32_t ownerId) override { log.push_back("hide " + std::to_string(ownerId)); }

    bool enabled = true;
    bool pointerInGame = true;
    std::vector<std::string> log;

private:
    const WndInput& input_;
    Brisk::ScopedService<TooltipHost> installed_;
};

// The graphics host of the toolkit's tests: error boxes written down, everything else
// as without a client.
class RecordingGraphicsHost : public Brisk::GraphicsHost {
public:
    RecordingGraphicsHost() : installed_(*this) {}
    void ShowErrorMessage(const std::string& caption, const std::string& text) override { errors.push_back(caption + ": " + text); }
    bool IsDownloadableAsset(const std::string&) const override { return false; }
    bool IsBuildingPack() const override { return false; }
    bool UseSystemMemorySurfaces() const override { return true; }
    Brisk::LightMapView GetSharedLightMap() const override { return {}; }
    uint32_t GetStartTime() const override { return 0; }

    std::vector<std::string> errors;

private:
    Brisk::ScopedService<Brisk::GraphicsHost> installed_;
};

// One named skin: `frames` frames of `width` x `height`, frame i filled with
// FrameColor(i, color), every frame's hot spot at (hotX, hotY).
struct SkinSpec {
    std::string name;
    int frames = 1;
    int width = 16;
    int height = 16;
    int hotX = 0;
    int hotY = 0;
    uint32_t color = 0xFF102030u;  // of frame 0
};

inline uint32_t FrameColor(int frame, uint32_t color = 0xFF102030u)
{
    return color + uint32_t(frame) * 0x00200000u;
}

// A sprite registry holding the given skins, installed for its lifetime.
class SkinRegistry {
public:
    explicit SkinRegistry(const std::vector<SkinSpec>& skins) : installed_(registry_)
    {
        registry_.Resize(int32_t(skins.size()));
        for (size_t i = 0; i < skins.size(); ++i) {
            const SkinSpec& skin = skins[i];
            Brisk::Sprite& sprite = *registry_.At(int32_t(i));
            sprite.SetName(skin.name);
            registry_.IndexName(skin.name, int32_t(i));
            for (int f = 0; f < skin.frames; ++f) {
                auto* frame = new Brisk::Bitmap();
                frame->CreateSurface(skin.width, skin.height, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
                frame->Fill(FrameColor(f, skin.color));
                frame->SetHotSpot(skin.hotX, skin.hotY);
                sprite.AddFrame(frame, false);
            }
        }
    }
    Brisk::SpriteRegistry& Registry() { return registry_; }

private:
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_;
};

}  // namespace UiTest
