#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace SampleData {
namespace {

constexpr uint8_t kKey[3] = { 255, 0, 255 };
constexpr int kWidth = 250, kHeight = 300;
// The first and the last logo, which the arrows wrap between, the register's Form
// page's first choice, and the logos of the sample galaxy's corporations (Kestrel
// Traders' 7, and 5 of the corporation the player forms there), so every corporation
// the sample galaxy shows has its logo; the other fifteen are left out to keep the
// sample pack small (a missing logo leaves the picture as it was).
constexpr int kSampleLogos[] = { 0, 5, 7, 14, 19 };

// The three frames of one logo: a grey shield with a dark rim (the picture), the
// shield's face (painted in the primary colour) and an emblem of `index % 4 + 1`
// bars or a disc (painted in the secondary colour), both masks on the key colour.
struct LogoFrames {
    Picture picture, primary, secondary;
};

LogoFrames Logo(int index)
{
    const uint8_t rim[3] = { 40, 40, 48 }, face[3] = { 150, 150, 150 }, emblem[3] = { 200, 200, 200 }, mask[3] = { 255, 255, 255 };
    LogoFrames frames { Blank(kWidth, kHeight, 3, kKey), Blank(kWidth, kHeight, 3, kKey), Blank(kWidth, kHeight, 3, kKey) };
    FillBox(frames.picture, 20, 20, 230, 200, rim);
    FillEllipse(frames.picture, 125, 200, 105, 85, rim);
    FillBox(frames.picture, 28, 28, 222, 200, face);
    FillEllipse(frames.picture, 125, 200, 97, 77, face);
    FillBox(frames.primary, 28, 28, 222, 200, mask);
    FillEllipse(frames.primary, 125, 200, 97, 77, mask);
    if (index % 2 == 0) {
        const int bars = index / 2 % 4 + 1, width = 120 / (2 * bars);
        for (int bar = 0; bar < bars; ++bar) {
            const int left = 65 + bar * 2 * width + width / 2;
            FillBox(frames.picture, left, 60, left + width, 240, emblem);
            FillBox(frames.secondary, left, 60, left + width, 240, mask);
        }
    } else {
        const int radius = 30 + index * 2;
        FillEllipse(frames.picture, 125, 150, radius, radius, emblem);
        FillEllipse(frames.secondary, 125, 150, radius, radius, mask);
    }
    return frames;
}

std::string Image(const std::string& file)
{
    return "image frame\nfile " + file + "\nhotspot 0,0\n";
}

// The list rows' skin: dark (frame 0) and lit (frame 1). The lit row keeps a dark
// middle inside a bright rim, so that the row's text, light or dimmed, stays readable
// on it.
bool WriteHighlightSkin(const std::string& data, std::string& definitions)
{
    const uint8_t dark[3] = { 20, 30, 60 }, rim[3] = { 110, 160, 240 }, litMiddle[3] = { 25, 45, 100 };
    const std::string normal = "sprites/BluePlasmaListItem2_0.png", bright = "sprites/BluePlasmaListItem2_1.png";
    definitions += "sprite BluePlasmaListItem2\nmemory 0\nframes 2\n" + Image(normal) + Image(bright);
    Picture lit = Blank(60, 11, 3, rim);
    FillBox(lit, 1, 1, 59, 10, litMiddle);
    return EncodePng(data + normal, Blank(60, 11, 3, dark)) && EncodePng(data + bright, lit);
}

// Adds the sample's corporation logos and the colour lists' row skin to the sample
// definitions, and writes their pictures.
bool WriteCorpLogoSprites(const std::string& root)
{
    const std::string data = root + "/data/";
    std::string definitions;
    bool written = WriteHighlightSkin(data, definitions);
    for (const int index : kSampleLogos) {
        if (!written)
            break;
        char name[32];
        std::snprintf(name, sizeof name, "CorpLogo%04d", index);
        const LogoFrames frames = Logo(index);
        const std::string base = std::string("sprites/") + name;
        written = EncodePng(data + base + "_0.png", frames.picture) && EncodePng(data + base + "_1.png", frames.primary)
            && EncodePng(data + base + "_2.png", frames.secondary);
        definitions += std::string("sprite ") + name + "\nmemory 0\nframes 3\n" + Image(base + "_0.png") + Image(base + "_1.png")
            + Image(base + "_2.png");
    }
    if (!written)
        return false;
    std::ofstream file(data + "sprites.def", std::ios::binary | std::ios::app);
    file << definitions;
    return bool(file.flush());
}

// Named after the definitions so it runs after them and before the pack is built.
const SampleWriter registration("sprites.def+corplogos", &WriteCorpLogoSprites);

} // namespace
} // namespace SampleData
