/*
 * Converts between picture pixels and system coordinates and finds which port, warp exit or body
 * lies under a point. HitTest packs its find into a Hit, which HoverText and FlightTarget later
 * unpack against the same system. Nothing is kept between calls, so both look the object up again
 * and cope with one that has gone. LocationPoint serves packed locations instead of hits.
 */
#include "hud/map/SystemPicture.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/LocationId.h"

#include <cmath>

namespace {

// The point `distance` from the system's centre towards the linked system.
bool TowardsLinked(const ClientStarSystem& system, const ClientStarSystem& linked, float distance, float& x, float& y)
{
    const float dx = linked.GetX() - system.GetX(), dy = linked.GetY() - system.GetY();
    const float length = std::hypot(dx, dy);
    // Two systems at the same place give no direction. The negated test also rejects a NaN length,
    // and x and y are left untouched.
    if (!(length > 0.0f))
        return false;
    x = dx / length * distance;
    y = dy / length * distance;
    return true;
}

}  // namespace

void SystemPicture::PictureToSystem(int32_t px, int32_t py, float& x, float& y)
{
    // The centre pixel (123, 125) maps to (0, 0); pixel (149, 125) lies 26 pixels right of it, so
    // x = 26 / 0.026 = 1000.
    x = static_cast<float>(px - kWidth / 2) / kScale;
    y = static_cast<float>(py - kHeight / 2) / kScale;
}

SystemPicture::Hit SystemPicture::HitTest(const ClientStarSystem& system, float x, float y, float hitScale)
{
    Hit hit;
    if (!system.ArePlanetsLoaded() || std::hypot(x, y) >= ClientStarSystem::SystemRadius)
        return hit;
    // Shared by the three searches below, so the order port, exits, bodies settles ties: an
    // equally near later candidate does not replace an earlier one.
    float best = 10000.0f;
    if (const ClientWharfhold* port = system.GetWharfhold()) {
        const float d = std::hypot(port->GetX() - x, port->GetY() - y);
        if (d < static_cast<float>(port->GetMapSize()) * hitScale && d < best) {
            best = d;
            hit = Hit{kPort, 0};
        }
    }
    for (int i = 0; i < static_cast<int>(system.GetLinks().size()); ++i) {
        const ClientStarSystem* linked = system.GetLinkedSystem(i);
        float ex = 0, ey = 0;
        if (!linked || !linked->IsKnown() || !TowardsLinked(system, *linked, kExitMark, ex, ey))
            continue;
        const float d = std::hypot(ex - x, ey - y);
        // At the default scale an exit is hit within 5.75 * 64 = 368 units, a little under 10
        // pixels.
        if (d < hitScale * 64.0f && d < best) {
            best = d;
            // The value is the linked system's id, not its link index, because the later lookups
            // go through the galaxy.
            hit = Hit{kWarpExit, linked->GetId()};
        }
    }
    for (int i = 0; i < system.GetPlanetCount(); ++i) {
        // Pass -1 stands for the planet itself, so it is tested before its moons.
        for (int j = -1; j < system.GetMoonCount(i); ++j) {
            const ClientPlanet* body = j < 0 ? system.GetPlanet(i) : system.GetMoon(i, j);
            if (!body)
                continue;
            const float d = std::hypot(body->GetX() - x, body->GetY() - y);
            // At the default scale the reach is 5.75 + 2.5 = 8.25 times the body's radius.
            if (d < (hitScale + 2.5f) * body->GetRadius() && d < best) {
                best = d;
                // Moon 3 of planet 2 becomes 2 * 256 + 3 = 515, and planet 2 itself 767. Shifting
                // right by 8 and masking with 255 undo this.
                hit = Hit{kBody, i * 256 + (j < 0 ? 255 : j)};
            }
        }
    }
    return hit;
}

std::string SystemPicture::HoverText(const ClientStarSystem& system, const Hit& hit)
{
    switch (hit.kind) {
    case kPort:
        return "~{cyan}~Port " + system.GetName();
    case kBody: {
        const int moon = hit.value & 255;
        const ClientGalaxy* galaxy = system.GetGalaxy();
        // The key's 255 for a planet becomes -1 here; without a galaxy the name is empty and just
        // the colour tag is returned.
        const std::string name = galaxy ? galaxy->GetPlanetName(system.GetId(), hit.value >> 8, moon == 255 ? -1 : moon) : "";
        // Limits the name to 511 bytes; an empty name is fine, as the cut starts at 0.
        return "~{cyan}~" + name.substr(0, 511);
    }
    case kWarpExit: {
        const ClientGalaxy* galaxy = system.GetGalaxy();
        const ClientStarSystem* linked = galaxy ? galaxy->GetStarSystem(hit.value) : nullptr;
        return linked ? "~{cyan}~Warp to " + linked->GetName() : "";
    }
    default:
        return "";
    }
}

bool SystemPicture::FlightTarget(const ClientStarSystem& system, const Hit& hit, float& x, float& y)
{
    // Zero doubles as "no target": a lookup that fails below leaves it in place, and the final
    // distance test then returns false.
    x = y = 0.0f;
    switch (hit.kind) {
    case kPort:
        if (const ClientWharfhold* port = system.GetWharfhold()) {
            x = port->GetX();
            y = port->GetY();
        }
        break;
    case kBody:
        if (const ClientPlanet* body = system.GetBody(hit.value >> 8, hit.value & 255)) {
            x = body->GetX();
            y = body->GetY();
        }
        break;
    case kWarpExit: {
        const ClientGalaxy* galaxy = system.GetGalaxy();
        const ClientStarSystem* linked = galaxy ? galaxy->GetStarSystem(hit.value) : nullptr;
        // The flight point lies 4650 - 4500 = 150 units nearer the centre than the drawn exit
        // mark.
        if (linked)
            TowardsLinked(system, *linked, kExitFlight, x, y);
        break;
    }
    default:
        break;
    }
    // A target at the system's centre (the star) is none.
    return std::fabs(x) + std::fabs(y) > 1.0f;
}

bool SystemPicture::LocationPoint(const ClientStarSystem& system, int32_t location, float& x, float& y)
{
    x = y = 0.0f;
    // The "none" value is sorted out before the location is unpacked. On failure the point stays
    // (0, 0), so callers must check the result.
    if (location == -1 || LocationSystem(location) != system.GetId())
        return false;
    const int planet = LocationPlanet(location);
    // The port's slot is tested first because it is not a planet index to look up among the
    // bodies.
    if (planet == kPortPlanetIndex) {
        const ClientWharfhold* port = system.GetWharfhold();
        if (!port)
            return false;
        x = port->GetX();
        y = port->GetY();
        return true;
    }
    const int moon = LocationMoon(location);
    const ClientPlanet* body = planet < 0 ? nullptr : moon >= 0 ? system.GetMoon(planet, moon) : system.GetPlanet(planet);
    if (!body)
        return false;
    x = body->GetX();
    y = body->GetY();
    return true;
}

void SystemPicture::SystemToPicture(float x, float y, int32_t& px, int32_t& py)
{
    // Rounds the offset before adding the centre: x = 1000 gives 26 and so pixel 149, the reverse
    // of PictureToSystem.
    px = static_cast<int32_t>(std::lround(x * kScale)) + kWidth / 2;
    py = static_cast<int32_t>(std::lround(y * kScale)) + kHeight / 2;
}
