#pragma once

#include <array>
#include <cstdint>

class ArenaHud;
class ArenaView;
class PlayerFlight;
class SpaceWorld;

// The session's modes that the HUD and the client switch: which panel the radar
// shows (and the server portrait's short switch to it), spectating with its HUD and
// side bars, the hardware-use bar's marks, the zoom levels the galaxy maps open at,
// and the questions whether the player only edits or watches and whether a screen
// holds the heads-up windows.
//
// The session (ArenaView) owns it; the back-reference is only for the session's
// once-a-session note of a call not handled. Without the HUD installed a panel or bar
// change is noted as not handled and the mode is kept all the same; without the
// client the player is neither editor nor observer; without the docked-screen host no
// screen holds the heads-up windows.
class SessionModes {
public:
    // The server's portrait for the radar switches the radar to it for 3 s when it is
    // new (another sum), the last switch lies more than 30 s back and the player's own
    // last fire at least 10 s.
    static constexpr int64_t kPortraitSwitchGapMs = 30000;
    static constexpr int64_t kPortraitFireQuietMs = 10000;
    static constexpr double kPortraitShowSeconds = 3.0;
    // The side bars of the spectator's and the editor's view: all but the quick
    // buttons opened, the hardware bar folded away.
    static constexpr std::array<uint8_t, 7> kSpectatorBars = {0, 0, 0, 0, 0, 1, 0};

    SessionModes(const ArenaView& view, SpaceWorld& world, PlayerFlight& flight);
    SessionModes(const SessionModes&) = delete;
    SessionModes& operator=(const SessionModes&) = delete;

    // --- the radar's panel
    // The radar's panel as the radar reports it (0 radar, 1 galaxy view, 2 portrait,
    // 3 captains); a mode outside 0..3 changes nothing.
    void SetRadarPanel(int32_t mode);
    int32_t GetRadarPanel() const { return radarPanelMode_; }
    // The server's portrait: shown in the portrait panel, and the radar switched to it
    // as above; `nowMs` is the tick clock.
    void UpdateRadarCounts(uint32_t portrait, uint32_t layers, uint32_t extra, int64_t nowMs);
    // The player's own fire at the tick clock, which holds the portrait's switch back.
    void StampOwnFire(int64_t nowMs) { ownFireMs_ = nowMs; }
    // The fixed step's count-down of a portrait switch: the radar goes back to the
    // panel it showed before once the 3 s ran out.
    void StepRadarRevert(double dt);

    // --- spectating
    // Spectating on or off, as the server confirmed it.
    void SetSpectateMode(bool on);
    // On: the own ship leaves the view, the side bars are saved and all but the quick
    // buttons open, the hardware bar folded away; off: the saved bars come back.
    void SetSpectateHud(bool on);
    bool IsSpectateHudOn() const { return spectateHud_; }
    // The side bars saved and opened as kSpectatorBars, or the saved ones back.
    void SetSpectatorBars(bool on);

    // --- the hardware-use bar's marks: the kind of every use it attempts (5, the
    // biodome kit, widens the surface overlay) and when it last laid a mine or a cannon.
    void SetLastHardwareKind(int32_t kind) { lastHardwareKind_ = kind; }
    int32_t GetLastHardwareKind() const { return lastHardwareKind_; }
    void StampMineDeployment(int64_t ms) { mineDeployedMs_ = ms; }
    int64_t GetMineDeploymentMs() const { return mineDeployedMs_; }

    // --- the galaxy maps: the zoom level the full map (7 at first) and the radar's map
    // (5) open at, the last level each was set to in this session. A level outside
    // 0..15 is not kept.
    int GetGalaxyMapZoom(bool radarMap) const { return radarMap ? radarMapZoom_ : galaxyMapZoom_; }
    void SetGalaxyMapZoom(bool radarMap, int level);

    // --- questions of the client
    // The client's galaxy-editor or spectate flag.
    bool IsEditorOrObserver() const;
    // Whether a screen holds the heads-up windows: the colony's surface screen is open.
    bool IsHudWindowHeld() const;

private:
    // The heads-up display installed now; null (with the call noted) without one.
    ArenaHud* Hud(const char* call) const;

    const ArenaView& view_;
    SpaceWorld& world_;
    PlayerFlight& flight_;
    double radarRevertTime_ = 0.0;
    int32_t radarRevertMode_ = 0;
    bool radarRevertPending_ = false;
    int32_t radarPanelMode_ = 0;
    int64_t radarSwitchMs_ = INT64_MIN / 2;
    uint64_t radarSwitchSum_ = 0;
    int64_t ownFireMs_ = INT64_MIN / 2;
    bool spectateHud_ = false;
    int32_t lastHardwareKind_ = 0;
    int64_t mineDeployedMs_ = 0;
    int galaxyMapZoom_ = 7;
    int radarMapZoom_ = 5;
};
