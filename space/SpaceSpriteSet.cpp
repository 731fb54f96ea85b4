/*
 * Maps slot numbers to the image files of the space view's large pictures, checks those files
 * behind the loading screen and decodes the pictures on demand. SlotFiles builds the paths,
 * CheckFiles keeps a copy with the absent layers removed, and FilesOf hands the loaders that copy
 * or, before a check, the full set of paths. Most getters turn a game value into a slot and go
 * through Picture, which fills an empty slot by LoadSlot and keeps the bitmap. Ships bypass that
 * cache and get a new bitmap at each call. The getters work with or without an earlier LoadAll.
 */
#include "space/SpaceSpriteSet.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/images/ImageRaw.h"
#include "game/tables/PaintStyles.h"
#include "space/PlanetTables.h"
#include "space/SpaceLoadClient.h"

#include "platform/files/RegularFileReader.h"

#include <algorithm>
#include <cstdio>

namespace {

// The slots run without gaps: hulls 0 to 15, planets 16 to 29, stars 30 to 38, ports 39 and 40,
// missiles and mines 41 to 48, turret parts 49 to 58. A group that grows moves the start of each
// later one, and kSlots and kLoadSteps in the header must follow.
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

// An entry's index is its offset from kTurretSlot, so the order fixes the slots, while partCode is
// what callers ask for. GroundTurretBase2_ at index 2 has slot 51 and takes its three companion
// layers from GroundTurretBase_; GroundTurretGun2_ borrows only the luminance layer.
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

// The files of one picture; an empty name is a layer the picture does not have (or
// one found missing when the files were checked, which was reported then).
struct SpaceSpriteSet::ImageFiles {
    std::string colour, normal, specular, luminance, paintMask;
};

namespace {

bool IsThere(const std::string& path)
{
    Platform::RegularFileReader file;
    const Platform::FileRead opened = Platform::OpenGameFile(path, Brisk::Image::kMaxFileBytes, file);
    // Only a missing or non-regular file counts as absent. Any other outcome passes, so a file
    // with a different problem is left for the decoding load to meet.
    return opened != Platform::FileRead::kMissing && opened != Platform::FileRead::kNotRegular;
}

}  // namespace

void SpaceSpriteSet::LoadLayers(Brisk::Bitmap& bitmap, const ImageFiles& files)
{
    bitmap.Load(files.colour, Brisk::LoadOptions {});
    if (!files.normal.empty())
        bitmap.LoadNormalMap(files.normal.c_str(), true);
    // The specular and luminance names are set and cleared together, so testing one covers both.
    // They load after the normal map, whose absence clears them too.
    if (!files.specular.empty())
        bitmap.LoadSpecAndLum(files.specular.c_str(), files.luminance.c_str());
}

SpaceSpriteSet::SpaceSpriteSet() = default;

// Defined here, where ImageFiles and Bitmap are complete types, because the unique_ptr members
// cannot delete them from the header's forward declarations.
SpaceSpriteSet::~SpaceSpriteSet() = default;

void SpaceSpriteSet::LoadAll()
{
    // The pictures are decoded at their first use; here each one's files are only
    // checked, in the order they were once loaded, each step moving the progress on.
    // A picture asked for already was loaded then, and reported what it lacked.
    for (int slot = 0; slot < kSlots; ++slot) {
        // True for slots 45 to 48. Counting these four as one turns 59 slots into 56 steps, the
        // value of kLoadSteps, so a first load ends with the bar at 1.0.
        const bool mine = slot > kMineSlot && slot < kMineSlot + 1 + kSuperMines;
        if (!slots_[size_t(slot)] && !checkedFiles_[size_t(slot)])
            CheckFiles(slot);
        // The super mines are one step together, loaded after the plain mine.
        if (!mine || slot == kMineSlot + kSuperMines)
            AdvanceLoadProgress();
    }
    if (SpaceLoadClient* client = Brisk::ServiceSlot<SpaceLoadClient>::Get())
        client->OnLoadingFinished();
    else
        Brisk::LogNotHandled("SpaceLoadClient", "OnLoadingFinished");
}

SpaceSpriteSet::ImageFiles SpaceSpriteSet::SlotFiles(int slot)
{
    if (slot >= kShipSlot && slot < kShipSlot + kHullTypes) {
        const std::string base = GetShipImageName(slot - kShipSlot);
        // Without a style the mask name stays empty and no mask is loaded. The style's image name
        // is used as it stands, without the folder that Layer adds.
        const PaintStyle* style = FindPaintStyle(slot - kShipSlot, 0);
        return ImageFiles { Layer("ships\\", base, "_RGB.png"), Layer("ships\\", base, "_NORMAL.png"), Layer("ships\\", base, "_SPEC.png"),
            Layer("ships\\", base, "_LUM.png"), style ? style->image : std::string() };
    }
    if (slot >= kPlanetSlot && slot < kPlanetSlot + kPlanetTypes) {
        // Planets are lit by a sphere's normals or by the client's light map, never a normal layer.
        const int type = slot - kPlanetSlot;
        const std::string base = GetPlanetTextureName(type);
        if (PlanetUsesGlobalLight(type))
            return ImageFiles { Layer("planets\\", base, "RGB.tga"), {}, {}, {}, {} };
        return ImageFiles { Layer("planets\\", base, "RGB.tga"), {}, Layer("planets\\", base, "SPEC.tga"), Layer("planets\\", base, "LUM.tga"), {} };
    }
    if (slot >= kStarSlot && slot < kStarSlot + kStarClasses)
        return ImageFiles { Layer("stars\\", GetStarImageName(slot - kStarSlot), ".tga"), {}, {}, {}, {} };
    if (slot == kRegularPortSlot || slot == kBigPortSlot) {
        const char* base = slot == kRegularPortSlot ? "regular_wharfhold" : "big_stardock";
        return ImageFiles { Layer("ports\\", base, "RGB.png"), Layer("ports\\", base, "NORMAL.png"), Layer("ports\\", base, "SPEC.png"),
            Layer("ports\\", base, "LUM.png"), {} };
    }
    if (slot >= kMissileSlot && slot < kTurretSlot) {
        static constexpr const char* kBases[] = { "Missile", "Nuke", "SurfMiss", "Mine_" };
        std::string base, specularBase;
        // Slots 41 to 44 index kBases directly. Slots 45 to 48 are numbered from zero, so slot 46
        // reads SuperMine0001_RGB.tga, while all four share SuperMine_SPEC.png.
        if (slot < kMineSlot + 1) {
            base = specularBase = kBases[slot - kMissileSlot];
        } else {
            char name[32];
            std::snprintf(name, sizeof name, "SuperMine%04d_", slot - kMineSlot - 1);
            base = name;
            specularBase = "SuperMine_";
        }
        return ImageFiles { Layer("OtherSpaceObjs\\", base, "RGB.tga"), Layer("OtherSpaceObjs\\", base, "NORMAL.tga"),
            Layer("OtherSpaceObjs\\", specularBase, "SPEC.png"), Layer("OtherSpaceObjs\\", base, "LUM.tga"), {} };
    }
    if (slot >= kTurretSlot && slot < kTurretSlot + int(std::size(kTurretParts))) {
        const TurretPart& part = kTurretParts[slot - kTurretSlot];
        return ImageFiles { Layer("OtherSpaceObjs\\", part.base, "RGB.tga"), Layer("OtherSpaceObjs\\", part.normalBase, "NORMAL.tga"),
            Layer("OtherSpaceObjs\\", part.normalBase, part.specSuffix), Layer("OtherSpaceObjs\\", part.lumBase, "LUM.tga"), {} };
    }
    return {};
}

void SpaceSpriteSet::CheckFiles(int slot) const
{
    ImageFiles files = SlotFiles(slot);
    // A file that is not there is loaded here all the same, into a picture thrown
    // away, so that it is reported exactly as its load reports it; the layers that
    // load would never have reached are left out with it.
    Brisk::Bitmap reporter;
    if (!IsThere(files.colour)) {
        reporter.Load(files.colour, Brisk::LoadOptions {});
        files.colour.clear();
    }
    // A planet never lists a normal file, so the rule below that an empty normal name drops the
    // specular and luminance layers must not apply to it.
    const bool planet = slot >= kPlanetSlot && slot < kPlanetSlot + kPlanetTypes;
    // Without its normal map a picture loses the whole light map, so specular and luminance are
    // dropped unchecked and only the normal file is reported.
    if (!files.normal.empty() && !IsThere(files.normal)) {
        reporter.LoadNormalMap(files.normal.c_str(), true);
        files.normal.clear();
        files.specular.clear();
        files.luminance.clear();
    }
    if ((!planet && files.normal.empty()) || files.specular.empty()) {
        files.specular.clear();
        files.luminance.clear();
    } else if (!IsThere(files.specular) || !IsThere(files.luminance)) {
        // The specular and luminance layers go into the light map together.
        reporter.SetNormalMap(std::vector<uint32_t>(1), 1, 1);
        // With either file absent both names go, even if the other is there. The one-pixel normal
        // map set just before gives this load one to work with, as a real load has by this point.
        reporter.LoadSpecAndLum(files.specular.c_str(), files.luminance.c_str());
        files.specular.clear();
        files.luminance.clear();
    }
    if (!files.paintMask.empty() && !IsThere(files.paintMask)) {
        reporter.LoadPaintMask(files.paintMask, true);
        files.paintMask.clear();
    }
    // Stored even when nothing was missing: the entry also marks the slot as checked for LoadAll,
    // and from now on FilesOf returns it instead of the full names.
    checkedFiles_[size_t(slot)] = std::make_unique<ImageFiles>(std::move(files));
}

SpaceSpriteSet::ImageFiles SpaceSpriteSet::FilesOf(int slot) const
{
    return checkedFiles_[size_t(slot)] ? *checkedFiles_[size_t(slot)] : SlotFiles(slot);
}

Brisk::Bitmap* SpaceSpriteSet::Picture(int slot) const
{
    // A slot is filled once and never reset, so a returned pointer stays valid as long as the set.
    // A bitmap whose files were missing is kept as well, so its load is not tried again.
    if (!slots_[size_t(slot)])
        LoadSlot(slot);
    return slots_[size_t(slot)].get();
}

std::unique_ptr<Brisk::Bitmap> SpaceSpriteSet::GetShipBitmap(int hullType) const
{
    // A hull without a picture of its own is drawn as the battleship, unpainted.
    const bool known = hullType >= 0 && hullType < kHullTypes;
    // Ship bitmaps are never stored in slots_; only their checked file names are reused. Hull type
    // 20, say, takes slot 5 and loses the battleship's paint mask below.
    ImageFiles files = FilesOf(kShipSlot + (known ? hullType : 5));
    if (!known)
        files.paintMask.clear();
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    LoadLayers(*bitmap, files);
    if (!files.paintMask.empty())
        bitmap->LoadPaintMask(files.paintMask, true);
    return bitmap;
}

Brisk::Bitmap* SpaceSpriteSet::GetPlanetBitmap(int planetType) const
{
    if (planetType < 0 || planetType >= kPlanetTypes)
        return nullptr;
    return Picture(kPlanetSlot + planetType);
}

Brisk::Bitmap* SpaceSpriteSet::GetStarBitmap(int starClass) const
{
    if (starClass < 0 || starClass >= kStarClasses)
        return nullptr;
    return Picture(kStarSlot + starClass);
}

Brisk::Bitmap* SpaceSpriteSet::GetPortBitmap(bool large) const
{
    return Picture(large ? kBigPortSlot : kRegularPortSlot);
}

Brisk::Bitmap* SpaceSpriteSet::GetMissileBitmap(int kind) const
{
    return Picture(kind == 1 ? kNukeSlot : kind == 2 ? kSurfaceMissileSlot : kMissileSlot);
}

Brisk::Bitmap* SpaceSpriteSet::GetMineBitmap(int level) const
{
    if (level > kSuperMines)
        return nullptr;
    // Negative levels become 0, the plain mine in slot 44; level 3 gives slot 47. Levels above 4
    // are refused first because they would run into the turret slots.
    return Picture(kMineSlot + std::max(level, 0));
}

Brisk::Bitmap* SpaceSpriteSet::GetTurretBitmap(int partCode) const
{
    // Part codes do not follow the slot order, so the table is searched: code 8 is found at index
    // 2 and gives slot 51.
    for (size_t i = 0; i < std::size(kTurretParts); ++i)
        if (kTurretParts[i].partCode == partCode)
            return Picture(kTurretSlot + int(i));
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
    // Covers the globally lit types 2, 4, 7 and 12, and also 0, 1 and 5, for which LoadSlot does
    // not ask.
    default:
        return 0.0f;
    }
}

void SpaceSpriteSet::LoadSlot(int slot) const
{
    const ImageFiles files = FilesOf(slot);
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    if (slot < kPlanetSlot || slot >= kPlanetSlot + kPlanetTypes) {
        LoadLayers(*bitmap, files);
        slots_[size_t(slot)] = std::move(bitmap);
        return;
    }
    const int planetType = slot - kPlanetSlot;
    bitmap->Load(files.colour, Brisk::LoadOptions {});
    if (PlanetUsesGlobalLight(planetType)) {
        bitmap->SetUseGlobalLight(true);
        bitmap->SetLightFactor(PlanetLightFactor(planetType));
    } else {
        // The normals are computed because these types have no normal file. They come before the
        // specular and luminance layers, the same order LoadLayers keeps.
        MakeSphereNormalBitmap(*bitmap);
        if (!files.specular.empty())
            bitmap->LoadSpecAndLum(files.specular.c_str(), files.luminance.c_str());
    }
    slots_[size_t(slot)] = std::move(bitmap);
}

void SpaceSpriteSet::AdvanceLoadProgress()
{
    // Counted even when no client is installed. After 28 of the 56 steps the bar stands at 0.8 +
    // 0.2 * 28 / 56 = 0.9.
    ++loadSteps_;
    if (SpaceLoadClient* client = Brisk::ServiceSlot<SpaceLoadClient>::Get()) {
        client->SetLoadingProgress(0.8f + 0.2f * float(loadSteps_) / float(kLoadSteps));
        client->PumpMessage();
    }
}
