#include "space/world/SpaceWorld.h"

#include "space/GFX.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/GMine.h"
#include "tests/space/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>
#include "space/session/PlayerCondition.h"

namespace {

using namespace KvTest;

// An object that, in its tick, notes how many pooled effects are free and asks its
// world for a spark where it is.
class SparkingProbe : public GObj {
public:
    SparkingProbe(float x, std::vector<size_t>& seenFree) : seenFree_(seenFree) { SetPosition(x, 0.0f); }
    void Tick(double seconds) override
    {
        GObj::Tick(seconds);
        seenFree_.push_back(Roles().world->Effects().GetFreeEffectCount());
        PostToWorld(ShotEffect{.position = GetPosition(), .name = "Sparks"});
    }

private:
    std::vector<size_t>& seenFree_;
};

// An object that ends itself in its tick and notes, before and after asking, how many
// of the objects `ids` names its world still lists.
class EndingProbe : public GObj {
public:
    EndingProbe(const std::vector<int32_t>& ids, std::vector<int>& seen) : ids_(ids), seen_(seen) {}
    void Tick(double seconds) override
    {
        GObj::Tick(seconds);
        seen_.push_back(Listed());
        RemoveFromArena();
        seen_.push_back(Listed());
    }

private:
    int Listed() const
    {
        int listed = 0;
        for (int32_t id : ids_)
            listed += Roles().world->Registry().IsListedId(id) ? 1 : 0;
        return listed;
    }

    const std::vector<int32_t>& ids_;
    std::vector<int>& seen_;
};

// The handed-out pooled effects in the world's list.
std::vector<GFX*> LiveEffects(SpaceWorld& world)
{
    std::vector<GFX*> found;
    for (Brisk::DrawListElement* element : world.Objects().Elements())
        if (auto* effect = dynamic_cast<GFX*>(element); effect != nullptr && effect->IsHandedOut())
            found.push_back(effect);
    return found;
}

class WorldStepTest : public WorldTest {};

TEST_F(WorldStepTest, WhatAnObjectAsksForInItsTickIsCarriedOutBeforeTheNextObjectMoves)
{
    std::vector<size_t> seenFree;
    world.AddObject(new SparkingProbe(10.0f, seenFree));
    world.AddObject(new SparkingProbe(20.0f, seenFree));
    world.Step(0.05);
    // The second object moved after the session had spawned the first one's spark.
    EXPECT_EQ(seenFree, (std::vector<size_t>{1024u, 1023u}));
    EXPECT_TRUE(world.Outbox().Empty());
    const std::vector<GFX*> sparks = LiveEffects(world);
    ASSERT_EQ(sparks.size(), 2u);
    for (GFX* spark : sparks) {
        // Added during the step, not ticked in it.
        EXPECT_FLOAT_EQ(spark->GetElapsed(), 0.0f);
        EXPECT_FLOAT_EQ(spark->GetY(), 0.0f);
    }
    EXPECT_EQ(world.CurrentStep(), nullptr) << "no step outside Step";

    // The next step ticks them.
    world.Step(0.05);
    for (GFX* spark : sparks)
        EXPECT_FLOAT_EQ(spark->GetElapsed(), 0.05f);
}

TEST_F(WorldStepTest, AnObjectThatEndsInItsTickLeavesTheWorldBeforeTheNextObjectMoves)
{
    std::vector<int32_t> ids;
    std::vector<int> seen;
    auto* first = new EndingProbe(ids, seen);
    auto* second = new EndingProbe(ids, seen);
    ids = {first->GetId(), second->GetId()};
    world.AddObject(first);
    world.AddObject(second);
    world.Step(0.05);
    // Whichever ticks first is still listed to the end of its own tick and gone
    // before the other one moves.
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 1, 1}));
    EXPECT_FALSE(world.Registry().IsListedId(ids[0]));
    EXPECT_FALSE(world.Registry().IsListedId(ids[1]));
    EXPECT_TRUE(world.Outbox().Empty());
    // The list destroyed both at the end of the step.
    EXPECT_FALSE(world.Objects().Contains(first));
    EXPECT_FALSE(world.Objects().Contains(second));
}

TEST_F(WorldStepTest, RecordsNamingAnObjectDestroyedBeforeTheyAreCarriedOutNameNothing)
{
    auto* gone = Add(WorldProbe::Ship, 501);
    auto* kept = Add(WorldProbe::Ship, 502);
    world.Outbox().Post(RemovalRecord{gone});
    world.Outbox().Post(ShotLaunch{.shooter = gone, .shotKind = 1, .ownerId = 501});
    world.Outbox().Post(RemovalRecord{kept});
    // Destroyed outside the list while its records wait.
    delete gone;
    EXPECT_EQ(deaths, 1);
    world.Drain();
    EXPECT_TRUE(world.Outbox().Empty());
    // The shot still flies, from nobody; the other removal was carried out.
    std::vector<GBullet*> shots;
    world.Registry().ForEachListed(ShotList::Bullets, [&shots](GObj& object) {
        if (auto* shot = dynamic_cast<GBullet*>(&object))
            shots.push_back(shot);
        return true;
    });
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetShooter(), nullptr);
    EXPECT_EQ(shots[0]->State().ownerId, 501);
    EXPECT_TRUE(kept->State().removed);
    EXPECT_FALSE(world.Registry().IsListedId(502));
}

TEST_F(WorldStepTest, ARequestOutsideAStepIsCarriedOutAtOnceAndWaitsInAWorldWithoutSession)
{
    world.Post(ShotEffect{.position = Brisk::Vector2(5.0f, 6.0f), .name = "Sparks"});
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1023u);
    EXPECT_TRUE(world.Outbox().Empty());

    SpaceWorld alone(320, 240, nullptr);
    alone.Post(ShotEffect{.position = Brisk::Vector2(5.0f, 6.0f), .name = "Sparks"});
    alone.Post(LoopSoundStop{.objectId = 77});
    ASSERT_EQ(alone.Outbox().Size(), 2u);
    EXPECT_FLOAT_EQ(alone.Outbox().Of<ShotEffect>().at(0).position.y, 6.0f);
    EXPECT_EQ(alone.Outbox().Of<LoopSoundStop>().at(0).objectId, 77);
    EXPECT_EQ(alone.Effects().GetFreeEffectCount(), 1024u) << "nothing spawned";
    // Leaving the place drops what nobody carried out.
    alone.ClearObjects(std::nullopt);
    EXPECT_TRUE(alone.Outbox().Empty());
}

TEST_F(WorldStepTest, AMineGoingOffInTheWorldShowsItsBurstAndHurtsThePlayerShipNearby)
{
    auto* ship = new GObj;
    ship->SetPosition(0.0f, 0.0f);
    world.SetPlayerShip(ship);
    view->Condition().SetShields(100000.0f, false);
    view->Condition().SetEnergy(1000.0f);
    auto* mine = new GMine(80, 5);
    mine->SetPosition(90.0f, 0.0f);
    world.AddObject(mine);
    mine->Detonate();
    // The explosion and the particles came from the pool and the burst counts.
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1023u);
    EXPECT_EQ(world.Effects().GetParticleCount(), 55);
    // The blast report reached the session: the ship's energy paid for the hit.
    EXPECT_LT(view->Condition().GetEnergy(), 1000.0f);
    EXPECT_TRUE(world.Outbox().Empty());
}

}  // namespace
