/*
 * Works out the light on a body from its place and, when a session is given, from that session's
 * intensity model.
 */
#include "space/bodies/BodySunlight.h"

#include "game/galaxy/ClientStarSystem.h"
#include "space/ObjectLighting.h"

BodySunlight BodySunlight::At(const ObjectLighting* session, float x, float y)
{
    BodySunlight light;
    Brisk::Vector2 toStar(-x, y);
    // Measured before Normalize, which overwrites the vector's length.
    const float distance = toStar.Length();
    toStar.Normalize();
    light.direction = toStar;
    if (!session)
        return light;
    const ClientStarSystem* system = session->ShownStarSystem();
    const float size = system ? system->GetStarSize() : 1.0f;
    const int type = system ? system->GetStarType() : 0;
    light.intensity = session->SolarIntensity(distance, size, type) + kIntensityFloor;
    return light;
}
