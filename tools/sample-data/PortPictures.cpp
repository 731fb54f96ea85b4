#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdMain.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace SampleData {
namespace {

// The docked screens' pictures: a dark hangar with one coloured block, named, inside
// each hot spot where the screen authors it, so a screenshot shows where a click
// lands and what it opens. The star dock: shipyard green, bank gold, police blue,
// token store purple. The trading port: merchant docks green, exit red, bar gold, inn
// blue.
const uint8_t kSpotColors[4][3] = {{60, 150, 80}, {200, 170, 60}, {60, 90, 190}, {140, 70, 170}};
const uint8_t kPortColors[4][3] = {{60, 150, 80}, {170, 50, 50}, {200, 170, 60}, {60, 90, 190}};
const char* const kSpotNames[4] = {"Shipyard", "Bank", "Police", "Admirals Club"};
const char* const kPortNames[4] = {"Merchant Docks", "Exit", "Bar", "Inn"};

// Where the heads-up display stands over a docked picture in the 1024 x 768 layout the
// spots are authored for: the gauges along the top, the text and cargo bars down the
// right edge with the hardware bar below them, the radar's tab and buttons (the radar
// itself is put away while docked), the docked screen's quick actions and the chat
// bar along the bottom; the star dock's exit button in its corner. A block keeps out
// of them, so the part of a spot the player can click shows.
constexpr std::array<Brisk::Rect, 6> kHudAreas = {{{150, 0, 875, 34}, {688, 0, 1024, 200}, {980, 195, 1024, 424},
                                                    {730, 430, 1010, 494}, {880, 512, 1024, 636}, {0, 632, 770, 768}}};
constexpr Brisk::Rect kStarDockExit{890, 700, 1024, 768};

// The spot, 8 pixels in, cut back from every heads-up area it reaches into on the side
// where less of it is lost; a spot wholly under the display keeps its whole box.
Brisk::Rect BlockIn(const Brisk::Rect& spot, bool starDock)
{
    Brisk::Rect block{spot.left + 8, spot.top + 8, spot.right - 8, spot.bottom - 8};
    std::vector<Brisk::Rect> areas(kHudAreas.begin(), kHudAreas.end());
    if (starDock)
        areas.push_back(kStarDockExit);
    for (const Brisk::Rect& hud : areas) {
        if (!Brisk::RectsOverlap(block, hud))
            continue;
        // The four ways to step out of the area, and the area each leaves.
        const std::array<Brisk::Rect, 4> ways = {{{block.left, block.top, std::min(block.right, hud.left - 4), block.bottom},
                                                  {std::max(block.left, hud.right + 4), block.top, block.right, block.bottom},
                                                  {block.left, block.top, block.right, std::min(block.bottom, hud.top - 4)},
                                                  {block.left, std::max(block.top, hud.bottom + 4), block.right, block.bottom}}};
        const Brisk::Rect* best = nullptr;
        for (const Brisk::Rect& way : ways)
            if (way.Width() >= 60 && way.Height() >= 40 && (!best || way.Width() * way.Height() > best->Width() * best->Height()))
                best = &way;
        if (best)
            block = *best;
    }
    return block;
}

Picture Hangar()
{
    const uint8_t hangar[3] = {28, 30, 40};
    Picture picture = Blank(1024, 768, 3, hangar);
    const uint8_t floor[3] = {48, 50, 58};
    FillBox(picture, 0, 600, 1024, 768, floor);
    return picture;
}

void Block(Picture& picture, const Brisk::Rect& spot, bool starDock, const uint8_t* color, const char* name)
{
    const Brisk::Rect block = BlockIn(spot, starDock);
    FillBox(picture, block.left, block.top, block.right, block.bottom, color);
    DrawLabel(picture, name, block.left, block.top, block.Width(), block.Height(), true, 20);
}

bool WriteStarDockPicture(const std::string& root)
{
    Picture picture = Hangar();
    for (int spot = 0; spot < 4; ++spot)
        Block(picture, StarDockMain::AuthoredSpot(static_cast<StarDockMain::Spot>(spot), false), true, kSpotColors[spot], kSpotNames[spot]);
    return EncodeJpeg(root + "/data/interface/StarDockMatte.jpg", picture, 80);
}

bool WritePortPicture(const std::string& root)
{
    Picture picture = Hangar();
    for (int spot = 0; spot < 4; ++spot)
        Block(picture, WharfholdMain::AuthoredSpot(static_cast<WharfholdMain::Spot>(spot)), false, kPortColors[spot], kPortNames[spot]);
    return EncodeJpeg(root + "/data/interface/WharfholdMain.jpg", picture, 80);
}

// Earth from orbit, which the Earth screen shows whole under its own title: blue seas
// and green land on the dark of space, filling the picture's clickable area
// (0,24)-(913,633).
bool WriteEarthPicture(const std::string& root)
{
    const uint8_t space[3] = {6, 8, 16};
    Picture picture = Blank(1024, 768, 3, space);
    const uint8_t sea[3] = {30, 70, 160}, land[3] = {50, 130, 60}, cloud[3] = {210, 215, 225};
    FillEllipse(picture, 456, 330, 280, 280, sea);
    FillEllipse(picture, 380, 260, 110, 80, land);
    FillEllipse(picture, 560, 400, 90, 120, land);
    FillEllipse(picture, 470, 170, 120, 18, cloud);
    return EncodeJpeg(root + "/data/interface/Earth_9.jpg", picture, 80);
}

const SampleWriter earthRegistration("data/interface/Earth_9.jpg", &WriteEarthPicture);
const SampleWriter dockRegistration("data/interface/StarDockMatte.jpg", &WriteStarDockPicture);
const SampleWriter portRegistration("data/interface/WharfholdMain.jpg", &WritePortPicture);

}  // namespace
}  // namespace SampleData
