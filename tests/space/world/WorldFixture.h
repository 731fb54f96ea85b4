#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "space/GCachedObj.h"
#include "space/arena/ArenaView.h"
#include "space/world/SpaceWorld.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace KvTest {

// A space object of a chosen kind with a chosen id that counts its destruction.
class WorldProbe : public GObj {
public:
    enum Kind { Plain, Ship, PlayerShip, Bullet, Turret, Tunnel, Belt };

    WorldProbe(Kind k, int32_t id, int* deaths)
        : deaths_(deaths)
    {
        SetId(id);
        SetObjectKind(ObjectKindOf(k));
    }
    ~WorldProbe() override
    {
        if (deaths_)
            ++*deaths_;
    }

    float GetRadius() const override { return 20.0f; }

private:
    static ObjectKind ObjectKindOf(Kind k)
    {
        switch (k) {
        case Ship: return ObjectKind::Ship;
        case PlayerShip: return ObjectKind::PlayerShip;
        case Bullet: return ObjectKind::Bullet;
        case Turret: return ObjectKind::Turret;
        case Tunnel: return ObjectKind::WarpTunnel;
        case Belt: return ObjectKind::AsteroidBelt;
        case Plain: break;
        }
        return ObjectKind::Plain;
    }

    int* deaths_;
};

// A star or planet of a system, which the session may keep in its system cache.
class CachedBody : public GCachedObj {
public:
    CachedBody(bool star, int32_t id, int32_t systemId, int* deaths)
        : deaths_(deaths)
    {
        SetObjectKind(star ? ObjectKind::Star : ObjectKind::Planet);
        SetId(id);
        MutableState().location = static_cast<uint32_t>(MakeLocation(systemId, star ? -1 : 0, -1, -1, false));
    }
    ~CachedBody() override
    {
        if (deaths_)
            ++*deaths_;
    }

private:
    int* deaths_;
};

// The world as the session holds it: its objects still ask the session for their
// roles, so the world comes with the session that owns it.
class WorldTest : public ::testing::Test {
protected:
    WorldProbe* Add(WorldProbe::Kind kind, int32_t id)
    {
        auto* probe = new WorldProbe(kind, id, &deaths);
        world.AddObject(probe);
        return probe;
    }

    // Enters open space of a system with a star and a planet, as a location
    // handler would.
    void ShowSystem(ClientStarSystem& system, int32_t bodyId)
    {
        view->Place().SetShownSystem(system.GetId(), &system);
        view->Place().SetLocationKind(0);
        auto* star = new CachedBody(true, bodyId, system.GetId(), &deaths);
        world.AddObject(star);
        world.SetStarObject(star);
        world.AddObject(new CachedBody(false, bodyId + 1, system.GetId(), &deaths));
    }

    int deaths = 0;
    RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
    SpaceWorld& world = view->World();
};

}  // namespace KvTest
