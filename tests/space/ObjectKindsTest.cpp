/*
 * Pins down how space objects report their kind, by building them one at a time and putting the
 * same list of questions to each. Questions() supplies the predicates and Cases() pairs a factory
 * with a string of expected answers; the two are tied only by position, so character i of a string
 * belongs to question i. The test installs the object roles first, then for each case makes the
 * object, checks the length of its string and compares answer by answer.
 */
#include "engine/core/ServiceSlot.h"
#include "space/GCachedObj.h"
#include "space/GFX.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GBeacon.h"
#include "space/bodies/GNamedObj.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/GWharfhold.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/ships/GShip.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GBall.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GBullet.h"
#include "space/weapons/GDeathRay.h"
#include "space/weapons/GDeployedDefense.h"
#include "space/weapons/GFlower.h"
#include "space/weapons/GLaser.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GMissile.h"
#include "space/weapons/GPlasmaBeam.h"
#include "space/weapons/GPointDefense.h"
#include "space/weapons/GTractorBeam.h"
#include "space/weapons/GTurret.h"
#include "tests/space/ShotFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FileObjectKindsTest {
namespace {

// One question the code asks an object about its kind, and how it is asked.
struct KindQuestion {
    // Printed when an answer differs, since the index alone would not tell which column failed.
    const char* name;
    std::function<bool(const GObj&)> ask;
};

// The questions, in the order of the answer strings below.
std::vector<KindQuestion> Questions()
{
    // Two forms of question are mixed here. Is() asks for a single kind, while a Traits() flag can
    // hold for several: GShip, GOtherShip and GPlayerShip all answer yes to the ship flag, but of
    // these only GOtherShip answers yes to ObjectKind::OtherShip. A question inserted in the
    // middle shifts the later ones, so each answer string then needs a character at the same
    // place.
    return {
        {"IsCachedObj", [](const GObj& o) { return o.Traits().cachedBody; }},
        {"IsPlanet", [](const GObj& o) { return o.Is(ObjectKind::Planet); }},
        {"IsShip", [](const GObj& o) { return o.Traits().ship; }},
        {"IsOtherShip", [](const GObj& o) { return o.Is(ObjectKind::OtherShip); }},
        {"IsPlayerShip", [](const GObj& o) { return o.Is(ObjectKind::PlayerShip); }},
        {"IsDeployedDefense", [](const GObj& o) { return o.Traits().deployedDefense; }},
        {"IsStar", [](const GObj& o) { return o.Is(ObjectKind::Star); }},
        {"IsWarpTunnel", [](const GObj& o) { return o.Is(ObjectKind::WarpTunnel); }},
        {"IsBullet", [](const GObj& o) { return o.Traits().bullet; }},
        {"IsBeam", [](const GObj& o) { return o.Traits().beam; }},
        {"IsPlasmaBeam", [](const GObj& o) { return o.Is(ObjectKind::PlasmaBeam); }},
        {"IsDeathRay", [](const GObj& o) { return o.Is(ObjectKind::DeathRay); }},
        {"IsMissile", [](const GObj& o) { return o.Is(ObjectKind::Missile); }},
        {"IsWharfhold", [](const GObj& o) { return o.Is(ObjectKind::Wharfhold); }},
        {"IsBiodome", [](const GObj& o) { return o.Is(ObjectKind::Biodome); }},
        {"IsMine", [](const GObj& o) { return o.Is(ObjectKind::Mine); }},
        {"IsTurret", [](const GObj& o) { return o.Traits().turret; }},
        {"IsAlien", [](const GObj& o) { return o.Traits().alien; }},
        {"IsAlienVariant", [](const GObj& o) { return o.Is(ObjectKind::AlienVariant); }},
        {"IsBeacon", [](const GObj& o) { return o.Is(ObjectKind::Beacon); }},
        {"IsAsteroidBelt", [](const GObj& o) { return o.Is(ObjectKind::AsteroidBelt); }},
        {"IsBall", [](const GObj& o) { return o.Is(ObjectKind::Ball); }},
        {"IsSolidShot", [](const GObj& o) { return o.Traits().solidShot; }},
        {"IsActiveTurret", [](const GObj& o) { return IsActiveTurret(&o); }},
    };
}

// Every concrete class of space object (and the alien once it is a pickup), with the
// answers each gave to the questions above, one character a question ('1' yes):
//                      cached planet ship other player deployed star tunnel bullet beam
//                      plasma deathray missile wharfhold biodome mine turret alien
//                      variant beacon belt ball solid activeturret
struct KindCase {
    const char* name;
    // A factory rather than a ready object, so nothing is constructed until the test calls it,
    // with the roles already installed. The result is owned and deleted through a GObj pointer,
    // which relies on GObj having a virtual destructor.
    std::function<std::unique_ptr<GObj>()> make;
    // Positions count from zero in the order of Questions(). For GMissile the ones stand at 8, 12
    // and 22: IsBullet, IsMissile and IsSolidShot.
    const char* answers;
};

std::vector<KindCase> Cases()
{
    // A family flag does not settle the narrower ones, so each row has to be spelled out. GBall
    // and GDeathRay are both bullets, yet neither is a solid shot, and GDeathRay is not a beam
    // although GPlasmaBeam and GLaser are.
    return {
        {"GObj", [] { return std::make_unique<GObj>(); }, "000000000000000000000000"},
        {"GFX", [] { return std::make_unique<GFX>(); }, "000000000000000000000000"},
        {"GCachedObj", [] { return std::make_unique<GCachedObj>(); }, "100000000000000000000000"},
        {"GNamedObj", [] { return std::make_unique<GNamedObj>(100, 20, "Arial", 12, false); },
         "000000000000000000000000"},
        {"GPlanet", [] { return std::make_unique<GPlanet>(4, 0, -1); }, "110000000000000000000000"},
        {"GStar", [] { return std::make_unique<GStar>(0); }, "100000100000000000000000"},
        {"GWharfhold", [] { return std::make_unique<GWharfhold>(); }, "100000000000010000000000"},
        {"GWarpTunnel", [] { return std::make_unique<GWarpTunnel>(3); }, "000000010000000000000000"},
        {"GBeacon", [] { return std::make_unique<GBeacon>(1, "beacon", "Arial", 12); }, "000000000000000000010000"},
        {"GAsteroidBelt", [] { return std::make_unique<GAsteroidBelt>(); }, "000000000000000000001000"},
        {"GShip", [] { return std::make_unique<GShip>(200); }, "001000000000000000000000"},
        {"GOtherShip",
         [] { return std::make_unique<GOtherShip>(Brisk::Vector2(10.0f, 20.0f), Brisk::Vector2(0.0f, 0.0f), 0.0f); },
         "001100000000000000000000"},
        {"GPlayerShip", [] { return std::make_unique<GPlayerShip>(); }, "001010000000000000000000"},
        {"GDeployedDefense", [] { return std::make_unique<GDeployedDefense>(); }, "000001000000000000000000"},
        {"GBiodome", [] { return std::make_unique<GBiodome>(13, 0); }, "000001000000001000000000"},
        {"GMine", [] { return std::make_unique<GMine>(12, 0); }, "000001000000000100000000"},
        {"GTurret", [] { return std::make_unique<GTurret>(7, 0, 0, true); }, "000001000000000010000001"},
        {"GAlien", [] { return std::make_unique<GAlien>(10, 0); }, "000001000000000011000001"},
        {"GAlien as a pickup",
         [] {
             auto alien = std::make_unique<GAlien>(11, 0);
             // The same class gives different answers after this call: compared with the GAlien
             // row above, IsAlienVariant turns to yes and IsActiveTurret to no, while the turret
             // and alien flags stay. The kind therefore has to be read from the object's present
             // state, not from its class.
             alien->TurnIntoPickup(false);
             return alien;
         },
         "000001000000000011100000"},
        {"GBullet", [] { return std::make_unique<GBullet>(2, 7, 1); }, "000000001000000000000010"},
        {"GAnimatedBullet", [] { return std::make_unique<GAnimatedBullet>(0.5f, 0, 2, 7, 4, 0); },
         "000000001000000000000010"},
        {"GFlower", [] { return std::make_unique<GFlower>(9, 123, 2); }, "000000001000000000000010"},
        {"GMissile", [] { return std::make_unique<GMissile>(false, false, 7, 2); }, "000000001000100000000010"},
        {"GBall", [] { return std::make_unique<GBall>(); }, "000000001000000000000100"},
        {"GDeathRay", [] { return std::make_unique<GDeathRay>(7, 0); }, "000000001001000000000000"},
        {"GPlasmaBeam", [] { return std::make_unique<GPlasmaBeam>(3, 7, 320.0f, 0); }, "000000001110000000000000"},
        {"GLaser", [] { return std::make_unique<GLaser>(1, 7, 320.0f, 0); }, "000000001100000000000000"},
        {"GPointDefense", [] { return std::make_unique<GPointDefense>(1, 7, 320.0f, 0); }, "000000001100000000000000"},
        {"GTractorBeam", [] { return std::make_unique<GTractorBeam>(1, 7, 320.0f, 0); }, "000000001100000000000000"},
    };
}

TEST(ObjectKindsTest, EveryObjectClassAnswersEveryKindQuestionAsItAlwaysHas)
{
    KvTest::ShotWorld world;
    // Declared after world so that it is destroyed first, while the roles it was given still
    // exist.
    Brisk::ScopedService<const ObjectRoles> installed{world.roles};
    const std::vector<KindQuestion> questions = Questions();
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GObj> object = c.make();
        // Guards the indexing below: a shorter string would be read past its end, and a longer one
        // would carry answers that no question checks. ASSERT leaves the test here, so the
        // remaining cases are not run.
        ASSERT_EQ(std::string(c.answers).size(), questions.size());
        // EXPECT lets the loop go on, so one run lists every wrong answer of an object. Any
        // character other than '1' counts as no.
        for (size_t i = 0; i < questions.size(); ++i)
            EXPECT_EQ(questions[i].ask(*object), c.answers[i] == '1') << questions[i].name;
    }
}

}  // namespace
}  // namespace FileObjectKindsTest
