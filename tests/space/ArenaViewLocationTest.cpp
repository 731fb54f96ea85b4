// The session's locations and travel state, its small queries and kind tables, and
// the session as the world model's roles and the handlers' SessionState,
// reached through their slots as their callers reach them.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/ShownPlace.h"
#include "game/SunlightLevels.h"
#include "game/colony/PlanetTypeNames.h"
#include "game/galaxy/PlanetObjects.h"
#include "game/galaxy/StarSystemRefresh.h"
#include "game/galaxy/StationRefresh.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "protocol/roles/SessionState.h"
#include "space/session/SessionAdapter.h"
#include "space/GCachedObj.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "space/session/PlayerCondition.h"

namespace {

// A body of a system that counts its destruction.
class CachedBody : public GCachedObj {
public:
    CachedBody(bool star, int32_t id, int32_t systemId, int* deaths) : star_(star), deaths_(deaths)
    {
        SetId(id);
        SetLocation(uint32_t(MakeLocation(systemId, star ? -1 : 0, -1, -1, false)));
    }
    ~CachedBody() override { ++*deaths_; }
    bool IsStar() const override { return star_; }
    bool IsPlanet() const override { return !star_; }

private:
    bool star_;
    int* deaths_;
};

class ArenaViewLocationTest : public ::testing::Test {
protected:
    void SetUp() override { view->SetGameConnected(true); }

    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

}  // namespace

TEST_F(ArenaViewLocationTest, TravelStatesByTheTable)
{
    struct Case {
        int32_t state;
        bool warpEngaged, inWarp, inTransition, settled;
    };
    const Case cases[] = {
        {0, false, false, false, true}, {1, true, false, false, false}, {2, true, false, false, false},
        {3, true, true, true, true},    {4, false, true, true, true},   {5, true, true, false, false},
        {6, false, false, true, false},
    };
    for (const Case& c : cases) {
        view->SetTravelState(c.state);
        EXPECT_EQ(view->GetTravelState(), c.state);
        EXPECT_EQ(view->IsWarpEngaged(), c.warpEngaged) << c.state;
        EXPECT_EQ(view->IsInWarp(), c.inWarp) << c.state;
        EXPECT_EQ(view->IsInTransition(), c.inTransition) << c.state;
        EXPECT_EQ(view->IsSettled(), c.settled) << c.state;
    }
    view->SetGameConnected(false);
    view->SetTravelState(1);
    EXPECT_EQ(view->GetTravelState(), 6) << "no change while the connection is down";
}

TEST_F(ArenaViewLocationTest, AScreenCloseDuringATransitionWaitsForItsEnd)
{
    for (const int32_t state : {3, 4, 6}) {
        view->SetTravelState(state);
        timers.screenCloseDeferred = true;
        view->SetTravelState(state == 6 ? 3 : 6);
        EXPECT_TRUE(timers.screenCloseDeferred) << state;
        view->SetTravelState(0);
        EXPECT_FALSE(timers.screenCloseDeferred) << state;
    }
}

TEST_F(ArenaViewLocationTest, LocationTextsInProtectedSpaceAreMarked)
{
    struct Case {
        std::string text;
        bool inUN;
        std::string shown;
        int32_t fontSize;
    };
    const std::string longName(30, 'x');
    const Case cases[] = {
        {"Sol", true, "Sol (UN)", 16},
        {longName, true, longName + " (UN)", 14},
        {std::string(29, 'y'), true, std::string(29, 'y') + " (UN)", 16},
        {"Rigel", false, "Rigel", 16},
    };
    for (const Case& c : cases) {
        view->SetLocationText(c.text, c.inUN);
        EXPECT_EQ(view->GetLocationText(), c.shown);
        EXPECT_EQ(view->IsInUNSpace(), c.inUN);
        if (c.inUN)
            EXPECT_EQ(view->GetLocationFontSize(), c.fontSize) << c.text.size();
    }
}

TEST_F(ArenaViewLocationTest, EnteringOpenSpaceKeepsAWarpAndReusesTheCachedBodies)
{
    ClientStarSystem first(nullptr, 4);
    ClientStarSystem second(nullptr, 9);
    int deaths = 0;
    view->EnterStarSystem(&first);
    EXPECT_EQ(view->GetStarSystemId(), 4);
    EXPECT_TRUE(view->IsInSpace());
    EXPECT_EQ(view->GetLocationId(), uint32_t(MakeLocation(4, -1, -1, -1, false)));
    auto* star = new CachedBody(true, 100, 4, &deaths);
    view->World().AddObject(star);
    view->World().SetStarObject(star);
    view->World().AddObject(new CachedBody(false, 101, 4, &deaths));

    // Leaving for another system keeps the bodies; coming back puts them back.
    view->ClearObjects(true);
    view->EnterStarSystem(&second);
    ASSERT_NE(view->World().Caches().FindSystemCache(4), nullptr);
    view->ClearObjects(true);
    view->EnterStarSystem(&first);
    EXPECT_EQ(view->World().Caches().FindSystemCache(4), nullptr) << "the entry is used up";
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(view->World().FindObjectById(100, false, false), star);
    EXPECT_EQ(view->World().StarObject(), star);
    EXPECT_NE(view->World().FindObjectById(101, false, false), nullptr);
    EXPECT_FALSE(star->IsRegistered());

    struct Case {
        int32_t before;
        int32_t after;
    };
    for (const Case c : {Case{3, 3}, Case{5, 5}, Case{1, 0}, Case{4, 0}, Case{6, 0}}) {
        view->SetTravelState(c.before);
        view->EnterStarSystem(nullptr);
        EXPECT_EQ(view->GetTravelState(), c.after) << c.before;
    }
    view->SetStarSystem(nullptr);
    view->EnterStarSystem(nullptr);
    EXPECT_EQ(view->GetStarSystemId(), -1) << "no system given and none shown: nothing";
    // The bodies go with the session, each once, while their counter lives.
    view.reset();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ArenaViewLocationTest, ASurfaceWithoutItsBodyRecordLeavesTheViewAsItWas)
{
    ClientStarSystem system(nullptr, 2);
    view->EnterStarSystem(&system);
    view->EnterSurface(&system, 1, 255, 0);
    EXPECT_FALSE(view->HasSurfaceLocation());
    EXPECT_TRUE(view->IsInSpace());
    EXPECT_EQ(view->GetPlanetIndex(), -1);
}

TEST_F(ArenaViewLocationTest, TheArenaByPlace)
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    view->GetArenaBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, -5000.0f);
    EXPECT_EQ(maxY, 5000.0f);
    EXPECT_FLOAT_EQ(view->GetPickRange(), 10000.0f);
    EXPECT_TRUE(view->IsInsideArena(3000.0f, 3000.0f));
    EXPECT_FALSE(view->IsInsideArena(4000.0f, 4000.0f)) << "inside the square, outside the system's circle";
    view->SetOnSurface(true);
    view->GetArenaBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 0.0f);
    EXPECT_EQ(maxX, 8192.0f);
    EXPECT_FLOAT_EQ(view->GetPickRange(), 11585.237f);
    EXPECT_TRUE(view->IsInsideArena(8000.0f, 8000.0f));
    EXPECT_FALSE(view->IsInsideArena(-1.0f, 10.0f));
}

TEST(ArenaViewNamesTest, PlanetTypesAndShotSprites)
{
    EXPECT_EQ(ArenaView::GetPlanetTypeName(3, false), "~{white}~arctic");
    EXPECT_EQ(ArenaView::GetPlanetTypeName(3, true), "arctic");
    EXPECT_EQ(ArenaView::GetPlanetTypeName(8, false), "~{pink}~Intergalactic paradise");
    EXPECT_EQ(ArenaView::GetPlanetTypeName(11, false), "~{white}~unknown type");
    EXPECT_EQ(ArenaView::GetPlanetTypeName(-1, true), "unknown type");

    struct Case {
        int32_t kind;
        const char* bullet;
        const char* effect;
    };
    const Case cases[] = {
        {0, "PeaShooter", "WarpAnim"},        {1, "FusionBlast", "EMPBlast"},
        {3, "PeaShooter", "PeaShooter"},      {5, "DeathRay", "PulseRifle"},
        {6, "PeaShooter", "PeaShooter"},      {200, "SolarCannonBullet", "PeaShooter"},
        {204, "SolarCannonBulletUpgraded", "PeaShooter"}, {207, "SolarCannonBullet", "PeaShooter"},
        {202, "TurretLaserBullet", "PeaShooter"},         {15, "PeaShooter", "SmallExplosionRed"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ArenaView::GetBulletSpriteName(c.kind), c.bullet) << c.kind;
        EXPECT_STREQ(ArenaView::GetEffectSpriteName(c.kind), c.effect) << c.kind;
    }
    EXPECT_FLOAT_EQ(ArenaView::GetShotInterval(93), 0.21f);
    EXPECT_FLOAT_EQ(ArenaView::GetShotInterval(14), -1.0f);
    EXPECT_EQ(ArenaView::GetItemShotBonus(113), 55);
    EXPECT_EQ(ArenaView::GetItemShotBonus(84), 0);
    EXPECT_TRUE(ArenaView::IsSplashShot(206));
    EXPECT_FALSE(ArenaView::IsSplashShot(202));
    EXPECT_TRUE(ArenaView::IsBlastShot(202));
    EXPECT_FALSE(ArenaView::IsBlastShot(203));
    EXPECT_TRUE(ArenaView::IsAreaHitCode(86));
    EXPECT_FALSE(ArenaView::IsAreaHitCode(3));
    EXPECT_TRUE(ArenaView::IsBeamKind(5));
    EXPECT_FALSE(ArenaView::IsBeamKind(4));
}

TEST_F(ArenaViewLocationTest, TheWorldModelAndTheHandlersReachTheSessionThroughTheirSlots)
{
    ShownPlace* world = Brisk::ServiceSlot<ShownPlace>::Get();
    StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get();
    const PlanetTypeNames* typeNames = Brisk::ServiceSlot<PlanetTypeNames>::Get();
    const SunlightLevels* sunlight = Brisk::ServiceSlot<SunlightLevels>::Get();
    SessionState* state = Brisk::ServiceSlot<SessionState>::Get();
    ASSERT_EQ(world, view.get());
    ASSERT_EQ(refresh, view.get());
    ASSERT_EQ(typeNames, view.get());
    ASSERT_EQ(sunlight, view.get());
    ASSERT_EQ(Brisk::ServiceSlot<PlanetObjects>::Get(), view.get());
    ASSERT_EQ(Brisk::ServiceSlot<StationRefresh>::Get(), view.get());
    ASSERT_EQ(state, &view->Messages());
    EXPECT_EQ(world->ShownStarSystemId(), -1);
    EXPECT_FALSE(world->IsInSpace());
    EXPECT_EQ(typeNames->PlanetTypeName(0, 0), "~{green}~earthlike");
    EXPECT_FLOAT_EQ(sunlight->SolarIntensity(100.0f, -10.0f, 0), 1.0f) << "no system: full light";

    ClientStarSystem system(nullptr, 6);
    view->EnterStarSystem(&system);
    EXPECT_EQ(world->ShownStarSystemId(), 6);
    EXPECT_TRUE(world->IsInSpace());
    EXPECT_EQ(world->CurrentLocation(), MakeLocation(6, -1, -1, -1, false));
    view->SetDockedScreenUp(true);
    EXPECT_FALSE(world->IsInSpace());
    EXPECT_EQ(world->CurrentLocation(), MakeLocation(6, 10, -1, -1, false)) << "docked at the port";
    view->SetDockedScreenUp(false);
    // The shown system's record goes: the session lets go of it.
    refresh->RefreshStarSystem(6, SystemRefresh::Removed);
    EXPECT_EQ(world->ShownStarSystemId(), -1);
    EXPECT_EQ(view->GetStarSystem(), nullptr);

    view->Condition().SetEnergy(500.0f);
    state->ClearEnergy();
    EXPECT_FLOAT_EQ(view->Condition().GetEnergy(), 0.0f);
    auto* ship = new GObj;
    ship->SetId(3);
    view->World().AddObject(ship);
    view->World().SetPlayerShip(ship);
    state->SetSpectateMode(true);
    EXPECT_EQ(view->World().PlayerShip(), ship) << "kept as the camera's carrier";
    EXPECT_FALSE(view->World().Objects().Contains(ship)) << "out of the arena";
    state->SetSpectateMode(false);

    view.reset();
    EXPECT_EQ(Brisk::ServiceSlot<ShownPlace>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<StarSystemRefresh>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PlanetObjects>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<StationRefresh>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SunlightLevels>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PlanetTypeNames>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<SessionState>::Get(), nullptr);
}
