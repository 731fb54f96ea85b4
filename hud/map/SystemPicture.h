#pragma once

#include <cstdint>
#include <string>

class ClientStarSystem;

// What lies under a point of the system panel's picture: the system drawn around its
// centre at 0.026 pixels per world unit in a 246 x 250 picture. The port, the warp
// exits (4650 units from the centre towards each known linked system) and the planets
// and moons are hit within their reach times the hit scale; the nearest hit wins, a
// later one only when strictly nearer. A system whose bodies are not known, or a point
// outside the system's flying area, hits nothing. Also the hover text of a hit and
// where the autopilot flies for a click on it.
class SystemPicture {
public:
    static constexpr int32_t kWidth = 246;
    static constexpr int32_t kHeight = 250;
    static constexpr float kScale = 0.026f;
    static constexpr float kHitScale = 5.75f;
    static constexpr float kExitMark = 4650.0f;
    static constexpr float kExitFlight = 4500.0f;

    enum Kind : int { kNothing = -1, kWarpExit = 0, kPort = 1, kBody = 3 };
    struct Hit {
        Kind kind = kNothing;
        // The linked system's id (warp exit) or the body's key: planet x 256 + moon
        // (255 for the planet itself).
        int value = -1;
    };

    // A picture pixel (relative to its top-left corner) as a point of the system.
    static void PictureToSystem(int32_t px, int32_t py, float& x, float& y);
    static Hit HitTest(const ClientStarSystem& system, float x, float y, float hitScale = kHitScale);
    // "~{cyan}~Port <system>", "~{cyan}~<body>" or "~{cyan}~Warp to <system>".
    static std::string HoverText(const ClientStarSystem& system, const Hit& hit);
    // Where a click on the hit sends the autopilot in the system; false for none.
    static bool FlightTarget(const ClientStarSystem& system, const Hit& hit, float& x, float& y);
    // Where a packed location's marker stands in the system: the port for the station
    // slot (planet index 10), else the moon or the planet. False when the location is
    // none, lies in another system or names a body the system does not hold.
    static constexpr int kPortPlanetIndex = 10;
    static bool LocationPoint(const ClientStarSystem& system, int32_t location, float& x, float& y);
    // A point of the system as a picture pixel (nearest).
    static void SystemToPicture(float x, float y, int32_t& px, int32_t& py);
};
