#include "game/BodyFormulas.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/arena/ArenaView.h"
#include "space/GObj.h"
#include "tests/engine/TestHost.h"
#include "tests/game/WorldWriters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Brisk::Vector2;
using namespace WorldTest;

// A system whose star is class 0 of size 1, with a planet of size 0.5 at (1000, 0)
// and its one moon of size 0.1 at (1300, 0).
class StarSystemBodiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<PlanetSpec> planets(1);
        planets[0].body.size = 0.5f;
        planets[0].body.x = 1000.0f;
        planets[0].body.y = 0.0f;
        BodySpec moon;
        moon.size = 0.1f;
        moon.x = 1300.0f;
        moon.y = 0.0f;
        moon.orbitsPlanet = true;
        planets[0].moons = {moon};
        BuildPacket packet(13, PacketForm::Plain);
        WritePlanetList(packet, planets, nullptr, {});
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(system.ReadPlanetsFromPacket(reader));
        planetRadius = PlanetRadius(0.5f);
        moonRadius = PlanetRadius(0.1f);
    }

    ClientStarSystem system{nullptr, 4};
    float planetRadius = 0.0f;
    float moonRadius = 0.0f;
};

TEST_F(StarSystemBodiesTest, SegmentsHitTheNearestOfStarPlanetsAndMoons)
{
    const float star = system.GetStarRadius();
    const float reach = 300.0f + moonRadius;
    struct Case {
        const char* what;
        Vector2 from, to;
        int planets;
        Vector2 planetsHit, planetsCentre;
        int moons;
        Vector2 moonsHit, moonsCentre;
    };
    const Case cases[] = {
        // From the right: the planet's reach (to its moon's far edge) is entered where
        // the moon is; tested body by body the moon is hit there.
        {"from the right", {2000.0f, 0.0f}, {-2000.0f, 0.0f}, 2, {1000.0f + reach, 0.0f}, {1000.0f, 0.0f}, 2,
         {1300.0f + moonRadius, 0.0f}, {1300.0f, 0.0f}},
        {"across the star", {0.0f, -2000.0f}, {0.0f, 2000.0f}, 1, {0.0f, -star}, {}, 1, {0.0f, -star}, {}},
        // Between moon and planet: inside the planet's reach, but clear of both bodies.
        {"between the bodies", {1150.0f, -500.0f}, {1150.0f, -100.0f}, 2, {}, {1000.0f, 0.0f}, 0, {}, {}},
        {"far away", {0.0f, 3000.0f}, {100.0f, 3000.0f}, 0, {}, {}, 0, {}, {}},
        // Starting inside the star: a hit, at the edge where the line enters it.
        {"from inside the star", {0.0f, 0.0f}, {10.0f, 0.0f}, 1, {-star, 0.0f}, {}, 1, {-star, 0.0f}, {}},
    };
    for (const Case& c : cases) {
        Vector2 hit(-7.0f, -7.0f), centre(-7.0f, -7.0f);
        EXPECT_EQ(system.HitTestPlanets(c.from, c.to, &hit, &centre), c.planets) << c.what;
        if (c.planets == 0) {
            EXPECT_FLOAT_EQ(hit.x, -7.0f) << c.what;
        } else {
            if (std::string(c.what) != "between the bodies") {
                EXPECT_NEAR(hit.x, c.planetsHit.x, 0.05f) << c.what;
                EXPECT_NEAR(hit.y, c.planetsHit.y, 0.05f) << c.what;
            }
            EXPECT_FLOAT_EQ(centre.x, c.planetsCentre.x) << c.what;
            EXPECT_FLOAT_EQ(centre.y, c.planetsCentre.y) << c.what;
        }
        EXPECT_EQ(system.HitTestPlanets(c.from, c.to, nullptr, nullptr), c.planets) << c.what;

        hit = centre = Vector2(-7.0f, -7.0f);
        EXPECT_EQ(system.HitTestPlanetsAndMoons(c.from, c.to, &hit, &centre), c.moons) << c.what;
        if (c.moons != 0) {
            EXPECT_NEAR(hit.x, c.moonsHit.x, 0.05f) << c.what;
            EXPECT_NEAR(hit.y, c.moonsHit.y, 0.05f) << c.what;
            EXPECT_FLOAT_EQ(centre.x, c.moonsCentre.x) << c.what;
        }
    }
}

TEST_F(StarSystemBodiesTest, GravityPullsTowardsTheBodiesWithinRangeAndTheStar)
{
    const float scale = 24000000.0f;
    // Far from the bodies (Manhattan distance past the range): only the star, with
    // half its size as mass.
    Vector2 g = system.GetGravityAt(Vector2(0.0f, -2000.0f), 1500.0f, false);
    EXPECT_NEAR(g.x, 0.0f, 1e-3f);
    EXPECT_NEAR(g.y, 0.5f / (2000.0f * 2000.0f) * scale, 1e-2f);
    EXPECT_FLOAT_EQ(system.GetGravityAt(Vector2(0.0f, -2000.0f), 1500.0f, true).y, 0.0f);

    // Beside the planet: planet and moon pull, each with its size as mass.
    const Vector2 p(1000.0f, 100.0f);
    const Vector2 moonPull = Brisk::InversePull(Vector2(1300.0f, 0.0f), p, 0.1f);
    g = system.GetGravityAt(p, 1500.0f, true);
    EXPECT_NEAR(g.x, moonPull.x * scale, 1.0f);
    EXPECT_NEAR(g.y, (-0.5f / (100.0f * 100.0f) + moonPull.y) * scale, 1.0f);
    // The moon is out of a range of 350 (Manhattan 400), the planet within it.
    g = system.GetGravityAt(p, 350.0f, true);
    EXPECT_NEAR(g.x, 0.0f, 1e-3f);
    EXPECT_NEAR(g.y, -0.5f / (100.0f * 100.0f) * scale, 1.0f);

    // The heavy star class pulls with its whole size.
    ClientStarSystem heavy(nullptr, 5);
    heavy.SetStarType(8);
    heavy.SetStarSize(4.0f);
    g = heavy.GetGravityAt(Vector2(1000.0f, 0.0f), 1500.0f, false);
    EXPECT_NEAR(g.x, -4.0f / (1000.0f * 1000.0f) * scale, 1e-2f);
}

TEST_F(StarSystemBodiesTest, TheSessionsGravityIsTheShownSystemsAndMovesObjects)
{
    KvTest::TestHost host;
    ArenaView view(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
    // No system shown: no pull.
    Vector2 g = view.Place().GravityAt(0.0f, -2000.0f, 1500.0f);
    EXPECT_FLOAT_EQ(g.x, 0.0f);
    EXPECT_FLOAT_EQ(g.y, 0.0f);
    view.Place().SetShownSystem(4, &system);
    g = view.Place().GravityAt(0.0f, -2000.0f, 1500.0f);
    const Vector2 expected = system.GetGravityAt(Vector2(0.0f, -2000.0f), 1500.0f, false);
    EXPECT_FLOAT_EQ(g.x, expected.x);
    EXPECT_FLOAT_EQ(g.y, expected.y);

    // An object in the shown system falls towards the star.
    GObj probe;
    probe.SetPosition(0.0f, -2000.0f);
    probe.Tick(0.5);
    ApplyEnvironment(probe);
    EXPECT_GT(probe.GetVelocity().y, 0.0f);
    EXPECT_NEAR(probe.GetVelocity().y, expected.y * 0.5f, 1e-3f);
}

}  // namespace
