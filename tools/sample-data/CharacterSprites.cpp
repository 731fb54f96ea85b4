#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace SampleData {
namespace {

constexpr uint8_t kKey[3] = {255, 0, 255};
constexpr int kPortraitWidth = 250, kPortraitHeight = 300;
// Portrait0003 comes with the general sample definitions.
constexpr int kDefinedElsewhere = 3;
constexpr int kPortraitCount = 27;
// The portraits that carry the five overlay layers: the first, the creation screen's
// first choice and its neighbour, and the last one a player may take. The others have
// one blank layer, which keeps the pack small for the programs and tests that load it.
constexpr int kLayered[] = {0, 18, 19, 25};

struct Skin {
    const char* name;
    int frames;
    int width;
    int height;
    uint8_t color[3];
};

// The creation screen's skins, each of the size the screen gives it. Buttons have
// their four states (pressed, hovered, normal, pressed and hovered), check boxes and
// slider tracks two (lit, normal). Its Done and Cancel buttons, which carry their words
// in their pictures, come with the front end's named buttons.
constexpr Skin kSkins[] = {
    {"ArcadeSliderThumb", 4, 47, 49, {200, 200, 90}},
    {"ArcadeSliderTrack", 2, 214, 10, {70, 90, 140}},
    {"ArcadeScrollButtonLeft", 4, 26, 31, {80, 160, 220}},
    {"ArcadeScrollButtonRight", 4, 26, 31, {80, 160, 220}},
    {"ArcadeCheckboxBig", 2, 38, 35, {120, 200, 120}},
};

// One skin frame: the state shows as the brightness, lit (0 and 3) the brightest,
// with a light border.
Picture SkinFrame(const Skin& skin, int frame)
{
    const int percent = frame == 0 || frame == 3 ? 130 : frame == 1 ? 110 : 80;
    uint8_t face[3];
    for (int i = 0; i < 3; ++i)
        face[i] = uint8_t(std::min(255, skin.color[i] * percent / 100));
    const uint8_t edge[3] = {230, 230, 230};
    Picture picture = Blank(skin.width, skin.height, 3, edge);
    FillBox(picture, 2, 2, skin.width - 2, skin.height - 2, face);
    return picture;
}

// The creation screen's background: a dark panel with the name field's, the portrait's,
// the overlay boxes' and the three attributes' places a little lighter (the real
// background's captions are drawn into it).
Picture Background()
{
    const uint8_t panel[3] = {24, 30, 52}, place[3] = {44, 54, 88}, edge[3] = {120, 130, 170};
    Picture picture = Blank(850, 624, 3, edge);
    FillBox(picture, 3, 3, 847, 621, panel);
    auto box = [&](int x, int y, int width, int height) { FillBox(picture, x - 87, y - 72, x - 87 + width, y - 72 + height, place); };
    box(120, 175, 230, 50);                  // name field
    box(380, 180, 274, 370);                 // portrait and its arrows
    box(110, 240, 240, 310);                 // overlay boxes
    box(715, 155, 220, 100);                 // charisma
    box(715, 260, 220, 100);                 // dexterity
    box(715, 375, 220, 100);                 // wisdom
    box(110, 585, 660, 90);                  // info text
    return picture;
}

// A base portrait: a head and shoulders on a background of the portrait's own hue.
Picture Face(int index)
{
    const uint8_t back[3] = {uint8_t(40 + index * 7), uint8_t(120 - index * 3), uint8_t(200 - index * 5)};
    const uint8_t skin[3] = {uint8_t(230 - index * 2), uint8_t(180 - index), 140};
    const uint8_t shirt[3] = {60, 60, uint8_t(90 + index * 5)};
    Picture picture = Blank(kPortraitWidth, kPortraitHeight, 3, back);
    FillEllipse(picture, 125, 290, 110, 70, shirt);
    FillEllipse(picture, 125, 140, 62, 80, skin);
    const uint8_t eye[3] = {30, 30, 30};
    FillEllipse(picture, 102, 130, 8, 5, eye);
    FillEllipse(picture, 148, 130, 8, 5, eye);
    return picture;
}

// The five overlay layers, on the key colour, with the hot spot each sits at.
struct Layer {
    const char* file;
    int x, y;
    Picture picture;
};

Layer Eyewear()
{
    const uint8_t frame[3] = {20, 20, 20}, glass[3] = {90, 160, 220};
    Picture p = Blank(110, 30, 3, kKey);
    FillBox(p, 0, 10, 110, 14, frame);
    FillEllipse(p, 24, 15, 20, 13, frame);
    FillEllipse(p, 86, 15, 20, 13, frame);
    FillEllipse(p, 24, 15, 16, 10, glass);
    FillEllipse(p, 86, 15, 16, 10, glass);
    return {"sprites/overlay_eyewear.png", 70, 115, p};
}

Layer Tattoo()
{
    const uint8_t ink[3] = {40, 90, 40};
    Picture p = Blank(24, 30, 3, kKey);
    FillBox(p, 10, 0, 14, 30, ink);
    FillBox(p, 0, 12, 24, 16, ink);
    return {"sprites/overlay_tattoo.png", 150, 150, p};
}

Layer Bling()
{
    const uint8_t gold[3] = {230, 190, 40};
    Picture p = Blank(120, 40, 3, kKey);
    for (int i = 0; i < 8; ++i)
        FillEllipse(p, 8 + i * 15, 10 + (i < 4 ? i : 7 - i) * 6, 6, 6, gold);
    return {"sprites/overlay_bling.png", 65, 220, p};
}

Layer Punk()
{
    const uint8_t hair[3] = {220, 40, 160};
    Picture p = Blank(40, 70, 3, kKey);
    FillBox(p, 8, 10, 32, 70, hair);
    for (int i = 0; i < 4; ++i)
        FillBox(p, 10 + i * 6, 0, 14 + i * 6, 10, hair);
    return {"sprites/overlay_punk.png", 105, 40, p};
}

Layer Attire()
{
    const uint8_t cloth[3] = {150, 30, 30}, trim[3] = {240, 240, 240};
    Picture p = Blank(220, 60, 3, kKey);
    FillBox(p, 0, 10, 220, 60, cloth);
    FillBox(p, 95, 0, 125, 60, trim);
    return {"sprites/overlay_attire.png", 15, 240, p};
}

std::string Definition(const char* name, int frames, const std::string& images)
{
    return std::string("sprite ") + name + "\nmemory 0\nframes " + std::to_string(frames) + "\n" + images;
}

std::string Image(const std::string& file, int x, int y)
{
    return "image frame\nfile " + file + "\nhotspot " + std::to_string(x) + "," + std::to_string(y) + "\n";
}

// Adds the creation screen's skins and the portraits with their overlay layers to the
// sample definitions, and writes their pictures.
bool WriteCharacterSprites(const std::string& root)
{
    const std::string data = root + "/data/";
    std::string definitions;
    bool written = true;
    definitions += Definition("ArcadeBackgroundNewChar", 1, Image("sprites/newchar_background.png", 0, 0));
    written = written && EncodePng(data + "sprites/newchar_background.png", Background());
    for (const Skin& skin : kSkins) {
        std::string images;
        for (int frame = 0; frame < skin.frames; ++frame) {
            const std::string file = std::string("sprites/") + skin.name + std::to_string(frame) + ".png";
            images += Image(file, 0, 0);
            written = written && EncodePng(data + file, SkinFrame(skin, frame));
        }
        definitions += Definition(skin.name, skin.frames, images);
    }
    const Layer layers[] = {Eyewear(), Tattoo(), Bling(), Punk(), Attire()};
    std::string layerImages;
    for (const Layer& layer : layers) {
        layerImages += Image(layer.file, layer.x, layer.y);
        written = written && EncodePng(data + layer.file, layer.picture);
    }
    const char* blank = "sprites/overlay_none.png";
    written = written && EncodePng(data + blank, Blank(1, 1, 3, kKey));
    for (int index = 0; index < kPortraitCount; ++index) {
        if (index == kDefinedElsewhere)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "Portrait%.4d", index);
        const bool layered = std::find(std::begin(kLayered), std::end(kLayered), index) != std::end(kLayered);
        definitions += layered ? Definition(name, 5, layerImages) : Definition(name, 1, Image(blank, 0, 0));
        written = written && EncodeJpeg(data + "Portraits/" + name + ".jpg", Face(index), 90);
    }
    if (!written)
        return false;
    std::ofstream file(data + "sprites.def", std::ios::binary | std::ios::app);
    file << definitions;
    return bool(file.flush());
}

// Named after the definitions so it runs after them and before the pack is built.
const SampleWriter registration("sprites.def+characters", &WriteCharacterSprites);

}  // namespace
}  // namespace SampleData
