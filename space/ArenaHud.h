#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the in-space session asks of the heads-up display around it: the side bars
// switched for a duel or for the spectator's and editor's view, the texts a duel
// writes into two of them, the radar's panel, portrait and zoom, the key actions of
// the hardware-use bar and the screen close a warp held back. The HUD installs it for
// its life. While none is installed there is no HUD: the session writes the call to
// "debug.log" as not handled and goes on with its own state (the duel's clock, the
// radar panel it keeps) unchanged.
class ArenaHud {
public:
    // One byte per side bar in the order name, location, experience / reputation,
    // credits, cargo, quick buttons, then one for the hardware-use bar.
    using BarRecord = std::array<uint8_t, 7>;

    // Each side bar open where its byte is clear and closed where it is set; a set
    // seventh byte shows every hardware item, a clear one none.
    virtual void SetHudBarsOpen(const BarRecord& record) = 0;
    // Closes each side bar whose byte is set; a set seventh byte shows every item.
    virtual void RestoreHudBars(const BarRecord& record) = 0;
    // Remembers how the bars stand (once: a second save before the restore keeps the
    // first), and puts them back so.
    virtual void SaveHudBars() = 0;
    virtual void RestoreSavedHudBars() = 0;
    // The name bar's and the experience / reputation bar's texts.
    virtual void ShowNameText(const std::string& text) = 0;
    virtual void ShowExpRepText(const std::string& text) = 0;
    // The radar's panel mode (0 radar, 1 galaxy view, 2 portrait, 3 captains; others
    // change nothing), the portrait its portrait panel shows, and its zoom by steps.
    virtual void SetRadarMode(int32_t mode) = 0;
    virtual void ShowRadarPortrait(int32_t index, int32_t layerMask) = 0;
    virtual void ZoomRadar(int32_t steps) = 0;
    // A key action of the hardware-use bar (12 any missile to 20 laser cannon); false
    // without the bar or when it used nothing.
    virtual bool UseHardwareAction(int32_t action) = 0;
    // Closes the interface screen that is up through its close button, as the player
    // would (the close that waited for the end of a warp); nothing when none is up.
    virtual void CloseCurrentScreen() = 0;
    // Sets the client's screen-open flag (0: no screen over the view, as when a
    // screen closes: the side bars a screen set aside come back).
    virtual void SetScreenOpen(int32_t open) = 0;
    // A left click into the world while the hardware-use bar places a biodome: the
    // click confirms the placement. False when nothing is being placed (the click is
    // then the session's own).
    virtual bool ConfirmHardwarePlacement() = 0;
    // The server made a surface building at a world point; a placement of the
    // player's pending near it ends.
    virtual void NoteBuildingCreatedAt(float x, float y) = 0;

protected:
    ~ArenaHud() = default;
};
