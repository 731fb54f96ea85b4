/*
 * Checks how typed text becomes a place in the galaxy, and how places and edits become text again.
 * The fixture fills a ClientGalaxy by reading packets built in the test, while the designation and
 * planet name tests need no galaxy. Planet and moon indexes count from zero, so planet 2 with moon
 * 1 is written IIIb. The editor command texts sit in one shared table that runs under two numeric
 * locales, so the same strings must come out of both.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyEditorCommand.h"
#include "game/galaxy/PlanetDesignation.h"
#include "game/galaxy/PlanetNames.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/WorldPrefixes.h"
#include "tests/game/WorldWriters.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

namespace {

using namespace WorldTest;

// A galaxy of named systems: Sol at (500, 600), Vega, Vegas, Altair.
class GalaxyNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five systems are made but only ids 0 to 3 get a record; id 4 stays unread until a test
        // gives it a name.
        galaxy.CreateStarSystems(5);
        const char* names[] = {"Sol", "Vega", "Vegas", "Altair"};
        for (int id = 0; id < 4; ++id) {
            SystemSpec spec;
            spec.id = id;
            spec.name = names[id];
            // The systems stand 100 apart on one row: id 1 (Vega) gets 500 + 100 * 1 = 600, which
            // the coordinate and move command checks rely on.
            spec.x = 500.0f + 100.0f * static_cast<float>(id);
            spec.y = 600.0f;
            BuildPacket packet(12, PacketForm::Plain);
            WriteSystemRecord(packet, spec);
            const auto bytes = BodyBytes(packet);
            PacketReader reader = ReaderOver(bytes);
            // A fatal failure in SetUp keeps the test body from running on a half-filled galaxy.
            ASSERT_TRUE(galaxy.GetStarSystem(id)->ReadFromPacket(reader));
        }
    }

    ClientGalaxy galaxy;
};

TEST_F(GalaxyNamesTest, TypedDestinationsResolve)
{
    struct Case {
        const char* text;
        int system;
        int planet;
        int moon;
        int kind;
    };
    // A -1 marks a part the text does not give. Text without a system name keeps CurrentSystemId,
    // so "IV" is planet index 3 there. "vegas" must give 2 although Vega is a prefix of it,
    // "Altiar" still reaches Altair, and "[6,6]" finds Vega at (600, 600).
    const Case cases[] = {
        {"EARTH", 0, -1, -1, -1},
        {"Sol III", 0, 2, -1, -1},
        {"Sol 3b", 0, 2, 1, -1},
        {"port Sol", 0, -1, -1, 1},
        {"IV", CurrentSystemId, 3, -1, -1},
        {"3", CurrentSystemId, 2, -1, -1},
        {"port", CurrentSystemId, -1, -1, 1},
        {"Altiar", 3, -1, -1, -1},
        {"vegas", 2, -1, -1, -1},
        {"[6,6]", 1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const GalaxyLocation place = galaxy.ParseLocation(c.text);
        EXPECT_EQ(place.systemId, c.system) << c.text;
        EXPECT_EQ(place.planetIndex, c.planet) << c.text;
        EXPECT_EQ(place.moonIndex, c.moon) << c.text;
        EXPECT_EQ(place.targetKind, c.kind) << c.text;
    }
    EXPECT_EQ(galaxy.ParseLocation("Vega").x, 600.0f);
}

TEST_F(GalaxyNamesTest, LookupStatusesAndTextRewrites)
{
    // LookupName takes both arguments by reference and replaces the text with the lower-case name
    // it matched, so the text is set anew before each lookup.
    int status = -1;
    std::string text = "EARTH";
    EXPECT_EQ(galaxy.LookupName(text, status).systemId, 0);
    // No system here is called Earth: the word leads to Sol, id 0, and has a status of its own.
    EXPECT_EQ(status, GalaxyNameIndex::Earth);
    EXPECT_EQ(text, "earth");

    text = "Altiar";
    EXPECT_EQ(galaxy.LookupName(text, status).systemId, 3);
    EXPECT_EQ(status, GalaxyNameIndex::Fuzzy);
    EXPECT_EQ(text, "altair");

    text = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
    EXPECT_EQ(galaxy.LookupName(text, status).systemId, -1);
    EXPECT_EQ(status, GalaxyNameIndex::NotFound);

    // A system that becomes known later is found after the index is rebuilt.
    SystemSpec spec;
    spec.id = 4;
    spec.name = "Deneb";
    BuildPacket packet(12, PacketForm::Plain);
    WriteSystemRecord(packet, spec);
    const auto bytes = BodyBytes(packet);
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(galaxy.GetStarSystem(4)->ReadFromPacket(reader));
    text = "deneb";
    EXPECT_EQ(galaxy.LookupName(text, status).systemId, 4);
    EXPECT_EQ(status, GalaxyNameIndex::Exact);
}

TEST(PlanetDesignationTest, SplitsAndPortWords)
{
    struct Case {
        const char* text;
        int portLength;
    };
    // The result is the length of the port word, or 0 for none. Shortened forms count only when
    // more text follows, so "p x" gives 1 but "p" gives 0, while the full "port" stands alone;
    // "portal" shows that the word must end there.
    for (Case c : {Case {"p x", 1}, Case {"po x", 2}, Case {"por x", 3}, Case {"port", 4}, Case {"Port Vega", 4},
                   Case {"portal", 0}, Case {"p", 0}, Case {"por", 0}, Case {"Vega", 0}})
        EXPECT_EQ(IsPortWord(c.text), c.portLength) << c.text;

    std::string designation, name;
    EXPECT_TRUE(SplitPlanetDesignation("Vega IIIb", designation, name));
    EXPECT_EQ(designation, "IIIb");
    EXPECT_EQ(name, "Vega");
    EXPECT_TRUE(SplitPlanetDesignation("port Vega", designation, name));
    // The space stays with the designation, leaving the name clean for a lookup.
    EXPECT_EQ(designation, "port ");
    EXPECT_EQ(name, "Vega");
    // Without a designation at the end the split is refused: "Centauri" and "Xz" are second words
    // but not numerals.
    EXPECT_FALSE(SplitPlanetDesignation("Vega", designation, name));
    EXPECT_FALSE(SplitPlanetDesignation("Alpha Centauri", designation, name));
    EXPECT_FALSE(SplitPlanetDesignation("Vega Xz", designation, name));
}

TEST(PlanetNamesTest, SolAndOtherSystems)
{
    EXPECT_EQ(FormatPlanetName("Sol", 2, 0), "Luna");
    // A moon index of 255 means the planet itself, as -1 does, and the system name is matched
    // without regard to case.
    EXPECT_EQ(FormatPlanetName("SOL", 2, 255), "Earth");
    EXPECT_EQ(FormatPlanetName("Sol", 4, 3), "Callisto");
    // Sol's bodies have fixed names, so an index past them gives "Error"; other systems build the
    // name from numeral and letter.
    EXPECT_EQ(FormatPlanetName("Sol", 4, 4), "Error");
    EXPECT_EQ(FormatPlanetName("Sol", 6, 2), "Triton");
    EXPECT_EQ(FormatPlanetName("Sol", 12, -1), "Error");
    EXPECT_EQ(FormatPlanetName("Vega", 2, -1), "Vega III");
    EXPECT_EQ(FormatPlanetName("Vega", 2, 1), "Vega IIIb");
}

// Every editor command with numbers in it, as the server must read it.
void ExpectEditorTexts(ClientGalaxy& galaxy)
{
    // One edit serves all the actions, each picking the fields it needs. The fractions show which
    // commands cut to whole numbers: 1234.75 becomes 1234 and -56.5 becomes -56, toward zero,
    // while .setplanetlocation keeps six decimals.
    GalaxyEdit e;
    e.system = 1;
    e.targetSystem = 2;
    e.kind = 3;
    e.size = 0.5f;
    e.x = 1234.75f;
    e.y = -56.5f;
    e.z = 9.9f;
    e.planet = 1;
    e.orbitSlot = 0x0102;
    e.objectId = 77;
    struct Case {
        int action;
        const char* text;
    };
    // The .movesystemto row takes 600, 600 from system 1 in the galaxy, not from the edit's x and
    // y. The first number of .setplanet is 0xF1020001 printed as a signed 32-bit value. Actions 7
    // and 18 have no command and give an empty text.
    const Case cases[] = {
        {0, ".addsystem 1234,-56,9,3,0.500,-1"},
        {1, ".addsystem 1234,-56,9,3,0.500,1"},
        {2, ".removesystem 1"},
        {3, ".linkstarsys 2,1,0"},
        {4, ".linkstarsys 2,1,1"},
        {5, ".movesystemto 1,600.000000,600.000000"},
        {6, ".setplanetlocation 2,1 1234.750000,-56.500000"},
        {9, ".setsystem 1,-1,-1.000000,3"},
        {10, ".createplanet 1234,-56,49,3,0"},
        {11, ".createplanet 1234,-56,49,3,2"},
        {12, ".createport 1234,-56,0"},
        {15, ".createasteroidbelt 1 1 1"},
        {21, ".removeasteroidbelt 1234,-56"},
        {24, ".createport 1234,-56,2"},
        {27, ".createobject 7,1,1234,-56"},
        {28, ".setfedspace 1,1"},
        {29, ".bang oneSystem 1"},
        {33, ".setsystem 1,3,-1.000000,-1"},
        {39, ".setsystem 1,-1,0.500000,-1"},
        {42, ".setplanet -251527167,0,2"},
        {51, ".setplanet -251527167,1,24997"},
        {52, ".makewall 9,0,10"},
        {56, ".deleteobject 77"},
        {7, ""},
        {18, ""},
    };
    for (const Case& c : cases) {
        e.action = c.action;
        EXPECT_EQ(FormatEditorCommand(galaxy, e, 0, 3), c.text) << c.action;
    }
}

TEST_F(GalaxyNamesTest, EditorCommandsInTheCLocale)
{
    ExpectEditorTexts(galaxy);
    RecordingChat chat;
    // Chat lines go to the recorder while this object lives, so it is declared after the recorder
    // and ends first.
    Brisk::ScopedService<ChatLineSender> chatService(chat);
    GalaxyEdit remove;
    remove.action = 2;
    remove.system = 3;
    SendEditorCommand(galaxy, remove);
    remove.action = 8;
    // Action 8 must add no line, so the list below still holds just the removal.
    SendEditorCommand(galaxy, remove);
    EXPECT_EQ(chat.lines, (std::vector<std::string> {".removesystem 3"}));
}

TEST_F(GalaxyNamesTest, EditorCommandsWithADecimalCommaLocale)
{
    // Builds a German locale in a temporary folder, as the machine may have none
    // compiled; its sources come with the project's packages (locales).
    KvTest::TempDir folder;
    std::string output;
    ASSERT_TRUE(KvTest::RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", folder / "de_DE.UTF-8"}, output))
        << "localedef cannot build de_DE: scripts/install.sh installs its sources (locales)";
    // Must be set before setlocale, which searches this folder for the locale; the folder is
    // declared earlier and so outlives the setting.
    KvTest::ScopedEnv locpath("LOCPATH", folder.Path());
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // Proves that the comma is in force; otherwise the table below would pass without testing
    // anything.
    EXPECT_STREQ(probe, "0,5");
    ExpectEditorTexts(galaxy);
    // The locale belongs to the whole process and would carry over into later tests.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
