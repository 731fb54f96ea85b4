#include "engine/gfx/Bitmap.h"
#include "game/tables/PaintStyles.h"
#include "space/PlanetTables.h"
#include "space/SpaceLoadClient.h"
#include "space/SpaceSpriteSet.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Brisk::Bitmap;

// A loading client that records the progress values, pumps and the end of loading.
class LoadRecorder : public SpaceLoadClient {
public:
    void SetLoadingProgress(float value) override { progress.push_back(value); }
    void PumpMessage() override { ++pumps; }
    void OnLoadingFinished() override { ++finished; }

    std::vector<float> progress;
    int pumps = 0;
    int finished = 0;
};

class SpaceSpriteSetTest : public ::testing::Test {
protected:
    KvTest::TempDir folder{true};
    KvTest::TestHost host;
    LoadRecorder loading;
    Brisk::ScopedService<SpaceLoadClient> installed{loading};
    SpaceSpriteSet set;
};

std::string FileOf(const Bitmap* bitmap)
{
    return bitmap ? bitmap->FileName() : "(none)";
}

bool HasPixels(const Bitmap* bitmap)
{
    return bitmap && bitmap->GetSurface() && bitmap->Width() == 64 && bitmap->Height() == 64;
}

TEST(SpaceSpriteSetNamesTest, NamesAndLightFactors)
{
    EXPECT_STREQ(SpaceSpriteSet::GetShipImageName(0), "EscapePod64");
    EXPECT_STREQ(SpaceSpriteSet::GetShipImageName(15), "DeathOrb64");
    EXPECT_STREQ(SpaceSpriteSet::GetShipImageName(16), "Battleship64");
    EXPECT_STREQ(SpaceSpriteSet::GetShipImageName(-1), "Battleship64");
    EXPECT_STREQ(SpaceSpriteSet::GetPlanetTextureName(4), "Final\\Rocky_");
    EXPECT_STREQ(SpaceSpriteSet::GetPlanetTextureName(13), "TinyPluto");
    EXPECT_STREQ(SpaceSpriteSet::GetPlanetTextureName(14), "unlit_ocean_surface64");
    EXPECT_STREQ(SpaceSpriteSet::GetStarImageName(8), "BlackHole");
    EXPECT_STREQ(SpaceSpriteSet::GetStarImageName(9), "Yellow");
    const float factors[] = {0, 0, 0, 0.8f, 0, 0, 0.7f, 0, 0.4f, 0.8f, 0.7f, 0.6f, 0, 0.2f, 0};
    for (int type = 0; type < 15; ++type) {
        EXPECT_EQ(SpaceSpriteSet::PlanetLightFactor(type), factors[type]) << type;
        EXPECT_EQ(SpaceSpriteSet::PlanetUsesGlobalLight(type), type != 0 && type != 1 && type != 5) << type;
    }
}

TEST_F(SpaceSpriteSetTest, AFullLoadOfTheSampleInstallation)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    set.LoadAll();
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();

    // Progress from 0.8 up to exactly 1.0, one pump a step, then the end of loading.
    ASSERT_EQ(loading.progress.size(), size_t(SpaceSpriteSet::kLoadSteps));
    EXPECT_FLOAT_EQ(loading.progress.front(), 0.8f + 0.2f / 56);
    EXPECT_EQ(loading.progress.back(), 1.0f);
    EXPECT_EQ(loading.pumps, 56);
    EXPECT_EQ(loading.finished, 1);

    struct Case {
        const Bitmap* bitmap;
        const char* file;
    };
    for (const Case& c : {
             Case{set.GetPlanetBitmap(0), "data\\planets\\Final\\Earthlike_RGB.tga"},
             Case{set.GetPlanetBitmap(9), "data\\planets\\GasGiantJupiterRGB.tga"},  // no separator before the layer
             Case{set.GetStarBitmap(3), "data\\stars\\BrownDwarf.tga"},
             Case{set.GetPortBitmap(false), "data\\ports\\regular_wharfholdRGB.png"},
             Case{set.GetPortBitmap(true), "data\\ports\\big_stardockRGB.png"},
             Case{set.GetMissileBitmap(0), "data\\OtherSpaceObjs\\MissileRGB.tga"},
             Case{set.GetMissileBitmap(1), "data\\OtherSpaceObjs\\NukeRGB.tga"},
             Case{set.GetMissileBitmap(2), "data\\OtherSpaceObjs\\SurfMissRGB.tga"},
             Case{set.GetMissileBitmap(5), "data\\OtherSpaceObjs\\MissileRGB.tga"},
             Case{set.GetMineBitmap(0), "data\\OtherSpaceObjs\\Mine_RGB.tga"},
             Case{set.GetMineBitmap(-3), "data\\OtherSpaceObjs\\Mine_RGB.tga"},
             Case{set.GetMineBitmap(2), "data\\OtherSpaceObjs\\SuperMine0001_RGB.tga"},
             Case{set.GetMineBitmap(4), "data\\OtherSpaceObjs\\SuperMine0003_RGB.tga"},
             Case{set.GetTurretBitmap(0), "data\\OtherSpaceObjs\\GroundTurretBase_RGB.tga"},
             Case{set.GetTurretBitmap(8), "data\\OtherSpaceObjs\\GroundTurretBase2_RGB.tga"},
             Case{set.GetTurretBitmap(10), "data\\OtherSpaceObjs\\SpaceTurret2_RGB.tga"},
             Case{set.GetTurretBitmap(7), "data\\OtherSpaceObjs\\TentaclesGun_RGB.tga"},
         }) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FileOf(c.bitmap), c.file);
        EXPECT_TRUE(HasPixels(c.bitmap));
    }
    for (const Bitmap* none : {set.GetTurretBitmap(3), set.GetTurretBitmap(11), set.GetMineBitmap(5), set.GetPlanetBitmap(14),
                               set.GetPlanetBitmap(-1), set.GetStarBitmap(9)})
        EXPECT_EQ(none, nullptr);

    // Every lit picture has its light map; the second ground turret base borrows the first's.
    for (const Bitmap* lit : {set.GetPortBitmap(true), set.GetMineBitmap(3), set.GetTurretBitmap(8), set.GetTurretBitmap(9)})
        EXPECT_NE(lit->GetLightMap().words, nullptr) << lit->FileName();
    EXPECT_EQ(set.GetStarBitmap(0)->GetLightMap().words, nullptr);
}

TEST_F(SpaceSpriteSetTest, PlanetsAreLitBySphereNormalsOrTheClientsLightMap)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    // The oceanic planet: the sphere normal map with the specular and luminance layers
    // of its files in the top byte (the sample's core glows, its edge shines).
    const Bitmap* oceanic = set.GetPlanetBitmap(1);
    ASSERT_TRUE(HasPixels(oceanic));
    const Brisk::LightMapView map = oceanic->GetLightMap();
    ASSERT_NE(map.words, nullptr);
    const std::vector<uint32_t> normals = SphereNormalWords();
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(map.words[i] & 0xFFFFFFu, normals[i] & 0xFFFFFFu) << i;
    EXPECT_EQ(map.words[32 * 64 + 32] >> 24, 0x2Fu);  // specular 40 >> 4 = 2, luminance 240 >> 4 = 15
    EXPECT_EQ(map.words[0] >> 24, 0x20u);
    EXPECT_FALSE(oceanic->UsesGlobalLight());

    // A gas giant takes the client's light map with its own light factor.
    const Bitmap* saturn = set.GetPlanetBitmap(10);
    ASSERT_TRUE(HasPixels(saturn));
    EXPECT_TRUE(saturn->UsesGlobalLight());
    EXPECT_EQ(saturn->LightFactor(), 0.7f);
    EXPECT_EQ(saturn->GetLightMap().words, nullptr);  // no client light map yet
    const auto tables = PlanetTables::Build();
    host.sharedLightMap = tables->SphereNormalMap();
    EXPECT_EQ(saturn->GetLightMap().words, tables->SphereNormalMap().words);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SpaceSpriteSetTest, APlanetAskedForBeforeTheLoadIsLoadedOnce)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    Bitmap* rocky = set.GetPlanetBitmap(4);
    EXPECT_EQ(FileOf(rocky), "data\\planets\\Final\\Rocky_RGB.tga");
    EXPECT_TRUE(HasPixels(rocky));
    EXPECT_EQ(set.GetPlanetBitmap(4), rocky);
    Bitmap* star = set.GetStarBitmap(7);
    EXPECT_EQ(FileOf(star), "data\\stars\\Green.tga");
    EXPECT_TRUE(loading.progress.empty());
    // The full load keeps the pictures already handed out.
    set.LoadAll();
    EXPECT_EQ(set.GetPlanetBitmap(4), rocky);
    EXPECT_EQ(set.GetStarBitmap(7), star);
    EXPECT_EQ(loading.progress.back(), 1.0f);
}

TEST_F(SpaceSpriteSetTest, EachShipGetsItsOwnHullWithItsFirstPaintMask)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    std::unique_ptr<Bitmap> first = set.GetShipBitmap(6), second = set.GetShipBitmap(6);
    ASSERT_NE(first.get(), second.get());
    EXPECT_EQ(first->FileName(), "data\\ships\\Falcon64_RGB.png");
    EXPECT_TRUE(HasPixels(first.get()));
    EXPECT_NE(first->GetLightMap().words, nullptr);
    // The 256 x 256 mask is averaged down to the hull's size.
    EXPECT_EQ(first->PaintMaskWidth(), 64);
    EXPECT_EQ(first->PaintMaskHeight(), 64);
    // An unknown hull is drawn as the battleship, unpainted.
    std::unique_ptr<Bitmap> unknown = set.GetShipBitmap(40);
    EXPECT_EQ(unknown->FileName(), "data\\ships\\Battleship64_RGB.png");
    EXPECT_TRUE(unknown->PaintMask().empty());
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SpaceSpriteSetTest, MissingFiles)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    std::remove("data/Ships/Falcon64_NORMAL.png");
    std::remove("data/Ships/Vulture64_LUM.png");
    std::remove("data/Planets/Final/Volcanic_SPEC.tga");
    std::remove("data/OtherSpaceObjs/NukeRGB.tga");
    // Damaged files are found when their pictures are decoded.
    KvTest::WriteFile("data/Ports/big_stardockNORMAL.png", "\x89PNG damaged");
    KvTest::WriteFile("data/OtherSpaceObjs/MissileRGB.tga", "damaged");
    set.LoadAll();
    // Each missing file is reported at the load by the image loader; a missing companion
    // layer also by the bitmap, and the picture is drawn unlit.
    const std::vector<std::string> atTheLoad = {
        "bitmap load fail: Missing file (data\\ships\\Falcon64_NORMAL.png)",
        "Error: Norm file [data\\ships\\Falcon64_NORMAL.png] is missing, code 2",
        "bitmap load fail: Missing file (data\\ships\\Vulture64_LUM.png)",
        "file load problem: Lum file [data\\ships\\Vulture64_LUM.png] is missing, code 2",
        "bitmap load fail: Missing file (data\\planets\\Final\\Volcanic_SPEC.tga)",
        "file load problem: Spec file [data\\planets\\Final\\Volcanic_SPEC.tga] is missing, code 2",
        "bitmap load fail: Missing file (data\\OtherSpaceObjs\\NukeRGB.tga)",
    };
    EXPECT_EQ(host.errors, atTheLoad);
    const Bitmap* volcanic = set.GetPlanetBitmap(5);
    EXPECT_TRUE(HasPixels(volcanic));
    // A missing colour layer leaves a bitmap without pixels; loading goes on to the end.
    const Bitmap* nuke = set.GetMissileBitmap(1);
    ASSERT_NE(nuke, nullptr);
    EXPECT_EQ(nuke->GetSurface(), nullptr);
    EXPECT_EQ(loading.finished, 1);
    EXPECT_EQ(loading.progress.back(), 1.0f);
    // Each ship made with a hull whose file is missing leaves it out unreported; the
    // pictures themselves are those of the files that are there.
    std::unique_ptr<Bitmap> falcon = set.GetShipBitmap(6), vulture = set.GetShipBitmap(8);
    EXPECT_TRUE(HasPixels(falcon.get()));
    EXPECT_EQ(falcon->GetLightMap().words, nullptr);
    EXPECT_NE(vulture->GetLightMap().words, nullptr);
    EXPECT_EQ(host.errors, atTheLoad);
    // A damaged file is reported as its picture is decoded, as a load of it always did.
    EXPECT_EQ(set.GetPortBitmap(true)->GetLightMap().words, nullptr);
    EXPECT_EQ(set.GetMissileBitmap(0)->GetSurface(), nullptr);
    ASSERT_EQ(host.errors.size(), atTheLoad.size() + 1);
    EXPECT_TRUE(std::equal(atTheLoad.begin(), atTheLoad.end(), host.errors.begin()));
    EXPECT_EQ(host.errors.back().rfind("Error: Norm file [data\\ports\\big_stardockNORMAL.png] is missing, code ", 0), 0u) << host.errors.back();
}

// Each picture decoded at its first use, after the load checked its files, is the
// picture its files make when loaded at once, layer by layer: the colour layer, the
// normal, specular and luminance layers in its light map (a planet's sphere normals,
// or the client's light map with its factor), a ship's paint mask.
TEST_F(SpaceSpriteSetTest, PicturesDecodedAtFirstUseAreThoseLoadedAtOnce)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    set.LoadAll();
    auto loadedAtOnce = [](const std::string& colour, const std::string& normal, const std::string& specular, const std::string& luminance) {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->Load(colour, Brisk::LoadOptions{});
        if (!normal.empty())
            bitmap->LoadNormalMap(normal.c_str(), true);
        if (!specular.empty())
            bitmap->LoadSpecAndLum(specular.c_str(), luminance.c_str());
        return bitmap;
    };
    auto expectSame = [](const Bitmap& late, const Bitmap& early) {
        SCOPED_TRACE(early.FileName());
        EXPECT_EQ(late.FileName(), early.FileName());
        ASSERT_EQ(late.Width(), early.Width());
        ASSERT_EQ(late.Height(), early.Height());
        ASSERT_NE(early.GetSurface(), nullptr);
        for (int y = 0; y < early.Height(); ++y)
            for (int x = 0; x < early.Width(); ++x)
                ASSERT_EQ(late.GetPixel(x, y), early.GetPixel(x, y)) << x << "," << y;
        const Brisk::LightMapView lateMap = late.GetLightMap(), earlyMap = early.GetLightMap();
        ASSERT_EQ(lateMap.words == nullptr, earlyMap.words == nullptr);
        for (int i = 0; earlyMap.words && i < early.Width() * early.Height(); ++i)
            ASSERT_EQ(lateMap.words[i], earlyMap.words[i]) << i;
        EXPECT_EQ(late.UsesGlobalLight(), early.UsesGlobalLight());
        EXPECT_EQ(late.LightFactor(), early.LightFactor());
        EXPECT_EQ(late.PaintMask(), early.PaintMask());
    };
    const std::string objects = "data\\OtherSpaceObjs\\";
    expectSame(*set.GetPortBitmap(false), *loadedAtOnce("data\\ports\\regular_wharfholdRGB.png", "data\\ports\\regular_wharfholdNORMAL.png",
                                                         "data\\ports\\regular_wharfholdSPEC.png", "data\\ports\\regular_wharfholdLUM.png"));
    expectSame(*set.GetMissileBitmap(2), *loadedAtOnce(objects + "SurfMissRGB.tga", objects + "SurfMissNORMAL.tga", objects + "SurfMissSPEC.png",
                                                         objects + "SurfMissLUM.tga"));
    expectSame(*set.GetMineBitmap(3), *loadedAtOnce(objects + "SuperMine0002_RGB.tga", objects + "SuperMine0002_NORMAL.tga",
                                                      objects + "SuperMine_SPEC.png", objects + "SuperMine0002_LUM.tga"));
    expectSame(*set.GetTurretBitmap(9), *loadedAtOnce(objects + "GroundTurretGun2_RGB.tga", objects + "GroundTurretGun2_NORMAL.tga",
                                                        objects + "GroundTurretGun2_SPEC.png", objects + "GroundTurretGun_LUM.tga"));
    expectSame(*set.GetStarBitmap(5), *loadedAtOnce("data\\stars\\BlueWhite.tga", "", "", ""));
    std::unique_ptr<Bitmap> oceanic = loadedAtOnce("data\\planets\\Final\\Oceanic_RGB.tga", "", "", "");
    MakeSphereNormalBitmap(*oceanic);
    oceanic->LoadSpecAndLum("data\\planets\\Final\\Oceanic_SPEC.tga", "data\\planets\\Final\\Oceanic_LUM.tga");
    expectSame(*set.GetPlanetBitmap(1), *oceanic);
    std::unique_ptr<Bitmap> saturn = loadedAtOnce("data\\planets\\GasGiantSaturnRGB.tga", "", "", "");
    saturn->SetUseGlobalLight(true);
    saturn->SetLightFactor(0.7f);
    expectSame(*set.GetPlanetBitmap(10), *saturn);
    std::unique_ptr<Bitmap> falcon = loadedAtOnce("data\\ships\\Falcon64_RGB.png", "data\\ships\\Falcon64_NORMAL.png",
                                                  "data\\ships\\Falcon64_SPEC.png", "data\\ships\\Falcon64_LUM.png");
    falcon->LoadPaintMask(FindPaintStyle(6, 0)->image, true);
    expectSame(*set.GetShipBitmap(6), *falcon);
    EXPECT_TRUE(host.errors.empty());
}

TEST(SpaceSpriteSetWithoutClientTest, LoadsWithoutProgressAndLogsTheEnd)
{
    KvTest::TempDir folder(true);
    KvTest::TestHost host;
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    SpaceSpriteSet set;
    set.LoadAll();
    EXPECT_TRUE(HasPixels(set.GetPortBitmap(true)));
    EXPECT_NE(KvTest::ReadFile("debug.log").find("not handled: SpaceLoadClient::OnLoadingFinished\n"), std::string::npos);
}

}  // namespace
