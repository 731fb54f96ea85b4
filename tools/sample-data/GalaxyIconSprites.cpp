#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <fstream>
#include <string>

namespace SampleData {
namespace {

constexpr uint8_t kKey[3] = { 255, 0, 255 };
constexpr int kCell = 16;

// One colour per star type, in the order of the star colour names: yellow, orange, red,
// brown, blue, blue-white, white, green.
constexpr uint8_t kStarColors[8][3] = { { 250, 230, 90 }, { 250, 160, 60 }, { 230, 60, 50 },  { 150, 100, 60 },
                                        { 90, 130, 250 }, { 170, 200, 250 }, { 245, 245, 245 }, { 90, 220, 110 } };

void Ring(Picture& sheet, int cell, int radius, const uint8_t* color)
{
    const int centre = kCell / 2, left = (cell % 8) * kCell, top = (cell / 8) * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const int dx = x - centre, dy = y - centre, distance = dx * dx + dy * dy;
            if (distance <= radius * radius && distance >= (radius - 1) * (radius - 1))
                Put(sheet, left + x, top + y, color);
        }
}

void Disc(Picture& sheet, int cell, int radius, const uint8_t* color)
{
    const int left = (cell % 8) * kCell, top = (cell / 8) * kCell;
    FillEllipse(sheet, left + kCell / 2, top + kCell / 2, radius, radius, color);
}

// The galaxy map's icons on one sheet of 8 x 4 frames: the large, medium and small star
// of each type (frames 0-23), the marker of the player's system (24), the selection
// circle (25), the designated system's star (26), the flag the map tints (27, white on
// the key colour) and the star of a listed system (28).
Picture IconSheet()
{
    Picture sheet = Blank(8 * kCell, 4 * kCell, 3, kKey);
    for (int type = 0; type < 8; ++type) {
        Disc(sheet, type, 6, kStarColors[type]);
        Disc(sheet, 8 + type, 4, kStarColors[type]);
        Disc(sheet, 16 + type, 2, kStarColors[type]);
    }
    const uint8_t here[3] = { 80, 240, 80 }, selection[3] = { 240, 240, 240 }, designated[3] = { 255, 215, 0 },
                  flag[3] = { 255, 255, 255 }, pole[3] = { 160, 160, 160 }, listed[3] = { 200, 120, 255 };
    Ring(sheet, 24, 7, here);
    Ring(sheet, 25, 8, selection);
    Ring(sheet, 25, 7, selection);
    Disc(sheet, 26, 5, designated);
    Ring(sheet, 26, 7, designated);
    const int flagLeft = (27 % 8) * kCell, flagTop = (27 / 8) * kCell;
    FillBox(sheet, flagLeft + 3, flagTop + 2, flagLeft + 4, flagTop + 14, pole);
    FillBox(sheet, flagLeft + 4, flagTop + 2, flagLeft + 13, flagTop + 8, flag);
    Disc(sheet, 28, 5, listed);
    return sheet;
}

// Adds the map's icon sheet to the sample definitions and writes its picture.
bool WriteGalaxyIconSprites(const std::string& root)
{
    const std::string data = root + "/data/", file = "sprites/galaxy_icons.png";
    if (!EncodePng(data + file, IconSheet()))
        return false;
    std::ofstream definitions(data + "sprites.def", std::ios::binary | std::ios::app);
    definitions << "sprite GalaxyIcons\nmemory 0\nframes 8x4\nimage sheet\nfile " << file << "\nhotspot 0,0\n";
    return bool(definitions.flush());
}

// Named after the definitions so it runs after them and before the pack is built.
const SampleWriter registration("sprites.def+galaxyicons", &WriteGalaxyIconSprites);

} // namespace
} // namespace SampleData
