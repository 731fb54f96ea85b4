/*
 * Creates the view's camera, keeps its zoom level, centres it on the player and turns screen
 * pixels into world points. A zoom change runs through SetZoomLevel, which passes it on to the
 * options record, the camera and the star field in turn. CreateCamera has to install the camera
 * before it applies the saved level, or the new camera would miss that zoom. The other methods
 * also work while no camera exists.
 */
#include "space/arena/ArenaView.h"

#include "client/StarFieldBackground.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/terrain/TerrainTileCache.h"

#include <algorithm>
#include <cmath>
#include <memory>

void ArenaView::CreateCamera()
{
    SetCamera(std::make_unique<GCamera>(screenRect_.Width(), screenRect_.Height()));
    // The level is still unset here, so the saved one always takes effect.
    if (const ClientOptions* options = collaborators_.options)
        SetZoomLevel(options->cameraZoom);
    camera_->SetOwner(this);
    // The tiles are read again with each camera, so a session started after new
    // data arrived shows it.
    if (TerrainTileCache* tiles = collaborators_.terrainTiles)
        tiles->LoadTilesets();
}

void ArenaView::SetCamera(std::unique_ptr<GCamera> camera)
{
    camera_ = std::move(camera);
}

float ArenaView::GetZoom() const
{
    // Guards the table lookup: an unset level lies outside the range and gives 1.0.
    if (zoomLevel_ < 0 || zoomLevel_ >= GCamera::kZoomLevelCount)
        return 1.0f;
    return GCamera::kZoomSteps[static_cast<size_t>(zoomLevel_)];
}

void ArenaView::SetZoomLevel(int32_t level)
{
    if (place_.IsDockedScreenUp())
        return;
    level = std::clamp(level, 0, GCamera::kZoomLevelCount - 1);
    // Compared after clamping, so zooming further at either end changes nothing and does not lay
    // out the star field again.
    if (level == zoomLevel_)
        return;
    zoomLevel_ = level;
    if (ClientOptions* options = collaborators_.options)
        options->cameraZoom = level;
    if (camera_)
        camera_->SetZoom(GetZoom());
    // The star field is laid out for the zoom and follows it.
    shownPlace_->ApplySystemBackground();
}

void ArenaView::CenterCamera()
{
    if (world_.PlayerShip() == nullptr || !camera_)
        return;
    Brisk::Vector2 centre = world_.PlayerShip()->GetDisplayPosition();
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    // An observer without the spectator view is centred on the object the player's ship is
    // attached to, if there is one.
    if (observer != nullptr && observer->IsObserverMode() && !observer->ShowsSpectatorView()) {
        if (const GObj* ridden = world_.PlayerShip()->GetAttachedObject())
            centre = ridden->GetPosition();
    }
    camera_->SetCenter(centre.x, centre.y);
}

Brisk::Vector2 ArenaView::ScreenToWorld(int32_t screenX, int32_t screenY) const
{
    // Without a camera every pixel maps to the player's position, or to the origin without a ship.
    if (!camera_)
        return world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetPosition() : Brisk::Vector2(0.0f, 0.0f);
    Brisk::Vector2 world;
    camera_->ScreenToWorld(screenX, screenY, world.x, world.y);
    return world;
}
