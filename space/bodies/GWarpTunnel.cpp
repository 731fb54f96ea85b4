/*
 * Steps the tunnel's animation on a countdown and builds its name when asked, from the
 * destination's entry in the galaxy model or, failing that, from the label.
 */
#include "space/bodies/GWarpTunnel.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/ObjectSurroundings.h"

GWarpTunnel::GWarpTunnel(int32_t destinationId)
    : GNamedObj(300, 40, "Courier", 15, true)
    , destinationId_(destinationId)
{
    SetObjectKind(ObjectKind::WarpTunnel);
}

void GWarpTunnel::Tick(double seconds)
{
    animationTimer_ -= static_cast<float>(seconds);
    // The full interval is set again without the overshoot, so a tick makes at most one step: with
    // ticks of 0.02 s the next step comes on the fourth, after 0.08 s.
    if (animationTimer_ < 0.0f) {
        animationTimer_ = kAnimationInterval;
        StepAnimation();
    }
    GObj::Tick(seconds);
}

std::string GWarpTunnel::GetTypeName() const
{
    const std::string label = GNamedObj::GetTypeName();
    const ObjectSurroundings* session = Roles().surroundings;
    // The plain label is the answer at each point where the way to the destination's name breaks
    // off.
    if (!destinationForm_ || !session)
        return label;
    // The galaxy is reached through the system shown, or on a surface through its planet.
    const ClientStarSystem* here = session->ShownStarSystem();
    if (!here && session->CurrentPlanet())
        here = session->CurrentPlanet()->GetStarSystem();
    const ClientGalaxy* galaxy = here ? here->GetGalaxy() : nullptr;
    const ClientStarSystem* destination = galaxy ? galaxy->GetStarSystem(destinationId_) : nullptr;
    if (!destination)
        return label;
    return (session->IsOnSurface() ? "Blast off to " : "Warp to ") + destination->GetName();
}
