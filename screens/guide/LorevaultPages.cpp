/*
 * Loads the help pages into memory when constructed and answers lookups by topic number from then
 * on. A list file ties each line to the topic of the same position; ReadFileList turns the lines
 * into paths and LoadPages reads the files behind them. Paths, texts and loaded flags are parallel
 * arrays under one topic index. Titles and ship pictures come from fixed tables and do not depend
 * on any file having loaded.
 */
#include "screens/guide/LorevaultPages.h"

#include "engine/core/FileUtil.h"
#include "platform/system/System.h"

#include <cstdio>

namespace {

// The position is the topic number, so an entry may not be inserted or moved without renumbering
// the topics. Too few entries would still compile and leave null pointers for TopicTitle to read.
// The sixteen "Ship Profile" entries stand at 48 to 63.
constexpr const char* kTitles[LorevaultPages::kTopicCount] = {
    "Overview", "Paradises", "Corporations", "Star Bases", "Wharfholds", "Combat", "Gathering", "Colonies", "Experience",
    "Reputation", "Characters", "Ships", "Warp Fuel", "The Galaxy", "Defenses", "Resources",
    "Thievery", "Sol System", "UN Control", "Bounties", "Duels", "Planets", "Entering", "Cargo Holds", "Colonists", "Invasion",
    "Offline", "Titles", "Commissions", "Console HUD", "Inventory", "Hail",
    "Primaries", "Statistics", "Energy", "Autopilot", "Artifacts", "Holdings", "Shields", "Missiles", "Morale", "Research",
    "Government", "Tax Rate", "Building", "Harvesting", "Military", "Pollution",
    "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile",
    "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile", "Ship Profile",
    "Biodome Kit", "Scanners", "Corbomite", "Spice Mine", "Beacons", "Index", "Keyboard", "No PK Games", "Shipyards",
    "Admiral Club", "Bank", "Hardware", "Police HQ", "Biodome",
    "Refinery", "IG Shrine", "Weapon Fac.", "Solar Cannon", "Receiver", "Church", "Explorer", "Smasher", "Heater", "Well",
    "Lava Mill", "Ion Tower", "Contents", "Blitzkrieg", "Color Codes",
};

// Indexed by the distance from kFirstShip, so the order must follow the ship topics and the range
// up to kLastShip may not exceed these sixteen.
constexpr const char* kShips[] = {"corpflagship256.png", "cruiser256.png", "marauder256.png", "freighter256.png",
    "starcruiser256.png", "battleship256.png", "falcon256.png", "avenger256.png", "vulture256.png", "dreamsower256.png",
    "garbagebarge256.png", "galaxywhale256.png", "speedstar256.png", "relic256.png", "deathorb256.png", "escapepod256.png"};

// The longest page name the list may give; longer lines name no page.
constexpr size_t kMostName = 1023;

// A name stays inside the help folder: no absolute path, no climbing out.
bool SafeName(const std::string& name)
{
    if (name.empty() || name.size() > kMostName || name[0] == '/' || name[0] == '\\')
        return false;
    size_t start = 0;
    // Checks the name part by part, with both slashes as separators. Only a part that is exactly
    // ".." is refused: "a/../b" fails, "a..b" passes. The <= lets a name ending in a slash finish
    // with an empty last part.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

}  // namespace

LorevaultPages::LorevaultPages()
{
    ClearPages();
    // Without the list there are no paths to load, and the topics stay without pages.
    if (ReadFileList())
        LoadPages();
}

void LorevaultPages::ClearPages()
{
    for (int32_t i = 0; i < kTopicCount; ++i) {
        paths_[static_cast<size_t>(i)].clear();
        texts_[static_cast<size_t>(i)].clear();
        loaded_[static_cast<size_t>(i)] = false;
    }
}

// The list "a.txt", an empty line, "b.txt" gives paths to topics 0 and 2 and none to topic 1. A
// blank or refused line thus still uses up its number, which keeps later topics in place. Lines
// beyond the last topic are ignored.
bool LorevaultPages::ReadFileList()
{
    std::string list;
    if (!Brisk::ReadWholeFile(kListPath, list)) {
        Platform::ShowMessageBox("Error", std::string("Could not open pedia file: ") + kListPath);
        return false;
    }
    size_t start = 0;
    for (size_t topic = 0; topic < paths_.size() && start < list.size(); ++topic) {
        size_t end = list.find('\n', start);
        // The last line may lack its line break.
        if (end == std::string::npos)
            end = list.size();
        std::string name = list.substr(start, end - start);
        // Lists with Windows line ends would otherwise carry the carriage return into the file
        // name.
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        if (SafeName(name))
            paths_[topic] = kFolder + name;
        start = end + 1;
    }
    return true;
}

// A page that cannot be read is only logged and the rest still load. Its path remains set, so
// PagePath can name a file for which HasPage is false.
void LorevaultPages::LoadPages()
{
    for (size_t topic = 0; topic < paths_.size(); ++topic) {
        if (paths_[topic].empty())
            continue;
        std::string text;
        if (Brisk::ReadWholeFile(paths_[topic], text)) {
            texts_[topic] = std::move(text);
            loaded_[topic] = true;
        } else {
            std::printf("\nFile Open Failed: %s", paths_[topic].c_str());
        }
    }
}

// The range test guards the array access, so callers may pass any number.
bool LorevaultPages::HasPage(int32_t topic) const
{
    return InRange(topic) && loaded_[static_cast<size_t>(topic)];
}

std::string LorevaultPages::PageText(int32_t topic) const
{
    if (!HasPage(topic))
        return kNoSuchPage;
    return texts_[static_cast<size_t>(topic)].substr(1);
}

// Puts a colour tag before the title: topic 5 gives "~{yellow}~Combat". A number out of range
// gives an empty string.
std::string LorevaultPages::TopicTitle(int32_t topic)
{
    return InRange(topic) ? std::string("~{yellow}~") + kTitles[topic] : std::string();
}

std::string LorevaultPages::ShipPicture(int32_t topic)
{
    if (topic < kFirstShip || topic > kLastShip)
        return "";
    return std::string("data\\Ships\\") + kShips[topic - kFirstShip];
}

const std::string& LorevaultPages::PagePath(int32_t topic) const
{
    // Static because the method returns a reference, which must stay valid after the call for a
    // number out of range too.
    static const std::string none;
    return InRange(topic) ? paths_[static_cast<size_t>(topic)] : none;
}
