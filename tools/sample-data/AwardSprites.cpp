#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <fstream>
#include <string>
#include <vector>

namespace SampleData {
namespace {

constexpr uint8_t kKey[3] = { 255, 0, 255 };
// The ship status screen's module icons: frames 0-73 (two per module kind, the painted
// hull's second variant from 72).
constexpr int kModuleFrames = 74;
constexpr int kModuleSize = 32;

std::string Image(const std::string& file)
{
    return "image frame\nfile " + file + "\nhotspot 0,0\n";
}

// Writes one sprite of the given frames as PNG files and its definition.
bool AddSprite(const std::string& data, const std::string& name, const std::vector<Picture>& frames, std::string& definitions)
{
    definitions += "sprite " + name + "\nmemory 0\nframes " + std::to_string(frames.size()) + "\n";
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const std::string file = "sprites/" + name + "_" + std::to_string(frame) + ".png";
        if (!EncodePng(data + file, frames[frame]))
            return false;
        definitions += Image(file);
    }
    return true;
}

// A cup on the key colour: bowl, stem and foot in the given metal.
Picture Cup(int width, int height, const uint8_t* metal)
{
    Picture cup = Blank(width, height, 3, kKey);
    const uint8_t dark[3] = { uint8_t(metal[0] / 2), uint8_t(metal[1] / 2), uint8_t(metal[2] / 2) };
    FillEllipse(cup, width / 2, height / 3, width * 2 / 5, height / 4, metal);
    FillBox(cup, width / 2 - width / 12, height / 3, width / 2 + width / 12, height * 3 / 4, dark);
    FillBox(cup, width / 4, height * 3 / 4, width * 3 / 4, height * 5 / 6, metal);
    return cup;
}

// The badges in the profile's frame order: 0 legalize (a green leaf), 1 unused, 2
// moderator (a blue shield), 3 teacher (a book), 4 lightning bolt (a yellow bar).
std::vector<Picture> Badges()
{
    const uint8_t green[3] = { 40, 170, 60 }, grey[3] = { 90, 90, 90 }, blue[3] = { 50, 90, 200 }, white[3] = { 230, 230, 230 },
                  brown[3] = { 130, 80, 40 }, yellow[3] = { 240, 210, 40 };
    std::vector<Picture> badges(5, Blank(64, 64, 3, kKey));
    FillEllipse(badges[0], 32, 32, 18, 28, green);
    FillEllipse(badges[1], 32, 32, 20, 20, grey);
    FillBox(badges[2], 12, 8, 52, 40, blue);
    FillEllipse(badges[2], 32, 40, 20, 18, blue);
    FillBox(badges[2], 28, 16, 36, 44, white);
    FillBox(badges[3], 6, 16, 58, 48, brown);
    FillBox(badges[3], 31, 16, 33, 48, white);
    FillBox(badges[4], 26, 4, 38, 32, yellow);
    FillBox(badges[4], 20, 30, 44, 36, yellow);
    FillBox(badges[4], 26, 34, 38, 60, yellow);
    return badges;
}

// A module icon: a dark disc with a coloured core whose hue steps with the kind.
std::vector<Picture> ModuleIcons()
{
    std::vector<Picture> icons;
    const uint8_t rim[3] = { 30, 30, 36 };
    for (int frame = 0; frame < kModuleFrames; ++frame) {
        Picture icon = Blank(kModuleSize, kModuleSize, 3, kKey);
        const int kind = frame / 2;
        const uint8_t core[3] = { uint8_t(80 + kind * 37 % 170), uint8_t(80 + kind * 71 % 170), uint8_t(80 + kind * 113 % 170) };
        FillEllipse(icon, 16, 16, 14, 14, rim);
        FillEllipse(icon, 16, 16, frame % 2 == 0 ? 9 : 6, frame % 2 == 0 ? 9 : 6, core);
        icons.push_back(icon);
    }
    return icons;
}

// Adds placeholder art for the character profile's trophies and badges and the ship
// status screen's module icons to the sample definitions.
bool WriteAwardSprites(const std::string& root)
{
    const std::string data = root + "/data/";
    const uint8_t gold[3] = { 230, 180, 40 }, silver[3] = { 190, 190, 200 }, bronze[3] = { 180, 110, 50 };
    std::string definitions;
    const bool written = AddSprite(data, "Badges", Badges(), definitions)
        && AddSprite(data, "TrophyCups", { Cup(24, 32, gold), Cup(24, 32, silver), Cup(24, 32, bronze) }, definitions)
        && AddSprite(data, "Trophy1", { Cup(40, 52, gold) }, definitions)
        && AddSprite(data, "Trophy2", { Cup(40, 52, silver) }, definitions)
        && AddSprite(data, "Trophy3", { Cup(40, 52, bronze) }, definitions)
        && AddSprite(data, "ShipMods", ModuleIcons(), definitions);
    if (!written)
        return false;
    std::ofstream file(data + "sprites.def", std::ios::binary | std::ios::app);
    file << definitions;
    return bool(file.flush());
}

// Named after the definitions so it runs after them and before the pack is built.
const SampleWriter registration("sprites.def+awards", &WriteAwardSprites);

} // namespace
} // namespace SampleData
