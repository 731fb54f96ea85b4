#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The border map of a full-size screen: a frame of metal tiles with an opening at the
// top for the title, written with Windows line ends as the game's files are, in a
// folder whose case differs from the paths the screens use
// ("data\Interface\defs\default.def"). Nothing stands inside the frame: the screens
// put their own values anywhere in it, and an interior tile would cover them.
constexpr const char* kDefaultMap = "BCCCCCC...CCCCCCD\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
                                    "E...............F\r\n"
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

// The port and star-dock screens and the player's screens show the plain frame, each
// under its own name.
bool WritePortMaps(const std::string& folder)
{
    for (const char* name : {"bank.def", "police.def", "Shipyard.def", "WharfholdInfo.def", "trade.def", "Options.def",
                             "Character.def", "inn.def", "jettison.def", "LoneStar.def", "holdings.def", "admiral.def",
                             "status.def"}) {
        if (!WriteBytes(folder + name, kDefaultMap))
            return false;
    }
    return true;
}

// The colony's building screens show the plain frame too.
bool WriteColonyMaps(const std::string& folder)
{
    for (const char* name : {"GenericBuilding.def", "atomsmasher.def", "refinery.def", "weapon.def", "biodome.def"}) {
        if (!WriteBytes(folder + name, kDefaultMap))
            return false;
    }
    return true;
}

// The community screens (who is online, mail, the corporation screens, rankings and
// the team-battle summary) show the plain frame, each under its own name.
bool WriteCommunityMaps(const std::string& folder)
{
    for (const char* name : {"WhoList.def", "mail.def", "BlitzRankings.def", "PlayerRankings.def", "CorpWnd.def", "MyCorp.def"}) {
        if (!WriteBytes(folder + name, kDefaultMap))
            return false;
    }
    return true;
}

// The tutorial, encyclopedia, news and mission screens show the plain frame too.
bool WriteGuideMaps(const std::string& folder)
{
    for (const char* name : {"Mission.def", "news.def", "Pedia.def"}) {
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
           && WriteBytes(folder + "logout.def", kLogOutMap) && WritePortMaps(folder) && WriteColonyMaps(folder)
           && WriteCommunityMaps(folder) && WriteGuideMaps(folder);
}

const SampleWriter registration("data/interface/Defs", &WriteBorderMaps);

}  // namespace
}  // namespace SampleData
