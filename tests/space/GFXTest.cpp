/*
 * Follows an effect from the moment it is handed out to its end: which pool it returns to, how its
 * frames, start delay and drag use up the time of a tick, and how it is removed. The fixture puts
 * effects in a world with a recording carrier, and its tests call Tick directly, so a removal
 * shows up as a recorded request and the effect stays alive to be inspected. Without a session
 * there is nobody to ask, and the effect has to stop itself.
 */
#include "space/GFX.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "space/world/EffectStore.h"
#include "space/world/SpaceWorld.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Two stores are used so that a return to the wrong one would show in the counts. The list lives
// in an inner block and is destroyed before the stores whose effect it held.
TEST(GFXTest, APooledEffectGoesBackToTheStoreThatHandedItOutAndNeverToTheHeap)
{
    EffectStore owner(nullptr);
    EffectStore other(nullptr);
    {
        Brisk::DrawList list(256, 256);
        GFX* effect = owner.TakePooledEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Store(), &owner);
        list.Add(effect, false);
        list.Remove(effect);
        list.Update(0.0);
        // The list handed it back instead of deleting it (ASan would see the delete).
        EXPECT_FALSE(effect->IsHandedOut());
        // An assertion, since the loop below only proves the order if the pool is full again.
        ASSERT_EQ(owner.GetFreeEffectCount(), 1024u);
        EXPECT_EQ(other.GetFreeEffectCount(), 1024u);
        EXPECT_FALSE(list.Contains(effect));
        // It went back last: the owner hands it out again after every other effect.
        GFX* last = nullptr;
        // The pool works as a queue: with 1024 free effects, the one returned last comes out on
        // the 1024th take.
        for (int i = 0; i < EffectStore::kPoolSize; ++i)
            last = owner.TakePooledEffect();
        EXPECT_EQ(last, effect);
    }

    // An effect of no store goes back nowhere.
    GFX loose;
    // The pooled flag alone is not enough to go back. The loop above left the owner empty, so a
    // wrong return would raise its count from 0, or the other's above 1024.
    loose.SetPooled(true);
    loose.RemoveEffect();
    EXPECT_EQ(owner.GetFreeEffectCount(), 0u);
    EXPECT_EQ(other.GetFreeEffectCount(), 1024u);
}

// An effect with `frames` frames of its own, in a world whose carrier records.
class GFXEffectTest : public ::testing::Test {
protected:
    // The effect gets a raw pointer while the fixture keeps the bitmap, so frames must not be
    // freed through the effect.
    void Give(GFX& effect, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            bitmaps.push_back(std::make_unique<Brisk::Bitmap>());
            bitmaps.back()->CreateSurface(4, 4, Brisk::SurfaceOptions{.systemMemory = true});
            effect.AddFrame(bitmaps.back().get(), false);
        }
    }

    GFXEffectTest() { world.SetCarrier(&removal); }

    // A new effect of the world, which owns it.
    GFX& Effect()
    {
        auto* effect = new GFX;
        world.AddObject(effect);
        return *effect;
    }

    // The frames, which outlive the world's effects.
    std::vector<std::unique_ptr<Brisk::Bitmap>> bitmaps;
    // Members are destroyed in reverse order, so the order here matters: the service is withdrawn
    // first, then the roles that point to the world, then the world with its effects, and only
    // then the carrier and the bitmaps those used.
    KvTest::RecordingCarrier removal;
    SpaceWorld world{800, 600, nullptr};
    ObjectRoles session{.world = &world};
    Brisk::ScopedService<const ObjectRoles> installed{session};
};

// The entries of ticks and shown belong together by index, so both lists need the same length.
struct FrameCase {
    const char* name;
    int frames;
    float frameDuration;
    std::vector<double> ticks;
    // The frame shown after each tick; -1 where the session was asked to remove it.
    std::vector<int> shown;
    float timerAfterLast;
};

// A tick adds its time to the timer and, once the timer exceeds the duration, takes the duration
// off once and moves one frame on. In the first case the timer runs 0.15 to 0.05, 0.20 to 0.10,
// then 0.25 to 0.15, and the remainder is carried over each time. A tick of 0.35 therefore shows
// frame 1 and leaves 0.25 instead of skipping frames.
TEST_F(GFXEffectTest, FramesAdvanceOnePerTickAtTheirPaceAndTheLastAsksForRemoval)
{
    const FrameCase cases[] = {
        {"three frames at 0.1 s, ticks of 0.15 s", 3, 0.1f, {0.15, 0.15, 0.15}, {1, 2, -1}, 0.15f},
        {"a long tick advances one frame only", 3, 0.1f, {0.35}, {1}, 0.25f},
        {"short ticks gather until the duration is exceeded", 2, 0.1f, {0.04, 0.04, 0.04}, {0, 0, 1}, 0.02f},
        {"a single frame ends at its first exceeded duration", 1, 0.1f, {0.05, 0.06}, {0, -1}, 0.01f},
        {"a slow pace", 4, 0.5f, {0.3, 0.3, 0.3}, {0, 1, 1}, 0.4f},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests from the case before would otherwise count towards this one.
        removal.removed.clear();
        GFX& effect = Effect();
        Give(effect, c.frames);
        effect.SetFrameDuration(c.frameDuration);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            effect.Tick(c.ticks[i]);
            if (c.shown[i] < 0) {
                ASSERT_EQ(removal.removed.size(), 1u) << "tick " << i;
                EXPECT_EQ(removal.removed[0], &effect);
            } else {
                EXPECT_TRUE(removal.removed.empty()) << "tick " << i;
                EXPECT_EQ(effect.GetCurrentFrame(), c.shown[i]) << "tick " << i;
            }
        }
        // The duration is taken off on the tick that ends the effect as well: a single frame
        // ticked by 0.05 and 0.06 leaves 0.01.
        EXPECT_NEAR(effect.GetFrameTimer(), c.timerAfterLast, 1e-5f);
    }
}

TEST_F(GFXEffectTest, AStartDelayHidesAndHoldsTheEffectUntilItIsSpent)
{
    GFX& effect = Effect();
    Give(effect, 3);
    effect.SetPosition(10.0f, 20.0f);
    effect.SetVelocity(100.0f, 0.0f);
    effect.SetStartDelay(0.5f);
    // The delay falls from 0.5 to 0.3 and then 0.1, so both ticks leave the effect hidden, unmoved
    // and on its first frame.
    for (int i = 0; i < 2; ++i) {
        effect.Tick(0.2);
        EXPECT_TRUE(effect.IsHidden()) << "tick " << i;
        EXPECT_FLOAT_EQ(effect.GetX(), 10.0f);
        EXPECT_EQ(effect.GetCurrentFrame(), 0);
    }
    // The tick that takes the delay below zero shows it, and still does not move it.
    effect.Tick(0.2);
    EXPECT_FALSE(effect.IsHidden());
    // The delay would be -0.1 here; it is set to zero, and the overshoot is not spent on movement.
    EXPECT_FLOAT_EQ(effect.GetStartDelay(), 0.0f);
    EXPECT_FLOAT_EQ(effect.GetX(), 10.0f);
    effect.Tick(0.05);
    EXPECT_FLOAT_EQ(effect.GetX(), 15.0f);
    // Elapsed time also counts while the effect is hidden: 3 x 0.2 + 0.05 = 0.65.
    EXPECT_NEAR(effect.GetElapsed(), 0.65f, 1e-5f);
}

TEST_F(GFXEffectTest, DragSlowsTheDriftAndNeverPushesPastTheSpeedLimit)
{
    GFX& effect = Effect();
    Give(effect, 2);
    effect.SetVelocity(100.0f, -50.0f);
    effect.SetDragX(0.5f);
    effect.SetDragY(0.5f);
    effect.Tick(0.1);
    // Drag takes velocity x drag x time off the velocity, 100 x 0.5 x 0.1 = 5, and does so before
    // the move: x becomes 95 x 0.1 = 9.5, not 10.
    EXPECT_FLOAT_EQ(effect.GetVelocity().x, 95.0f);
    EXPECT_FLOAT_EQ(effect.GetVelocity().y, -47.5f);
    EXPECT_FLOAT_EQ(effect.GetX(), 9.5f);
    EXPECT_FLOAT_EQ(effect.GetY(), -4.75f);

    // A negative drag that would speed it beyond the limit is refused.
    effect.SetDragX(-1000.0f);
    effect.Tick(0.1);
    // The change would be 95 x 1000 x 0.1 = 9500. It is dropped whole, not cut down to the limit,
    // so the velocity stays exactly 95.
    EXPECT_FLOAT_EQ(effect.GetVelocity().x, 95.0f);
}

// The setters first move fields away from their defaults, so the checks show that Init wrote them.
// The pooled and handed-out flags must survive, because they describe the effect's place in its
// store, not its looks.
TEST_F(GFXEffectTest, InitRestoresTheEffectDefaultsButKeepsThePoolBookkeeping)
{
    GFX effect;
    effect.SetPooled(true);
    effect.SetHandedOut(true);
    effect.SetSpawnTag(3);
    effect.SetLinkedId(12);
    effect.SetDragX(2.0f);
    effect.SetFrameDuration(0.5f);
    effect.SetStartDelay(1.0f);
    effect.SetHidden(true);
    effect.Init();
    EXPECT_EQ(effect.GetZ(), GFX::kEffectZ);
    EXPECT_EQ(effect.GetSpawnTag(), 0);
    EXPECT_EQ(effect.GetSpareTag(), 0);
    EXPECT_EQ(effect.GetLinkedId(), -1);
    EXPECT_FLOAT_EQ(effect.GetDragX(), 0.0f);
    EXPECT_FLOAT_EQ(effect.GetFrameDuration(), 0.1f);
    EXPECT_FLOAT_EQ(effect.GetStartDelay(), 0.0f);
    EXPECT_FALSE(effect.IsHidden());
    EXPECT_TRUE(effect.IsPooled());
    EXPECT_TRUE(effect.IsHandedOut());
    EXPECT_TRUE(effect.IsEffect());
}

// The effect has no frames, so one tick of 0.15 s is enough to end it. The removed flag then keeps
// later ticks from moving it, although its velocity is still set.
TEST(GFXWithoutSessionTest, TheLastFrameHidesTheEffectAndItStaysStopped)
{
    GFX effect;
    effect.SetSession(nullptr);
    effect.SetVelocity(10.0f, 0.0f);
    effect.Tick(0.15);
    EXPECT_TRUE(effect.IsHidden());
    EXPECT_TRUE(effect.State().removed);
    // Read after the ending tick, so the test does not depend on whether that tick still moved the
    // effect.
    const float x = effect.GetX();
    effect.Tick(0.15);
    EXPECT_FLOAT_EQ(effect.GetX(), x);
}

}  // namespace
