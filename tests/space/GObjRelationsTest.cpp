/*
 * Checks the rules that decide when two space objects are hostile, when one may be retrieved by a
 * ship, and which kinds are entered, fixed or targeted. The fixture installs a session, a rule set
 * and a player standing as scoped services, and the tests steer the queries by changing fields of
 * those fakes between calls. The objects themselves are bare, with id, owner, team, kind and age
 * written directly. Several tests build up state step by step, so their checks depend on the order
 * in which they stand.
 */
#include "space/GObj.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

namespace {

using KvTest::FixedRules;
using KvTest::FixedStanding;
using KvTest::KindObject;

// Objects that carry this bit in their id or owner id spare each other by default. The tests
// combine it with 5 and 6 to keep the owners different, so that the shared bit decides and not an
// equal owner.
constexpr int32_t kBit29 = 0x20000000;

// An object that belongs to the team it is asked about, as ships and shots do.
class TeamOwned : public GObj {
public:
    // Team 0 stands for no team and has to be refused first; a plain comparison would make an
    // object with ownedTeam 0 belong to everyone without a team.
    bool IsOwnedBy(int32_t team) const override { return team != 0 && team == ownedTeam; }
    int32_t ownedTeam = 0;
};

// An object allied with one other object.
class Allied : public GObj {
public:
    // Compares addresses and answers for this object only; the ally is not told, which is what
    // makes the relation one-sided.
    bool IsAlliedWith(const GObj* other) const override { return other == ally; }
    const GObj* ally = nullptr;
};

class GObjRelationsTest : public ::testing::Test {
protected:
    KvTest::RecordingPlace place;
    KvTest::FixedViewpoint viewpoint;
    ObjectRoles session{.lighting = &place, .surroundings = &place, .viewpoint = &viewpoint};
    FixedRules rules;
    FixedStanding standing;
    // The services refer to the fakes above, so they are declared after them: members are
    // destroyed in reverse order and each service is withdrawn while its object still exists.
    Brisk::ScopedService<const ObjectRoles> installedSession{session};
    Brisk::ScopedService<RelationRules> installedRules{rules};
    Brisk::ScopedService<PlayerStanding> installedStanding{standing};
};

TEST_F(GObjRelationsTest, OwnersTeamsAndIdsDecideWhoIsHostile)
{
    struct Side {
        int32_t id, owner, team;
    };
    struct Case {
        const char* what;
        Side a, b;
        bool aHostileToB;
    };
    // A relation needs a real match. Two owners of 0 leave strangers hostile, while two owners of
    // 9 make friends. A shot is spared when its owner equals the other's id: a has owner 2 and b
    // has id 2, and the rule also holds the other way round. Bit 29 may sit in the id on one side
    // and in the owner on the other, but both sides must have it.
    const Case cases[] = {
        {"strangers", {1, 0, 0}, {2, 0, 0}, true},
        {"different teams", {1, 0, 3}, {2, 0, 4}, true},
        {"same team", {1, 0, 3}, {2, 0, 3}, false},
        {"team 0 is no team", {1, 5, 0}, {2, 6, 0}, true},
        {"a shot of the other", {1, 2, 0}, {2, 0, 0}, false},
        {"the other's shot", {1, 0, 0}, {2, 1, 0}, false},
        {"shots of one owner", {1, 9, 0}, {2, 9, 0}, false},
        {"one id", {1, 0, 0}, {1, 0, 0}, false},
        {"bit 29 on both owners", {1, kBit29 | 5, 0}, {2, kBit29 | 6, 0}, false},
        {"bit 29 on one id and one owner", {kBit29 | 1, 0, 0}, {2, kBit29, 0}, false},
        {"bit 29 on one side only", {kBit29 | 1, 0, 0}, {2, 7, 0}, true},
    };
    for (const Case& c : cases) {
        // New objects for each row, so that no owner or team from an earlier row can decide the
        // answer.
        GObj a, b;
        a.SetId(c.a.id), a.MutableState().ownerId = c.a.owner, a.MutableState().team = c.a.team;
        b.SetId(c.b.id), b.MutableState().ownerId = c.b.owner, b.MutableState().team = c.b.team;
        EXPECT_EQ(a.IsHostileTo(&b), c.aHostileToB) << c.what;
    }
    GObj lone;
    EXPECT_FALSE(lone.IsHostileTo(nullptr));
    EXPECT_FALSE(lone.IsHostileTo(&lone));
}

TEST_F(GObjRelationsTest, TheBit29GroupFightsOnSurfacesAndUnderUNProtection)
{
    GObj a, b;
    a.MutableState().ownerId = kBit29 | 5;
    b.MutableState().ownerId = kBit29 | 6;
    struct Case {
        bool protection, surface, hostile;
    };
    // Either rule alone ends the truce between bit 29 objects; only with both off do they spare
    // each other.
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        rules.unProtection = c.protection;
        rules.onPlanetSurface = c.surface;
        EXPECT_EQ(a.IsHostileTo(&b), c.hostile) << c.protection << c.surface;
    }
}

TEST_F(GObjRelationsTest, ASpectatorOfATeamBattleIsNobodysEnemy)
{
    GObj player, enemy;
    // The exemption belongs to the viewpoint's own ship, so the player has to be registered there
    // before the relation is asked for.
    viewpoint.playerShip = &player;
    struct Case {
        bool blitzkrieg, observer, hostile;
    };
    // Neither a team battle nor observing is enough by itself. Only the last row, with both, ends
    // hostility, and it does so in both directions.
    const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        standing.blitzkrieg = c.blitzkrieg;
        rules.observer = c.observer;
        EXPECT_EQ(enemy.IsHostileTo(&player), c.hostile) << c.blitzkrieg << c.observer;
        EXPECT_EQ(player.IsHostileTo(&enemy), c.hostile) << c.blitzkrieg << c.observer;
    }
    // Others still fight each other.
    GObj third;
    // The last row left both flags set, so this is asked while the spectator exemption is in
    // force.
    EXPECT_TRUE(enemy.IsHostileTo(&third));
}

TEST_F(GObjRelationsTest, OwnershipAndAlliancesMakeTheRelationOneSided)
{
    TeamOwned shot;
    shot.ownedTeam = 4;
    GObj teamMate, stranger;
    // Only the team mate's state gets team 4. The shot answers through its IsOwnedBy override, and
    // the relation must consult that override whichever of the two objects is asked.
    teamMate.MutableState().team = 4;
    // The shot belongs to the team mate's team: neither harms the other.
    EXPECT_FALSE(shot.IsHostileTo(&teamMate));
    EXPECT_FALSE(teamMate.IsHostileTo(&shot));
    EXPECT_TRUE(shot.IsHostileTo(&stranger));

    Allied friendly;
    friendly.ally = &stranger;
    EXPECT_FALSE(friendly.IsHostileTo(&stranger));
    // An alliance is read from the object being asked, so the stranger, which has no ally of its
    // own, stays hostile.
    EXPECT_TRUE(stranger.IsHostileTo(&friendly));
}

TEST_F(GObjRelationsTest, AnOwnDeployedObjectCanBeRetrievedOnceItHasSettled)
{
    GObj ship;
    GObj mine;
    mine.MutableState().objectType = 6;
    mine.MutableState().ownerId = ship.GetId();
    // The age limit is inclusive: 7.9 is still too young, 8.0 is enough.
    mine.SetAge(7.9f);
    EXPECT_FALSE(IsRetrievableBy(mine, &ship));
    mine.SetAge(8.0f);
    EXPECT_TRUE(IsRetrievableBy(mine, &ship));
    EXPECT_FALSE(IsRetrievableBy(mine, nullptr));
    // Age alone does not suffice: a running overlap grace time blocks retrieval too. It is set
    // back to 0 so that the table below tests the kind only.
    mine.MutableState().overlapGraceTime = 1.0f;
    EXPECT_FALSE(IsRetrievableBy(mine, &ship));
    mine.MutableState().overlapGraceTime = 0.0f;

    // Only mines, beacons and turrets, by the low 16 bits of the kind.
    struct Kind {
        int32_t type;
        bool retrievable;
    };
    // 0x10000 | 7 keeps 7 in its low 16 bits and so still counts as a beacon; comparing the whole
    // value would refuse it.
    const Kind kinds[] = {{6, true}, {7, true}, {11, true}, {0x10000 | 7, true}, {2, false}, {12, false}, {15, false}};
    for (const Kind& k : kinds) {
        mine.MutableState().objectType = k.type;
        EXPECT_EQ(IsRetrievableBy(mine, &ship), k.retrievable) << k.type;
    }
}

TEST_F(GObjRelationsTest, CorporationsBattlesAndPlanetOwnersMayRetrieveToo)
{
    GObj ship;
    ship.MutableState().team = 40;  // same team as the turret: not hostile
    GObj turret;
    turret.MutableState().objectType = 11;
    turret.MutableState().team = 40;
    // Neither the character id 1234 nor the corporation id 40, so that owning the turret directly
    // cannot explain a later success.
    turret.MutableState().ownerId = 555;
    turret.SetAge(10.0f);
    standing.characterId = 1234;
    EXPECT_FALSE(IsRetrievableBy(turret, &ship));

    // Matching the turret's team 40 is only half of the condition; corporation access or a team
    // battle has to open it up. Each is tried alone, with the other switched off.
    standing.corporationId = 40;
    EXPECT_FALSE(IsRetrievableBy(turret, &ship));
    rules.corporationAccess = true;
    EXPECT_TRUE(IsRetrievableBy(turret, &ship));
    rules.corporationAccess = false;
    standing.blitzkrieg = true;
    EXPECT_TRUE(IsRetrievableBy(turret, &ship));
    standing.blitzkrieg = false;

    // The owner of the planet the player is at.
    ClientPlanet planet(nullptr, 2, -1);
    place.planet = &planet;
    // Being at a planet gives no right by itself; its owner must equal the character id, as 1234
    // does below.
    EXPECT_FALSE(IsRetrievableBy(turret, &ship));
    planet.SetOwner(1234);
    EXPECT_TRUE(IsRetrievableBy(turret, &ship));

    // A player without a character never owns an ownerless planet's objects.
    planet.SetOwner(0);
    // Owner and character are now both 0. The two are equal, but 0 means nobody and must not count
    // as a match.
    standing.characterId = 0;
    EXPECT_FALSE(IsRetrievableBy(turret, &ship));
}

TEST_F(GObjRelationsTest, KindsDecideWhatIsEnteredFixedAndTargeted)
{
    struct Case {
        KindObject::Kind kind;
        bool enterable, fixed, targetable;
    };
    // The three answers are independent of each other: a biodome is entered but not fixed, a belt
    // or star is fixed but not entered, and an alien can be targeted while its variant cannot.
    const Case cases[] = {
        {KindObject::Plain, false, false, false},      {KindObject::Planet, true, true, false},
        {KindObject::Wharfhold, true, true, false},    {KindObject::Biodome, true, false, false},
        {KindObject::WarpTunnel, true, true, false},   {KindObject::AsteroidBelt, false, true, false},
        {KindObject::Star, false, true, false},        {KindObject::Ship, false, false, true},
        {KindObject::Beacon, false, false, true},      {KindObject::Turret, false, false, true},
        {KindObject::Alien, false, false, true},       {KindObject::AlienVariant, false, false, false},
    };
    for (const Case& c : cases) {
        KindObject object(c.kind);
        EXPECT_EQ(object.IsEnterable(true), c.enterable) << c.kind;
        EXPECT_EQ(object.IsFixedBody(false), c.fixed) << c.kind;
        EXPECT_EQ(IsTargetable(object), c.targetable) << c.kind;
        // Aliens count as active turrets as well, so a check for the turret kind alone would miss
        // them.
        EXPECT_EQ(IsActiveTurret(&object), c.kind == KindObject::Turret || c.kind == KindObject::Alien) << c.kind;
    }
    EXPECT_FALSE(IsActiveTurret(nullptr));

    // Turrets and surface buildings count as fixed only when asked to.
    GObj building;
    building.MutableState().objectType = 12;
    EXPECT_TRUE(IsSpecialType(building));
    EXPECT_FALSE(building.IsFixedBody(false));
    EXPECT_TRUE(building.IsFixedBody(true));

    // An own, settled beacon can be entered (picked up) by the player's ship.
    GObj ship;
    GObj beacon;
    beacon.MutableState().objectType = 7;
    beacon.MutableState().ownerId = ship.GetId();
    beacon.SetAge(9.0f);
    EXPECT_FALSE(beacon.IsEnterable(false));
    // Retrieval is judged for the viewpoint's ship, so the same beacon cannot be entered until
    // that ship is known. Passing true leaves this route out, and a beacon's kind alone does not
    // make it enterable.
    viewpoint.playerShip = &ship;
    EXPECT_TRUE(beacon.IsEnterable(false));
    EXPECT_FALSE(beacon.IsEnterable(true));
}

}  // namespace
