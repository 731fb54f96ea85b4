#pragma once

#include "engine/core/CRand.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/GroundDefences.h"
#include "space/weapons/PlayerTriggers.h"
#include "space/weapons/ShotTargets.h"
#include "space/weapons/ShotTargetIndex.h"
#include "space/world/SpaceWorld.h"
#include "tests/space/SpaceFixtures.h"

#include <cmath>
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

// The in-space session's weapon side, with the place and the player the weapons ask
// about: kind lists kept as plain vectors in the order the test fills them, an index of
// them on request, and a real space world whose outbox holds the effects, blasts and
// explosions the weapons ask for (no session carries them out, so they wait there in
// the order asked). The shots are made under `roles`, which names this fixture for
// every other role the weapons call (the weapon tests between them exercise all of
// them); the launcher, which no weapon calls, is left out.
class ShotWorld : public RecordingRemoval,
                  public RecordingPlace,
                  public FixedViewpoint,
                  public ShotTargets,
                  public GroundDefences,
                  public PlayerTriggers {
public:
    SpaceWorld space{800, 600, nullptr};
    ObjectRoles roles{.removal = this,
                      .world = &space,
                      .lighting = this,
                      .surroundings = this,
                      .viewpoint = this,
                      .targets = this,
                      .defences = this,
                      .triggers = this};

    // What the weapons asked the world for, by kind, in the order asked.
    std::vector<ShotEffect> Effects() const { return space.Outbox().Of<ShotEffect>(); }
    std::vector<ExplosionAt> Explosions() const { return space.Outbox().Of<ExplosionAt>(); }
    std::vector<ExhaustPuff> Puffs() const { return space.Outbox().Of<ExhaustPuff>(); }
    std::vector<ParticleBurstAt> Bursts() const { return space.Outbox().Of<ParticleBurstAt>(); }
    std::vector<ShotBlast> Blasts() const { return space.Outbox().Of<ShotBlast>(); }
    // Forgets what the weapons asked for so far.
    void ClearRequests() { space.Outbox().Clear(); }

    void ForEachListed(ShotList list, const std::function<bool(GObj&)>& visit) const override
    {
        for (GObj* object : List(list))
            if (!visit(*object))
                return;
    }
    int32_t PlayerShipId() const override { return playerShipId; }
    GObj* ObjectById(int32_t id, bool inShipSet, bool lowByteOnly) override
    {
        if (id == 0)
            return nullptr;
        const std::vector<GObj*>* lists[] = {&ships, &fixedBodies, &targets, &bullets};
        for (const std::vector<GObj*>* l : lists) {
            if (inShipSet && l != &ships)
                continue;
            for (GObj* object : *l) {
                const bool same = lowByteOnly ? (object->GetId() & 0xFF) == (id & 0xFF) : object->GetId() == id;
                if (same)
                    return object;
            }
        }
        return nullptr;
    }
    void DropFromTargets(GObj& object) override { std::erase(targets, &object); }
    void AddShot(GObj* shot) override
    {
        added.emplace_back(shot);
        bullets.push_back(shot);
    }
    bool ServerFiresTurrets() const override { return serverFires; }
    void SetPlayerHoldsBall(bool held) override { ballHeld.push_back(held); }
    bool IsTriggerHeld(int32_t slot) const override { return slot >= 0 && slot < 3 && triggers[slot]; }
    const GPlanetSurface* PlanetSurface() const override { return surface; }
    PlanetSurfaceImages* SurfaceImages() override { return surfaceImages; }
    bool HitTestBelt(const GObj&, const Brisk::Vector2& point, float, const Brisk::Vector2&, Brisk::Vector2& contact) const override
    {
        if (!beltHits)
            return false;
        contact = beltContact;
        (void)point;
        return true;
    }
    const ShotTargetIndex* TargetIndex() const override { return useIndex ? &index : nullptr; }

    // Builds the index from the lists as they stand and makes the shots use it.
    void UseIndex()
    {
        index.Build(*this);
        useIndex = true;
    }

    const std::vector<GObj*>& List(ShotList list) const
    {
        switch (list) {
        case ShotList::Ships:
            return ships;
        case ShotList::FixedBodies:
            return fixedBodies;
        case ShotList::Targets:
            return targets;
        case ShotList::Bullets:
            break;
        }
        return bullets;
    }

    // Makes an object the world owns and lists it.
    RoundObject& Add(KindObject::Kind kind, float x, float y, float r, std::vector<std::vector<GObj*>*> lists)
    {
        owned.push_back(std::make_unique<RoundObject>(kind, r));
        RoundObject& object = *owned.back();
        object.SetSession(&roles);
        object.SetPosition(x, y);
        for (std::vector<GObj*>* l : lists)
            l->push_back(&object);
        return object;
    }

    std::vector<GObj*> ships;
    std::vector<GObj*> fixedBodies;
    std::vector<GObj*> targets;
    std::vector<GObj*> bullets;
    int32_t playerShipId = -1;
    bool triggers[3] = {false, false, false};
    const GPlanetSurface* surface = nullptr;
    PlanetSurfaceImages* surfaceImages = nullptr;
    bool beltHits = false;
    Brisk::Vector2 beltContact;
    bool useIndex = false;
    ShotTargetIndex index;
    bool serverFires = false;
    std::vector<bool> ballHeld;
    std::vector<std::unique_ptr<GObj>> added;
    std::vector<std::unique_ptr<RoundObject>> owned;
};

// A crowded star system for one fixed step of many shots: planets and stations as
// fixed bodies, ships and turrets as targets, and shots of every hit class, half of
// them fired from next to an object so that many strike something. The same seed
// always builds the same system.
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
                world.Add(KindObject::Planet, x, y, 60.0f + unit() * 140.0f, {&world.fixedBodies});
            else if (kind == 1)
                world.Add(KindObject::Wharfhold, x, y, 80.0f, {&world.fixedBodies, &world.targets});
            else if (kind <= 4)
                world.Add(KindObject::Turret, x, y, 32.0f, {&world.targets});
            else
                world.Add(KindObject::Ship, x, y, 20.0f + unit() * 20.0f, {&world.ships, &world.targets});
        }
        const int32_t hitClasses[] = {0, 1, 2, 5, 5, 4};
        for (int i = 0; i < shotCount; ++i) {
            auto shot = std::make_unique<GBullet>(i % 3, 7, 0);
            shot->SetSession(&world.roles);
            shot->SetHitClass(hitClasses[i % 6]);
            shot->SetSplash(i % 8 == 0);
            shot->SetSpecialKind(i % 11 == 0 ? 5 : -1);
            shot->SetLifetime(4.0f);
            Brisk::Vector2 position(coordinate(), coordinate());
            if (i % 2 == 0 && !world.owned.empty()) {
                const GObj& near = *world.owned[static_cast<size_t>(rand.Next()) % world.owned.size()];
                position = near.GetPosition() + Brisk::Vector2(near.GetRadius() + 30.0f, 0.0f);
            }
            const float angle = unit() * 6.2831853f;
            const float speed = 300.0f + unit() * 1200.0f;
            starts.push_back({position, Brisk::Vector2(std::sin(angle) * speed, std::cos(angle) * speed)});
            shots.push_back(std::move(shot));
        }
        Reset();
    }

    // Every shot back to its start, the world's records empty.
    void Reset()
    {
        for (size_t i = 0; i < shots.size(); ++i) {
            GBullet& shot = *shots[i];
            shot.SetPositionVector(starts[i].position);
            shot.SetVelocityVector(starts[i].velocity);
            shot.SetActive(1);
            shot.SetAge(0.0f);
        }
        world_.ClearRequests();
        world_.removed.clear();
        world_.useIndex = false;
    }

    // One fixed step of every shot.
    void Step(float dt)
    {
        for (const auto& shot : shots)
            shot->Tick(dt);
    }

    std::vector<std::unique_ptr<GBullet>> shots;
    std::vector<ShotStart> starts;

private:
    ShotWorld& world_;
};

}  // namespace KvTest
