#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/ships/GPlayerShip.h"

// What the weapons ask of the session: its kind lists, lookups, the belts' rocks and
// the blasts they report (the effects are ArenaViewEffects.cpp; the ball's holder and
// the player's triggers are the flight's). The surface's walls are a duty of a later
// stage, logged once and answered as nothing.

void ArenaView::ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const
{
    auto each = [&visit](const auto& set) {
        for (const auto& element : set) {
            GObj* object = nullptr;
            if constexpr (requires { element.first; })
                object = element.first;
            else
                object = element;
            if (object != nullptr && !visit(*object))
                return;
        }
    };
    switch (list) {
    case ShotList::Ships:
        each(world_.Registry().Ships());
        break;
    case ShotList::FixedBodies:
        each(world_.Registry().FixedBodies());
        break;
    case ShotList::Targets:
        each(world_.Registry().Targets());
        break;
    case ShotList::Bullets:
        each(world_.Registry().Bullets());
        break;
    }
}

bool ArenaView::ServerFiresTurrets() const
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    return client == nullptr || client->ServerFiresTurrets();
}

bool ArenaView::HitTestBelt(const GObj& belt, const Brisk::Vector2& point, float radius, const Brisk::Vector2& reference,
                            Brisk::Vector2& contact) const
{
    const auto* rocks = dynamic_cast<const GAsteroidBelt*>(&belt);
    if (rocks == nullptr)
        return false;
    return rocks->HitTest(point.x, point.y, radius, &contact.x, &contact.y, &reference);
}
