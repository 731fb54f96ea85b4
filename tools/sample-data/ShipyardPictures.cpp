#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <string>

namespace SampleData {
namespace {

// The hulls whose 256-pixel pictures no other writer makes (the bar's dice and the
// encyclopedia make the other five), each told apart by its colour and by as many
// engine blocks as its hull number.
struct Hull {
    int number;
    const char* file;
    uint8_t color[3];
};

constexpr Hull kHulls[] = {
    {0, "escapepod256.png", {170, 170, 170}}, {2, "freighter256.png", {150, 120, 80}}, {4, "starcruiser256.png", {210, 190, 90}},
    {5, "battleship256.png", {120, 130, 150}}, {6, "falcon256.png", {200, 110, 60}}, {8, "vulture256.png", {110, 150, 90}},
    {9, "dreamsower256.png", {170, 100, 190}}, {12, "marauder256.png", {190, 70, 70}}, {13, "speedstar256.png", {80, 190, 210}},
    {14, "relic256.png", {140, 120, 100}}, {15, "deathorb256.png", {90, 90, 110}},
};

// The shipyard's hull pictures: a hull shape in the hull's colour on black, with its
// engine blocks along the stern, written where the game keeps them ("data\Ships\").
bool WriteShipyardPictures(const std::string& root)
{
    const uint8_t black[3] = {0, 0, 0};
    const uint8_t engine[3] = {90, 140, 255};
    for (const Hull& hull : kHulls) {
        Picture picture = Blank(256, 256, 3, black);
        FillEllipse(picture, 128, 120, 50 + 3 * hull.number, 96, hull.color);
        FillBox(picture, 96, 60, 160, 200, hull.color);
        const int blocks = hull.number + 1;
        const int step = 180 / (blocks + 1);
        for (int block = 1; block <= blocks; ++block) {
            const int left = 38 + block * step - 4;
            FillBox(picture, left, 222, left + 8, 236, engine);
        }
        if (!EncodePng(root + "/data/Ships/" + hull.file, picture))
            return false;
    }
    return true;
}

const SampleWriter registration("data/Ships", &WriteShipyardPictures);

}  // namespace
}  // namespace SampleData
