#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>

// What the client object tells the in-space session about where the player is, as
// the server's placement messages move the player between open space, ports, star
// docks, planet surfaces, Earth and colonies, and what it asks back. The session
// installs it while it lives; null means the player is not in the world, so the
// client logs the call as not handled and keeps only its own records.
class ArenaPlacement {
public:
    // The full-screen pages a placement opens.
    enum class Screen { Port, StarDock, Earth, Colony };

    virtual ~ArenaPlacement() = default;

    // The star system the session shows; -1 for none.
    virtual int CurrentStarSystem() const = 0;
    // The player moved to open space in another system.
    virtual void ChangeStarSystem(int systemId) = 0;
    // Arrival handling on or off for this placement, with its record and kind.
    virtual void SetArrival(bool arriving, uint32_t record, int kind) = 0;
    virtual void StopAmbientSound() = 0;
    // A docked screen (port, star dock, Earth, colony) hides the space view.
    virtual void SetDockedScreen(bool docked) = 0;
    // Open space: no planet or moon; the system's bodies are shown.
    virtual void ClearPlanet() = 0;
    virtual void EnterStarSystem(int systemId) = 0;
    // The session's system without entering space (travel state 0).
    virtual void SetStarSystem(int systemId) = 0;
    // Moon -1 for the planet itself.
    virtual void EnterSurface(int planet, int moon, uint32_t value) = 0;
    // Opens the page unless the same page of the same system is open already.
    virtual void OpenScreen(Screen screen, int systemId, int locationCode) = 0;
    virtual void CloseScreen(Screen screen) = 0;
    virtual void CloseAllScreens() = 0;
    // The location bar's text and its U.N. marker.
    virtual void SetLocationText(const std::string& text, bool unMarker) = 0;
    // True with the place when the player is on a planet surface.
    virtual bool OnPlanetSurface(int& systemId, int& planet, int& moon) const = 0;
    // The space view (not a full-screen page) is what the player sees.
    virtual bool IsArenaDisplayed() const = 0;
};
