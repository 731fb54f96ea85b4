/*
 * Checks the wording and colours of the system panel's lines, first by passing plain values to the
 * text functions, then by passing whole systems from the sample galaxy. The second test goes
 * through a star base, a system without a port and one with no port information, and ends by
 * rewriting Kestrel's station. The star base checks therefore have to run before that rewrite.
 */
#include "engine/gfx/ColorMath.h"
#include "game/galaxy/ClientWharfhold.h"
#include "hud/map/SystemPanelText.h"
#include "tests/hud/GalaxyTestSystems.h"
#include "tests/hud/SampleGalaxyFixture.h"

#include <gtest/gtest.h>

namespace FileSystemPanelTextTest {
namespace {

// A text colour as the screen shows it, 0xRRGGBB.
uint32_t Rgb(uint32_t colorRef)
{
    // The mask drops the alpha byte, so expectations compare only the colour. A ColorRef holds red
    // in its low byte: 0xB0B000 comes out as 0x00B0B0, cyan.
    return Brisk::ColorRefToARGB(colorRef) & 0xFFFFFFu;
}

TEST(SystemPanelTextTest, TheStarLineNamesTheColourAndTheKindBySize)
{
    struct Case {
        int type;
        float size;
        std::string line;
    };
    // The sizes sit on both sides of each limit: 0.79 is a dwarf and 0.8 a star, 3.5 still a star
    // and 3.6 a giant, 7.0 still a giant and 7.1 a supergiant. Type 8 gets no size word, even at
    // 9.0.
    for (const Case& c : {Case{0, 0.79f, "Yellow Dwarf"}, Case{0, 0.8f, "Yellow Star"}, Case{1, 3.5f, "Orange Star"},
                          Case{2, 3.6f, "Red Giant"}, Case{4, 7.0f, "Blue Giant"}, Case{5, 7.1f, "Blue-White Supergiant"},
                          Case{8, 9.0f, "Black Hole"}})
        EXPECT_EQ(SystemPanelText::StarLine(c.type, c.size), c.line) << c.size;
    EXPECT_EQ(SystemPanelText::UNLine(true).text, "UN-Controlled");
    // The lines' colours as the screen shows them (0xRRGGBB): U.N. space cyan, open space yellow.
    EXPECT_EQ(Rgb(SystemPanelText::UNLine(true).color), 0x00B0B0u);
    EXPECT_EQ(SystemPanelText::UNLine(false).text, "Not UN-Controlled");
    EXPECT_EQ(Rgb(SystemPanelText::UNLine(false).color), 0xB0B000u);
    // A distance of -1 means no known route length and must not be printed as a number.
    EXPECT_EQ(SystemPanelText::HopsLine(-1), "Hops away: unknown");
    EXPECT_EQ(SystemPanelText::HopsLine(3), "Hops away: 3");
    EXPECT_EQ(SystemPanelText::ColonyText(2, 0), "Personal colonies: 2\nCorporate colonies: 0\n");
}

// The sample galaxy's two systems: Kestrel with its star base, Marrow without a port,
// and a system whose bodies never arrived.
class SystemPanelSampleTest : public HudTest::SampleGalaxyFixture {};

TEST_F(SystemPanelSampleTest, PortTextsFollowWhatIsKnownOfTheSystem)
{
    ClientGalaxy& galaxy = *GetClientGalaxy();
    ClientStarSystem& kestrel = *galaxy.GetStarSystem(0);
    ClientStarSystem& marrow = *galaxy.GetStarSystem(1);
    EXPECT_EQ(SystemPanelText::StarLine(kestrel.GetStarType(), kestrel.GetStarSize()), "Orange Star");
    EXPECT_EQ(SystemPanelText::PortLine(kestrel).text, "Star Base present");
    EXPECT_EQ(Rgb(SystemPanelText::PortLine(kestrel).color), 0xB0B000u) << "yellow";
    const SystemPanelText::PortColumns base = SystemPanelText::Columns(kestrel);
    // Searching backwards from index 0 can match only at the start, so a result of 0 means the
    // text begins with this colour tag.
    EXPECT_EQ(base.buying.rfind("~{cyan}~", 0), 0u);
    EXPECT_NE(base.buying.find("Kestrel Station"), std::string::npos);
    EXPECT_EQ(base.selling, "");
    EXPECT_EQ(base.name, "") << "the name line is for trading ports";

    EXPECT_EQ(SystemPanelText::PortLine(marrow).text, "No Wharf Hold present");
    EXPECT_EQ(SystemPanelText::PortLine(marrow).color, 0u);
    EXPECT_EQ(SystemPanelText::Columns(marrow).buying, "~{white}~No Wharf Hold present in this sytem.");

    // Unlike Marrow, which is known to have no port, this system must read as unknown.
    ClientStarSystem* far = HudTest::AddSystem(galaxy, {.id = 2, .name = "Far"});
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(SystemPanelText::PortLine(*far).text, "Wharf Hold information unknown");
    EXPECT_EQ(SystemPanelText::Columns(*far).buying, "~{gray}~Wharf Hold information unknown.");

    // Kestrel's station turned into a trading port that sells cargo kinds 1 and 3 only.
    WharfholdData data = kestrel.GetWharfhold()->GetData();
    data.type = 0x81;
    // A clear bit marks a kind the port sells, so only bits 1 and 3 are cleared.
    data.tradeMask = ~((1u << 1) | (1u << 3));
    // The edits above touch a local copy; the station changes only here.
    kestrel.GetWharfhold()->SetData(data);
    const SystemPanelText::PortColumns port = SystemPanelText::Columns(kestrel);
    EXPECT_EQ(SystemPanelText::PortLine(kestrel).text, "Wharf Hold present");
    EXPECT_EQ(port.name, "Port Kestrel");
    EXPECT_EQ(std::count(port.buying.begin(), port.buying.end(), '\n'), 6);
    EXPECT_EQ(port.selling.rfind("~{white}~Selling:\n~{red}~", 0), 0u);
    // Two newlines fit a heading and one line for each of the two sold kinds, with none after the
    // last.
    EXPECT_EQ(std::count(port.selling.begin(), port.selling.end(), '\n'), 2);
}

}  // namespace
}  // namespace FileSystemPanelTextTest
