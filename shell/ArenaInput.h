#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

namespace Brisk {
class DrawList;
}
class ClientStarSystem;

// What the input routing and the window services ask of the in-space session: its
// HUD window list, its share of the keys and mouse events that pass every window, its
// ship controls and HUD, the pop-up commands it runs and the windows it opens. The
// session installs it through `Brisk::ServiceSlot<ArenaInput>` while the player is in
// the game world and removes it on leaving. While none is installed the routing has
// no HUD list and no last receiver, pop-up commands are not accepted, and a galaxy
// link or a character link does nothing but log that it was not handled.
class ArenaInput {
public:
    virtual ~ArenaInput() = default;

    // The HUD's windows, offered input before the client's own list; may be null.
    virtual Brisk::DrawList* GetHudDrawList() = 0;
    // The space view itself is on screen (no full screen over it).
    virtual bool IsArenaDisplayed() const = 0;

    // The last receiver of each event; true when the session used it.
    virtual bool OnKeyDown(int32_t key) = 0;
    virtual bool OnKeyUp(int32_t key) = 0;
    virtual bool OnMouseMove(int32_t x, int32_t y) = 0;
    virtual bool OnLButtonDown(int32_t x, int32_t y) = 0;
    virtual bool OnLButtonUp(int32_t x, int32_t y) = 0;
    virtual bool OnRButtonDown(int32_t x, int32_t y) = 0;
    virtual bool OnRButtonUp(int32_t x, int32_t y) = 0;
    virtual bool OnMouseWheel(int32_t delta, int32_t x, int32_t y) = 0;

    // The application left the foreground: no control may stay held.
    virtual void ClearControls() = 0;
    virtual void RedrawHud() = 0;
    // After the display came back: the info bar refreshed, both of the session's
    // window lists restored and redrawn.
    virtual void RestoreDisplay() = 0;
    virtual void SetHudLayout(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    // No full screen is open any more.
    virtual void SetScreenOpen(bool open) = 0;
    virtual void OnScreenOpenChanged(bool open) = 0;

    // A pop-up menu's command; true when it was taken (the menu then closes). While
    // the moderator editor's menu is active its editor is asked instead.
    virtual bool IsEditorMenuActive() const = 0;
    virtual bool OnEditorCommand(int32_t command) = 0;
    virtual bool OnPopupCommand(int32_t command) = 0;
    // The pop-up slider's value; true when taken (the slider then closes).
    virtual bool OnPopupSlider(float value, int32_t flags) = 0;

    // The character profile of a character; `listPosition` is the open full screen's
    // list position, or -1.
    virtual void OpenCharacterWnd(int32_t characterId, const std::string& name, int32_t listPosition) = 0;
    virtual bool IsGalaxyMapOpen() const = 0;
    virtual void OpenGalaxyWnd(const ClientStarSystem* system, int32_t value) = 0;
    // Centres the galaxy map on a galaxy point and selects `system` when there is one.
    virtual void CenterGalaxyMap(float x, float y, const ClientStarSystem* system) = 0;
};
