#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The border map of a full-size screen: a frame of metal tiles with an opening at the
// top for the title, written with Windows line ends as the game's files are, in a
// folder whose case differs from the paths the screens use
// ("data\Interface\defs\default.def").
constexpr const char* kDefaultMap = "BCCCCCC...CCCCCCD\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E.......K.......F\r\n"
                                    "E.......L.......F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "GHHHHHHHHHHHHHHHI\r\n";

// The log-out screen's: the frame with a bar of tiles between the buttons and the
// chat-log check box.
constexpr const char* kLogOutMap = "BCCCCCC...CCCCCCD\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "E..KLLLLLLLLLLK.F\r\n"
                                   "E...............F\r\n"
                                   "E...............F\r\n"
                                   "GHHHHHHHHHHHHHHHI\r\n";

// The port and star-dock screens show the plain frame, each under its own name.
bool WritePortMaps(const std::string& folder)
{
    for (const char* name : {"bank.def", "police.def", "Shipyard.def", "WharfholdInfo.def", "trade.def", "inn.def", "jettison.def", "LoneStar.def"}) {
        if (!WriteBytes(folder + name, kDefaultMap))
            return false;
    }
    return true;
}

bool WriteBorderMaps(const std::string& root)
{
    const std::string folder = root + "/data/interface/Defs/";
    // The about screen's and the galaxy map's are the plain frame, under the names' own case.
    return WriteBytes(folder + "default.def", kDefaultMap) && WriteBytes(folder + "About.def", kDefaultMap)
           && WriteBytes(folder + "GalaxyWnd.def", kDefaultMap)
           && WriteBytes(folder + "logout.def", kLogOutMap) && WritePortMaps(folder);
}

const SampleWriter registration("data/interface/Defs", &WriteBorderMaps);

}  // namespace
}  // namespace SampleData
