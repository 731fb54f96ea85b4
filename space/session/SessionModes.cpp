// The radar's panel, spectating, the hardware-use marks and the galaxy maps' zooms.
#include "space/session/SessionModes.h"

#include "engine/core/ServiceSlot.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "space/DockedScreenHost.h"
#include "space/GObj.h"
#include "space/StatusLineDisplay.h"
#include "space/arena/ArenaView.h"
#include "space/session/PlayerFlight.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Keeps the session's display modes and hands their changes to the HUD, which is looked up afresh
// at each call. Spectating runs as a chain: SetSpectateMode sets the indicator and notice, then
// SetSpectateHud detaches the ship and SetSpectatorBars swaps the side bars. A server portrait
// reaches UpdateRadarCounts, which may save the current panel and start a count-down;
// StepRadarRevert must then be called every step to bring that panel back.
constexpr int32_t kPortraitPanel = 2;

}  // namespace

SessionModes::SessionModes(const ArenaView& view, SpaceWorld& world, PlayerFlight& flight)
    : view_(view)
    , world_(world)
    , flight_(flight)
{
}

ArenaHud* SessionModes::Hud(const char* call) const
{
    ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get();
    if (hud == nullptr)
        view_.NoteNotHandled(call);
    return hud;
}

bool SessionModes::IsHudWindowHeld() const
{
    const DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    return host != nullptr && host->IsColonyScreenOpen();
}

bool SessionModes::IsEditorOrObserver() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client != nullptr && client->IsEditorOrObserver();
}

void SessionModes::SetGalaxyMapZoom(bool radarMap, int level)
{
    // The conditional picks the member itself, not a copy of its value, so the assignment lands in
    // the chosen map's zoom.
    if (level >= 0 && level < 16)
        (radarMap ? radarMapZoom_ : galaxyMapZoom_) = level;
}

void SessionModes::SetSpectateMode(bool on)
{
    flight_.SetModeIndicator(StatusLineDisplay::kSpectating, on, std::string());
    flight_.ShowNotice(on ? "Spectate mode on, use /spectate to return to active status."
                          : "Spectate mode off, you are being placed on a team!",
                       5.0f);
    SetSpectateHud(on);
    // The client, which holds the who-is-online list, sets its spectate button.
}

void SessionModes::SetSpectateHud(bool on)
{
    spectateHud_ = on;
    if (on && world_.PlayerShip() != nullptr) {
        // Detached, the ship leaves the registry; the session still holds it as the
        // camera's carrier and deletes it with itself.
        GObj* ship = world_.PlayerShip();
        world_.DetachObject(ship);
        // Set again after the detach, so that the world's player ship is this object whatever the
        // detach did to that pointer.
        world_.SetPlayerShip(ship);
    }
    SetSpectatorBars(on);
}

void SessionModes::SetSpectatorBars(bool on)
{
    ArenaHud* hud = Hud("SetSpectateHud bars");
    if (hud == nullptr)
        return;
    if (on) {
        // Saving has to come first: after SetHudBarsOpen the player's own layout would be gone and
        // the spectator's would be saved in its place.
        hud->SaveHudBars();
        hud->SetHudBarsOpen(kSpectatorBars);
    } else {
        hud->RestoreSavedHudBars();
    }
}

void SessionModes::SetRadarPanel(int32_t mode)
{
    if (mode < 0 || mode > 3)
        return;
    radarPanelMode_ = mode;
}

void SessionModes::UpdateRadarCounts(uint32_t portrait, uint32_t layers, uint32_t extra, int64_t nowMs)
{
    ArenaHud* hud = Hud("UpdateRadarCounts");
    if (hud != nullptr)
        hud->ShowRadarPortrait(int32_t(std::min<uint32_t>(portrait, INT32_MAX)), int32_t(layers & 0x7FFFFFFFu));
    // Widening the first operand makes the whole addition 64-bit, so three large counts cannot
    // wrap round to a sum seen before.
    const uint64_t sum = uint64_t(portrait) + layers + extra;
    // A gap of exactly 30000 ms still returns, while exactly 10000 ms since the last fire passes.
    // Returning here leaves the stored sum alone, so a portrait refused only for its timing can
    // still switch the radar when it is sent again.
    if (nowMs - radarSwitchMs_ <= kPortraitSwitchGapMs || sum == radarSwitchSum_ ||
        nowMs - ownFireMs_ < kPortraitFireQuietMs)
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
    // Must be read before the panel mode is overwritten below, or the revert would lead back to
    // the portrait.
    radarRevertMode_ = radarPanelMode_;
    radarRevertTime_ = kPortraitShowSeconds;
    radarRevertPending_ = true;
    radarPanelMode_ = kPortraitPanel;
    if (hud != nullptr)
        hud->SetRadarMode(kPortraitPanel);
}

void SessionModes::StepRadarRevert(double dt)
{
    if (!radarRevertPending_)
        return;
    radarRevertTime_ -= dt;
    // The small tolerance ends the count-down when repeated subtraction leaves a tiny remainder
    // instead of exactly zero.
    if (radarRevertTime_ < 1e-7) {
        radarRevertPending_ = false;
        radarPanelMode_ = radarRevertMode_;
        if (ArenaHud* hud = Hud("radar panel revert"))
            hud->SetRadarMode(radarRevertMode_);
    }
}
