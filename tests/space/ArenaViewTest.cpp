/*
 * Builds a session view in an inner scope, checks the state it starts with, fills its world and
 * then counts what is destroyed when the scope ends. The view offers its object roles through a
 * service slot for its own lifetime, and the slot must be empty afterwards. Probe objects add to a
 * death counter, which therefore has to be declared outside that scope.
 */
#include "space/arena/ArenaView.h"
#include "space/arena/ViewLayout.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ScreenLayout.h"
#include "space/GFX.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/space/world/WorldFixture.h"

#include <gtest/gtest.h>
#include "space/session/PlayerCondition.h"

namespace {

using KvTest::WorldProbe;

TEST(ArenaViewLifeTest, TheSessionServesItsObjectsForItsLifeAndLeavesNothingBehind)
{
    int deaths = 0;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    {
        ArenaView view(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
        ASSERT_NE(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
        EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get()->world, &view.World());
        EXPECT_EQ(view.World().Effects().GetFreeEffectCount(), 1024u);
        // The screen rectangle follows the global layout, while the view rectangle below has the
        // size given to the constructor.
        EXPECT_EQ(view.Layout().GetScreenRect().right, Brisk::GlobalScreenLayout().width);
        EXPECT_EQ(view.Layout().GetScreenRect().bottom, Brisk::GlobalScreenLayout().height);
        EXPECT_EQ(view.Layout().GetPanelRect().right, 840);
        EXPECT_EQ(view.Layout().GetPanelRect().bottom, 576);
        EXPECT_EQ(view.ViewRect().right, 1024);
        EXPECT_EQ(view.ViewRect().bottom, 768);
        EXPECT_FLOAT_EQ(view.Condition().GetEnergy(), 1000.72f);
        EXPECT_EQ(view.Place().GetLocationKind(), 8);
        EXPECT_EQ(view.Place().GetStarSystemId(), -1);

        // Objects of every kind, a removal still pending, a held player ship and a
        // pooled effect in the list: all go with the session, each once.
        auto* ship = new WorldProbe(WorldProbe::PlayerShip, 7, &deaths);
        view.World().AddObject(ship);
        view.World().SetPlayerShip(ship);
        view.World().AddObject(new WorldProbe(WorldProbe::Ship, 8, &deaths));
        auto* gone = new WorldProbe(WorldProbe::Bullet, 9, &deaths);
        view.World().AddObject(gone);
        view.World().RemoveObject(gone);
        view.World().AddEffect(view.World().Effects().TakePooledEffect());
    }
    // Ships 7 and 8 and bullet 9 make three. The pooled effect is no probe and is not counted, and
    // deleting the player ship once for the list and once as the held ship would give four.
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
}

}  // namespace
