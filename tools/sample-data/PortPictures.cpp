#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdMain.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The docked screens' pictures: a dark hangar with one coloured block inside each hot
// spot where the screen authors it, so a screenshot shows where a click lands. The
// star dock: shipyard green, bank gold, police blue, token store purple. The trading
// port: merchant docks green, exit red, bar gold, inn blue.
const uint8_t kSpotColors[4][3] = {{60, 150, 80}, {200, 170, 60}, {60, 90, 190}, {140, 70, 170}};
const uint8_t kPortColors[4][3] = {{60, 150, 80}, {170, 50, 50}, {200, 170, 60}, {60, 90, 190}};

Picture Hangar()
{
    const uint8_t hangar[3] = {28, 30, 40};
    Picture picture = Blank(1024, 768, 3, hangar);
    const uint8_t floor[3] = {48, 50, 58};
    FillBox(picture, 0, 600, 1024, 768, floor);
    return picture;
}

void Block(Picture& picture, const Brisk::Rect& r, const uint8_t* color)
{
    FillBox(picture, r.left + 8, r.top + 8, r.right - 8, r.bottom - 8, color);
}

bool WriteStarDockPicture(const std::string& root)
{
    Picture picture = Hangar();
    for (int spot = 0; spot < 4; ++spot)
        Block(picture, StarDockMain::AuthoredSpot(static_cast<StarDockMain::Spot>(spot), false), kSpotColors[spot]);
    return EncodeJpeg(root + "/data/interface/StarDockMatte.jpg", picture, 80);
}

bool WritePortPicture(const std::string& root)
{
    Picture picture = Hangar();
    for (int spot = 0; spot < 4; ++spot)
        Block(picture, WharfholdMain::AuthoredSpot(static_cast<WharfholdMain::Spot>(spot)), kPortColors[spot]);
    return EncodeJpeg(root + "/data/interface/WharfholdMain.jpg", picture, 80);
}

const SampleWriter dockRegistration("data/interface/StarDockMatte.jpg", &WriteStarDockPicture);
const SampleWriter portRegistration("data/interface/WharfholdMain.jpg", &WritePortPicture);

}  // namespace
}  // namespace SampleData
