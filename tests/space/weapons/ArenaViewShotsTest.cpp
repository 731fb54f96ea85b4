#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "space/weapons/GBullet.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using KvTest::KindObject;
using KvTest::RoundObject;

class ArenaViewShotsTest : public ::testing::Test {
protected:
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

TEST_F(ArenaViewShotsTest, TheSessionListsItsObjectsForTheShots)
{
    auto* ship = new RoundObject(KindObject::Ship, 20.0f);
    auto* planet = new RoundObject(KindObject::Planet, 100.0f);
    view->AddObject(ship);
    view->AddObject(planet);
    ShotSession* shots = view->Shots();
    ASSERT_EQ(shots, static_cast<ShotSession*>(view.get()));
    auto listed = [shots](ShotList list) {
        std::vector<GObj*> out;
        shots->ForEachListed(list, [&out](GObj& object) {
            out.push_back(&object);
            return true;
        });
        return out;
    };
    EXPECT_EQ(listed(ShotList::Ships), std::vector<GObj*>{ship});
    EXPECT_EQ(listed(ShotList::FixedBodies), std::vector<GObj*>{planet});
    EXPECT_EQ(listed(ShotList::Targets), std::vector<GObj*>{ship});
    EXPECT_EQ(shots->ObjectById(ship->GetId(), true, false), ship);
    EXPECT_EQ(shots->TargetIndex(), nullptr);
    EXPECT_FALSE(shots->IsTriggerHeld(0));
}

TEST_F(ArenaViewShotsTest, AShotThatStrikesAShipOfTheSessionLeavesIt)
{
    auto* ship = new RoundObject(KindObject::Ship, 20.0f);
    ship->SetPosition(100.0f, 1000.0f);
    view->AddObject(ship);
    auto* shot = new GBullet(0, 7, 0);
    shot->SetPosition(80.0f, 1000.0f);
    shot->SetVelocity(600.0f, 0.0f);
    view->AddObject(shot);
    ASSERT_TRUE(view->IsInBulletSet(shot));
    shot->Tick(0.01);
    EXPECT_FALSE(shot->IsActive());
    EXPECT_FALSE(view->IsInBulletSet(shot));
    EXPECT_NE(ship->GetLastHitTime(), 0u);
}

}  // namespace
