#include "space/SpaceSpriteSet.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "game/tables/PaintStyles.h"
#include "space/PlanetTables.h"
#include "space/SpaceLoadClient.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kShipSlot = 0;
constexpr int kPlanetSlot = 16;
constexpr int kStarSlot = 30;
constexpr int kRegularPortSlot = 39;
constexpr int kBigPortSlot = 40;
constexpr int kMissileSlot = 41;
constexpr int kNukeSlot = 42;
constexpr int kSurfaceMissileSlot = 43;
constexpr int kMineSlot = 44;
constexpr int kSuperMines = 4;
constexpr int kTurretSlot = 49;

constexpr const char* kDataFolder = "data\\";

// A layer of a picture: the data folder, the group's folder, the picture's base name
// and the layer's suffix ("data\planets\GasGiantJupiterRGB.tga").
std::string Layer(const char* group, const std::string& base, const char* suffix)
{
    return kDataFolder + std::string(group) + base + suffix;
}

// The turret and alien parts in slot order, with the picture whose companion layers
// they borrow where they have none of their own.
struct TurretPart {
    const char* base;
    int partCode;
    const char* normalBase;
    const char* lumBase;
    const char* specSuffix;
};

constexpr TurretPart kTurretParts[] = {
    { "GroundTurretBase_", 0, "GroundTurretBase_", "GroundTurretBase_", "SPEC.png" },
    { "GroundTurretGun_", 1, "GroundTurretGun_", "GroundTurretGun_", "SPEC.png" },
    { "GroundTurretBase2_", 8, "GroundTurretBase_", "GroundTurretBase_", "SPEC.png" },
    { "GroundTurretGun2_", 9, "GroundTurretGun2_", "GroundTurretGun_", "SPEC.png" },
    { "SpaceTurret_", 2, "SpaceTurret_", "SpaceTurret_", "SPEC.png" },
    { "SpaceTurret2_", 10, "SpaceTurret2_", "SpaceTurret2_", "SPEC.png" },
    { "AlienTurretBase_", 4, "AlienTurretBase_", "AlienTurretBase_", "SPEC.tga" },
    { "AlienTurretGun_", 5, "AlienTurretGun_", "AlienTurretGun_", "SPEC.tga" },
    { "TentaclesBase_", 6, "TentaclesBase_", "TentaclesBase_", "SPEC.tga" },
    { "TentaclesGun_", 7, "TentaclesGun_", "TentaclesGun_", "SPEC.tga" },
};

}  // namespace

// The files of one picture; an empty name is a layer the picture does not have.
struct SpaceSpriteSet::ImageFiles {
    std::string colour, normal, specular, luminance;
};

void SpaceSpriteSet::LoadLayers(Brisk::Bitmap& bitmap, const ImageFiles& files)
{
    bitmap.Load(files.colour, Brisk::LoadOptions {});
    if (!files.normal.empty())
        bitmap.LoadNormalMap(files.normal.c_str(), true);
    if (!files.specular.empty())
        bitmap.LoadSpecAndLum(files.specular.c_str(), files.luminance.c_str());
}

SpaceSpriteSet::SpaceSpriteSet() = default;

SpaceSpriteSet::~SpaceSpriteSet() = default;

void SpaceSpriteSet::LoadAll()
{
    LoadAllShips();
    LoadAllPlanets();
    LoadAllStars();
    LoadPorts();
    LoadOtherObjects();
    LoadTurrets();
    if (SpaceLoadClient* client = Brisk::ServiceSlot<SpaceLoadClient>::Get())
        client->OnLoadingFinished();
    else
        Brisk::LogNotHandled("SpaceLoadClient", "OnLoadingFinished");
}

std::unique_ptr<Brisk::Bitmap> SpaceSpriteSet::GetShipBitmap(int hullType) const
{
    const std::string base = GetShipImageName(hullType);
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    LoadLayers(*bitmap,
        ImageFiles { Layer("ships\\", base, "_RGB.png"), Layer("ships\\", base, "_NORMAL.png"), Layer("ships\\", base, "_SPEC.png"),
            Layer("ships\\", base, "_LUM.png") });
    if (const PaintStyle* style = FindPaintStyle(hullType, 0))
        bitmap->LoadPaintMask(style->image, true);
    return bitmap;
}

Brisk::Bitmap* SpaceSpriteSet::GetPlanetBitmap(int planetType)
{
    if (planetType < 0 || planetType >= kPlanetTypes)
        return nullptr;
    if (!slots_[kPlanetSlot + planetType])
        LoadPlanet(planetType);
    return slots_[kPlanetSlot + planetType].get();
}

Brisk::Bitmap* SpaceSpriteSet::GetStarBitmap(int starClass)
{
    if (starClass < 0 || starClass >= kStarClasses)
        return nullptr;
    if (!slots_[kStarSlot + starClass])
        LoadStar(starClass);
    return slots_[kStarSlot + starClass].get();
}

Brisk::Bitmap* SpaceSpriteSet::GetPortBitmap(bool large) const
{
    return slots_[large ? kBigPortSlot : kRegularPortSlot].get();
}

Brisk::Bitmap* SpaceSpriteSet::GetMissileBitmap(int kind) const
{
    return slots_[kind == 1 ? kNukeSlot : kind == 2 ? kSurfaceMissileSlot : kMissileSlot].get();
}

Brisk::Bitmap* SpaceSpriteSet::GetMineBitmap(int level) const
{
    if (level > kSuperMines)
        return nullptr;
    return slots_[kMineSlot + std::max(level, 0)].get();
}

Brisk::Bitmap* SpaceSpriteSet::GetTurretBitmap(int partCode) const
{
    for (size_t i = 0; i < std::size(kTurretParts); ++i)
        if (kTurretParts[i].partCode == partCode)
            return slots_[kTurretSlot + i].get();
    return nullptr;
}

const char* SpaceSpriteSet::GetShipImageName(int hullType)
{
    static constexpr const char* kNames[kHullTypes] = {
        "EscapePod64",
        "MerchantCruiser64",
        "MerchantFreighter64",
        "CorpFlagship64",
        "Starcruiser64",
        "Battleship64",
        "Falcon64",
        "Avenger64",
        "Vulture64",
        "Dreamsower64",
        "GarbageBarge64",
        "GalaxyWhale64",
        "Marauder64",
        "SpeedStar64",
        "Relic64",
        "DeathOrb64",
    };
    return hullType >= 0 && hullType < kHullTypes ? kNames[hullType] : "Battleship64";
}

const char* SpaceSpriteSet::GetPlanetTextureName(int planetType)
{
    static constexpr const char* kNames[kPlanetTypes] = {
        "Final\\Earthlike_",
        "Final\\Oceanic_",
        "Final\\Mountainous_",
        "Final\\Arctic_",
        "Final\\Rocky_",
        "Final\\Volcanic_",
        "Final\\Greenhouse_",
        "Final\\Desert_",
        "Final\\Paradise_",
        "GasGiantJupiter",
        "GasGiantSaturn",
        "GasGiantNeptune",
        "TinyMoon",
        "TinyPluto",
    };
    return planetType >= 0 && planetType < kPlanetTypes ? kNames[planetType] : "unlit_ocean_surface64";
}

const char* SpaceSpriteSet::GetStarImageName(int starClass)
{
    static constexpr const char* kNames[kStarClasses]
        = { "Yellow", "Orange", "Red", "BrownDwarf", "Blue", "BlueWhite", "WhiteDwarf", "Green", "BlackHole" };
    return starClass >= 0 && starClass < kStarClasses ? kNames[starClass] : "Yellow";
}

bool SpaceSpriteSet::PlanetUsesGlobalLight(int planetType)
{
    return planetType != 0 && planetType != 1 && planetType != 5;
}

float SpaceSpriteSet::PlanetLightFactor(int planetType)
{
    switch (planetType) {
    case 3:
    case 9:
        return 0.8f;
    case 6:
    case 10:
        return 0.7f;
    case 8:
        return 0.4f;
    case 11:
        return 0.6f;
    case 13:
        return 0.2f;
    default:
        return 0.0f;
    }
}

void SpaceSpriteSet::LoadAllShips()
{
    for (int hull = 0; hull < kHullTypes; ++hull) {
        slots_[kShipSlot + hull] = GetShipBitmap(hull);
        AdvanceLoadProgress();
    }
}

// A planet or star loaded on first use stays: a space object may hold it already.
void SpaceSpriteSet::LoadAllPlanets()
{
    for (int type = 0; type < kPlanetTypes; ++type) {
        if (!slots_[kPlanetSlot + type])
            LoadPlanet(type);
        AdvanceLoadProgress();
    }
}

void SpaceSpriteSet::LoadAllStars()
{
    for (int starClass = 0; starClass < kStarClasses; ++starClass) {
        if (!slots_[kStarSlot + starClass])
            LoadStar(starClass);
        AdvanceLoadProgress();
    }
}

void SpaceSpriteSet::LoadPorts()
{
    int slot = kRegularPortSlot;
    for (const char* base : { "regular_wharfhold", "big_stardock" }) {
        LoadImage(slot++,
            ImageFiles { Layer("ports\\", base, "RGB.png"), Layer("ports\\", base, "NORMAL.png"), Layer("ports\\", base, "SPEC.png"),
                Layer("ports\\", base, "LUM.png") });
        AdvanceLoadProgress();
    }
}

void SpaceSpriteSet::LoadOtherObjects()
{
    auto files = [](const std::string& base, const std::string& specularBase) {
        return ImageFiles { Layer("OtherSpaceObjs\\", base, "RGB.tga"), Layer("OtherSpaceObjs\\", base, "NORMAL.tga"),
            Layer("OtherSpaceObjs\\", specularBase, "SPEC.png"), Layer("OtherSpaceObjs\\", base, "LUM.tga") };
    };
    int slot = kMissileSlot;
    for (const char* base : { "Missile", "Nuke", "SurfMiss", "Mine_" }) {
        LoadImage(slot++, files(base, base));
        AdvanceLoadProgress();
    }
    for (int i = 0; i < kSuperMines; ++i) {
        char base[32];
        std::snprintf(base, sizeof base, "SuperMine%04d_", i);
        LoadImage(slot++, files(base, "SuperMine_"));
    }
    AdvanceLoadProgress();
}

void SpaceSpriteSet::LoadTurrets()
{
    int slot = kTurretSlot;
    for (const TurretPart& part : kTurretParts) {
        LoadImage(slot++,
            ImageFiles { Layer("OtherSpaceObjs\\", part.base, "RGB.tga"), Layer("OtherSpaceObjs\\", part.normalBase, "NORMAL.tga"),
                Layer("OtherSpaceObjs\\", part.normalBase, part.specSuffix), Layer("OtherSpaceObjs\\", part.lumBase, "LUM.tga") });
        AdvanceLoadProgress();
    }
}

void SpaceSpriteSet::LoadPlanet(int planetType)
{
    const std::string base = GetPlanetTextureName(planetType);
    LoadImage(kPlanetSlot + planetType, ImageFiles { Layer("planets\\", base, "RGB.tga"), {}, {}, {} });
    Brisk::Bitmap& planet = *slots_[kPlanetSlot + planetType];
    if (PlanetUsesGlobalLight(planetType)) {
        planet.SetUseGlobalLight(true);
        planet.SetLightFactor(PlanetLightFactor(planetType));
        return;
    }
    MakeSphereNormalBitmap(planet);
    planet.LoadSpecAndLum(Layer("planets\\", base, "SPEC.tga").c_str(), Layer("planets\\", base, "LUM.tga").c_str());
}

void SpaceSpriteSet::LoadStar(int starClass)
{
    LoadImage(kStarSlot + starClass, ImageFiles { Layer("stars\\", GetStarImageName(starClass), ".tga"), {}, {}, {} });
}

void SpaceSpriteSet::LoadImage(int slot, const ImageFiles& files)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    LoadLayers(*bitmap, files);
    slots_[slot] = std::move(bitmap);
}

void SpaceSpriteSet::AdvanceLoadProgress()
{
    ++loadSteps_;
    if (SpaceLoadClient* client = Brisk::ServiceSlot<SpaceLoadClient>::Get()) {
        client->SetLoadingProgress(0.8f + 0.2f * float(loadSteps_) / float(kLoadSteps));
        client->PumpMessage();
    }
}
