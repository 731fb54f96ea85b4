#include "engine/core/Geometry.h"
#include "platform/text/Fonts.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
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
    Icons,       // a strip of pictures picked by frame: a numbered disc each, on the key colour
    Bar,         // a HUD strip or tile its window writes or draws over: face and frame, no name
    Key,         // a HUD button whose label picture sits on it: a button without a name
};

// A box drawn into a background where the window puts a field, with its caption.
struct FieldBox {
    int x, y, width, height;
    const char* caption;
};

// One skin: its name, kind, frame count and the size the window gives it (so the
// stretch keeps the label readable; a background that is stretched is drawn at half
// that size, which keeps the sample pack small), in a colour of its family.
struct Skin {
    const char* name;
    Kind kind;
    int frames;
    int width, height;
    uint8_t color[3];
    std::vector<FieldBox> boxes;
};

// Every skin the front end, the toolkit's own widgets, the HUD and the screens built so
// far ask the registry for (the creation screen's skins, the corporation logos, portraits,
// cursors and the colour lists' row come with their own writers).
std::vector<Skin> Skins()
{
    const uint8_t arcade[3] = {24, 52, 92}, blue[3] = {30, 70, 140}, purple[3] = {70, 40, 100}, grey[3] = {90, 94, 100};
    const uint8_t done[3] = {40, 120, 56}, cancel[3] = {130, 46, 40};
    const uint8_t hud[3] = {40, 60, 90}, energy[3] = {30, 170, 60}, shield[3] = {40, 90, 210}, warp[3] = {170, 130, 40};
    auto skin = [](const char* name, Kind kind, int frames, int width, int height, const uint8_t* color, std::vector<FieldBox> boxes = {}) {
        return Skin{name, kind, frames, width, height, {color[0], color[1], color[2]}, std::move(boxes)};
    };
    return {
        skin("ArcadeBackgroundLogin", Kind::Background, 1, 432, 517, arcade,
             {{194, 107, 215, 36, "Name"}, {194, 171, 215, 36, "Password"}, {28, 285, 230, 74, ""}}),
        // The e-mail field reaches past the window's right edge; its box ends with the
        // other fields', which leaves room for the longest address the field takes.
        skin("ArcadeBackgroundNewUser", Kind::Background, 1, 432, 517, arcade,
             {{175, 88, 245, 40, "Name"}, {175, 138, 245, 40, "Password"}, {175, 188, 245, 40, "Again"}, {137, 251, 283, 40, "E-mail"},
              {30, 308, 375, 97, ""}}),
        // The account box heads its text itself; a caption on its left would stand
        // under the galaxy list's scroll bar.
        skin("ArcadeBackgroundServers", Kind::Background, 1, 700, 550, arcade,
             {{15, 102, 515, 248, ""}, {27, 427, 465, 93, ""}, {547, 143, 135, 195, ""}}),
        skin("BackgroundLargeBluePlasma", Kind::Background, 1, 840, 576, blue),
        skin("BluePlasma384", Kind::Background, 1, 384, 384, blue),
        // The insets are stretched whole over fields from 26 pixels high (a name) to
        // 300 (a letter's body), as the game's plasma pictures are: at their own size of
        // 384 their thin rim stays a pixel or two at any of them.
        skin("BluePlasmaInset", Kind::Inset, 2, 384, 384, blue),
        skin("PurpleStars384Inset", Kind::Inset, 2, 384, 384, purple),
        skin("ArcadeButtonEnter", Kind::Button, 4, 126, 85, arcade),
        skin("ArcadeButtonNewUser", Kind::Button, 4, 239, 48, arcade),
        skin("ArcadeButtonExit", Kind::Button, 4, 160, 49, arcade),
        // The new-account and creation screens' Done and Cancel: no caption of the
        // window's own, so the picture carries the word, on green and red.
        skin("ArcadeButtonDone", Kind::Button, 4, 111, 66, done),
        skin("ArcadeButtonCancel", Kind::Button, 4, 146, 49, cancel),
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
        // The news screen's fireworks (rockets and sparks) and the space view's particles.
        skin("Particle0", Kind::Particle, 1, 16, 16, grey),
        skin("Particle1", Kind::Particle, 1, 16, 16, grey),
        skin("Particle2", Kind::Particle, 1, 16, 16, grey),
        skin("Particle3", Kind::Particle, 1, 16, 16, grey),
        skin("BlueButtonHuge", Kind::Button, 4, 200, 48, blue),
        skin("ExitTriangle", Kind::Button, 4, 128, 58, grey),
        skin("BlueScrollBarInteriorHoriz", Kind::Track, 1, 200, 24, blue),
        skin("BlueScrollBarThumbHoriz", Kind::Button, 1, 40, 24, blue),
        // The HUD: the energy and warp-fuel bars, the instrument buttons and labels, the
        // cargo bar, the game menu, the radar's frame and the hardware-use bar, whose
        // icons are one frame per hardware picture (the compound mine's last five count
        // down its charges) and whose slot frame and rail outline each 64-pixel slot.
        skin("EnergyBarCap", Kind::Bar, 1, 140, 18, grey),
        skin("EnergyBarRight", Kind::Bar, 2, 287, 16, energy),
        skin("EnergyBarLeft", Kind::Bar, 2, 287, 16, shield),
        skin("WarpFuelBarLeft", Kind::Bar, 2, 150, 12, warp),
        skin("WarpFuelBarRight", Kind::Bar, 2, 150, 12, warp),
        skin("LeftButtonPurple", Kind::Button, 4, 32, 32, purple),
        skin("RightButtonPurple", Kind::Button, 4, 32, 32, purple),
        skin("InfoBarBack300", Kind::Bar, 1, 300, 32, hud),
        skin("QuickButton", Kind::Key, 4, 36, 36, hud),
        skin("QuickButtonLabelGoTo", Kind::Icons, 1, 20, 20, hud),
        skin("QuickButtonLabelAnchor", Kind::Icons, 1, 20, 20, hud),
        skin("QuickButtonLabelEnter", Kind::Icons, 1, 20, 20, hud),
        skin("QuickButtonLabelGalMap", Kind::Icons, 1, 20, 20, hud),
        skin("QuickButtonLabelPersonal", Kind::Icons, 1, 20, 20, hud),
        skin("QuickButtonLabelComm", Kind::Key, 4, 36, 36, hud),
        skin("CargoInfoBarNew", Kind::Bar, 3, 38, 49, hud),
        skin("Pickups", Kind::Icons, 8, 28, 28, hud),
        skin("CargoIcon", Kind::Icons, 1, 56, 56, hud),
        skin("PulldownMenuTitleGame", Kind::Button, 2, 224, 24, hud),
        skin("PulldownMenuTitleComputer", Kind::Button, 2, 224, 24, hud),
        skin("PulldownMenuTitleOrders", Kind::Button, 2, 224, 24, hud),
        skin("PulldownMenuItem", Kind::Button, 2, 224, 24, hud),
        skin("RadarButton", Kind::Key, 4, 24, 24, hud),
        skin("RadarLabelRadar", Kind::Icons, 1, 16, 16, hud),
        skin("RadarLabelGalMap", Kind::Icons, 1, 16, 16, hud),
        skin("RadarLabelPortrait", Kind::Icons, 1, 16, 16, hud),
        skin("RadarLabelUndecided", Kind::Icons, 1, 16, 16, hud),
        skin("RadarBorderTop", Kind::Bar, 1, 258, 3, hud),
        skin("RadarBorderBottom", Kind::Bar, 1, 258, 4, hud),
        skin("RadarBorderLeft", Kind::Bar, 1, 4, 300, hud),
        skin("RadarBorderRight", Kind::Bar, 1, 4, 300, hud),
        skin("UseIcons", Kind::Icons, 13, 64, 64, hud),
        skin("HardwareHUDhoriz", Kind::Bar, 1, 67, 4, grey),
        skin("HardwareHUDvert", Kind::Bar, 1, 3, 548, grey),
        // The placement dome the hardware bar shows while a biodome kit is placed.
        skin("BiodomeGround", Kind::Icons, 1, 64, 64, energy),
        // The chat bar: its frame tiles, tabs, scroll bar and window buttons.
        skin("ChatBarSolidBgdButton", Kind::Button, 4, 16, 16, hud),
        skin("ChatTabLeft", Kind::Bar, 2, 5, 16, hud),
        skin("ChatTabMiddle", Kind::Bar, 2, 11, 16, hud),
        skin("ChatTabRight", Kind::Bar, 2, 5, 16, hud),
        skin("ChatWindowLeftTile", Kind::Bar, 1, 8, 8, hud),
        skin("ChatWindowRightTile", Kind::Bar, 1, 8, 8, hud),
        skin("ChatWindowScrollBarButtonUp", Kind::Button, 4, 24, 24, hud),
        skin("ChatWindowScrollBarButtonDown", Kind::Button, 4, 24, 24, hud),
        skin("ChatWindowScrollBarThumb", Kind::Button, 1, 24, 24, hud),
        skin("ChatWindowScrollBarTrack", Kind::Bar, 1, 24, 24, hud),
        skin("ChatWindowTextEntryDivider", Kind::Bar, 1, 32, 8, hud),
        skin("ChatWindowTop", Kind::Bar, 1, 32, 21, hud),
        skin("MaximizeButton", Kind::Button, 4, 16, 16, hud),
        skin("MinimizeButton", Kind::Button, 4, 16, 16, hud),
    };
}

uint8_t Scale(uint8_t value, int percent)
{
    return uint8_t(std::clamp(value * percent / 100, 0, 255));
}

// A frame of `thickness` pixels in `color` just inside the box.
void DrawFrame(Picture& picture, int left, int top, int width, int height, int thickness, const uint8_t* color)
{
    FillBox(picture, left, top, left + width, top + thickness, color);
    FillBox(picture, left, top + height - thickness, left + width, top + height, color);
    FillBox(picture, left, top, left + thickness, top + height, color);
    FillBox(picture, left + width - thickness, top, left + width, top + height, color);
}

// Whether a skin's picture carries a word. Windows stretch a background behind
// their own controls, put typed text in an inset, draw their own labels on the
// labelled buttons and run a thumb along a track: a word there would show in the
// game's screens as text of its own, so those pictures stay plain. A button whose
// picture is all the player sees of it (the log-in window's Enter, an icon) carries
// its word (WordOnPicture), as the game's art does.
bool ShowsItsName(const Skin& skin)
{
    switch (skin.kind) {
    case Kind::Background:
    case Kind::Inset:
    case Kind::Track:
    case Kind::CheckBox:
    case Kind::Bar:
    case Kind::Key:
        return false;
    default:
        break;
    }
    static const std::string kLabelled[] = {"BlueButtonLarge", "BlueButtonSmall", "BlueButtonHuge", "Button64", "BlueSwitchButtonLeft",
                                            "BlueSwitchButtonRight", "PulldownMenuItem", "SliderThumb", "ArcadeScrollThumb",
                                            "BlueScrollBarThumbVert", "BlueScrollBarThumbHoriz", "ChatWindowScrollBarThumb"};
    return std::find(std::begin(kLabelled), std::end(kLabelled), skin.name) == std::end(kLabelled);
}

// The word a button's picture carries, as the game's art carries its word or sign in
// place of a caption of the window's own: what the player reads on it, never the
// skin's name. A skin not named here shows its name, so a new one is told apart.
std::string WordOnPicture(const Skin& skin)
{
    static const std::pair<const char*, const char*> kWords[] = {
        {"ArcadeButtonEnter", "Enter"},       {"ArcadeButtonNewUser", "New User"},  {"ArcadeButtonExit", "Exit"},
        {"ArcadeButtonDone", "Done"},         {"ArcadeButtonCancel", "Cancel"},     {"ArcadeScrollButtonUp", "^"},
        {"ArcadeScrollButtonDown", "v"},      {"BlueXButton36", "X"},               {"BlueLeftArrowButton36", "<"},
        {"BlueRightArrowButton36", ">"},      {"BlueUpArrowButton32", "^"},         {"BlueDownArrowButton32", "v"},
        {"BlueLeftArrowButton32", "<"},       {"BlueRightArrowButton32", ">"},      {"ExitTriangle2", "Exit"},
        {"ExitTriangle", "Exit"},             {"CashIconSmall", "$"},               {"CashIcon", "$"},
        {"ColonistIcon", "C"},                {"BlueButtonSmallSave", "Save"},      {"BlueButtonSmallLoad", "Load"},
        {"InterfaceIcons", ""},               {"LeftButtonPurple", "<"},            {"RightButtonPurple", ">"},
        {"PulldownMenuTitleGame", "Game"},    {"PulldownMenuTitleComputer", "Computer"}, {"PulldownMenuTitleOrders", "Orders"},
        {"ChatBarSolidBgdButton", ""},        {"ChatWindowScrollBarButtonUp", "^"}, {"ChatWindowScrollBarButtonDown", "v"},
        {"MaximizeButton", "+"},              {"MinimizeButton", "-"},
    };
    for (const auto& [name, word] : kWords)
        if (std::string(skin.name) == name)
            return word;
    return skin.name;
}

// Whether a background is put on the screen at its own size rather than stretched
// over a window: the full-size screens copy theirs into their picture as it is, so a
// half-size one would cover only the screen's top left corner, its edge running
// through the text drawn there.
bool IsShownUnscaled(const Skin& skin)
{
    return std::string(skin.name) == "BackgroundLargeBluePlasma";
}

// Frame `frame` of a skin: the face in the family colour (lighter when hovered or
// lit), a light frame (dark and doubled when pressed) and, where it shows nothing
// else's text, the name.
Picture SkinFrame(const Skin& full, int frame)
{
    Skin skin = full;
    if (skin.kind == Kind::Background && !IsShownUnscaled(skin)) {
        skin.width /= 2;
        skin.height /= 2;
        for (FieldBox& field : skin.boxes)
            field = FieldBox{field.x / 2, field.y / 2, field.width / 2, field.height / 2, field.caption};
    }
    const bool buttonLike = skin.kind == Kind::Button || skin.kind == Kind::CheckBox || skin.kind == Kind::Key;
    const bool lit = skin.frames > 1 && (buttonLike ? frame == 0 || frame == 3 : skin.kind == Kind::Inset && frame == 1);
    const bool hovered = buttonLike && (frame == 1 || frame == 3);
    int brightness = (skin.kind == Kind::Inset ? 45 : 100) + (hovered ? 35 : 0) + (lit && skin.kind != Kind::CheckBox ? 20 : 0);
    // A strip's later frames are its unlit states: the energy and fuel bars draw their
    // empty track from frame 1 and the lit part from frame 0, so an empty gauge must
    // not look full.
    if (skin.kind == Kind::Bar && frame > 0)
        brightness = 35;
    const uint8_t face[3] = {Scale(skin.color[0], brightness), Scale(skin.color[1], brightness), Scale(skin.color[2], brightness)};
    Picture picture = Blank(skin.width, skin.height, 3, face);
    const uint8_t light[3] = {200, 210, 230}, dark[3] = {12, 16, 28}, box[3] = {8, 12, 24}, boxEdge[3] = {140, 160, 200};
    const uint8_t* edge = lit && (skin.kind == Kind::Button || skin.kind == Kind::Key) ? dark : light;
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
    if (ShowsItsName(skin))
        DrawLabel(picture, WordOnPicture(skin), 0, 0, skin.width, skin.height, true, skin.height >= 48 ? 20 : 14);
    return picture;
}

// An inset's frame `frame` (0 plain, 1 lit): a dark face under a rim of four pixels,
// shadowed along the top and left and lit along the bottom and right, all of it dark
// enough that a field's text reads on it where the text starts at the field's edge.
Picture InsetFrame(const Skin& skin, int frame)
{
    const int lift = frame == 1 ? 12 : 0;
    const uint8_t face[3] = {Scale(skin.color[0], 40 + lift), Scale(skin.color[1], 40 + lift), Scale(skin.color[2], 40 + lift)};
    const uint8_t shadow[3] = {Scale(skin.color[0], 15), Scale(skin.color[1], 15), Scale(skin.color[2], 15)};
    const uint8_t light[3] = {Scale(skin.color[0], 80 + 2 * lift), Scale(skin.color[1], 80 + 2 * lift), Scale(skin.color[2], 80 + 2 * lift)};
    constexpr int kRim = 4;
    Picture picture = Blank(skin.width, skin.height, 3, face);
    FillBox(picture, 0, skin.height - kRim, skin.width, skin.height, light);
    FillBox(picture, skin.width - kRim, 0, skin.width, skin.height, light);
    FillBox(picture, 0, 0, skin.width, kRim, shadow);
    FillBox(picture, 0, 0, kRim, skin.height, shadow);
    return picture;
}

// Which sides of the screen frame border tile `frame` stands on (the border map's
// letters "B" to "I": the corners and edges; "J" to "L" stand inside the frame).
struct TileSides {
    bool top, bottom, left, right;
};
TileSides SidesOfTile(int frame)
{
    switch (frame) {
    case 0: return {true, false, true, false};
    case 1: return {true, false, false, false};
    case 2: return {true, false, false, true};
    case 3: return {false, false, true, false};
    case 4: return {false, false, false, true};
    case 5: return {false, true, true, false};
    case 6: return {false, true, false, false};
    case 7: return {false, true, false, true};
    default: return {false, false, false, false};
    }
}

// Tile `frame` of the border: metal strips along the screen edges it stands on, with
// the tile's number on the metal, so the map's layout reads, and the key colour on the
// inner side, where the screens put their widgets close to the frame (a count 44
// pixels from the screen's left, where the metal ends at 40). The bottom row shows only
// its upper 42 rows (the frame is drawn 16 pixels up and cut at the screen's 576th
// row), and the screens put check boxes and captions down to 10 pixels above the
// screen's bottom edge (the who list's, the profile's, the store's own code): its metal
// is the 10 pixels of those rows that show, and what lies below them. A tile inside the
// frame is a metal plate with a keyed margin.
Picture TileFrame(const Skin& skin, int frame)
{
    constexpr int kMetal = 40;
    constexpr int kBottomMetalTop = 32;
    constexpr int kBottomRowsShown = 42;
    const int w = skin.width, h = skin.height;
    const uint8_t key[3] = {255, 0, 255};
    Picture picture = Blank(w, h, 3, key);
    const TileSides sides = SidesOfTile(frame);
    std::vector<Brisk::Rect> strips;
    if (sides.top)
        strips.push_back({0, 0, w, kMetal});
    if (sides.bottom)
        strips.push_back({0, kBottomMetalTop, w, h});
    if (sides.left)
        strips.push_back({0, 0, kMetal, h});
    if (sides.right)
        strips.push_back({w - kMetal, 0, w, h});
    if (strips.empty())
        strips.push_back({5, 5, w - 5, h - 5});
    const uint8_t rim[3] = {200, 210, 230};
    const uint8_t face[3] = {skin.color[0], skin.color[1], skin.color[2]};
    for (const Brisk::Rect& strip : strips)
        FillBox(picture, strip.left, strip.top, strip.right, strip.bottom, rim);
    for (const Brisk::Rect& strip : strips)
        FillBox(picture, strip.left + 2, strip.top + 2, strip.right - 2, strip.bottom - 2, face);
    // The number goes where it shows: on a bottom edge tile, the rows above the cut.
    Brisk::Rect label = strips.back();
    if (sides.bottom && !sides.left && !sides.right)
        label.bottom = kBottomRowsShown;
    DrawLabel(picture, std::to_string(frame), label.left, label.top, label.right - label.left, label.bottom - label.top, true, 12);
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

// Picture `frame` of an icon strip: a disc in a tint of its own (so neighbouring frames
// differ at a glance) with the frame's number on it, on the key colour so the slot
// behind shows at the corners.
Picture IconFrame(const Skin& skin, int frame)
{
    const uint8_t key[3] = {255, 0, 255};
    Picture picture = Blank(skin.width, skin.height, 3, key);
    const uint8_t rim[3] = {200, 210, 230};
    const uint8_t face[3] = {uint8_t((skin.color[0] + frame * 53) % 200 + 40), uint8_t((skin.color[1] + frame * 97) % 200 + 40),
                             uint8_t((skin.color[2] + frame * 29) % 200 + 40)};
    const int centerX = skin.width / 2, centerY = skin.height / 2;
    FillEllipse(picture, centerX, centerY, centerX - 1, centerY - 1, rim);
    FillEllipse(picture, centerX, centerY, centerX - 3, centerY - 3, face);
    if (skin.frames > 1)
        DrawLabel(picture, std::to_string(frame), 0, 0, skin.width, skin.height, true, std::max(8, skin.height / 2));
    return picture;
}

// A white dot fading from its centre, so a tint gives it its colour. A burst draws every
// texel that is not the key colour as it stands, with no blending: the dot's dim rim and
// what lies outside it are the key, so neither a square nor a dark fringe shows.
Picture ParticleFrame(const Skin& skin)
{
    Picture picture{skin.width, skin.height, 3, {}};
    const float half = float(skin.width) / 2.0f;
    for (int y = 0; y < skin.height; ++y)
        for (int x = 0; x < skin.width; ++x) {
            const float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
            const float strength = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
            const uint8_t light = uint8_t(strength * 255.0f);
            if (light < 48)
                picture.bytes.insert(picture.bytes.end(), {255, 0, 255});
            else
                picture.bytes.insert(picture.bytes.end(), {light, light, light});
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
                                    : skin.kind == Kind::Inset    ? InsetFrame(skin, frame)
                                    : skin.kind == Kind::Nebulae  ? NebulaFrame(skin, frame)
                                    : skin.kind == Kind::Particle ? ParticleFrame(skin)
                                    : skin.kind == Kind::Icons    ? IconFrame(skin, frame)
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
