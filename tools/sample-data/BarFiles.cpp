#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The dice game's rules, written with Windows line ends as the game's help files are.
constexpr const char* kRules = "~{white}~Zod-Urod~{normal}~\r\n"
                               "Choose a bet, then roll seven dice one at a time or all at once.\r\n"
                               "Each die shows a Fortune, a Friend, a Barge, an Avenger or a Whale.\r\n"
                               "The pot grows with every roll; fold to keep what you have.\r\n"
                               "Seven of a kind of Fortunes, Barges, Avengers or Whales wins the galactic jackpot.\r\n"
                               "Seven, six or five Fortunes, Friends or Rides pay out; four of them push.\r\n"
                               "Dollars & Freighters and Friends & Warships push too.\r\n"
                               "Anything else loses. The House rolls every die.\r\n";

// The bar's files: the rules text and the three ships the dice show, each a hull
// shape on black in its own colour, in a folder whose case differs from the game's
// path ("data\Ships\").
bool WriteBarFiles(const std::string& root)
{
    if (!WriteBytes(root + "/data/help/ZodUrodRules.txt", kRules))
        return false;
    const uint8_t black[3] = {0, 0, 0};
    struct Ship {
        const char* name;
        uint8_t color[3];
    };
    const Ship ships[] = {{"avenger256.png", {200, 60, 60}}, {"galaxywhale256.png", {60, 140, 220}}, {"garbagebarge256.png", {150, 130, 70}}};
    for (const Ship& ship : ships) {
        Picture picture = Blank(256, 256, 3, black);
        FillEllipse(picture, 128, 128, 110, 50, ship.color);
        FillBox(picture, 100, 40, 156, 216, ship.color);
        if (!EncodePng(root + "/data/Ships/" + ship.name, picture))
            return false;
    }
    return true;
}

const SampleWriter registration("data/help+bar", &WriteBarFiles);

}  // namespace
}  // namespace SampleData
