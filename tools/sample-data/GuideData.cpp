/*
 * Produces the sample guide: a tutorial script, a list of help file names, the help pages
 * themselves and two ship pictures. One table of pages drives both the list and the page files, so
 * a name in the list and the file it refers to come from the same entry. WriteGuideData runs the
 * steps in that order and returns false at the first one that fails; whatever was written before
 * then stays on disk.
 */
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <string>

namespace SampleData {
namespace {

// A short tutorial: sequence 1 greets the player and waits for the next press,
// sequence 2 shows the placeholder of the mission message and the branch on where the
// player is.
constexpr const char* kTutorial
    = "Sample tutorial for the local galaxy.\r\n"
      "<sequence 1>\r\n"
      "\t<Message Welcome aboard, captain. This is the sample tutorial.>\r\n"
      "\t<Delay 5000>\r\n"
      "\t<Message Open the galaxy map with Alt+G.>\r\n"
      "\t<WaitForGalaxyMap>\r\n"
      "\t<Message Well done. That is all for now.>\r\n"
      "\t<Delay 5000>\r\n"
      "<endsequence>\r\n"
      "<sequence 2>\r\n"
      "\t<If NotInStarSystem>\r\n"
      "\t\t<Message Leave the port first.>\r\n"
      "\t<EndIf>\r\n"
      "\t<Message Fly to $$target$$ and dock\r\nat its station.>\r\n"
      "\t<WaitForLandWharfhold>\r\n"
      "<endsequence>\r\n";

// The topics the sample carries pages for, with their text. Every page starts with a
// line end, which the encyclopedia drops.
struct Page {
    // Zero-based line of the topic in aFilenames.def, so 0 to 92; a page with a higher number
    // would be written but not listed.
    int topic;
    // Bare name: the list takes it as it is, and the page writer puts data/help/ in front.
    const char* file;
    const char* text;
};

// Entry order is free, because the list is built by looking up the topic number. The Contents text
// repeats some numbers by hand (0, 48, 69, 87), so renumbering one of those topics means editing
// that text too.
constexpr Page kPages[] = {
    {0, "overview.txt", "\n~{yellow}~Overview\n~{white}~The sample Lore Vault. See the ~{cyan}~Contents~{white}~ page for more."},
    {48, "corpflagship.txt", "\n~{yellow}~Corporate Flagship\n~{white}~The largest hull a corporation can field."},
    {49, "cruiser.txt", "\n~{yellow}~Merchant Cruiser\n~{white}~Every new captain starts in one."},
    {67, "spicemine.txt", "\n~{yellow}~Spice Mine\n~{white}~A desert colony's mine digs spice out of the dunes, a little every hour, "
                          "into the colony's refinery stock."},
    {69, "index.txt", "\n~{yellow}~Index\n~{white}~Overview, Ship Profiles, Heater, Contents."},
    {79, "igshrine.txt", "\n~{yellow}~IG Shrine\n~{white}~On a paradise world the Intergalactics left a graveyard; the colony that "
                         "keeps its shrine is visited by pilgrims who bring their credits."},
    {81, "solarcannon.txt", "\n~{yellow}~Solar Cannon\n~{white}~The colony's cannon draws on its metal ore to fire at hostile ships "
                            "in orbit. Set its targets and strength on its own screen."},
    {82, "receiver.txt", "\n~{yellow}~Receiver\n~{white}~The radio tower, and the broadcast receiver it grows into, lift the "
                         "colonists' morale and draw new settlers to the colony."},
    {83, "church.txt", "\n~{yellow}~Church of Earth\n~{white}~An Earthlike world's church keeps the colonists content: its "
                       "congregation raises the colony's morale a little every day."},
    {84, "explorer.txt", "\n~{yellow}~Deep Sea Explorer\n~{white}~An oceanic colony's submarines search the sea floor and speed up "
                         "the colony's research."},
    {85, "smasher.txt", "\n~{yellow}~Atom Smasher\n~{white}~A mountain colony's atom smasher turns one resource into another, "
                        "burning uranium as it goes."},
    {86, "heater.txt", "\n~{yellow}~Heater\n~{white}~A planetary heater warms a cold world by a few degrees a month."},
    {87, "well.txt", "\n~{yellow}~Well\n~{white}~A deep well brings water up from under a dry world's crust; colonists on "
                     "a planet with a well need less imported water.\n\nBuild it on any planet with a solid surface."},
    {88, "lavamill.txt", "\n~{yellow}~Lava Mill\n~{white}~A volcanic colony's mill works the lava flows into metal ore and oil."},
    {89, "iontower.txt", "\n~{yellow}~Ion Tower\n~{white}~A greenhouse colony's tower clears the thick air: its pollution falls "
                         "faster than anywhere else."},
    {90, "contents.txt", "\n~{yellow}~Table of Contents\n~{white}~0 Overview\n48 Ship Profiles\n69 Index\n87 Well"},
};

bool WriteGuideData(const std::string& root)
{
    if (!WriteBytes(root + "/data/tutorial.txt", kTutorial))
        return false;
    // The list has a line for each of the 93 topics; a topic without a sample page has
    // an empty one, which the encyclopedia shows as "no such page".
    std::string list;
    // Only the position of a line ties it to its topic: corpflagship.txt has topic 48 and so must
    // come out as the 49th line, after blank lines for topics 1 to 47.
    for (int topic = 0; topic < 93; ++topic) {
        std::string name;
        // Scans the whole table without stopping, so with two entries for one topic the later name
        // ends up in the list.
        for (const Page& page : kPages) {
            if (page.topic == topic)
                name = page.file;
        }
        list += name + "\r\n";
    }
    if (!WriteBytes(root + "/data/help/aFilenames.def", list))
        return false;
    for (const Page& page : kPages) {
        if (!WriteBytes(root + "/data/help/" + page.file, page.text))
            return false;
    }
    // The first two ship profiles' pictures: a hull outline on black.
    const uint8_t black[3] = {0, 0, 0};
    const uint8_t hull[3] = {150, 160, 190};
    const uint8_t engine[3] = {90, 140, 255};
    for (const char* name : {"corpflagship256.png", "cruiser256.png"}) {
        Picture picture = Blank(256, 256, 3, black);
        FillEllipse(picture, 128, 128, 40, 100, hull);
        // Drawn after the hull so that it covers the tail: the ellipse reaches down to y = 228 and
        // the box fills rows 220 to 235, its right and bottom edges being exclusive.
        FillBox(picture, 110, 220, 146, 236, engine);
        if (!EncodePng(root + "/data/Ships/" + name, picture))
            return false;
    }
    return true;
}

// WriteGuideData has internal linkage, so this object is what makes it reachable from outside.
const SampleWriter registration("data/help", &WriteGuideData);

}  // namespace
}  // namespace SampleData
