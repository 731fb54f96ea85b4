/*
 * Checks what leaves the world, and when: on clearing a location, on removing objects by kind or
 * type, and what changes when deployed defences get an owner. The tests fill the fixture's world,
 * make the call and read what the world still holds. Probes raise the shared deaths counter when
 * destroyed, which tells an object merely marked removed from one deleted.
 */
#include "space/world/SpaceWorld.h"

#include "engine/draw/DrawList.h"
#include "space/GFX.h"
#include "tests/space/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace KvTest;

class SpaceWorldTest : public WorldTest {};

TEST_F(SpaceWorldTest, ClearingDeletesTheLocationsObjectsOnceAndReturnsItsEffects)
{
    WorldProbe* player = Add(WorldProbe::PlayerShip, 1);
    world.SetPlayerShip(player);
    world.SetPlayerShipId(1);
    WorldProbe* star = Add(WorldProbe::Plain, 2);
    world.SetStarObject(star);
    Add(WorldProbe::Ship, 3);
    WorldProbe* pending = Add(WorldProbe::Bullet, 4);
    world.RemoveObject(pending);
    GFX* effect = world.Effects().TakePooledEffect();
    world.AddEffect(effect);

    view->PlaceSession().ClearObjects(false);
    // Player, star, ship and the bullet, which RemoveObject had already put in line for deletion
    // and which must not be counted twice.
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(world.PlayerShip(), nullptr);
    EXPECT_EQ(world.StarObject(), nullptr);
    EXPECT_EQ(world.Registry().ShipCount(), 0);
    EXPECT_EQ(world.Registry().IdMapSize(), 0u);
    EXPECT_TRUE(world.Objects().Elements().empty());
    EXPECT_EQ(world.Objects().PendingDeleteCount(), 0u);
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1024u);
    EXPECT_FALSE(effect->IsHandedOut());
    EXPECT_EQ(client.spectatedCleared, 1);
}

TEST_F(SpaceWorldTest, RemovalByKindSparesWhatItShouldAndReturnsEffectsAtOnce)
{
    WorldProbe* belt = Add(WorldProbe::Belt, 1);
    WorldProbe* tunnel = Add(WorldProbe::Tunnel, 2);
    WorldProbe* typed = Add(WorldProbe::Plain, 3);
    typed->MutableState().objectType = 2;
    WorldProbe* other = Add(WorldProbe::Plain, 4);
    other->MutableState().objectType = 9;
    GFX* effect = world.Effects().TakePooledEffect();
    world.AddEffect(effect);

    world.RemoveAsteroidBelts();
    world.RemoveWarpTunnels();
    EXPECT_TRUE(belt->State().removed);
    EXPECT_TRUE(tunnel->State().removed);

    EXPECT_EQ(world.FindObjectByType(9), other);
    // With -1 and true, type 2 is spared and type 9 goes. The effect is back in the pool right
    // after the call, without waiting for the list's update below.
    view->World().RemoveObjectsOfType(-1, true);
    EXPECT_FALSE(typed->State().removed);
    EXPECT_TRUE(other->State().removed);
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1024u);
    EXPECT_FALSE(world.Objects().Contains(effect));

    // Belt, tunnel and the type 9 object were only marked until now; the update deletes them, and
    // typed stays alive.
    world.Objects().Update(0.0);
    EXPECT_EQ(deaths, 3);
}

TEST_F(SpaceWorldTest, DeployedDefencesTakeTheirNewOwner)
{
    auto* turret = new KindObject(KindObject::Turret);
    auto* beacon = new KindObject(KindObject::Beacon);
    world.AddObject(turret);
    world.AddObject(beacon);
    world.SetDeployedDefenseOwner(3, 900);
    EXPECT_EQ(turret->State().team, 3);
    EXPECT_EQ(turret->State().ownerId, 900);
    EXPECT_EQ(beacon->State().ownerId, 0);
}

}  // namespace
