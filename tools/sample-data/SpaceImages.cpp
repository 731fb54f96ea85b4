#include "game/tables/PaintStyles.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace SampleData {
namespace {

constexpr int kSize = 64;

// The layers of one lit picture: a disc in a colour of its own on the key colour
// (magenta), normals facing out of the disc, a specular ring and a glowing core.
struct LitPicture {
    Picture colour { kSize, kSize, 4, {} };
    Picture normal { kSize, kSize, 3, {} };
    Picture specular { kSize, kSize, 1, {} };
    Picture luminance { kSize, kSize, 1, {} };
};

LitPicture MakeLitPicture(int seed)
{
    LitPicture p;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f - kSize / 2) / (kSize / 2), dy = (y + 0.5f - kSize / 2) / (kSize / 2);
            const float d2 = dx * dx + dy * dy;
            const bool inside = d2 < 1.0f;
            const uint8_t r = inside ? uint8_t(40 + seed * 37 % 200) : 255, g = inside ? uint8_t(60 + x * 2) : 0,
                          b = inside ? uint8_t(60 + y * 2) : 255;
            p.colour.bytes.insert(p.colour.bytes.end(), { r, g, b, 255 });
            const float nz = inside ? std::sqrt(1.0f - d2) : 1.0f;
            p.normal.bytes.insert(
                p.normal.bytes.end(), { uint8_t((dx + 1) * 127.5f), uint8_t((1 - dy) * 127.5f), uint8_t((nz + 1) * 127.5f) });
            p.specular.bytes.push_back(inside && d2 > 0.5f ? 200 : 40);
            p.luminance.bytes.push_back(d2 < 0.05f ? 240 : 0);
        }
    return p;
}

// A planet's picture: bands of colour over the planet's disc, on the key colour, as
// the game's are. Every kind is drawn as its picture stands, lit pixel by pixel (the
// kinds with light maps through a sphere's normals, which reach past the disc), so a
// picture coloured to its corners would show as a lit square.
Picture MakeTexture(int seed)
{
    Picture p { kSize, kSize, 3, {} };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f - kSize / 2) / (kSize / 2), dy = (y + 0.5f - kSize / 2) / (kSize / 2);
            if (dx * dx + dy * dy >= 1.0f)
                p.bytes.insert(p.bytes.end(), { 255, 0, 255 });
            else
                p.bytes.insert(p.bytes.end(), { uint8_t(seed * 17 + y * 3), uint8_t(80 + (x + y) % 64), uint8_t(200 - y * 2) });
        }
    return p;
}

// A star's picture by its class: a disc of its colour, white-hot at the middle and
// darker at the rim, on the key colour.
struct StarLook {
    const char* name;
    uint8_t rgb[3];
};
constexpr StarLook kStarLooks[] = { { "Yellow", { 255, 214, 70 } }, { "Orange", { 255, 140, 40 } }, { "Red", { 215, 50, 35 } },
    { "BrownDwarf", { 130, 75, 40 } }, { "Blue", { 70, 110, 255 } }, { "BlueWhite", { 170, 200, 255 } },
    { "WhiteDwarf", { 235, 235, 250 } }, { "Green", { 80, 215, 100 } }, { "BlackHole", { 40, 20, 60 } } };

Picture MakeStar(const StarLook& star)
{
    constexpr int kStarSize = kSize;
    Picture p { kStarSize, kStarSize, 4, {} };
    for (int y = 0; y < kStarSize; ++y)
        for (int x = 0; x < kStarSize; ++x) {
            const float dx = (x + 0.5f - kStarSize / 2) / (kStarSize / 2), dy = (y + 0.5f - kStarSize / 2) / (kStarSize / 2);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) {
                p.bytes.insert(p.bytes.end(), { 255, 0, 255, 255 });
                continue;
            }
            // White toward the middle, the class's colour over most of the disc, darker at the rim.
            const float core = std::max(0.0f, 1.0f - d * 2.5f), rim = 0.65f + 0.35f * (1.0f - d * d);
            uint8_t c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = uint8_t(std::min(255.0f, star.rgb[i] * rim + (255.0f - star.rgb[i] * rim) * core));
            p.bytes.insert(p.bytes.end(), { c[0], c[1], c[2], 255 });
        }
    return p;
}

// A paint mask four times the hull's size: how strongly each pixel takes the paint.
Picture MakePaintMask()
{
    Picture p { kSize * 4, kSize * 4, 1, {} };
    for (int y = 0; y < kSize * 4; ++y)
        for (int x = 0; x < kSize * 4; ++x)
            p.bytes.push_back(uint8_t((x / 16 + y / 16) % 2 ? 255 : 64));
    return p;
}

// Which layers a picture has, by file suffix; an empty suffix is a layer it borrows or lacks.
struct Layers {
    const char* colour;
    const char* normal;
    const char* specular;
    const char* luminance;
};

bool WriteLit(const std::string& stem, const Layers& layers, int seed)
{
    const LitPicture p = MakeLitPicture(seed);
    auto write = [](const std::string& path, const Picture& picture) {
        return path.ends_with(".tga") ? EncodeTga(path, picture) : EncodePng(path, picture);
    };
    return write(stem + layers.colour, p.colour) && (!*layers.normal || write(stem + layers.normal, p.normal))
        && (!*layers.specular || write(stem + layers.specular, p.specular))
        && (!*layers.luminance || write(stem + layers.luminance, p.luminance));
}

// The space view's pictures: ship hulls with their paint masks, planet textures (the
// three planet kinds with light maps of their own have specular and luminance layers),
// stars, the two stations, missiles, mines and turret and alien parts. Folder names
// differ in case from the game's paths ("data\ships\", "data\Ships\") as on a real
// installation.
bool WriteSpaceImages(const std::string& root)
{
    const std::string data = root + "/data/";
    int seed = 0;
    for (const char* hull : { "EscapePod64", "MerchantCruiser64", "MerchantFreighter64", "CorpFlagship64", "Starcruiser64", "Battleship64",
             "Falcon64", "Avenger64", "Vulture64", "Dreamsower64", "GarbageBarge64", "GalaxyWhale64", "Marauder64", "SpeedStar64",
             "Relic64", "DeathOrb64" })
        if (!WriteLit(data + "Ships/" + hull, Layers { "_RGB.png", "_NORMAL.png", "_SPEC.png", "_LUM.png" }, seed++))
            return false;
    const Picture mask = MakePaintMask();
    for (int hull = 0; hull < PaintedHullCount; ++hull)
        for (const PaintStyle& style : PaintStyles(hull)) {
            std::string path = root + "/" + style.image;
            for (char& c : path)
                if (c == '\\')
                    c = '/';
            if (!EncodePng(path, mask))
                return false;
        }

    const LitPicture planetLayers = MakeLitPicture(0);
    const std::vector<std::string> withLightMaps = { "Final/Earthlike_", "Final/Oceanic_", "Final/Volcanic_" };
    for (const char* planet : { "Final/Earthlike_", "Final/Oceanic_", "Final/Mountainous_", "Final/Arctic_", "Final/Rocky_",
             "Final/Volcanic_", "Final/Greenhouse_", "Final/Desert_", "Final/Paradise_", "GasGiantJupiter", "GasGiantSaturn",
             "GasGiantNeptune", "TinyMoon", "TinyPluto" }) {
        if (!EncodeTga(data + "Planets/" + planet + "RGB.tga", MakeTexture(seed++)))
            return false;
    }
    for (const std::string& planet : withLightMaps)
        if (!EncodeTga(data + "Planets/" + planet + "SPEC.tga", planetLayers.specular)
            || !EncodeTga(data + "Planets/" + planet + "LUM.tga", planetLayers.luminance))
            return false;

    for (const StarLook& star : kStarLooks)
        if (!EncodeTga(data + "Stars/" + star.name + ".tga", MakeStar(star)))
            return false;

    for (const char* port : { "regular_wharfhold", "big_stardock" })
        if (!WriteLit(data + "Ports/" + port, Layers { "RGB.png", "NORMAL.png", "SPEC.png", "LUM.png" }, seed++))
            return false;

    const std::string other = data + "OtherSpaceObjs/";
    const Layers own { "RGB.tga", "NORMAL.tga", "SPEC.png", "LUM.tga" }, alien { "RGB.tga", "NORMAL.tga", "SPEC.tga", "LUM.tga" };
    struct Entry {
        const char* base;
        Layers layers;
    };
    // The super mines share one specular layer; the second ground turret base borrows
    // the first one's light layers, the second gun the first gun's luminance.
    for (const Entry& e : { Entry { "Missile", own }, Entry { "Nuke", own }, Entry { "SurfMiss", own }, Entry { "Mine_", own },
             Entry { "SuperMine0000_", { "RGB.tga", "NORMAL.tga", "", "LUM.tga" } },
             Entry { "SuperMine0001_", { "RGB.tga", "NORMAL.tga", "", "LUM.tga" } },
             Entry { "SuperMine0002_", { "RGB.tga", "NORMAL.tga", "", "LUM.tga" } },
             Entry { "SuperMine0003_", { "RGB.tga", "NORMAL.tga", "", "LUM.tga" } }, Entry { "GroundTurretBase_", own },
             Entry { "GroundTurretGun_", own }, Entry { "GroundTurretBase2_", { "RGB.tga", "", "", "" } },
             Entry { "GroundTurretGun2_", { "RGB.tga", "NORMAL.tga", "SPEC.png", "" } }, Entry { "SpaceTurret_", own },
             Entry { "SpaceTurret2_", own }, Entry { "AlienTurretBase_", alien }, Entry { "AlienTurretGun_", alien },
             Entry { "TentaclesBase_", alien }, Entry { "TentaclesGun_", alien } })
        if (!WriteLit(other + e.base, e.layers, seed++))
            return false;
    return EncodePng(other + "SuperMine_SPEC.png", planetLayers.specular);
}

const SampleWriter registration("data/space", &WriteSpaceImages);

}  // namespace
}  // namespace SampleData
