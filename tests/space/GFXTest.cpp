#include "space/GFX.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(GFXTest, APooledEffectGoesBackToItsOwnSessionAndNeverToTheHeap)
{
    KvTest::RecordingSession owner;
    KvTest::RecordingSession current;
    Brisk::ScopedService<ObjectSession> installed(current);
    {
        Brisk::DrawList list(256, 256);
        GFX effect;
        effect.SetPooled(true);
        effect.SetSession(&owner);
        list.Add(&effect, false);
        list.Remove(&effect);
        list.Update(0.0);
        // The list handed it back instead of deleting it (ASan would see the delete).
        ASSERT_EQ(owner.returnedEffects.size(), 1u);
        EXPECT_EQ(owner.returnedEffects[0], &effect);
        EXPECT_TRUE(current.returnedEffects.empty());
        EXPECT_FALSE(list.Contains(&effect));
    }

    GFX loose;
    loose.SetSession(nullptr);
    loose.RemoveEffect();
    EXPECT_EQ(owner.returnedEffects.size(), 1u);
    EXPECT_TRUE(current.returnedEffects.empty());
}

}  // namespace
