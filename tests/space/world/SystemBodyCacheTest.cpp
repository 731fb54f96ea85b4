#include "space/world/SystemBodyCache.h"

#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "tests/space/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace KvTest;

class SystemBodyCacheTest : public WorldTest {};

TEST_F(SystemBodyCacheTest, ABodyCachedForItsSystemIsReusedAndForgottenWhenRemoved)
{
    ClientStarSystem vega(nullptr, 4);
    ShowSystem(vega, 100);
    Add(WorldProbe::Ship, 5);
    view->PlaceSession().ClearObjects(true);

    // The star and the planet wait in the cache, the ship is gone.
    ASSERT_EQ(world.Caches().SystemCaches().size(), 1u);
    EXPECT_EQ(deaths, 1);
    GObj* star = world.FindStar(4);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetId(), 100);
    EXPECT_TRUE(dynamic_cast<GCachedObj*>(star)->IsRegistered());
    EXPECT_EQ(world.FindStar(5), nullptr);

    // Clearing again with a cache entry for the system makes no second one.
    view->PlaceSession().ClearObjects(true);
    EXPECT_EQ(world.Caches().SystemCaches().size(), 1u);

    // A removed body leaves its cache and is the list's to delete.
    world.AddObject(star);
    world.RemoveObject(star);
    EXPECT_FALSE(dynamic_cast<GCachedObj*>(star)->IsRegistered());
    EXPECT_EQ(world.FindStar(4), nullptr);
    world.Objects().Update(0.0);
    EXPECT_EQ(deaths, 2);

    world.Caches().DropSystemCache(4);
    EXPECT_TRUE(world.Caches().SystemCaches().empty());
    EXPECT_EQ(deaths, 3);
}

TEST_F(SystemBodyCacheTest, ASixthCachedSystemDropsTheOldest)
{
    std::vector<std::unique_ptr<ClientStarSystem>> systems;
    for (int32_t id = 1; id <= 6; ++id) {
        systems.push_back(std::make_unique<ClientStarSystem>(nullptr, id));
        ShowSystem(*systems.back(), id * 10);
        view->PlaceSession().ClearObjects(true);
        EXPECT_FALSE(world.Caches().IsSystemCacheFull());
    }
    ASSERT_EQ(world.Caches().SystemCaches().size(), 5u);
    EXPECT_EQ(world.Caches().SystemCaches().front().systemId, 6);
    EXPECT_EQ(world.Caches().SystemCaches().back().systemId, 2);
    EXPECT_EQ(deaths, 2);

    // Only open space is cached, and only when asked.
    ShowSystem(*systems[0], 500);
    view->Place().SetLocationKind(3);
    view->PlaceSession().ClearObjects(true);
    ShowSystem(*systems[0], 600);
    view->PlaceSession().ClearObjects(false);
    EXPECT_EQ(world.Caches().SystemCaches().size(), 5u);
    EXPECT_EQ(deaths, 6);

    world.Caches().DeleteAllSystemCaches();
    EXPECT_EQ(deaths, 16);
}

// A galaxy that ends takes its systems' cached bodies with it, told once for all of
// them: keeping only the featured system drops every other system's cache and keeps
// its own, and the galaxy's end drops that one too, also for the system shown last.
TEST_F(SystemBodyCacheTest, AnEndingGalaxyDropsTheCachesOfItsSystems)
{
    auto galaxy = std::make_unique<ClientGalaxy>();
    ASSERT_TRUE(galaxy->CreateStarSystems(5));
    for (int32_t id = 1; id <= 3; ++id) {
        ShowSystem(*galaxy->GetStarSystem(id), id * 10);
        view->PlaceSession().ClearObjects(true);
    }
    ASSERT_EQ(world.Caches().SystemCaches().size(), 3u);
    ShowSystem(*galaxy->GetStarSystem(4), 40);
    ASSERT_EQ(deaths, 0);

    galaxy->SetFeaturedSystemId(2);
    galaxy->KeepOnlyFeaturedStarSystem();
    ASSERT_EQ(world.Caches().SystemCaches().size(), 1u);
    EXPECT_EQ(world.Caches().SystemCaches().front().systemId, 2);
    EXPECT_NE(world.FindStar(2), nullptr);
    EXPECT_EQ(world.FindStar(1), nullptr);
    EXPECT_EQ(world.FindStar(3), nullptr);
    // The shown system's bodies left with it; the two dropped caches' bodies were deleted.
    EXPECT_EQ(view->PlaceSession().ShownStarSystemId(), -1);
    world.Objects().Update(0.0);
    EXPECT_EQ(deaths, 6);

    galaxy.reset();
    EXPECT_TRUE(world.Caches().SystemCaches().empty());
    EXPECT_EQ(deaths, 8);
}

}  // namespace
