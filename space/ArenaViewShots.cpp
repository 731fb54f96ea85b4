/*
 * Walks one of the view's four object sets for a weapon's visitor, and passes belt hit tests on to
 * the belt's own rock test. The remaining members change nothing in the world: each notes its call
 * by name and, where a value is due, returns a fixed one.
 */
#include "space/ArenaView.h"

#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"

// What the weapons ask of the session: its kind lists, lookups and the belts' rocks.
// The effects they show, the blasts they report, the player's triggers and the
// surface's walls are duties of later stages, logged once and answered as nothing.

void ArenaView::ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const
{
    // One walk serves two container shapes: a map-like element holds the object pointer as its
    // key, a plain element is the pointer itself. Null entries are skipped and the first visit
    // that returns false ends the walk. The loop runs over the live set, so a visitor must not
    // change that set in a way that breaks iteration.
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
        each(shipSet_);
        break;
    case ShotList::FixedBodies:
        each(fixedBodySet_);
        break;
    case ShotList::Targets:
        each(targetSet_);
        break;
    case ShotList::Bullets:
        each(bulletSet_);
        break;
    }
}

void ArenaView::SpawnEffect(const ShotEffect&)
{
    NoteNotHandled("SpawnEffect");
}

void ArenaView::SpawnExplosion(GObj&, const ShotExplosion&)
{
    NoteNotHandled("SpawnExplosion");
}

void ArenaView::SpawnSmallExplosion(GObj&, bool)
{
    NoteNotHandled("SpawnSmallExplosion");
}

void ArenaView::SpawnParticleBurst(const Brisk::Vector2&, const Brisk::Vector2&, int32_t, float)
{
    NoteNotHandled("SpawnParticleBurst");
}

void ArenaView::ApplyBlastDamage(const ShotBlast&)
{
    NoteNotHandled("ApplyBlastDamage");
}

void ArenaView::SetPlayerHoldsBall(bool)
{
    NoteNotHandled("SetPlayerHoldsBall");
}

bool ArenaView::ServerFiresTurrets() const
{
    NoteNotHandled("ServerFiresTurrets");
    return true;
}

bool ArenaView::IsTriggerHeld(int32_t) const
{
    NoteNotHandled("IsTriggerHeld");
    return false;
}

const GPlanetSurface* ArenaView::PlanetSurface() const
{
    // Noted only on a surface; elsewhere null is the ordinary answer.
    if (IsOnSurface())
        NoteNotHandled("PlanetSurface");
    return nullptr;
}

bool ArenaView::HitTestBelt(const GObj& belt, const Brisk::Vector2& point, float radius, const Brisk::Vector2& reference,
                            Brisk::Vector2& contact) const
{
    const auto* rocks = dynamic_cast<const GAsteroidBelt*>(&belt);
    // An object that is no belt counts as a miss and leaves contact untouched.
    if (rocks == nullptr)
        return false;
    return rocks->HitTest(point.x, point.y, radius, &contact.x, &contact.y, &reference);
}
