#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

namespace Brisk {

// A light map shared by many bitmaps: `width` x `height` words, row by row.
struct LightMapView {
    const uint32_t* words = nullptr;
    int width = 0;
    int height = 0;
};

// What the graphics layer asks of the application that runs it (the client
// object implements it). Without a host the layer still loads and draws: error
// boxes are shown without the client's log line, missing files are silent, surfaces
// live in system memory, and the blits that need the client's shared light map draw
// nothing. (The sphere blits' tables are installed on their own: SphereTables.h.)
class GraphicsHost {
public:
    virtual ~GraphicsHost() = default;

    // A modal error box (and a debug.log line when the client logs).
    virtual void ShowErrorMessage(const std::string& caption, const std::string& text) = 0;
    // True for files the client fetches from the game server when they are missing.
    virtual bool IsDownloadableAsset(const std::string& name) const = 0;
    // True while the client builds the sprite pack: every surface goes to system memory.
    virtual bool IsBuildingPack() const = 0;
    // The "offscreen" switch of client.cfg: surfaces in system memory.
    virtual bool UseSystemMemorySurfaces() const = 0;
    // The client's light map for the bitmaps that use it (the planets' sphere normals).
    virtual LightMapView GetSharedLightMap() const = 0;
    // Milliseconds at the client's start; seeds the warp blit's jitter.
    virtual uint32_t GetStartTime() const = 0;
};

// Routes to the host, or straight to a message box before a host exists.
void ShowErrorMessage(const std::string& caption, const std::string& text);

}  // namespace Brisk
