// The system panel's picture over the sample galaxy played by the local game server:
// what lies under a point of Kestrel (its port, the warp exit towards Marrow, a planet
// and its moon), the hover texts and where a click sends the autopilot.
#include "hud/map/SystemPicture.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "tests/hud/SampleGalaxyFixture.h"

#include <gtest/gtest.h>

namespace FileSystemPictureTest {
namespace {

class SystemPictureTest : public HudTest::SampleGalaxyFixture {};

TEST_F(SystemPictureTest, PointsOfKestrelHitItsPortExitAndBodies)
{
    ClientStarSystem& kestrel = *GetClientGalaxy()->GetStarSystem(0);
    ASSERT_TRUE(kestrel.ArePlanetsLoaded());
    struct Case {
        const char* what;
        float x, y;
        SystemPicture::Kind kind;
        int value;
        const char* hover;
        float flyX, flyY;
    };
    const Case cases[] = {
        {"the port", 900.0f, 900.0f, SystemPicture::kPort, 0, "~{cyan}~Port Kestrel", 900.0f, 900.0f},
        {"near the port", 1150.0f, 1100.0f, SystemPicture::kPort, 0, "~{cyan}~Port Kestrel", 900.0f, 900.0f},
        {"the exit to Marrow", 4650.0f, 0.0f, SystemPicture::kWarpExit, 1, "~{cyan}~Warp to Marrow", 4500.0f, 0.0f},
        {"near the exit", 4400.0f, 200.0f, SystemPicture::kWarpExit, 1, "~{cyan}~Warp to Marrow", 4500.0f, 0.0f},
        {"the first planet", 1400.0f, -600.0f, SystemPicture::kBody, 255, nullptr, 1400.0f, -600.0f},
        {"its moon", 1580.0f, -720.0f, SystemPicture::kBody, 0, nullptr, 1580.0f, -720.0f},
        {"empty space", 0.0f, -4000.0f, SystemPicture::kNothing, -1, "", 0.0f, 0.0f},
        {"outside the system", 6000.0f, 0.0f, SystemPicture::kNothing, -1, "", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const SystemPicture::Hit hit = SystemPicture::HitTest(kestrel, c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind) << c.what;
        EXPECT_EQ(hit.value, c.value) << c.what;
        const std::string hover = SystemPicture::HoverText(kestrel, hit);
        if (c.hover)
            EXPECT_EQ(hover, c.hover) << c.what;
        else
            EXPECT_EQ(hover, "~{cyan}~" + GetClientGalaxy()->GetPlanetName(0, hit.value >> 8, (hit.value & 255) == 255 ? -1 : hit.value & 255)) << c.what;
        float x = 0, y = 0;
        EXPECT_EQ(SystemPicture::FlightTarget(kestrel, hit, x, y), c.kind != SystemPicture::kNothing) << c.what;
        EXPECT_NEAR(x, c.flyX, 0.5f) << c.what;
        EXPECT_NEAR(y, c.flyY, 0.5f) << c.what;
    }

    // Picture pixels to system points: the centre is the star, 0.026 pixels a unit.
    float x = 0, y = 0;
    SystemPicture::PictureToSystem(123, 125, x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    SystemPicture::PictureToSystem(149, 99, x, y);
    EXPECT_NEAR(x, 1000.0f, 0.1f);
    EXPECT_NEAR(y, -1000.0f, 0.1f);

    // A system whose bodies are not known hits nothing.
    kestrel.SetPlanetsLoaded(false);
    EXPECT_EQ(SystemPicture::HitTest(kestrel, 900.0f, 900.0f).kind, SystemPicture::kNothing);
    kestrel.SetPlanetsLoaded(true);
}

}  // namespace
}  // namespace FileSystemPictureTest
