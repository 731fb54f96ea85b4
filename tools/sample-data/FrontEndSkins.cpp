#include "platform/Fonts.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace SampleData {
namespace {

// What a skin is to the window that shows it, which decides how its frames differ.
enum class Kind {
    Background,  // one picture, stretched over a window; boxes mark its fields
    Button,      // 4 frames: lit, hovered, plain, lit and hovered
    CheckBox,    // like a button; the lit frames carry a tick
    Inset,       // an edit field's frame: plain, then lit
    Track,       // a scroll or slider track
    Tiles,       // the screen border's 11 tiles
    Nebulae,     // the star field's 15 nebula pictures: soft clouds, no label
    Particle,    // a soft white dot on transparency, tinted by whoever draws it
};

// A box drawn into a background where the window puts a field, with its caption.
struct FieldBox {
    int x, y, width, height;
    const char* caption;
};

// One skin: its name, kind, frame count and the size the window gives it (so the
// stretch keeps the label readable; a background is drawn at half that size, which
// keeps the sample pack small), in a colour of its family.
struct Skin {
    const char* name;
    Kind kind;
    int frames;
    int width, height;
    uint8_t color[3];
    std::vector<FieldBox> boxes;
};

// Every skin the front end, the toolkit's own widgets and the screens built so far
// ask the registry for (the creation screen's skins, the corporation logos, portraits,
// cursors and the colour lists' row come with their own writers).
std::vector<Skin> Skins()
{
    const uint8_t arcade[3] = {24, 52, 92}, blue[3] = {30, 70, 140}, purple[3] = {70, 40, 100}, grey[3] = {90, 94, 100};
    auto skin = [](const char* name, Kind kind, int frames, int width, int height, const uint8_t* color, std::vector<FieldBox> boxes = {}) {
        return Skin{name, kind, frames, width, height, {color[0], color[1], color[2]}, std::move(boxes)};
    };
    return {
        skin("ArcadeBackgroundLogin", Kind::Background, 1, 432, 517, arcade,
             {{194, 107, 215, 36, "Name"}, {194, 171, 215, 36, "Password"}, {28, 285, 230, 74, ""}}),
        skin("ArcadeBackgroundNewUser", Kind::Background, 1, 432, 517, arcade,
             {{175, 88, 245, 40, "Name"}, {175, 138, 245, 40, "Password"}, {175, 188, 245, 40, "Again"}, {137, 251, 335, 40, "E-mail"},
              {30, 308, 375, 97, ""}}),
        skin("ArcadeBackgroundServers", Kind::Background, 1, 700, 550, arcade,
             {{15, 102, 515, 248, ""}, {27, 427, 465, 93, ""}, {547, 143, 135, 195, "Account"}}),
        skin("BackgroundLargeBluePlasma", Kind::Background, 1, 840, 576, blue),
        skin("BluePlasma384", Kind::Background, 1, 384, 384, blue),
        skin("BluePlasmaInset", Kind::Inset, 2, 215, 36, blue),
        skin("PurpleStars384Inset", Kind::Inset, 2, 215, 36, purple),
        skin("ArcadeButtonEnter", Kind::Button, 4, 126, 85, arcade),
        skin("ArcadeButtonNewUser", Kind::Button, 4, 239, 48, arcade),
        skin("ArcadeButtonExit", Kind::Button, 4, 160, 49, arcade),
        skin("ArcadeCheckboxSmall", Kind::CheckBox, 4, 20, 17, arcade),
        skin("ArcadeScrollButtonUp", Kind::Button, 4, 24, 24, arcade),
        skin("ArcadeScrollButtonDown", Kind::Button, 4, 24, 24, arcade),
        skin("ArcadeScrollTrack", Kind::Track, 1, 24, 200, arcade),
        skin("ArcadeScrollThumb", Kind::Button, 1, 24, 40, arcade),
        skin("BlueButtonLarge", Kind::Button, 4, 160, 36, blue),
        skin("BlueButtonSmall", Kind::Button, 4, 40, 36, blue),
        skin("BlueCheckBoxSmall", Kind::CheckBox, 4, 20, 20, blue),
        skin("BlueXButton36", Kind::Button, 4, 36, 36, blue),
        skin("BlueLeftArrowButton36", Kind::Button, 4, 36, 36, blue),
        skin("BlueRightArrowButton36", Kind::Button, 4, 36, 36, blue),
        skin("BlueUpArrowButton32", Kind::Button, 4, 32, 32, blue),
        skin("BlueDownArrowButton32", Kind::Button, 4, 32, 32, blue),
        skin("BlueLeftArrowButton32", Kind::Button, 4, 32, 32, blue),
        skin("BlueRightArrowButton32", Kind::Button, 4, 32, 32, blue),
        skin("BlueScrollBarInteriorVert", Kind::Track, 1, 24, 200, blue),
        skin("BlueScrollBarThumbVert", Kind::Button, 1, 24, 40, blue),
        // The two-tab strips (mail, rankings): two frames, lit then plain.
        skin("BlueSwitchButtonLeft", Kind::Button, 2, 121, 40, blue),
        skin("BlueSwitchButtonRight", Kind::Button, 2, 121, 40, blue),
        skin("SliderTrack", Kind::Track, 2, 128, 8, grey),
        skin("SliderThumb", Kind::Button, 2, 16, 16, grey),
        skin("Button64", Kind::Button, 2, 64, 24, grey),
        skin("ExitTriangle2", Kind::Button, 4, 128, 128, grey),
        skin("CashIconSmall", Kind::Button, 1, 24, 24, grey),
        skin("BlueButtonSmallSave", Kind::Button, 4, 32, 32, blue),
        skin("BlueButtonSmallLoad", Kind::Button, 4, 32, 32, blue),
        skin("CashIcon", Kind::Button, 1, 40, 40, grey),
        skin("ColonistIcon", Kind::Button, 1, 32, 32, grey),
        // Frame 4 is the marker the galaxy map's system picture puts on the holdings colony.
        skin("InterfaceIcons", Kind::Button, 5, 16, 16, grey),
        skin("BorderSmallGrayMetal", Kind::Tiles, 11, 50, 50, grey),
        skin("BackgroundNebulae", Kind::Nebulae, 15, 96, 72, purple),
        // The news screen's fireworks: rockets and sparks.
        skin("Particle3", Kind::Particle, 1, 16, 16, grey),
    };
}

uint8_t Scale(uint8_t value, int percent)
{
    return uint8_t(std::clamp(value * percent / 100, 0, 255));
}

// The skin's name in white on the picture, centred in the box (or from its top left
// corner), at the largest size from `largest` pixels down to 8 that fits; a name that
// fits at no size is cut at the box. No font at all leaves the picture without it.
void DrawLabel(Picture& picture, const std::string& text, int left, int top, int width, int height, bool centred, int largest = 14)
{
    if (text.empty() || width <= 4 || height <= 4)
        return;
    std::shared_ptr<Platform::Font> font;
    Platform::TextExtent extent;
    for (int size = largest; size >= 8; --size) {
        std::string error;
        font = Platform::Font::Shared(Platform::FontRequest{"DejaVu Sans", -size, 0, Platform::FontRequest::kNormal, false, false}, error);
        if (!font)
            return;
        extent = font->MeasureText(text);
        if (extent.width <= width - 4 && extent.height <= height)
            break;
    }
    std::vector<uint32_t> pixels(size_t(picture.width) * size_t(picture.height), 0);
    const Platform::PixelTarget target{pixels.data(), picture.width * 4, picture.width, picture.height};
    const int x = centred ? left + std::max(2, (width - extent.width) / 2) : left + 2;
    const int y = centred ? top + std::max(0, (height - extent.height) / 2) : top + 2;
    const Platform::ClipRect clip{left, top, width, height};
    font->DrawText(target, x + 1, y + 1, text, 0xFF000001u, &clip);
    font->DrawText(target, x, y, text, 0xFFFFFFFFu, &clip);
    const uint8_t white[3] = {255, 255, 255}, shadow[3] = {0, 0, 0};
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const uint32_t pixel = pixels[size_t(py) * size_t(picture.width) + size_t(px)] & 0xFFFFFF;
            if (pixel == 0xFFFFFF)
                Put(picture, px, py, white);
            else if (pixel == 0x000001)
                Put(picture, px, py, shadow);
        }
}

// A frame of `thickness` pixels in `color` just inside the box.
void DrawFrame(Picture& picture, int left, int top, int width, int height, int thickness, const uint8_t* color)
{
    FillBox(picture, left, top, left + width, top + thickness, color);
    FillBox(picture, left, top + height - thickness, left + width, top + height, color);
    FillBox(picture, left, top, left + thickness, top + height, color);
    FillBox(picture, left + width - thickness, top, left + width, top + height, color);
}

// Frame `frame` of a skin: the face in the family colour (lighter when hovered or
// lit), a light frame (dark and doubled when pressed) and the name.
Picture SkinFrame(const Skin& full, int frame)
{
    Skin skin = full;
    if (skin.kind == Kind::Background) {
        skin.width /= 2;
        skin.height /= 2;
        for (FieldBox& field : skin.boxes)
            field = FieldBox{field.x / 2, field.y / 2, field.width / 2, field.height / 2, field.caption};
    }
    const bool buttonLike = skin.kind == Kind::Button || skin.kind == Kind::CheckBox;
    const bool lit = skin.frames > 1 && (buttonLike ? frame == 0 || frame == 3 : skin.kind == Kind::Inset && frame == 1);
    const bool hovered = buttonLike && (frame == 1 || frame == 3);
    const int brightness = (skin.kind == Kind::Inset ? 45 : 100) + (hovered ? 35 : 0) + (lit && skin.kind != Kind::CheckBox ? 20 : 0);
    const uint8_t face[3] = {Scale(skin.color[0], brightness), Scale(skin.color[1], brightness), Scale(skin.color[2], brightness)};
    Picture picture = Blank(skin.width, skin.height, 3, face);
    const uint8_t light[3] = {200, 210, 230}, dark[3] = {12, 16, 28}, box[3] = {8, 12, 24}, boxEdge[3] = {140, 160, 200};
    const uint8_t* edge = lit && skin.kind == Kind::Button ? dark : light;
    const int thickness = std::max(1, std::min({3, skin.width / 10, skin.height / 10}));
    DrawFrame(picture, 0, 0, skin.width, skin.height, thickness, edge);
    for (const FieldBox& field : skin.boxes) {
        FillBox(picture, field.x, field.y, field.x + field.width, field.y + field.height, box);
        DrawFrame(picture, field.x, field.y, field.width, field.height, 1, boxEdge);
        if (*field.caption)
            DrawLabel(picture, field.caption, field.x - 46, field.y, 44, field.height, false, 9);
    }
    if (skin.kind == Kind::CheckBox && lit) {
        const uint8_t tick[3] = {120, 230, 120};
        FillBox(picture, skin.width / 4, skin.height / 4, skin.width * 3 / 4, skin.height * 3 / 4, tick);
    }
    if (skin.kind == Kind::Background)
        DrawLabel(picture, skin.name, thickness + 2, thickness + 2, skin.width - 2 * thickness - 4, 12, false);
    else if (skin.kind == Kind::Inset)
        DrawLabel(picture, skin.name, skin.width / 2, skin.height - 16, skin.width / 2 - thickness, 14, false);
    else
        DrawLabel(picture, skin.name, 0, 0, skin.width, skin.height, true);
    return picture;
}

// Tile `frame` of the border: its number on a metal face, so the map's layout reads.
Picture TileFrame(const Skin& skin, int frame)
{
    Picture picture = SkinFrame(Skin{skin.name, Kind::Track, 1, skin.width, skin.height, {skin.color[0], skin.color[1], skin.color[2]}, {}}, 0);
    const uint8_t face[3] = {skin.color[0], skin.color[1], skin.color[2]};
    FillBox(picture, 3, 3, skin.width - 3, skin.height - 3, face);
    DrawLabel(picture, std::to_string(frame), 0, 0, skin.width, skin.height, true);
    return picture;
}

// Nebula `frame`: a faint cloud on the key colour, brightest at its middle and fading
// to black at its rim, a different tint for each frame. Faint, as the backdrop's clouds
// are: the session draws dozens of them behind everything that flies.
Picture NebulaFrame(const Skin& skin, int frame)
{
    const uint8_t key[3] = {255, 0, 255};
    Picture picture = Blank(skin.width, skin.height, 3, key);
    const float middle[3] = {float(26 + frame * 2), 12.0f, float(44 - frame)};
    const float centerX = skin.width / 2.0f, centerY = skin.height / 2.0f;
    const float radiusX = centerX - 2.0f, radiusY = centerY - 2.0f;
    for (int y = 0; y < skin.height; ++y)
        for (int x = 0; x < skin.width; ++x) {
            const float dx = (x + 0.5f - centerX) / radiusX, dy = (y + 0.5f - centerY) / radiusY;
            const float distance = dx * dx + dy * dy;
            if (distance >= 1.0f)
                continue;
            const float weight = (1.0f - distance) * (1.0f - distance);
            const uint8_t color[3] = {uint8_t(middle[0] * weight), uint8_t(middle[1] * weight), uint8_t(middle[2] * weight)};
            Put(picture, x, y, color);
        }
    return picture;
}

// A white dot fading out from its centre, fully transparent at the edge, so a tint
// gives it its colour.
Picture ParticleFrame(const Skin& skin)
{
    Picture picture{skin.width, skin.height, 4, {}};
    const float half = float(skin.width) / 2.0f;
    for (int y = 0; y < skin.height; ++y)
        for (int x = 0; x < skin.width; ++x) {
            const float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
            const float strength = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
            picture.bytes.insert(picture.bytes.end(), {255, 255, 255, uint8_t(strength * 255.0f)});
        }
    return picture;
}

// Adds a labelled placeholder for every skin to the sample definitions and writes
// their pictures, so the programs show whole windows: frames, fields and names where
// the game's own art would be.
bool WriteFrontEndSkins(const std::string& root)
{
    const std::string data = root + "/data/";
    std::string definitions;
    for (const Skin& skin : Skins()) {
        definitions += std::string("sprite ") + skin.name + "\nmemory 0\nframes " + std::to_string(skin.frames) + "\n";
        for (int frame = 0; frame < skin.frames; ++frame) {
            const std::string file = std::string("sprites/skins/") + skin.name + "_" + std::to_string(frame) + ".png";
            const Picture picture = skin.kind == Kind::Tiles ? TileFrame(skin, frame)
                                    : skin.kind == Kind::Nebulae  ? NebulaFrame(skin, frame)
                                    : skin.kind == Kind::Particle ? ParticleFrame(skin)
                                                                  : SkinFrame(skin, frame);
            if (!EncodePng(data + file, picture))
                return false;
            definitions += "image frame\nfile " + file + "\nhotspot 0,0\n";
        }
    }
    std::ofstream file(data + "sprites.def", std::ios::binary | std::ios::app);
    file << definitions;
    return bool(file.flush());
}

// Named after the definitions so it runs after them and before the pack is built.
const SampleWriter registration("sprites.def+frontend", &WriteFrontEndSkins);

}  // namespace
}  // namespace SampleData
