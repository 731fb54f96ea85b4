#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "net/PacketReader.h"
#include "space/SpaceLoadClient.h"
#include "space/SpaceSpriteSet.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWharfhold.h"
#include "space/bodies/StarLight.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using namespace WorldTest;

// A galaxy of a few systems whose system 2 has the sample planets (the second with
// two moons) and a station of the given port type.
class BodiesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(galaxy.CreateStarSystems(5));
        system = galaxy.GetStarSystem(2);
        ASSERT_NE(system, nullptr);
        BuildPacket names(12, PacketForm::Plain);
        SystemSpec spec;
        spec.id = 2;
        spec.starType = 0;
        spec.starSize = 1.0f;
        spec.name = "Vega";
        WriteSystemRecord(names, spec);
        const auto nameBytes = BodyBytes(names);
        PacketReader nameReader(nameBytes.data(), nameBytes.size());
        ASSERT_TRUE(system->ReadFromPacket(nameReader));
    }

    void LoadPlanets(const std::vector<PlanetSpec>& planets, uint8_t portType)
    {
        BuildPacket packet(13, PacketForm::Plain);
        PortSpec port;
        port.type = portType;
        port.name = "Haven";
        WritePlanetList(packet, planets, &port, {});
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(system->ReadPlanetsFromPacket(reader));
    }

    ClientGalaxy galaxy;
    ClientStarSystem* system = nullptr;
};

TEST(StarLightTest, EachStarClassHasItsLightColour)
{
    struct Case {
        int starClass;
        float red, green, blue;
    };
    const Case cases[] = {
        {0, 1.0f, 1.0f, 0.95f}, {1, 1.0f, 0.88f, 0.65f}, {2, 1.0f, 0.78f, 0.7f}, {3, 0.8f, 0.6f, 0.5f},
        {4, 0.7f, 0.85f, 1.0f}, {5, 0.9f, 0.94f, 1.0f},  {6, 1.0f, 0.96f, 1.0f}, {7, 0.8f, 1.0f, 0.85f},
        {8, 0.4f, 0.5f, 0.7f},  {9, 1.0f, 1.0f, 1.0f},   {-1, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const StarLight::Params light = StarLight::GetStarLightParams(c.starClass);
        EXPECT_FLOAT_EQ(light.red, c.red) << c.starClass;
        EXPECT_FLOAT_EQ(light.green, c.green) << c.starClass;
        EXPECT_FLOAT_EQ(light.blue, c.blue) << c.starClass;
        // The packed colour is lightened towards white; no star size reaches the boost.
        EXPECT_EQ(StarLight::StarLightColor(c.starClass, 10.0f),
                  Brisk::PackARGBFloats(c.red * 0.6f + 0.4f, c.green * 0.6f + 0.4f, c.blue * 0.6f + 0.4f, 1.0f))
            << c.starClass;
    }
    // Only a size beyond the model's range would brighten it: 12 x 0.5 - 4 = 2.
    EXPECT_EQ(StarLight::StarLightColor(8, 12.0f), Brisk::PackARGBFloats(0.64f * 2.0f, 0.7f * 2.0f, 0.82f * 2.0f, 1.0f));
}

TEST_F(BodiesFixture, PlanetsAreSizedAndNamedFromTheirRecords)
{
    LoadPlanets(SamplePlanets(), 0xFF);
    const ClientPlanet* massless = system->GetPlanet(0);  // size 0, kept as the smallest size
    const ClientPlanet* heavy = system->GetPlanet(2);     // size 2.5, kept as 1
    ASSERT_NE(massless, nullptr);
    ASSERT_NE(heavy, nullptr);

    GPlanet planet(4, 0, -1);
    EXPECT_TRUE(planet.Is(ObjectKind::Planet));
    EXPECT_TRUE(planet.Traits().cachedBody);
    EXPECT_FALSE(planet.IsRegistered());
    EXPECT_EQ(planet.GetTypeName(), "");
    // Without a record: no display size, radius 24, or half the picture's width.
    int32_t width = -1, height = -1;
    EXPECT_FALSE(planet.GetDisplaySize(width, height));
    EXPECT_EQ(width, -1);
    EXPECT_FLOAT_EQ(planet.GetRadius(), 24.0f);
    planet.AddFrame(KvTest::MakeBitmap(50, 40, [](int, int) { return 0xFF808080u; }).release(), false);
    EXPECT_FLOAT_EQ(planet.GetRadius(), 25.0f);

    // A massless body is drawn at the smallest radius of 15.
    planet.SetPlanet(massless);
    ASSERT_TRUE(planet.GetDisplaySize(width, height));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 30);
    EXPECT_FLOAT_EQ(planet.GetRadius(), 15.0f);
    EXPECT_EQ(planet.GetTypeName(), galaxy.GetPlanetName(2, 0, -1));
    EXPECT_FALSE(planet.GetTypeName().empty());

    GPlanet moon(6, 1, 1);
    moon.SetPlanet(system->GetMoon(1, 1));
    EXPECT_EQ(moon.GetTypeName(), galaxy.GetPlanetName(2, 1, 1));
    GPlanet big(4, 2, -1);
    big.SetPlanet(heavy);
    ASSERT_TRUE(big.GetDisplaySize(width, height));
    EXPECT_EQ(width, PlanetSize(1.0f));
    EXPECT_FLOAT_EQ(big.GetRadius(), static_cast<float>(PlanetSize(1.0f)) * 0.5f);

    // Unlinking clears the name.
    big.SetPlanet(nullptr);
    EXPECT_EQ(big.GetTypeName(), "");
}

TEST_F(BodiesFixture, StationsAreLargeOnlyAsStarBases)
{
    struct Case {
        uint8_t portType;
        bool large;
        float radius;
    };
    for (const Case& c : {Case{0xFF, false, 64.0f}, Case{0x81, false, 64.0f}, Case{0x00, true, 128.0f}, Case{0x7F, true, 128.0f}}) {
        LoadPlanets({}, c.portType);
        GWharfhold station;
        EXPECT_FLOAT_EQ(station.GetRadius(), 64.0f);
        EXPECT_FALSE(station.IsLarge());
        station.SetPort(system->GetWharfhold());
        EXPECT_EQ(station.IsLarge(), c.large) << int(c.portType);
        EXPECT_FLOAT_EQ(station.GetRadius(), c.radius) << int(c.portType);
        EXPECT_EQ(station.GetTypeName(), system->GetWharfhold()->GetDisplayName()) << int(c.portType);
        if (c.large) {
            EXPECT_NE(station.GetTypeName().find("Haven"), std::string::npos) << station.GetTypeName();
        }
        EXPECT_TRUE(station.Is(ObjectKind::Wharfhold));
        EXPECT_TRUE(station.Traits().cachedBody);
    }
}

TEST_F(BodiesFixture, StarsAreAtLeast256AcrossAndNamedAfterTheirSystem)
{
    GStar star(0);
    int32_t width = 0, height = 0;
    // Without a system the star has size 1: radius 200.
    star.GetDisplaySize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 400);
    // The smallest star of the model (size 0.25 of the dense white class) is drawn at 128.
    ClientStarSystem dwarf(&galaxy, 4);
    dwarf.SetStarSize(0.25f);
    GStar white(6);
    white.SetStarSystem(&dwarf);
    white.GetDisplaySize(width, height);
    EXPECT_LT(StarRadius(0.25f, 6), 128.0f);
    EXPECT_EQ(width, 256);
    EXPECT_EQ(star.GetTypeName(), "");
    star.SetStarSystem(system);
    EXPECT_EQ(star.GetTypeName(), "Vega");
    EXPECT_TRUE(star.Is(ObjectKind::Star));
    EXPECT_TRUE(star.Traits().cachedBody);
    // A star class whose radius passes 128 at the largest size.
    GStar large(8);
    ClientStarSystem heavy(&galaxy, 3);
    heavy.SetStarSize(10.0f);
    large.SetStarSystem(&heavy);
    large.GetDisplaySize(width, height);
    EXPECT_EQ(width, static_cast<int32_t>(2.0f * std::max(128.0f, StarRadius(10.0f, 8))));
}

TEST_F(BodiesFixture, BodiesWithoutATextureHaveNoPicture)
{
    LoadPlanets(SamplePlanets(), 0);
    GPlanet planet(1, 0, -1);
    planet.SetPlanet(system->GetPlanet(0));
    planet.BuildBitmap(nullptr);
    EXPECT_EQ(planet.FrameCount(), 0u);
    EXPECT_EQ(planet.GetBuiltBitmap(), nullptr);
    GStar star(0);
    star.BuildBitmap(nullptr);
    EXPECT_EQ(star.FrameCount(), 0u);
    GWharfhold station;
    station.BuildBitmap(nullptr);
    EXPECT_EQ(station.FrameCount(), 0u);
    // A texture kind the set has no slot for.
    SpaceSpriteSet set;
    GPlanet odd(14, 0, -1);
    odd.SetPlanet(system->GetPlanet(0));
    odd.BuildBitmap(&set);
    EXPECT_EQ(odd.FrameCount(), 0u);
}

// The sample installation's pictures, lit from the star's side.
class LitBodiesTest : public BodiesFixture {
protected:
    class NoLoading : public SpaceLoadClient {
    public:
        void SetLoadingProgress(float) override {}
        void PumpMessage() override {}
        void OnLoadingFinished() override {}
    };

    KvTest::TempDir folder{true};
    KvTest::TestHost host;
    NoLoading loading;
    Brisk::ScopedService<SpaceLoadClient> loadingInstalled{loading};
    KvTest::RecordingPlace place;
    ObjectRoles session{.lighting = &place, .surroundings = &place};
    Brisk::ScopedService<const ObjectRoles> sessionInstalled{session};
};

// The summed brightness of a column band of a picture, magenta left out.
uint64_t BandBrightness(const Brisk::Bitmap& bitmap, int left, int right)
{
    uint64_t sum = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t p = bitmap.GetPixel(x, y);
            if ((p & 0xFFFFFF) != 0xFF00FF)
                sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
        }
    return sum;
}

TEST_F(LitBodiesTest, APlanetsPictureIsLitFromTheStarsSide)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    std::vector<PlanetSpec> planets(1);
    planets[0].body.size = 1.0f;
    planets[0].body.x = 1000.0f;
    planets[0].body.y = 0.0f;
    LoadPlanets(planets, 0xFF);
    place.system = system;
    place.solarIntensity = 0.9f;
    SpaceSpriteSet set;

    GPlanet planet(1, 0, -1);
    planet.SetPlanet(system->GetPlanet(0));
    planet.SetPosition(1000.0f, 0.0f);
    planet.BuildBitmap(&set);
    ASSERT_EQ(planet.FrameCount(), 1u);
    const Brisk::Bitmap* picture = planet.GetBuiltBitmap();
    ASSERT_NE(picture, nullptr);
    const int size = PlanetSize(1.0f);
    EXPECT_EQ(picture->Width(), size);
    EXPECT_EQ(picture->Height(), size);
    // The star (at the origin, to the left) lights the left half more than the right.
    EXPECT_GT(BandBrightness(*picture, 0, size / 2), BandBrightness(*picture, size / 2, size) * 3 / 2);
    // The star's light was asked for at the planet's distance from it.
    ASSERT_FALSE(place.solarAsked.empty());
    EXPECT_FLOAT_EQ(place.solarAsked.back().a, 1000.0f);
    EXPECT_FLOAT_EQ(place.solarAsked.back().b, 1.0f);

    // Building again replaces the picture.
    planet.BuildBitmap(&set);
    EXPECT_EQ(planet.FrameCount(), 1u);

    // The kinds lit through light maps of their own (earthlike, oceanic, volcanic) show
    // a round planet too: the sphere's normals reach past the disc, so the picture's
    // corners keep the key colour only where the planet's own picture holds it.
    for (const int type : {0, 1, 5}) {
        SCOPED_TRACE(type);
        GPlanet kind(type, 0, -1);
        kind.SetPlanet(system->GetPlanet(0));
        kind.SetPosition(1000.0f, 0.0f);
        kind.BuildBitmap(&set);
        const Brisk::Bitmap* built = kind.GetBuiltBitmap();
        ASSERT_NE(built, nullptr);
        const int last = built->Width() - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}, std::pair{3, 3}})
            EXPECT_EQ(built->GetPixel(x, y) & 0xFFFFFFu, 0xFF00FFu) << x << "," << y;
        EXPECT_NE(built->GetPixel(last / 4, last / 2) & 0xFFFFFFu, 0xFF00FFu);
    }
}

TEST_F(LitBodiesTest, AStationWithItsDockFlagIsLitRedAndAStarIsDrawnAtItsSize)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    SpaceSpriteSet set;
    set.LoadAll();
    place.solarIntensity = 0.9f;

    const uint32_t colourBefore = Brisk::GetDrawColor();
    LoadPlanets({}, 0x00);  // a star base; the writer sets its dock flag
    ASSERT_TRUE(system->GetWharfhold()->GetData().starBaseFlag);
    GWharfhold flagged;
    flagged.SetPort(system->GetWharfhold());
    flagged.SetPosition(800.0f, 0.0f);
    flagged.BuildBitmap(&set);
    ASSERT_NE(flagged.GetBuiltBitmap(), nullptr);

    ClientWharfhold calm;
    WharfholdData data = system->GetWharfhold()->GetData();
    data.starBaseFlag = false;
    calm.SetData(data);
    GWharfhold plain;
    plain.SetPort(&calm);
    plain.SetPosition(800.0f, 0.0f);
    plain.BuildBitmap(&set);
    ASSERT_NE(plain.GetBuiltBitmap(), nullptr);
    EXPECT_EQ(Brisk::GetDrawColor(), colourBefore);  // the tint was popped again

    auto greenOf = [](const Brisk::Bitmap& b) {
        uint64_t sum = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if ((b.GetPixel(x, y) & 0xFFFFFF) != 0xFF00FF)
                    sum += (b.GetPixel(x, y) >> 8) & 255;
        return sum;
    };
    EXPECT_LT(greenOf(*flagged.GetBuiltBitmap()), greenOf(*plain.GetBuiltBitmap()));

    GStar star(3);
    star.SetStarSystem(system);
    star.BuildBitmap(&set);
    ASSERT_NE(star.GetBuiltBitmap(), nullptr);
    EXPECT_EQ(star.GetBuiltBitmap()->Width(), 400);
    EXPECT_FLOAT_EQ(star.GetRadius(), 200.0f);
}

}  // namespace
