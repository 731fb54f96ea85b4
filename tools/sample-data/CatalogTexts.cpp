/*
 * Supplies the fixed wording of the sample message catalogue as one table of position, template
 * and category flags. The flag constants are combined in each row, and a single function builds
 * the table on its first call and hands out the same read-only copy afterwards. Templates mix
 * literal words, colour tags between tildes and "%s" places that are filled in order by whoever
 * shows the message. The position is the key that ties a row to the code naming it, so wording can
 * change freely, but positions and the number and order of the places cannot change alone.
 */
#include "tools/sample-data/CatalogTexts.h"

#include "game/tables/MessageCatalog.h"

namespace SampleData {
namespace {

// Present in the flags of every row below, alone for ordinary notices and joined with another flag
// for news and money. It is taken from MessageCatalog instead of being written as a number, so the
// sample rows follow the game's own definition if that value changes.
constexpr int32_t kSys = MessageCatalog::kSystem;
// Joined with kSys by a bitwise or on the news event rows: 70 to 81, then 512, 514, 545, 549 and
// 550 near the end of the table. A new event row needs both flags to be categorised like its
// neighbours. Row 552 sits among the later events but is a plain notice, so it goes without this
// one.
constexpr int32_t kNewsChannel = 0x1000;
// Marks the rows that speak of the player's credits being short, gained or fined: 46, 143 and 144.
// Mentioning credits is not enough to carry it, as the docking fee rows 57 and 58 have kSys alone.
// It is a single bit apart from kNewsChannel, so the two could be joined without disturbing each
// other: 0x1000 | 0x200000 is 0x201000.
constexpr int32_t kMoneyChannel = 0x200000;

}  // namespace

// Returns a reference to a table local to the function, so callers share one vector and nothing is
// copied unless they copy it themselves. Building it on first use also makes it available to code
// that runs while other files' globals are still being initialised, which a table at namespace
// scope would not guarantee. Since C++11 that first call is safe from several threads at once. The
// text pointers refer to string literals, which last as long as the program, so no row owns or
// frees anything.
const std::vector<CatalogText>& SampleCatalogTexts()
{
    // Rows are grouped by subject, not sorted: 154 follows 86, and 512 follows 553. Positions also
    // have gaps, such as 2 and 7, so a row must be found by its index field, never by its place in
    // the vector. Each position occurs once; keep it so when adding. Some neighbours share their
    // wording, such as 55 and 56, yet remain separate entries. "%s" is the only percent sequence
    // used, and row 444 spells out "percent". Row 447 takes six strings; its fourth follows a full
    // stop directly, so a non-empty one must bring its own leading space.
    static const std::vector<CatalogText> texts = {
        // The profile's awards without any; the colony's title button.
        {1, "~{gray}~No awards yet.", kSys},
        {3, "~{green}~This is one of your personal colonies.", kSys},
        {4, "~{green}~This colony belongs to your corporation.", kSys},
        // The chat line's travel commands and its switches.
        {5, "~{yellow}~No place called %s is on your charts.", kSys},
        {6, "~{yellow}~Where to? Name a star system, planet or port after the command.", kSys},
        {8, "~{gray}~Game tips are off.", kSys},
        {9, "~{gray}~Game tips are on.", kSys},
        {10, "~{yellow}~Warp drive engaged: the engines rest while the jump charges.", kSys},
        {13, "~{yellow}~Only your corporation's CEO can do that.", kSys},
        // The police headquarters.
        {14, "~{yellow}~The police have no record of that captain.", kSys},
        {15, "~{yellow}~That bounty cannot be raised any further.", kSys},
        {16, "~{yellow}~The police cannot take your bounty now.", kSys},
        {17, "~{white}~Wanted: %s, seen pulling jobs in %s and %s, last sighted at Port %s.", kSys},
        {18, "~{yellow}~Police intelligence is only sold to captains carrying over $200,000.", kSys},
        // Player-to-player trade.
        {19, "~{green}~The trade is complete: the goods have changed holds.", kSys},
        {20, "~{yellow}~The other captain cannot take that offer.", kSys},
        {21, "~{yellow}~You do not have that much to offer.", kSys},
        {22, "~{yellow}~The other captain's holds are full.", kSys},
        {23, "~{yellow}~Your holds are full.", kSys},
        // The tutorial window closed before its sequence ended.
        {24, "~{cyan}~The tutorial is closed; \"/tutorial 1\" in the chat line starts it again.", kSys},
        // The server's notices by code.
        {25, "~{yellow}~You cannot do that while docked.", kSys},
        {26, "~{yellow}~Your ship is too far away to do that.", kSys},
        {27, "~{yellow}~You cannot do that in U.N. space.", kSys},
        {28, "~{yellow}~You cannot do that while your shields are down.", kSys},
        {29, "~{yellow}~There are no colonists here to recruit.", kSys},
        {30, "~{yellow}~You need more warp fuel for that jump.", kSys},
        {31, "~{yellow}~That planet is already colonized.", kSys},
        {32, "~{yellow}~You cannot land here.", kSys},
        {33, "~{yellow}~The port is closed to you.", kSys},
        {34, "~{yellow}~You cannot fire while docked.", kSys},
        {35, "~{yellow}~Your weapons are still charging.", kSys},
        {36, "~{yellow}~There is nothing to pick up here.", kSys},
        {37, "~{yellow}~Your cargo holds are full.", kSys},
        {38, "~{yellow}~You have no hardware of that kind.", kSys},
        {39, "~{yellow}~You cannot deploy that here.", kSys},
        {40, "~{yellow}~Your target is out of range.", kSys},
        {41, "~{yellow}~You cannot attack a captain under U.N. protection.", kSys},
        {42, "~{yellow}~You cannot enter a duel now.", kSys},
        {43, "~{yellow}~That captain declined your duel.", kSys},
        {44, "~{yellow}~You cannot do that while in a duel.", kSys},
        {45, "~{yellow}~Your corporation does not allow that.", kSys},
        {46, "~{yellow}~Not enough credits.", kMoneyChannel | kSys},
        {47, "~{yellow}~The colony cannot take any more colonists.", kSys},
        {48, "~{yellow}~That is not your colony.", kSys},
        {49, "~{yellow}~The galaxy has ended.", kSys},
        {50, "~{yellow}~The server could not do that.", kSys},
        // Energy, augments and the location notices.
        {51, "~{red}~Your energy is too low.", kSys},
        {52, "~{green}~The %s augment is now active.", kSys},
        {53, "~{gray}~Welcome to %s.", kSys},
        {54, "~{gray}~Welcome to %s, where warp costs %s times the usual fuel.", kSys},
        {55, "~{gray}~This %s of %s pulls %s times Earth's gravity.", kSys},
        {56, "~{gray}~This %s of %s pulls %s times Earth's gravity.", kSys},
        {57, "~{gray}~%s charges a docking fee of %s credits.", kSys},
        {58, "~{gray}~%s charges a docking fee of %s credits.", kSys},
        {59, "~{red}~An enemy ship is in this system.", kSys},
        {60, "~{red}~%s enemy ships are in this system.", kSys},
        {61, "~{red}~%s turrets are tracking you.", kSys},
        {62, "~{red}~%s turrets are tracking you.", kSys},
        {63, "~{red}~A turret is tracking you.", kSys},
        {64, "~{red}~A turret has you in its sights.", kSys},
        {65, "~{yellow}~Incoming transmission.", kSys},
        // News events: the time, then the names the event carries.
        {70, "%s ~{white}~A colony changed hands.", kSys | kNewsChannel},
        {71, "%s ~{white}~A new colony was founded.", kSys | kNewsChannel},
        {72, "%s ~{white}~A colony was abandoned.", kSys | kNewsChannel},
        {73, "%s %s ~{white}~and~{white}~ %s ~{white}~signed a treaty.", kSys | kNewsChannel},
        {74, "%s %s ~{white}~joined~{white}~ %s.", kSys | kNewsChannel},
        {75, "%s %s ~{white}~left~{white}~ %s.", kSys | kNewsChannel},
        {76, "%s %s ~{white}~founded~{white}~ %s.", kSys | kNewsChannel},
        {77, "%s %s ~{white}~was promoted in~{white}~ %s.", kSys | kNewsChannel},
        {78, "%s ~{white}~A corporation was disbanded.", kSys | kNewsChannel},
        {79, "%s %s ~{white}~claimed a bounty on~{white}~ %s.", kSys | kNewsChannel},
        {80, "%s %s ~{white}~won a duel against~{white}~ %s.", kSys | kNewsChannel},
        {81, "%s %s ~{white}~lost a duel to~{white}~ %s.", kSys | kNewsChannel},
        // Scans.
        {83, "~{gray}~%s scan:", kSys},
        {84, "~{gray}~Scan results:", kSys},
        {85, "~{gray}~  %s: signal %s", kSys},
        {86, "~{gray}~  %s: signal %s", kSys},
        {154, "~{gray}~  Strongest signal: %s", kSys},
        // The ship.
        {87, "~{yellow}~You have no ship: a shipyard sells you one.", kSys},
        {88, "~{green}~Your new ship is ready to fly.", kSys},
        // Tips.
        {89, "~{cyan}~Tip: press Enter to talk; \"/help\" lists the chat commands.", kSys},
        {90, "~{cyan}~Tip: Alt+G opens the galaxy map.", kSys},
        {91, "~{cyan}~Tip: F3 switches Enter Mode, which docks and lands you where you fly.", kSys},
        {92, "~{cyan}~Tip: the wheel or F1 and F2 zoom the view.", kSys},
        {93, "~{cyan}~Tip: Ctrl fires your primary weapon.", kSys},
        {94, "~{cyan}~Tip: Alt+P shows your profile, Alt+S your ship.", kSys},
        {95, "~{cyan}~Tip: ports buy and sell goods; star docks sell ships and hardware.", kSys},
        {96, "~{cyan}~Tip: warp tunnels take you to the next star system.", kSys},
        {97, "~{cyan}~Tip: the bank keeps your credits safe when your ship is lost.", kSys},
        {98, "~{cyan}~Tip: Alt+W shows who is online.", kSys},
        {99, "~{cyan}~Tip: Alt+M opens your mail.", kSys},
        {100, "~{cyan}~Tip: a biodome kit founds a colony on an empty planet.", kSys},
        {101, "~{cyan}~Tip: Delete anchors your ship.", kSys},
        {102, "~{cyan}~Tip: Alt+D lets you click where to fly.", kSys},
        {103, "~{cyan}~Tip: Esc shows the menu bar along the top of the screen.", kSys},
        {104, "~{cyan}~Tip: the radar's tabs switch between the system, the galaxy and the captains.", kSys},
        {105, "~{cyan}~Tip: corporations share colonies and credits.", kSys},
        {106, "~{cyan}~Tip: the Lorevault explains every part of the game.", kSys},
        {107, "~{cyan}~Tip: missions pay credits and experience.", kSys},
        {108, "~{cyan}~Tip: \"/tips\" turns these tips off.", kSys},
        // The merchant docks' thief.
        {113, "~{white}~Your reputation of %s was %s~{white}~ by %s.", kSys},
        {114, "~{white}~You were caught: your reputation of %s was %s~{white}~ by %s.", kSys},
        {143, "~{green}~You got away with %s credits.", kMoneyChannel | kSys},
        {144, "~{red}~The port fined you %s credits.", kMoneyChannel | kSys},
        {137, "~{gray}~An unknown notice arrived.", kSys},
        {151, "~{gray}~You have read the latest news.", kSys},
        {444, "~{gray}~The port's tax rate here is %s percent.", kSys},
        {447, "~{white}~The colony's %s colonists grow by %s an hour. Its solar cannon charges %s shots an hour.%s %s workers "
              "harvest at a share of %s.",
         kSys},
        {476, "~{gray}~Chat log saved to %s.", kSys},
        // Trade refusals.
        {485, "~{yellow}~That captain is not trading with you.", kSys},
        {488, "~{yellow}~Planets cannot be traded in this galaxy.", kSys},
        {489, "~{yellow}~You cannot trade a planet you do not own.", kSys},
        {490, "~{yellow}~That captain cannot take another colony.", kSys},
        {491, "~{yellow}~Augments cannot be traded now.", kSys},
        {532, "~{yellow}~That captain's corporation is full.", kSys},
        {533, "~{yellow}~You are already a contractor.", kSys},
        {534, "~{yellow}~You cannot duel that captain.", kSys},
        {535, "~{yellow}~That captain is already in a duel.", kSys},
        {553, "~{yellow}~The trade was cancelled.", kSys},
        // More news events and the profile's reputation rule.
        {512, "%s %s ~{white}~captured~{white}~ %s.", kSys | kNewsChannel},
        {514, "%s %s ~{white}~lost~{white}~ %s.", kSys | kNewsChannel},
        {545, "%s %s ~{white}~won the round against~{white}~ %s.", kSys | kNewsChannel},
        {549, "%s %s ~{white}~scored against~{white}~ %s.", kSys | kNewsChannel},
        {550, "%s %s ~{white}~won the match against~{white}~ %s.", kSys | kNewsChannel},
        {552, "~{yellow}~Your reputation is not high enough for that.", kSys},
        {573, "~{gray}~This colony's picture is being fetched.", kSys},
    };
    // The vector is const and lives until the program's static objects are destroyed, so
    // references and pointers to its rows stay valid between calls: nothing can add a row and move
    // the others.
    return texts;
}

}  // namespace SampleData
