/*
 * Holds the target index to the results of the plain scan it stands in for. One test runs the same
 * crowded scene with and without the index and compares everything recorded afterwards; the other
 * compares single queries with a direct box test over the list. Both runs of the scene need the
 * same random seed, a reset system and cleared hit marks, or they would differ for reasons that
 * have nothing to do with the index.
 */
#include "space/weapons/ShotTargetIndex.h"

#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Brisk::Vector2;
using KvTest::CrowdedSystem;
using KvTest::KindObject;
using KvTest::ShotWorld;

// What one step left behind, to compare the plain scan and the index by.
struct Outcome {
    // Six numbers per shot (position, velocity, heading, active), followed by three per effect
    // (position, start delay).
    std::vector<float> values;
    // Places in the system's shot list rather than pointers, kept in the order of removal, so a
    // changed order also counts as a difference.
    std::vector<size_t> removed;
    std::vector<bool> struck;
    size_t explosions = 0;
    size_t blasts = 0;
};

Outcome Record(const ShotWorld& world, const CrowdedSystem& system)
{
    Outcome out;
    for (const auto& shot : system.shots) {
        out.values.push_back(shot->GetX());
        out.values.push_back(shot->GetY());
        out.values.push_back(shot->GetVelocity().x);
        out.values.push_back(shot->GetVelocity().y);
        out.values.push_back(shot->State().heading);
        out.values.push_back(shot->IsActive() ? 1.0f : 0.0f);
    }
    for (const ShotEffect& effect : world.Effects()) {
        out.values.push_back(effect.position.x);
        out.values.push_back(effect.position.y);
        out.values.push_back(effect.startDelay);
    }
    for (const GObj* removed : world.removed)
        for (size_t i = 0; i < system.shots.size(); ++i)
            if (system.shots[i] == removed)
                out.removed.push_back(i);
    // Any nonzero hit time counts as struck, which is why ClearHits has to run before each run.
    for (const auto& object : world.owned)
        out.struck.push_back(object->State().lastHitTime != 0);
    out.explosions = world.Explosions().size();
    out.blasts = world.Blasts().size();
    return out;
}

void ClearHits(ShotWorld& world)
{
    for (const auto& object : world.owned)
        object->MutableState().lastHitTime = 0;
}

TEST(ShotTargetIndexTest, AStepThroughTheIndexEndsExactlyAsThePlainScan)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        ShotWorld world;
        Brisk::ScopedService<const ObjectRoles> installed(world.roles);
        CrowdedSystem system(world, seed, 500, 300);
        // The passes run one, two and three steps, each from a fresh start, so a failure shows how
        // many steps it takes to appear.
        for (int step = 0; step < 3; ++step) {
            // Several steps from the same start: shots that bounce or fly on meet others.
            Brisk::SharedCRand().Seed(seed);
            system.Reset();
            ClearHits(world);
            // Steps grow longer, about 0.017, 0.067 and 0.117 seconds, so later ones sweep longer
            // paths.
            for (int k = 0; k <= step; ++k)
                system.Step(1.0f / 60.0f + 0.05f * static_cast<float>(k));
            const Outcome plain = Record(world, system);

            // Restarts the shared random sequence. If one run drew a number more or fewer than the
            // other, all later draws would shift and the results would drift apart.
            Brisk::SharedCRand().Seed(seed);
            system.Reset();
            ClearHits(world);
            world.UseIndex();
            for (int k = 0; k <= step; ++k)
                system.Step(1.0f / 60.0f + 0.05f * static_cast<float>(k));
            const Outcome indexed = Record(world, system);

            ASSERT_EQ(plain.values.size(), indexed.values.size()) << seed;
            // Compares bits, not values: == would accept 0.0 for -0.0 and would reject two
            // identical NaNs.
            for (size_t i = 0; i < plain.values.size(); ++i)
                ASSERT_EQ(std::memcmp(&plain.values[i], &indexed.values[i], sizeof(float)), 0) << seed << " value " << i;
            EXPECT_EQ(plain.removed, indexed.removed);
            EXPECT_EQ(plain.struck, indexed.struck);
            EXPECT_EQ(plain.explosions, indexed.explosions);
            EXPECT_EQ(plain.blasts, indexed.blasts);
            // The scene is busy enough to mean something.
            EXPECT_GT(plain.removed.size(), 20u) << seed;
        }
    }
}

TEST(ShotTargetIndexTest, AQueryAnswersTheBoxTestsObjectsInListOrder)
{
    ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed(world.roles);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Place {
        float x, y, r;
    };
    // Across cell edges, far outside the grid, touching boxes, no numbers and a
    // negative radius.
    const Place places[] = {{255.0f, 0.0f, 10.0f}, {-9000.0f, 0.0f, 5.0f}, {300.0f, 300.0f, 400.0f}, {nan, 0.0f, 5.0f},
                            {0.0f, inf, 5.0f},     {20000.0f, 20000.0f, 30000.0f}, {266.0f, 0.0f, 1.0f}, {250.0f, 5.0f, -3.0f}};
    for (const Place& p : places)
        world.Add(KindObject::Ship, p.x, p.y, p.r, {ShotList::Targets});
    ShotTargetIndex index;
    // Built after all ships are added, because it takes its entries from the registry's lists.
    index.Build(world.space.Registry());
    // Places with NaN or infinity are counted too; they are not dropped while building.
    EXPECT_EQ(index.Size(ShotList::Targets), 8u);
    EXPECT_EQ(index.Size(ShotList::Bullets), 0u);
    const Vector2 points[] = {{260.0f, 0.0f}, {-8990.0f, 0.0f}, {-20000.0f, 50000.0f}, {nan, 0.0f}, {250.0f, 5.0f}, {0.0f, 0.0f}};
    // Infinite and negative radii are included because a query must agree with the box test even
    // where the box makes no sense.
    const float radii[] = {5.0f, 0.0f, 40.0f, inf, -inf, -1.0f};
    for (const Vector2& point : points)
        for (float radius : radii) {
            // The direct test over the whole list sets the expected answer. For point (260, 0)
            // with radius 5 the box ends at x = 265, exactly where that of the ship at 266 with
            // radius 1 begins, so both sides must treat touching edges alike.
            std::vector<const GObj*> plain;
            for (GObj* object : world.Listed(ShotList::Targets))
                if (ShotBoxesMeet(point, radius, object->GetX(), object->GetY(), object->GetRadius()))
                    plain.push_back(object);
            std::vector<const GObj*> indexed;
            // Comparing the vectors checks order as well as content, so entries gathered from
            // several cells must come back in list order and without duplicates.
            for (const ShotTargetIndex::Entry* entry : index.Query(ShotList::Targets, point, radius))
                indexed.push_back(entry->object);
            EXPECT_EQ(plain, indexed) << point.x << "," << point.y << " r " << radius;
        }
}

}  // namespace
