/*
 * Exercises the pool that lends out reusable effects. Taking one lowers the free count. Once the
 * effect has gone through the world and been removed from the arena, the object list's update puts
 * it back. Crowding particles, a low frame rate, or a free index whose effect is still in use make
 * a take return null, so callers must check for it.
 */
#include "space/world/EffectStore.h"

#include "engine/draw/DrawList.h"
#include "space/GFX.h"
#include "tests/space/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace KvTest;

class EffectStoreTest : public WorldTest {};

TEST_F(EffectStoreTest, PooledEffectsAreHandedOutReadyAndComeBackThroughTheList)
{
    GFX* effect = world.Effects().TakePooledEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsHandedOut());
    EXPECT_TRUE(effect->IsPooled());
    EXPECT_EQ(effect->GetLinkedId(), 0);
    EXPECT_EQ(effect->State().session, Brisk::ServiceSlot<const ObjectRoles>::Get());
    EXPECT_EQ(effect->Store(), &world.Effects());
    EXPECT_EQ(effect->State().location, 0xFFFFFFFFu);
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1023u);

    EXPECT_TRUE(world.AddEffect(effect));
    effect->RemoveFromArena();
    world.Objects().Update(0.0);
    EXPECT_FALSE(effect->IsHandedOut());
    // Returned indexes join the back of the free list: index 0 is free again here, yet the next
    // take yields linked id 1.
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1024u);
    // The effect is the pool's, alive and ready again.
    EXPECT_EQ(world.Effects().TakePooledEffect()->GetLinkedId(), 1);
}

TEST_F(EffectStoreTest, NoPooledEffectWhileParticlesCrowdOrFramesAreSlow)
{
    // The limit lies between 400 and 401 particles: 401 refuses, and after the -1 the remaining
    // 400 allow a take.
    world.Effects().AddParticles(401);
    EXPECT_EQ(world.Effects().TakePooledEffect(), nullptr);
    world.Effects().AddParticles(-1);
    EXPECT_NE(world.Effects().TakePooledEffect(), nullptr);

    client.frameRateLow = true;
    EXPECT_EQ(world.Effects().TakePooledEffect(), nullptr);
    // Just the one successful take is missing from 1024, so a refused take must not use up a free
    // index.
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1023u);
}

TEST_F(EffectStoreTest, AFreeIndexOfAnEffectStillInUseIsSpentUntilTheEffectComesBack)
{
    GFX* first = world.Effects().TakePooledEffect();
    // Handed back twice: its index is twice on the free list.
    world.Effects().ReturnPooledEffect(*first);
    world.Effects().ReturnPooledEffect(*first);
    std::vector<GFX*> taken;
    for (int i = 0; i < EffectStore::kPoolSize; ++i)
        taken.push_back(world.Effects().TakePooledEffect());
    // The free list now runs 1 to 1023, then 0 twice, so the 1024th take reaches index 0 and one
    // duplicate 0 remains.
    ASSERT_EQ(taken.back(), first);
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 1u);

    EXPECT_EQ(world.Effects().TakePooledEffect(), nullptr);
    EXPECT_EQ(world.Effects().GetFreeEffectCount(), 0u);
    EXPECT_EQ(world.Effects().TakePooledEffect(), nullptr);

    world.Effects().ReturnPooledEffect(*first);
    EXPECT_EQ(world.Effects().TakePooledEffect(), first);
}

}  // namespace
