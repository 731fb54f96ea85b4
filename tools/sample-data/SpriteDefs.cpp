#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <cmath>

namespace SampleData {
namespace {

// The key colour: never drawn.
constexpr uint8_t kKey[3] = {255, 0, 255};

// A sheet of 8 x 4 frames of 32 x 32: a wedge-shaped ship turned by 1/32 of a turn
// per frame, on the key colour.
Picture ShipSheet()
{
    Picture sheet = Blank(256, 128, 3, kKey);
    for (int frame = 0; frame < 32; ++frame) {
        const double heading = frame * 2.0 * M_PI / 32.0;
        const int left = (frame % 8) * 32, top = (frame / 8) * 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Turn the point back into the ship's own frame, nose towards -y.
                const double dx = x - 15.5, dy = y - 15.5;
                const double u = dx * std::cos(heading) + dy * std::sin(heading);
                const double v = -dx * std::sin(heading) + dy * std::cos(heading);
                if (v > -13 && v < 11 && std::abs(u) < (v + 13) * 0.4) {
                    const uint8_t hull[3] = {uint8_t(150 + frame * 3), 160, uint8_t(200 - frame * 2)};
                    Put(sheet, left + x, top + y, hull);
                }
            }
    }
    return sheet;
}

// A rounded button face with a border, in RGBA: the corners are transparent.
Picture Button(uint8_t red, uint8_t green, uint8_t blue)
{
    const uint8_t clear[4] = {0, 0, 0, 0};
    Picture button = Blank(64, 24, 4, clear);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool corner = (x < 3 || x > 60) && (y < 3 || y > 20);
            if (corner)
                continue;
            const bool border = x == 0 || y == 0 || x == 63 || y == 23;
            const uint8_t shade = uint8_t(255 - y * 4);
            const uint8_t face[4] = {uint8_t(red * shade / 255), uint8_t(green * shade / 255), uint8_t(blue * shade / 255), 255};
            const uint8_t edge[4] = {230, 230, 230, 255};
            Put(button, x, y, border ? edge : face);
        }
    return button;
}

// A small explosion in four frames of 16 x 16 side by side, growing rings.
Picture Explosion()
{
    Picture strip = Blank(64, 16, 3, kKey);
    for (int frame = 0; frame < 4; ++frame)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const double r = std::hypot(x - 7.5, y - 7.5);
                if (r < 2.0 + frame * 1.8) {
                    const uint8_t fire[3] = {255, uint8_t(220 - frame * 50), uint8_t(40 + frame * 10)};
                    Put(strip, frame * 16 + x, y, fire);
                }
            }
    return strip;
}

// A grey gradient face for the portrait and the window edge tile.
Picture Gradient(int width, int height)
{
    Picture picture = Blank(width, height, 3, kKey);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t grey[3] = {uint8_t(60 + x * 120 / width), uint8_t(60 + y * 120 / height), 110};
            Put(picture, x, y, grey);
        }
    return picture;
}

// The sample definitions: a grid entry, plain entries of one and several frames, a
// path with a blank, labels in other case, a duplicate name (the later one counts),
// a portrait entry (its picture comes from Data/Portraits at pack load) and the
// biodome entry the client waits for.
const char kDefinitions[] =
    "; sample sprite definitions: name line, memory line, frames line, then per frame\n"
    "; (once for a grid) a spare line, the image path and the hot spot\n"
    "sprite ShipScout\n"
    "memory 1\n"
    "frames 8x4\n"
    "image sheet\n"
    "file sprites/ship_scout.png\n"
    "hotspot 16,16\n"
    "sprite ButtonOk\n"
    "memory 0\n"
    "frames 3\n"
    "image up\n"
    "file sprites/button_up.png\n"
    "hotspot 0,0\n"
    "image over\n"
    "file sprites/button over.tga\n"
    "hotspot 0,0\n"
    "image down\n"
    "file sprites/button_down.bmp\n"
    "hotspot 0,0\n"
    "SPRITE Explosion\n"
    "Memory 0\n"
    "Frames 4X1\n"
    "Image strip\n"
    "File sprites/explosion.png\n"
    "Hotspot 8,8\n"
    "sprite ChatEdge\n"
    "memory 0\n"
    "frames 1\n"
    "image tile\n"
    "file sprites/chat_edge.bmp\n"
    "hotspot 0,0\n"
    "sprite Portrait0003\n"
    "memory 0\n"
    "frames 1\n"
    "image frame\n"
    "file sprites/portrait_frame.jpg\n"
    "hotspot 0,0\n"
    "sprite BiodomeGroundDestruction\n"
    "memory 0\n"
    "frames 4x1\n"
    "image strip\n"
    "file sprites/explosion.png\n"
    "hotspot 8,8\n"
    "sprite ButtonOk\n"
    "memory 0\n"
    "frames 1\n"
    "image flat\n"
    "file sprites/button_down.bmp\n"
    "hotspot 2,2\n";

bool WriteSpriteDefs(const std::string& root)
{
    const std::string data = root + "/data/";
    const uint8_t portraitFace[3] = {190, 150, 120};
    return WriteBytes(data + "sprites.def", kDefinitions) && EncodePng(data + "sprites/ship_scout.png", ShipSheet())
           && EncodePng(data + "sprites/button_up.png", Button(60, 110, 200))
           && EncodeTga(data + "sprites/button over.tga", Button(90, 150, 240))
           && EncodeBmp(data + "sprites/button_down.bmp", Button(40, 70, 140)) && EncodePng(data + "sprites/explosion.png", Explosion())
           && EncodeBmp(data + "sprites/chat_edge.bmp", Gradient(8, 16)) && EncodeJpeg(data + "sprites/portrait_frame.jpg", Gradient(64, 64), 90)
           && EncodeJpeg(data + "Portraits/Portrait0003.jpg", Blank(64, 64, 3, portraitFace), 90);
}

const SampleWriter registration("sprites.def", &WriteSpriteDefs);

}  // namespace
}  // namespace SampleData
