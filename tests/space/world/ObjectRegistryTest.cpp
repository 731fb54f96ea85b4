/*
 * Checks how the world keeps its object list, the registry's kind sets and id map, and a one-entry
 * lookup cache in step. Adding an object enters it in the list and registry unless it is refused.
 * Removal takes it out of the registry at once but leaves deletion to the list's next update,
 * while detaching leaves the object alive. Lookups by id try the player ship's id first and can
 * fall back to scanning the list, which also finds objects the registry lacks.
 */
#include "space/world/ObjectRegistry.h"

#include "engine/draw/DrawList.h"
#include "tests/space/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace KvTest;

class ObjectRegistryTest : public WorldTest {};

TEST_F(ObjectRegistryTest, ObjectsAreListedByTheirKinds)
{
    GObj* ship = Add(WorldProbe::Ship, 10);
    GObj* bullet = Add(WorldProbe::Bullet, 11);
    GObj* tunnel = Add(WorldProbe::Tunnel, 12);
    GObj* plain = Add(WorldProbe::Plain, 13);

    EXPECT_TRUE(world.Registry().IsInShipSet(ship));
    EXPECT_TRUE(world.Registry().IsInTargetSet(ship));
    EXPECT_TRUE(world.Registry().IsInBulletSet(bullet));
    EXPECT_FALSE(world.Registry().IsInTargetSet(bullet));
    EXPECT_TRUE(world.Registry().IsInFixedBodySet(tunnel));
    EXPECT_FALSE(world.Registry().IsInFixedBodySet(plain));
    EXPECT_EQ(world.Registry().ShipCount(), 1);
    // The id map counts the plain object too, although it is neither a target nor a fixed body.
    EXPECT_EQ(world.Registry().IdMapSize(), 4u);
    EXPECT_TRUE(world.Objects().Contains(plain));
    EXPECT_EQ(plain->GetDrawList(), &world.Objects());
    // Null is accepted and ignored by all three calls, so the map still holds four ids afterwards.
    world.AddObject(nullptr);
    world.RemoveObject(nullptr);
    world.DetachObject(nullptr);
    EXPECT_EQ(world.Registry().IdMapSize(), 4u);
}

TEST_F(ObjectRegistryTest, TheTwoHundredFiftyFirstOtherShipIsLeftOutButThePlayersShipIsNot)
{
    for (int32_t id = 1; id <= SpaceWorld::kMaxShips; ++id)
        Add(WorldProbe::Ship, id);
    ASSERT_EQ(world.Registry().ShipCount(), 250);

    // The refused ship still has its draw list set, so that pointer does not prove membership;
    // Contains does. The list does not hold the ship, so the test must delete it.
    WorldProbe* refused = Add(WorldProbe::Ship, 251);
    EXPECT_EQ(world.Registry().ShipCount(), 250);
    EXPECT_FALSE(world.Objects().Contains(refused));
    EXPECT_EQ(world.FindObjectById(251, true, false), nullptr);
    EXPECT_EQ(refused->GetDrawList(), &world.Objects());
    delete refused;

    // The player's ship is exempt from the limit, which takes the count to 251, one above
    // kMaxShips.
    WorldProbe* player = Add(WorldProbe::PlayerShip, 252);
    EXPECT_EQ(world.Registry().ShipCount(), 251);
    EXPECT_TRUE(world.Objects().Contains(player));

    // Editors and observers fly no ship of their own.
    client.editorOrObserver = true;
    WorldProbe* observed = Add(WorldProbe::PlayerShip, 253);
    EXPECT_FALSE(world.Objects().Contains(observed));
    delete observed;
}

TEST_F(ObjectRegistryTest, AnObjectAlreadyRemovedIsNotAdded)
{
    auto* probe = new WorldProbe(WorldProbe::Plain, 30, &deaths);
    // The flag is set before the add, so the object enters neither the list nor the id map and
    // stays the caller's to delete.
    probe->SetRemoved(true);
    world.AddObject(probe);
    EXPECT_FALSE(world.Objects().Contains(probe));
    EXPECT_EQ(world.Registry().IdMapSize(), 0u);
    delete probe;
}

TEST_F(ObjectRegistryTest, AnActiveTurretPlacedOnThePlayersShipGetsItsGraceTime)
{
    WorldProbe* ship = Add(WorldProbe::PlayerShip, 1);
    world.SetPlayerShip(ship);
    ship->SetPosition(100.0f, 100.0f);

    struct Case {
        float x;
        float grace;
    };
    // The radii sum to 41.
    for (const Case c : {Case{140.0f, 4.0f}, Case{142.0f, 0.0f}}) {
        // With the ship at x 100, a turret at 140 is 40 away, less than 41, and gets 4 of grace;
        // at 142 the distance of 42 leaves it at 0.
        auto* turret = new WorldProbe(WorldProbe::Turret, 2, &deaths);
        turret->SetPosition(c.x, 100.0f);
        world.AddObject(turret);
        EXPECT_FLOAT_EQ(turret->State().overlapGraceTime, c.grace) << c.x;
        // Both rounds use id 2, so the first turret has to leave the registry before the second is
        // added.
        world.RemoveObject(turret);
    }
}

TEST_F(ObjectRegistryTest, RemovedObjectsLeaveTheRegistryAtOnceAndAreDeletedAtTheListsNextUpdate)
{
    WorldProbe* ship = Add(WorldProbe::Ship, 40);
    WorldProbe* player = Add(WorldProbe::PlayerShip, 41);
    world.SetPlayerShip(player);
    world.SetPlayerShipId(41);
    // This lookup also fills the one-entry cache, so the null after removal shows that the cache
    // does not keep answering with the removed ship.
    ASSERT_EQ(world.FindObjectById(40, false, false), ship);

    world.RemoveObject(ship);
    EXPECT_TRUE(ship->State().removed);
    EXPECT_FALSE(ship->IsActive());
    EXPECT_FALSE(world.Registry().IsInShipSet(ship));
    EXPECT_FALSE(world.Registry().IsInTargetSet(ship));
    EXPECT_EQ(client.spectatedForgotten, std::vector<int32_t>{40});
    // Neither the cache nor the scan answers an object on its way out.
    EXPECT_EQ(world.FindObjectById(40, false, false), nullptr);
    // Removal only marks the ship; its memory stays valid until the list updates, so pointers held
    // during the current pass do not dangle yet.
    EXPECT_EQ(deaths, 0);

    // Removal through the object itself goes the same way, and forgets the player
    // ship field.
    player->RemoveFromArena();
    EXPECT_EQ(world.PlayerShip(), nullptr);

    world.Objects().Update(0.0);
    // Both ways of removal end in the same deferred deletion, hence two deaths after a single
    // update.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(world.Registry().IdMapSize(), 0u);
}

TEST_F(ObjectRegistryTest, ADetachedObjectLivesOnAndCanBeAddedAgain)
{
    WorldProbe* ship = Add(WorldProbe::Ship, 50);
    world.DetachObject(ship);
    EXPECT_FALSE(world.Objects().Contains(ship));
    EXPECT_EQ(world.Registry().ShipCount(), 0);
    // An update would delete an object that was pending removal; no death here shows that
    // detaching hands the ship back to the caller.
    world.Objects().Update(0.0);
    EXPECT_EQ(deaths, 0);

    world.AddObject(ship);
    EXPECT_EQ(world.FindObjectById(50, true, false), ship);
}

TEST_F(ObjectRegistryTest, AnObjectDeletedOutsideTheListIsForgottenByTheRegistry)
{
    WorldProbe* ship = Add(WorldProbe::Ship, 60);
    ASSERT_EQ(world.FindObjectById(60, false, false), ship);
    // The ship is deleted without RemoveObject while the cache still points to it. Its destruction
    // must clear both the registry and the cache, or the next lookup would return a dangling
    // pointer.
    delete ship;
    EXPECT_EQ(world.Registry().ShipCount(), 0);
    EXPECT_EQ(world.FindObjectById(60, false, false), nullptr);
}

TEST_F(ObjectRegistryTest, LookupByIdTakesItsShortcutsInOrder)
{
    // Id 0 is never an object's, even when one carries it.
    Add(WorldProbe::Plain, 0);
    EXPECT_EQ(world.FindObjectById(0, false, false), nullptr);

    // The player ship's id answers the field, also while it is empty.
    WorldProbe* other = Add(WorldProbe::Plain, 77);
    world.SetPlayerShipId(77);
    // The shortcut ends the lookup even when its field is null: the registered object 77 is not
    // reached.
    EXPECT_EQ(world.FindObjectById(77, false, false), nullptr);
    WorldProbe* ship = Add(WorldProbe::PlayerShip, 78);
    world.SetPlayerShip(ship);
    // The answer is the field's ship, whose own id is 78, because the shortcut compares the
    // requested id with the stored player ship id and not with the ship's.
    EXPECT_EQ(world.FindObjectById(77, false, false), ship);
    world.SetPlayerShipId(-1);
    EXPECT_EQ(world.FindObjectById(77, false, false), other);

    // Not found: null, and the one-entry cache is emptied.
    EXPECT_EQ(world.FindObjectById(12345, false, false), nullptr);
    EXPECT_EQ(world.FindObjectById(12345, true, false), nullptr);
}

TEST_F(ObjectRegistryTest, TheScanFindsWhatTheMapLacksAndOnlyAFullIdLookupWritesTheMap)
{
    // Objects the list holds without the registry (as a detached one put back in
    // the list directly).
    auto* ship = new WorldProbe(WorldProbe::Ship, 0x1234, &deaths);
    auto* rock = new WorldProbe(WorldProbe::Plain, 0x2299, &deaths);
    world.Objects().Add(ship, false);
    world.Objects().Add(rock, false);
    ASSERT_EQ(world.Registry().IdMapSize(), 0u);

    // With the last argument true, the low byte is enough: 0x34 finds 0x1234 and 0x99 finds
    // 0x2299. Such a partial id is not written to the map, where it would stand for the wrong key.
    EXPECT_EQ(world.FindObjectById(0x34, false, true), ship);
    EXPECT_EQ(world.FindObjectById(0x99, false, true), rock);
    EXPECT_EQ(world.Registry().IdMapSize(), 0u);

    // The ship set scan sees only listed ships.
    EXPECT_EQ(world.FindObjectById(0x1234, true, false), nullptr);
    // The full id is found by scanning the list and then stored, so the map grows from 0 to 1.
    EXPECT_EQ(world.FindObjectById(0x1234, false, false), ship);
    EXPECT_EQ(world.Registry().IdMapSize(), 1u);

    // An object marked removed, or pending deletion, is passed over.
    rock->SetRemoved(true);
    EXPECT_EQ(world.FindObjectById(0x99, false, true), nullptr);
    world.Objects().Remove(ship);
    // Emptying the cache makes sure the null below comes from the scan passing over the ship that
    // awaits deletion.
    world.Registry().SetLastFound(nullptr);
    EXPECT_EQ(world.FindObjectById(0x34, false, true), nullptr);
}

}  // namespace
