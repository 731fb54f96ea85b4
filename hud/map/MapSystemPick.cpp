/*
 * Finds the star system at a map point by one pass over the galaxy's ids, projecting the known
 * systems through the view and comparing distances in bitmap pixels.
 */
#include "hud/map/MapSystemPick.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyMapGeometry.h"

#include <cmath>

ClientStarSystem* PickMapSystem(const GalaxyMapGeometry& view, float mapX, float mapY)
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    if (!galaxy)
        return nullptr;
    // Serves as both reach and running minimum: at scale 0.05 a system must lie less than 12
    // pixels away, and later ones must be nearer still.
    float best = view.Scale() * 200.0f + 2.0f;
    ClientStarSystem* found = nullptr;
    const int count = galaxy->GetStarSystemCount(false);
    for (int id = 0; id < count; ++id) {
        ClientStarSystem* system = galaxy->GetStarSystem(id);
        if (!system || !system->IsKnown())
            continue;
        float mx = 0, my = 0;
        view.GalaxyToMap(system->GetX(), system->GetY(), mx, my);
        const float distance = std::hypot(mx - mapX, my - mapY);
        if (distance < best) {
            best = distance;
            found = system;
        }
    }
    return found;
}
