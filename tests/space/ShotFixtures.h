#pragma once

#include "engine/core/CRand.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/PlayerTriggers.h"
#include "space/weapons/ShotTargetIndex.h"
#include "space/world/OutboxCarrier.h"
#include "space/world/SpaceWorld.h"
#include "tests/space/SpaceFixtures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <variant>
#include <cstdint>
#include <memory>
#include <vector>

namespace KvTest {

// A space object of a chosen kind with a chosen radius.
class RoundObject : public KindObject {
public:
    RoundObject(Kind k, float r) : KindObject(k), radius(r) {}
    float GetRadius() const override { return radius; }
    float radius;
};

// The in-space session's weapon side over a real space world: the objects the test
// makes are the world's (its list owns them) and stand in the world's kind lists in
// the lists the test names; the world's index of them on request. The fixture
// carries out what the world's objects ask for by recording it in the order asked
// (the effects, blasts and explosions, the shots launched, and the removals the
// world carried out). The shots are made under `roles`, which names this fixture for
// every other role the weapons call (the weapon tests between them exercise all of
// them).
class ShotWorld : public RecordingCarrier, public RecordingPlace, public FixedViewpoint, public PlayerTriggers {
public:
    ShotWorld()
    {
        client.serverFiresTurrets = false;
        space.SetCarrier(this);
    }
    ~ShotWorld() { space.SetCarrier(nullptr); }

    // The client the world asks whether the server still fires the turrets: it does not.
    RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    SpaceWorld space{800, 600, nullptr};
    ObjectRoles roles{.world = &space, .lighting = this, .surroundings = this, .viewpoint = this, .triggers = this};

    // What the weapons asked the world for, by kind, in the order asked.
    std::vector<ShotEffect> Effects() const { return Of<ShotEffect>(); }
    std::vector<ExplosionAt> Explosions() const { return Of<ExplosionAt>(); }
    std::vector<ExhaustPuff> Puffs() const { return Of<ExhaustPuff>(); }
    std::vector<ParticleBurstAt> Bursts() const { return Of<ParticleBurstAt>(); }
    std::vector<ShotBlast> Blasts() const { return Of<ShotBlast>(); }
    // Forgets what the weapons asked for so far.
    void ClearRequests() { requests.clear(); }

    void SetPlayerHoldsBall(bool held) override { ballHeld.push_back(held); }
    bool IsTriggerHeld(int32_t slot) const override { return slot >= 0 && slot < 3 && triggers[slot]; }

    // Builds the index from the world's lists as they stand and makes the shots use it;
    // or makes them scan the lists again.
    void UseIndex(bool on = true)
    {
        if (on)
            index.Build(space.Registry());
        space.SetTargetIndex(on ? &index : nullptr);
    }

    // Hands an object to the world (its list owns it from then on) and enters it in
    // the named kind lists only.
    template <typename Object>
    Object& Enter(Object* object, std::initializer_list<ShotList> lists)
    {
        object->SetSession(&roles);
        object->SetDrawList(&space.Objects());
        space.Objects().Add(object, false);
        entered.push_back(object);
        for (ShotList list : lists)
            List(list, *object);
        return *object;
    }

    // Makes an object the world owns and lists it.
    RoundObject& Add(KindObject::Kind kind, float x, float y, float r, std::initializer_list<ShotList> lists)
    {
        RoundObject& object = Enter(new RoundObject(kind, r), lists);
        object.SetPosition(x, y);
        owned.push_back(&object);
        return object;
    }

    void List(ShotList list, GObj& object)
    {
        ObjectRegistry& registry = space.Registry();
        switch (list) {
        case ShotList::Ships:
            registry.ListShip(&object);
            break;
        case ShotList::FixedBodies:
            registry.ListFixedBody(&object);
            break;
        case ShotList::Targets:
            registry.ListTarget(&object);
            break;
        case ShotList::Bullets:
            registry.ListBullet(&object);
            break;
        }
    }
    // Every object of one kind list leaves the world (the list destroys it later).
    void RemoveListed(ShotList list)
    {
        for (GObj* object : Listed(list))
            space.RemoveObject(object);
    }
    // The objects of one kind list, in the list's order.
    std::vector<GObj*> Listed(ShotList list) const
    {
        std::vector<GObj*> listed;
        space.Registry().ForEachListed(list, [&listed](GObj& object) {
            listed.push_back(&object);
            return true;
        });
        return listed;
    }
    // The shots the world holds that the test did not hand to it (a defence fired
    // them), in the order made; `since` passes over those with lower ids.
    std::vector<GBullet*> ShotsFired(int32_t since = 0) const
    {
        std::vector<GBullet*> fired;
        for (Brisk::DrawListElement* element : space.ObjectList()->Elements())
            if (auto* shot = dynamic_cast<GBullet*>(element); shot && shot->GetId() >= since && !IsOwned(shot))
                fired.push_back(shot);
        std::sort(fired.begin(), fired.end(), [](const GBullet* a, const GBullet* b) { return a->GetId() < b->GetId(); });
        return fired;
    }
    bool IsOwned(const GObj* object) const { return std::find(entered.begin(), entered.end(), object) != entered.end(); }

    bool triggers[3] = {false, false, false};
    ShotTargetIndex index;
    std::vector<bool> ballHeld;
    // The objects Add made, in the order made.
    std::vector<RoundObject*> owned;
    // Every object the test handed to the world.
    std::vector<const GObj*> entered;
};

// A crowded star system for one fixed step of many shots: planets and stations as
// fixed bodies, ships and turrets as targets, and shots of every hit class, half of
// them fired from next to an object so that many strike something. The same seed
// always builds the same system. The world owns the shots: each Reset takes the last
// ones out of it and makes them again at their starts.
class CrowdedSystem {
public:
    struct ShotStart {
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
    };

    CrowdedSystem(ShotWorld& world, uint32_t seed, int objectCount, int shotCount) : world_(world)
    {
        Brisk::CRand rand(seed);
        auto unit = [&rand] { return static_cast<float>(rand.Next()) / 32767.0f; };
        auto coordinate = [&unit] { return unit() * 8000.0f - 4000.0f; };
        for (int i = 0; i < objectCount; ++i) {
            const int kind = i % 10;
            const float x = coordinate();
            const float y = coordinate();
            if (kind == 0)
                world.Add(KindObject::Planet, x, y, 60.0f + unit() * 140.0f, {ShotList::FixedBodies});
            else if (kind == 1)
                world.Add(KindObject::Wharfhold, x, y, 80.0f, {ShotList::FixedBodies, ShotList::Targets});
            else if (kind <= 4)
                world.Add(KindObject::Turret, x, y, 32.0f, {ShotList::Targets});
            else
                world.Add(KindObject::Ship, x, y, 20.0f + unit() * 20.0f, {ShotList::Ships, ShotList::Targets});
        }
        for (int i = 0; i < shotCount; ++i) {
            Brisk::Vector2 position(coordinate(), coordinate());
            if (i % 2 == 0 && !world.owned.empty()) {
                const GObj& near = *world.owned[static_cast<size_t>(rand.Next()) % world.owned.size()];
                position = near.GetPosition() + Brisk::Vector2(near.GetRadius() + 30.0f, 0.0f);
            }
            const float angle = unit() * 6.2831853f;
            const float speed = 300.0f + unit() * 1200.0f;
            starts.push_back({position, Brisk::Vector2(std::sin(angle) * speed, std::cos(angle) * speed)});
        }
        Reset();
    }

    // Every shot made again at its start, the world's records empty.
    void Reset()
    {
        for (GBullet* shot : shots)
            world_.space.RemoveObject(shot);
        world_.space.Objects().FlushDeletes();
        shots.clear();
        const int32_t hitClasses[] = {0, 1, 2, 5, 5, 4};
        for (size_t i = 0; i < starts.size(); ++i) {
            auto* shot = new GBullet(static_cast<int32_t>(i % 3), 7, 0);
            shot->SetHitClass(hitClasses[i % 6]);
            shot->SetSplash(i % 8 == 0);
            shot->SetSpecialKind(i % 11 == 0 ? 5 : -1);
            shot->SetLifetime(4.0f);
            shot->SetPositionVector(starts[i].position);
            shot->SetVelocityVector(starts[i].velocity);
            shots.push_back(&world_.Enter(shot, {}));
        }
        world_.ClearRequests();
        world_.removed.clear();
        world_.UseIndex(false);
    }

    // One fixed step of every shot.
    void Step(float dt)
    {
        for (GBullet* shot : shots)
            shot->Tick(dt);
    }

    // The shots of the last Reset, which the world owns.
    std::vector<GBullet*> shots;
    std::vector<ShotStart> starts;

private:
    ShotWorld& world_;
};

}  // namespace KvTest
