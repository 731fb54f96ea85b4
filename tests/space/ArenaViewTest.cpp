#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "space/GCachedObj.h"
#include "space/GFX.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A space object of a chosen kind with a chosen id that counts its destruction.
class Probe : public GObj {
public:
    enum Kind { Plain, Ship, PlayerShip, Bullet, Turret, Tunnel, Belt };

    Probe(Kind k, int32_t id, int* deaths)
        : kind_(k)
        , deaths_(deaths)
    {
        SetId(id);
    }
    ~Probe() override
    {
        if (deaths_)
            ++*deaths_;
    }

    bool IsShip() const override { return kind_ == Ship || kind_ == PlayerShip; }
    bool IsPlayerShip() const override { return kind_ == PlayerShip; }
    bool IsBullet() const override { return kind_ == Bullet; }
    bool IsTurret() const override { return kind_ == Turret; }
    bool IsWarpTunnel() const override { return kind_ == Tunnel; }
    bool IsAsteroidBelt() const override { return kind_ == Belt; }
    float GetRadius() const override { return 20.0f; }

private:
    Kind kind_;
    int* deaths_;
};

// A star or planet of a system, which the session may keep in its system cache.
class Body : public GCachedObj {
public:
    Body(bool star, int32_t id, int32_t systemId, int* deaths)
        : star_(star)
        , deaths_(deaths)
    {
        SetId(id);
        SetLocation(static_cast<uint32_t>(MakeLocation(systemId, star ? -1 : 0, -1, -1, false)));
    }
    ~Body() override
    {
        if (deaths_)
            ++*deaths_;
    }

    bool IsStar() const override { return star_; }
    bool IsPlanet() const override { return !star_; }

private:
    bool star_;
    int* deaths_;
};

class ArenaViewTest : public ::testing::Test {
protected:
    Probe* Add(Probe::Kind kind, int32_t id)
    {
        auto* probe = new Probe(kind, id, &deaths);
        view->AddObject(probe);
        return probe;
    }

    // Enters open space of a system with a star and a planet, as a location
    // handler would.
    void ShowSystem(ClientStarSystem& system, int32_t bodyId)
    {
        view->SetShownSystem(system.GetId(), &system);
        view->SetLocationKind(0);
        auto* star = new Body(true, bodyId, system.GetId(), &deaths);
        view->AddObject(star);
        view->SetStarObject(star);
        view->AddObject(new Body(false, bodyId + 1, system.GetId(), &deaths));
    }

    int deaths = 0;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

TEST(ArenaViewLifeTest, TheSessionServesItsObjectsForItsLifeAndLeavesNothingBehind)
{
    int deaths = 0;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    {
        ArenaView view(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
        ASSERT_NE(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
        EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get()->removal, static_cast<ObjectRemoval*>(&view));
        EXPECT_EQ(view.GetFreeEffectCount(), 1024u);
        EXPECT_EQ(view.GetScreenRect().right, Brisk::GlobalScreenLayout().width);
        EXPECT_EQ(view.GetScreenRect().bottom, Brisk::GlobalScreenLayout().height);
        EXPECT_EQ(view.GetPanelRect().right, 840);
        EXPECT_EQ(view.GetPanelRect().bottom, 576);
        EXPECT_EQ(view.ViewRect().right, 1024);
        EXPECT_EQ(view.ViewRect().bottom, 768);
        EXPECT_FLOAT_EQ(view.GetEnergy(), 1000.72f);
        EXPECT_EQ(view.GetLocationKind(), 8);
        EXPECT_EQ(view.GetStarSystemId(), -1);

        // Objects of every kind, a removal still pending, a held player ship and a
        // pooled effect in the list: all go with the session, each once.
        auto* ship = new Probe(Probe::PlayerShip, 7, &deaths);
        view.AddObject(ship);
        view.SetPlayerShip(ship);
        view.AddObject(new Probe(Probe::Ship, 8, &deaths));
        auto* gone = new Probe(Probe::Bullet, 9, &deaths);
        view.AddObject(gone);
        view.RemoveObject(gone);
        view.AddEffect(view.TakePooledEffect());
    }
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
}

TEST_F(ArenaViewTest, ObjectsAreListedByTheirKinds)
{
    GObj* ship = Add(Probe::Ship, 10);
    GObj* bullet = Add(Probe::Bullet, 11);
    GObj* tunnel = Add(Probe::Tunnel, 12);
    GObj* plain = Add(Probe::Plain, 13);

    EXPECT_TRUE(view->IsInShipSet(ship));
    EXPECT_TRUE(view->IsInTargetSet(ship));
    EXPECT_TRUE(view->IsInBulletSet(bullet));
    EXPECT_FALSE(view->IsInTargetSet(bullet));
    EXPECT_TRUE(view->IsInFixedBodySet(tunnel));
    EXPECT_FALSE(view->IsInFixedBodySet(plain));
    EXPECT_EQ(view->GetShipCount(), 1);
    EXPECT_EQ(view->GetIdMapSize(), 4u);
    EXPECT_TRUE(view->GetObjectDrawList().Contains(plain));
    EXPECT_EQ(plain->GetDrawList(), &view->GetObjectDrawList());
    view->AddObject(nullptr);
    view->RemoveObject(nullptr);
    view->DetachObject(nullptr);
    EXPECT_EQ(view->GetIdMapSize(), 4u);
}

TEST_F(ArenaViewTest, TheTwoHundredFiftyFirstOtherShipIsLeftOutButThePlayersShipIsNot)
{
    for (int32_t id = 1; id <= ArenaView::kMaxShips; ++id)
        Add(Probe::Ship, id);
    ASSERT_EQ(view->GetShipCount(), 250);

    Probe* refused = Add(Probe::Ship, 251);
    EXPECT_EQ(view->GetShipCount(), 250);
    EXPECT_FALSE(view->GetObjectDrawList().Contains(refused));
    EXPECT_EQ(view->FindObjectById(251, true, false), nullptr);
    EXPECT_EQ(refused->GetDrawList(), &view->GetObjectDrawList());
    delete refused;

    Probe* player = Add(Probe::PlayerShip, 252);
    EXPECT_EQ(view->GetShipCount(), 251);
    EXPECT_TRUE(view->GetObjectDrawList().Contains(player));

    // Editors and observers fly no ship of their own.
    client.editorOrObserver = true;
    Probe* observed = Add(Probe::PlayerShip, 253);
    EXPECT_FALSE(view->GetObjectDrawList().Contains(observed));
    delete observed;
}

TEST_F(ArenaViewTest, AnObjectAlreadyRemovedIsNotAdded)
{
    auto* probe = new Probe(Probe::Plain, 30, &deaths);
    probe->SetRemoved(true);
    view->AddObject(probe);
    EXPECT_FALSE(view->GetObjectDrawList().Contains(probe));
    EXPECT_EQ(view->GetIdMapSize(), 0u);
    delete probe;
}

TEST_F(ArenaViewTest, AnActiveTurretPlacedOnThePlayersShipGetsItsGraceTime)
{
    Probe* ship = Add(Probe::PlayerShip, 1);
    view->SetPlayerShip(ship);
    ship->SetPosition(100.0f, 100.0f);

    struct Case {
        float x;
        float grace;
    };
    // The radii sum to 41.
    for (const Case c : {Case{140.0f, 4.0f}, Case{142.0f, 0.0f}}) {
        auto* turret = new Probe(Probe::Turret, 2, &deaths);
        turret->SetPosition(c.x, 100.0f);
        view->AddObject(turret);
        EXPECT_FLOAT_EQ(turret->GetOverlapGraceTime(), c.grace) << c.x;
        view->RemoveObject(turret);
    }
}

TEST_F(ArenaViewTest, RemovedObjectsLeaveTheRegistryAtOnceAndAreDeletedAtTheListsNextUpdate)
{
    Probe* ship = Add(Probe::Ship, 40);
    Probe* player = Add(Probe::PlayerShip, 41);
    view->SetPlayerShip(player);
    view->SetPlayerShipId(41);
    ASSERT_EQ(view->FindObjectById(40, false, false), ship);

    view->RemoveObject(ship);
    EXPECT_TRUE(ship->IsRemoved());
    EXPECT_FALSE(ship->IsActive());
    EXPECT_FALSE(view->IsInShipSet(ship));
    EXPECT_FALSE(view->IsInTargetSet(ship));
    EXPECT_EQ(client.spectatedForgotten, std::vector<int32_t>{40});
    // Neither the cache nor the scan answers an object on its way out.
    EXPECT_EQ(view->FindObjectById(40, false, false), nullptr);
    EXPECT_EQ(deaths, 0);

    // Removal through the object itself goes the same way, and forgets the player
    // ship field.
    player->RemoveFromArena();
    EXPECT_EQ(view->GetPlayerShip(), nullptr);

    view->GetObjectDrawList().Update(0.0);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(view->GetIdMapSize(), 0u);
}

TEST_F(ArenaViewTest, ADetachedObjectLivesOnAndCanBeAddedAgain)
{
    Probe* ship = Add(Probe::Ship, 50);
    view->DetachObject(ship);
    EXPECT_FALSE(view->GetObjectDrawList().Contains(ship));
    EXPECT_EQ(view->GetShipCount(), 0);
    view->GetObjectDrawList().Update(0.0);
    EXPECT_EQ(deaths, 0);

    view->AddObject(ship);
    EXPECT_EQ(view->FindObjectById(50, true, false), ship);
}

TEST_F(ArenaViewTest, AnObjectDeletedOutsideTheListIsForgottenByTheRegistry)
{
    Probe* ship = Add(Probe::Ship, 60);
    ASSERT_EQ(view->FindObjectById(60, false, false), ship);
    delete ship;
    EXPECT_EQ(view->GetShipCount(), 0);
    EXPECT_EQ(view->FindObjectById(60, false, false), nullptr);
}

TEST_F(ArenaViewTest, LookupByIdTakesItsShortcutsInOrder)
{
    // Id 0 is never an object's, even when one carries it.
    Add(Probe::Plain, 0);
    EXPECT_EQ(view->FindObjectById(0, false, false), nullptr);

    // The player ship's id answers the field, also while it is empty.
    Probe* other = Add(Probe::Plain, 77);
    view->SetPlayerShipId(77);
    EXPECT_EQ(view->FindObjectById(77, false, false), nullptr);
    Probe* ship = Add(Probe::PlayerShip, 78);
    view->SetPlayerShip(ship);
    EXPECT_EQ(view->FindObjectById(77, false, false), ship);
    view->SetPlayerShipId(-1);
    EXPECT_EQ(view->FindObjectById(77, false, false), other);

    // Not found: null, and the one-entry cache is emptied.
    EXPECT_EQ(view->FindObjectById(12345, false, false), nullptr);
    EXPECT_EQ(view->FindObjectById(12345, true, false), nullptr);
}

TEST_F(ArenaViewTest, TheScanFindsWhatTheMapLacksAndOnlyAFullIdLookupWritesTheMap)
{
    // Objects the list holds without the registry (as a detached one put back in
    // the list directly).
    auto* ship = new Probe(Probe::Ship, 0x1234, &deaths);
    auto* rock = new Probe(Probe::Plain, 0x2299, &deaths);
    view->GetObjectDrawList().Add(ship, false);
    view->GetObjectDrawList().Add(rock, false);
    ASSERT_EQ(view->GetIdMapSize(), 0u);

    EXPECT_EQ(view->FindObjectById(0x34, false, true), ship);
    EXPECT_EQ(view->FindObjectById(0x99, false, true), rock);
    EXPECT_EQ(view->GetIdMapSize(), 0u);

    // The ship set scan sees only listed ships.
    EXPECT_EQ(view->FindObjectById(0x1234, true, false), nullptr);
    EXPECT_EQ(view->FindObjectById(0x1234, false, false), ship);
    EXPECT_EQ(view->GetIdMapSize(), 1u);

    // An object marked removed, or pending deletion, is passed over.
    rock->SetRemoved(true);
    EXPECT_EQ(view->FindObjectById(0x99, false, true), nullptr);
    view->GetObjectDrawList().Remove(ship);
    view->SetLastFound(nullptr);
    EXPECT_EQ(view->FindObjectById(0x34, false, true), nullptr);
}

TEST_F(ArenaViewTest, PooledEffectsAreHandedOutReadyAndComeBackThroughTheList)
{
    GFX* effect = view->TakePooledEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsHandedOut());
    EXPECT_TRUE(effect->IsPooled());
    EXPECT_EQ(effect->GetLinkedId(), 0);
    EXPECT_EQ(effect->GetSession(), Brisk::ServiceSlot<const ObjectRoles>::Get());
    EXPECT_EQ(effect->PooledEffects(), static_cast<EffectPool*>(view.get()));
    EXPECT_EQ(effect->GetLocation(), 0xFFFFFFFFu);
    EXPECT_EQ(view->GetFreeEffectCount(), 1023u);

    EXPECT_TRUE(view->AddEffect(effect));
    effect->RemoveFromArena();
    view->GetObjectDrawList().Update(0.0);
    EXPECT_FALSE(effect->IsHandedOut());
    EXPECT_EQ(view->GetFreeEffectCount(), 1024u);
    // The effect is the pool's, alive and ready again.
    EXPECT_EQ(view->TakePooledEffect()->GetLinkedId(), 1);
}

TEST_F(ArenaViewTest, NoPooledEffectWhileParticlesCrowdOrFramesAreSlow)
{
    view->AddParticles(401);
    EXPECT_EQ(view->TakePooledEffect(), nullptr);
    view->AddParticles(-1);
    EXPECT_NE(view->TakePooledEffect(), nullptr);

    client.frameRateLow = true;
    EXPECT_EQ(view->TakePooledEffect(), nullptr);
    EXPECT_EQ(view->GetFreeEffectCount(), 1023u);
}

TEST_F(ArenaViewTest, AFreeIndexOfAnEffectStillInUseIsSpentUntilTheEffectComesBack)
{
    GFX* first = view->TakePooledEffect();
    // Handed back twice: its index is twice on the free list.
    view->ReturnPooledEffect(*first);
    view->ReturnPooledEffect(*first);
    std::vector<GFX*> taken;
    for (int i = 0; i < ArenaView::kEffectPoolSize; ++i)
        taken.push_back(view->TakePooledEffect());
    ASSERT_EQ(taken.back(), first);
    EXPECT_EQ(view->GetFreeEffectCount(), 1u);

    EXPECT_EQ(view->TakePooledEffect(), nullptr);
    EXPECT_EQ(view->GetFreeEffectCount(), 0u);
    EXPECT_EQ(view->TakePooledEffect(), nullptr);

    view->ReturnPooledEffect(*first);
    EXPECT_EQ(view->TakePooledEffect(), first);
}

TEST_F(ArenaViewTest, ClearingDeletesTheLocationsObjectsOnceAndReturnsItsEffects)
{
    Probe* player = Add(Probe::PlayerShip, 1);
    view->SetPlayerShip(player);
    view->SetPlayerShipId(1);
    Probe* star = Add(Probe::Plain, 2);
    view->SetStarObject(star);
    Add(Probe::Ship, 3);
    Probe* pending = Add(Probe::Bullet, 4);
    view->RemoveObject(pending);
    GFX* effect = view->TakePooledEffect();
    view->AddEffect(effect);

    view->ClearObjects(false);
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(view->GetPlayerShip(), nullptr);
    EXPECT_EQ(view->GetStarObject(), nullptr);
    EXPECT_EQ(view->GetShipCount(), 0);
    EXPECT_EQ(view->GetIdMapSize(), 0u);
    EXPECT_TRUE(view->GetObjectDrawList().Elements().empty());
    EXPECT_EQ(view->GetObjectDrawList().PendingDeleteCount(), 0u);
    EXPECT_EQ(view->GetFreeEffectCount(), 1024u);
    EXPECT_FALSE(effect->IsHandedOut());
    EXPECT_EQ(client.spectatedCleared, 1);
}

TEST_F(ArenaViewTest, ABodyCachedForItsSystemIsReusedAndForgottenWhenRemoved)
{
    ClientStarSystem vega(nullptr, 4);
    ShowSystem(vega, 100);
    Add(Probe::Ship, 5);
    view->ClearObjects(true);

    // The star and the planet wait in the cache, the ship is gone.
    ASSERT_EQ(view->SystemCaches().size(), 1u);
    EXPECT_EQ(deaths, 1);
    GObj* star = view->FindStar(4);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetId(), 100);
    EXPECT_TRUE(dynamic_cast<GCachedObj*>(star)->IsRegistered());
    EXPECT_EQ(view->FindStar(5), nullptr);

    // Clearing again with a cache entry for the system makes no second one.
    view->ClearObjects(true);
    EXPECT_EQ(view->SystemCaches().size(), 1u);

    // A removed body leaves its cache and is the list's to delete.
    view->AddObject(star);
    view->RemoveObject(star);
    EXPECT_FALSE(dynamic_cast<GCachedObj*>(star)->IsRegistered());
    EXPECT_EQ(view->FindStar(4), nullptr);
    view->GetObjectDrawList().Update(0.0);
    EXPECT_EQ(deaths, 2);

    view->DropSystemCache(4);
    EXPECT_TRUE(view->SystemCaches().empty());
    EXPECT_EQ(deaths, 3);
}

TEST_F(ArenaViewTest, ASixthCachedSystemDropsTheOldest)
{
    std::vector<std::unique_ptr<ClientStarSystem>> systems;
    for (int32_t id = 1; id <= 6; ++id) {
        systems.push_back(std::make_unique<ClientStarSystem>(nullptr, id));
        ShowSystem(*systems.back(), id * 10);
        view->ClearObjects(true);
        EXPECT_FALSE(view->IsSystemCacheFull());
    }
    ASSERT_EQ(view->SystemCaches().size(), 5u);
    EXPECT_EQ(view->SystemCaches().front().systemId, 6);
    EXPECT_EQ(view->SystemCaches().back().systemId, 2);
    EXPECT_EQ(deaths, 2);

    // Only open space is cached, and only when asked.
    ShowSystem(*systems[0], 500);
    view->SetLocationKind(3);
    view->ClearObjects(true);
    ShowSystem(*systems[0], 600);
    view->ClearObjects(false);
    EXPECT_EQ(view->SystemCaches().size(), 5u);
    EXPECT_EQ(deaths, 6);

    view->DeleteAllSystemCaches();
    EXPECT_EQ(deaths, 16);
}

TEST_F(ArenaViewTest, RemovalByKindSparesWhatItShouldAndReturnsEffectsAtOnce)
{
    Probe* belt = Add(Probe::Belt, 1);
    Probe* tunnel = Add(Probe::Tunnel, 2);
    Probe* typed = Add(Probe::Plain, 3);
    typed->SetObjectType(2);
    Probe* other = Add(Probe::Plain, 4);
    other->SetObjectType(9);
    GFX* effect = view->TakePooledEffect();
    view->AddEffect(effect);

    view->RemoveAsteroidBelts();
    view->RemoveWarpTunnels();
    EXPECT_TRUE(belt->IsRemoved());
    EXPECT_TRUE(tunnel->IsRemoved());

    EXPECT_EQ(view->FindObjectByType(9), other);
    view->RemoveObjectsOfType(-1, true);
    EXPECT_FALSE(typed->IsRemoved());
    EXPECT_TRUE(other->IsRemoved());
    EXPECT_EQ(view->GetFreeEffectCount(), 1024u);
    EXPECT_FALSE(view->GetObjectDrawList().Contains(effect));

    view->GetObjectDrawList().Update(0.0);
    EXPECT_EQ(deaths, 3);
}

TEST_F(ArenaViewTest, DeployedDefencesTakeTheirNewOwner)
{
    auto* turret = new KvTest::KindObject(KvTest::KindObject::Turret);
    auto* beacon = new KvTest::KindObject(KvTest::KindObject::Beacon);
    view->AddObject(turret);
    view->AddObject(beacon);
    view->SetDeployedDefenseOwner(3, 900);
    EXPECT_EQ(turret->GetTeam(), 3);
    EXPECT_EQ(turret->GetOwnerId(), 900);
    EXPECT_EQ(beacon->GetOwnerId(), 0);
}

}  // namespace
