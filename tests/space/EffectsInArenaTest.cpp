#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "space/arena/ArenaView.h"
#include "space/GFX.h"
#include "space/effects/MultiFX.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Effects in a real session: the pool, the draw list and the live-effect count.
class EffectsInArenaTest : public ::testing::Test {
protected:
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

TEST_F(EffectsInArenaTest, AnEffectThatPlaysOutGoesBackToThePoolThroughTheList)
{
    std::vector<std::unique_ptr<Brisk::Bitmap>> frames;
    GFX* effect = view->World().Effects().TakePooledEffect();
    ASSERT_NE(effect, nullptr);
    for (int i = 0; i < 2; ++i) {
        frames.push_back(std::make_unique<Brisk::Bitmap>());
        effect->AddFrame(frames.back().get(), false);
    }
    effect->SetFrameDuration(0.05f);
    view->World().AddEffect(effect);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1023u);
    for (int tick = 0; tick < 3 && effect->IsHandedOut(); ++tick)
        view->World().Objects().Update(0.06);
    // Frame 1 on the first tick, the end on the second: back in the pool, alive.
    EXPECT_FALSE(effect->IsHandedOut());
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1024u);
    EXPECT_FALSE(view->World().Objects().Contains(effect));
    effect->ClearFrames();
}

TEST_F(EffectsInArenaTest, ALargeBurstHoldsBackPooledEffectsUntilItIsGone)
{
    auto* burst = new MultiFX(ParticleBurst{.speed = 300.0f, .count = 500.0f}, &view->World().Effects());
    EXPECT_EQ(view->World().Effects().GetParticleCount(), 500);
    view->World().AddEffect(burst);
    EXPECT_EQ(view->World().Effects().TakePooledEffect(), nullptr);
    // Removed, the list deletes it (it is not the pool's) and its particles stop counting.
    burst->RemoveFromArena();
    view->World().Objects().Update(0.0);
    EXPECT_EQ(view->World().Effects().GetParticleCount(), 0);
    EXPECT_NE(view->World().Effects().TakePooledEffect(), nullptr);

    // A burst still in the list when the session ends goes with it.
    view->World().AddEffect(new MultiFX(ParticleBurst{.speed = 300.0f, .count = 50.0f}, &view->World().Effects()));
    view.reset();
}

}  // namespace
