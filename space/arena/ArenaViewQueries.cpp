// The small questions the rest of the client asks of the session (the arena's
// bounds), spectating, and the session as the session handlers' counterpart.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/ArenaHud.h"
#include "space/DockedScreenHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "space/session/PlayerFlight.h"
#include "space/weapons/WeaponFire.h"

namespace {

constexpr float kSurfaceSize = 8192.0f;
constexpr float kSpaceHalfSize = 5000.0f;
constexpr float kSurfacePickRange = 11585.237f;
constexpr float kSpacePickRange = 10000.0f;
constexpr int32_t kPortraitPanel = 2;

}  // namespace

bool ArenaView::IsHudWindowHeld() const
{
    const DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    return host != nullptr && host->IsColonyScreenOpen();
}

bool ArenaView::IsEditorOrObserver() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsEditorOrObserver();
}

void ArenaView::GetArenaBounds(float& minX, float& minY, float& maxX, float& maxY) const
{
    if (IsOnSurface()) {
        minX = 0.0f;
        minY = 0.0f;
        maxX = kSurfaceSize;
        maxY = kSurfaceSize;
    } else {
        minX = -kSpaceHalfSize;
        minY = -kSpaceHalfSize;
        maxX = kSpaceHalfSize;
        maxY = kSpaceHalfSize;
    }
}

bool ArenaView::IsInsideArena(float x, float y) const
{
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    GetArenaBounds(minX, minY, maxX, maxY);
    if (x < minX || x > maxX || y < minY || y > maxY)
        return false;
    if (IsOnSurface() || place_.IsDockedScreenUp())
        return true;
    return double(x) * x + double(y) * y < kSystemRadiusSquared;
}

float ArenaView::GetPickRange() const
{
    return IsOnSurface() ? kSurfacePickRange : kSpacePickRange;
}

float ArenaView::DistanceToPlayer(const Brisk::Vector2& point) const
{
    const Brisk::Vector2 ship = world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetPosition() : Brisk::Vector2(0.0f, 0.0f);
    const float dx = point.x - ship.x;
    const float dy = point.y - ship.y;
    return std::sqrt(dx * dx + dy * dy);
}

void ArenaView::SetSpectateMode(bool on)
{
    flight_->SetModeIndicator(StatusLineDisplay::kSpectating, on, std::string());
    flight_->ShowNotice(on ? "Spectate mode on, use /spectate to return to active status."
                  : "Spectate mode off, you are being placed on a team!",
               5.0f);
    SetSpectateHud(on);
    // The client, which holds the who-is-online list, sets its spectate button.
}

void ArenaView::SetSpectateHud(bool on)
{
    spectateHud_ = on;
    if (on && world_.PlayerShip() != nullptr) {
        // Detached, the ship leaves the registry; the session still holds it as the
        // camera's carrier and deletes it with itself.
        GObj* ship = world_.PlayerShip();
        world_.DetachObject(ship);
        world_.SetPlayerShip(ship);
    }
    SetSpectatorBars(on);
}

void ArenaView::SetSpectatorBars(bool on)
{
    ArenaHud* hud = Hud("SetSpectateHud bars");
    if (hud == nullptr)
        return;
    if (on) {
        hud->SaveHudBars();
        hud->SetHudBarsOpen(kSpectatorBars);
    } else {
        hud->RestoreSavedHudBars();
    }
}

void ArenaView::SetRadarPanel(int32_t mode)
{
    if (mode < 0 || mode > 3)
        return;
    radarPanelMode_ = mode;
}

void ArenaView::UpdateRadarCounts(uint32_t portrait, uint32_t layers, uint32_t extra, int64_t nowMs)
{
    ArenaHud* hud = Hud("UpdateRadarCounts");
    if (hud != nullptr)
        hud->ShowRadarPortrait(int32_t(std::min<uint32_t>(portrait, INT32_MAX)), int32_t(layers & 0x7FFFFFFFu));
    const uint64_t sum = uint64_t(portrait) + layers + extra;
    if (nowMs - radarSwitchMs_ <= kPortraitSwitchGapMs || sum == radarSwitchSum_ ||
        nowMs - fire_->LastOwnFireMs() < kPortraitFireQuietMs)
        return;
    radarSwitchMs_ = nowMs;
    radarSwitchSum_ = sum;
    if (radarPanelMode_ == kPortraitPanel) {
        // Already showing a portrait: only a switch of ours that is still running
        // is held on for another 3 s.
        if (radarRevertPending_ && radarRevertTime_ > 0.2)
            radarRevertTime_ = kPortraitShowSeconds;
        return;
    }
    radarRevertMode_ = radarPanelMode_;
    radarRevertTime_ = kPortraitShowSeconds;
    radarRevertPending_ = true;
    radarPanelMode_ = kPortraitPanel;
    if (hud != nullptr)
        hud->SetRadarMode(kPortraitPanel);
}

