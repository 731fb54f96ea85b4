#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

class ArenaView;
class ClientOptions;
class GCamera;
class SpaceWorld;
class TerrainTileCache;
class WorldPlace;

// The session's camera: the one GCamera the view is drawn through, its zoom level
// (kept in the options record so that the next session starts with it), the
// centring on the player's ship before each frame and the mapping of a screen pixel
// back into the world.
//
// The session (ArenaView) owns it; the back-reference to the session is only handed
// to each camera it makes as the camera's owner. Nothing here fails loudly: without
// a camera nothing is centred and a pixel maps to the ship's position (the origin
// without a ship); without the options record the camera starts at the closest zoom
// and no level is kept; while a docked screen is up a new level is ignored.
class ViewCamera {
public:
    struct Links {
        // The options record the zoom level is read from and kept in; may be null.
        ClientOptions* options = nullptr;
        // The program's surface tiles, read again with each camera; may be null.
        TerrainTileCache* terrainTiles = nullptr;
        // Called after the level changed: the star field follows the zoom.
        std::function<void()> zoomChanged;
    };

    ViewCamera(ArenaView& owner, const SpaceWorld& world, const WorldPlace& place, const Brisk::Rect& screen, Links links);
    ~ViewCamera();
    ViewCamera(const ViewCamera&) = delete;
    ViewCamera& operator=(const ViewCamera&) = delete;

    // Makes the camera at the screen size, at the zoom level kept in the options.
    void CreateCamera();
    void SetCamera(std::unique_ptr<GCamera> camera);
    GCamera* GetCamera() const { return camera_.get(); }
    // The zoom of the current level; 1.0 while no level is set (before the camera).
    float GetZoom() const;
    int32_t GetZoomLevel() const { return zoomLevel_; }
    // Clamped to the table; ignored while a docked screen is up. The level is kept
    // in the options record so that the next session starts with it.
    void SetZoomLevel(int32_t level);
    // Centres the camera for the next frame on the player's ship (or, for an
    // observer, on the object the ship rides on); nothing without ship or camera.
    void CenterCamera();
    // The world point under a screen pixel; the ship's position without a camera,
    // the origin without a ship.
    Brisk::Vector2 ScreenToWorld(int32_t screenX, int32_t screenY) const;

private:
    ArenaView& owner_;
    const SpaceWorld& world_;
    const WorldPlace& place_;
    const Brisk::Rect& screen_;
    Links links_;
    int32_t zoomLevel_ = -1;
    std::unique_ptr<GCamera> camera_;
};
