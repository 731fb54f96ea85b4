/*
 * Holds one camera and an index into the zoom table, and keeps the two in step. A level passes
 * through SetZoomLevel, which clamps it, stores it, saves it to the options and then tells the
 * camera and the listener. Centring and pixel mapping read the player's ship from the world on
 * each call.
 */
#include "space/arena/ViewCamera.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include <algorithm>
#include <memory>
#include <utility>

ViewCamera::ViewCamera(ArenaView& owner, const SpaceWorld& world, const WorldPlace& place, const Brisk::Rect& screen, Links links)
    : owner_(owner)
    , world_(world)
    , place_(place)
    , screen_(screen)
    , links_(std::move(links))
{
}

ViewCamera::~ViewCamera() = default;

void ViewCamera::CreateCamera()
{
    // Installed before the level is set, because SetZoomLevel hands the zoom only to a camera that
    // exists.
    SetCamera(std::make_unique<GCamera>(screen_.Width(), screen_.Height()));
    // The level is still unset here, so the saved one always takes effect.
    if (const ClientOptions* options = links_.options)
        SetZoomLevel(options->cameraZoom);
    camera_->SetOwner(&owner_);
    // The tiles are read again with each camera, so a session started after new
    // data arrived shows it.
    if (TerrainTileCache* tiles = links_.terrainTiles)
        tiles->LoadTilesets();
}

void ViewCamera::SetCamera(std::unique_ptr<GCamera> camera)
{
    camera_ = std::move(camera);
}

float ViewCamera::GetZoom() const
{
    if (zoomLevel_ < 0 || zoomLevel_ >= GCamera::kZoomLevelCount)
        return 1.0f;
    return GCamera::kZoomSteps[static_cast<size_t>(zoomLevel_)];
}

void ViewCamera::SetZoomLevel(int32_t level)
{
    if (place_.IsDockedScreenUp())
        return;
    // A level of -3 becomes 0, and one past the table becomes its last index; if that is already
    // the current level, nothing is saved or called.
    level = std::clamp(level, 0, GCamera::kZoomLevelCount - 1);
    if (level == zoomLevel_)
        return;
    // Stored first because GetZoom reads it below; the callback runs last and so finds both level
    // and camera updated.
    zoomLevel_ = level;
    if (ClientOptions* options = links_.options)
        options->cameraZoom = level;
    if (camera_)
        camera_->SetZoom(GetZoom());
    if (links_.zoomChanged)
        links_.zoomChanged();
}

void ViewCamera::CenterCamera()
{
    if (world_.PlayerShip() == nullptr || !camera_)
        return;
    Brisk::Vector2 centre = world_.PlayerShip()->GetDisplayPosition();
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    // An observer whose ship rides on nothing keeps the ship's display position as the centre.
    if (observer != nullptr && observer->IsObserverMode() && !observer->ShowsSpectatorView()) {
        if (const GObj* ridden = world_.PlayerShip()->GetAttachedObject())
            centre = ridden->GetPosition();
    }
    camera_->SetCenter(centre.x, centre.y);
}

Brisk::Vector2 ViewCamera::ScreenToWorld(int32_t screenX, int32_t screenY) const
{
    // This fallback uses the ship's GetPosition, not the display position that CenterCamera starts
    // from.
    if (!camera_)
        return world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetPosition() : Brisk::Vector2(0.0f, 0.0f);
    Brisk::Vector2 world;
    camera_->ScreenToWorld(screenX, screenY, world.x, world.y);
    return world;
}
