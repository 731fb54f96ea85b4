#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/SampleWriter.h"

#include <cstdint>
#include <string>

namespace SampleData {
namespace {

constexpr int kCursorSize = 32;
constexpr int kCursorCount = 8;

// Twice the signed area of the triangle (a, b, p): which side of a->b the point is on.
int Side(int ax, int ay, int bx, int by, int px, int py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether a pixel lies in the ship: an arrowhead from the tip at the top-left corner
// (the hot spot) with a notch cut into its tail.
bool InShip(int x, int y)
{
    const bool hull = Side(0, 0, 22, 9, x, y) >= 0 && Side(22, 9, 9, 22, x, y) >= 0 && Side(9, 22, 0, 0, x, y) >= 0;
    const bool notch = Side(22, 9, 12, 12, x, y) > 0 && Side(12, 12, 9, 22, x, y) > 0;
    return hull && !notch;
}

// A ship pointer in its own colour with a dark rim, transparent around it.
Picture ShipCursor(const uint8_t* colour)
{
    Picture picture{kCursorSize, kCursorSize, 4, {}};
    for (int y = 0; y < kCursorSize; ++y)
        for (int x = 0; x < kCursorSize; ++x) {
            if (!InShip(x, y)) {
                picture.bytes.insert(picture.bytes.end(), {0, 0, 0, 0});
                continue;
            }
            const bool rim = !InShip(x - 1, y) || !InShip(x + 1, y) || !InShip(x, y - 1) || !InShip(x, y + 1);
            if (rim)
                picture.bytes.insert(picture.bytes.end(), {20, 20, 30, 255});
            else
                picture.bytes.insert(picture.bytes.end(), {colour[0], colour[1], colour[2], 255});
        }
    return picture;
}

// The client's pointers: the normal one and those the windows choose, one colour each.
bool WriteShipCursors(const std::string& root)
{
    static const uint8_t colours[kCursorCount][3] = {{200, 210, 230}, {90, 200, 90},  {230, 200, 60}, {230, 120, 40},
                                                     {240, 70, 50},   {80, 160, 240}, {190, 90, 220}, {120, 220, 210}};
    for (int handle = 0; handle < kCursorCount; ++handle) {
        const std::string path = root + "/data/cursors/cursor" + std::to_string(handle) + ".png";
        if (!EncodePng(path, ShipCursor(colours[handle])))
            return false;
    }
    return true;
}

const SampleWriter registration("data/cursors", &WriteShipCursors);

}  // namespace
}  // namespace SampleData
