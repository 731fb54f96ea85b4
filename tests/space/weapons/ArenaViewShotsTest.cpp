/*
 * Checks that a live ArenaView serves as the session for the objects and shots in its world. The
 * fixture installs a recording client and then builds the view, whose roles the tests fetch from
 * the service slot. Objects go in through the view's world or through the roles, and the tests
 * follow them into the registry's lists, the effects and the bullet set. The roles are valid only
 * while the view lives, and the slot is empty once it has been destroyed.
 */
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "space/session/PlayerFlight.h"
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
    // Declared after the client's service so that the client is installed while the view is being
    // built and stays installed until the view has been destroyed.
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

TEST_F(ArenaViewShotsTest, TheSessionListsItsObjectsForTheShots)
{
    // Both objects are created with new and handed over by AddObject; the test does not delete
    // them.
    auto* ship = new RoundObject(KindObject::Ship, 20.0f);
    auto* planet = new RoundObject(KindObject::Planet, 100.0f);
    view->World().AddObject(ship);
    view->World().AddObject(planet);
    const ObjectRoles* roles = Brisk::ServiceSlot<const ObjectRoles>::Get();
    ASSERT_NE(roles, nullptr);
    SpaceWorld* shots = roles->world;
    ASSERT_EQ(shots, &view->World());
    auto listed = [shots](ShotList list) {
        std::vector<GObj*> out;
        // The callback returns true for each object so that the whole list is gathered, not just
        // its first entry.
        shots->Registry().ForEachListed(list, [&out](GObj& object) {
            out.push_back(&object);
            return true;
        });
        return out;
    };
    EXPECT_EQ(listed(ShotList::Ships), std::vector<GObj*>{ship});
    EXPECT_EQ(listed(ShotList::FixedBodies), std::vector<GObj*>{planet});
    // A ship stands in two lists, Ships and Targets, while the planet stands in FixedBodies and is
    // no target.
    EXPECT_EQ(listed(ShotList::Targets), std::vector<GObj*>{ship});
    EXPECT_EQ(shots->FindObjectById(ship->GetId(), true, false), ship);
    EXPECT_EQ(shots->TargetIndex(), nullptr);
    // The cast turns the flight object's address into that of its PlayerTriggers base, the type
    // the role holds, so that like is compared with like.
    ASSERT_EQ(roles->triggers, static_cast<PlayerTriggers*>(&view->Flight()));
    EXPECT_FALSE(roles->triggers->IsTriggerHeld(0));
}

// The objects' roles, each answered by the session for its life: an object made while
// it lives keeps them, a shot a defence fires joins the session and leaves it again.
TEST_F(ArenaViewShotsTest, TheSessionPlaysEveryRoleOfItsObjectsForItsLife)
{
    const ObjectRoles* roles = Brisk::ServiceSlot<const ObjectRoles>::Get();
    ASSERT_NE(roles, nullptr);
    EXPECT_EQ(roles->world, &view->World());
    EXPECT_EQ(roles->lighting, static_cast<ObjectLighting*>(&view->Place()));
    EXPECT_EQ(roles->surroundings, static_cast<ObjectSurroundings*>(&view->Place()));
    EXPECT_EQ(roles->viewpoint, static_cast<PlayerViewpoint*>(view.get()));
    // The session carries out what the world's objects ask for: a spark takes an effect.
    roles->world->Post(ShotEffect{.position = Brisk::Vector2(1.0f, 2.0f), .name = "Sparks"});
    // 1023 is one short of 1024: the spark posted above holds one effect.
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1023u);
    // A shot launched on the server's word joins the world as a shot.
    GObj* shooter = new RoundObject(KindObject::Ship, 20.0f);
    view->World().AddObject(shooter);
    roles->world->Post(ShotLaunch{.shooter = shooter, .shotKind = 2, .ownerId = 9, .start = Brisk::Vector2(5.0f, 6.0f)});
    std::vector<GBullet*> launched;
    view->World().Registry().ForEachListed(ShotList::Bullets, [&launched](GObj& object) {
        // Counts only entries that really are GBullet objects, so the size check below speaks of
        // launched shots and not of other things in the list.
        if (auto* shot = dynamic_cast<GBullet*>(&object))
            launched.push_back(shot);
        return true;
    });
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->GetShooter(), shooter);
    EXPECT_EQ(launched[0]->GetShotKind(), 2);
    EXPECT_FLOAT_EQ(launched[0]->GetX(), 5.0f);
    // The ground defences' pictures are the session's.
    EXPECT_NE(view->World().SurfaceImages(), nullptr);

    auto* ship = new RoundObject(KindObject::Ship, 20.0f);
    // The object already points to the roles before AddObject. It takes them while it is
    // constructed, so the view has to exist first.
    EXPECT_EQ(ship->State().session, roles) << "made under the session's roles";
    view->World().AddObject(ship);
    EXPECT_EQ(roles->viewpoint->PlayerShip(), nullptr);
    view->World().SetPlayerShip(ship);
    EXPECT_EQ(roles->viewpoint->PlayerShip(), ship);
    EXPECT_EQ(roles->surroundings->ShownStarSystem(), nullptr) << "no system shown yet";
    EXPECT_EQ(roles->lighting->ShownStarSystem(), nullptr);
    EXPECT_FALSE(roles->surroundings->IsOnSurface());

    auto* shot = new GBullet(0, 7, 0);
    roles->world->AddObject(shot);
    EXPECT_TRUE(view->World().Registry().IsInBulletSet(shot)) << "the world owns the defence's shot";
    // The shot is still read after its removal, so the test depends on RemoveFromArena taking it
    // out of the set without freeing it at once.
    shot->RemoveFromArena();
    EXPECT_FALSE(shot->IsActive());
    EXPECT_FALSE(view->World().Registry().IsInBulletSet(shot));

    // From here the pointer in roles must no longer be followed; only the slot is asked.
    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
}

TEST_F(ArenaViewShotsTest, AShotThatStrikesAShipOfTheSessionLeavesIt)
{
    auto* ship = new RoundObject(KindObject::Ship, 20.0f);
    ship->SetPosition(100.0f, 1000.0f);
    view->World().AddObject(ship);
    auto* shot = new GBullet(0, 7, 0);
    shot->SetPosition(80.0f, 1000.0f);
    shot->SetVelocity(600.0f, 0.0f);
    view->World().AddObject(shot);
    ASSERT_TRUE(view->World().Registry().IsInBulletSet(shot));
    // The shot starts 20 units from the ship's centre, exactly on its rim. At speed 600 a step of
    // 0.01 carries it 6 units to x = 86, 14 from the centre and so well inside the radius of 20.
    shot->Tick(0.01);
    EXPECT_FALSE(shot->IsActive());
    EXPECT_FALSE(view->World().Registry().IsInBulletSet(shot));
    EXPECT_NE(ship->State().lastHitTime, 0u);
}

}  // namespace
