// What the map sends over a real game connection to the local game server playing the
// sample galaxy: flags, the selection's information and note requests, notes, the
// editor's commands and the rename, byte for byte as the server decoded them.
#include "hud/map/GalaxyFlagColors.h"
#include "hud/map/GalaxyMap.h"
#include "hud/map/GalaxyMapEditor.h"
#include "net/PacketReader.h"
#include "protocol/messages/GalaxyMessages.h"
#include "tests/hud/SampleGalaxyFixture.h"

#include <gtest/gtest.h>

#include <clocale>

namespace FileGalaxyMapRequestsTest {
namespace {

using Bytes = std::vector<uint8_t>;

// The text of a chat-line request: channel u16, two u32, then the long text's
// chunks (u16 count, each a byte length and its bytes).
std::string ChatText(const Bytes& body)
{
    PacketReader reader(body.data(), body.size());
    uint16_t channel = 0, chunks = 0;
    uint32_t a = 0, b = 0;
    reader.ReadU16(channel);
    reader.ReadU32(a);
    reader.ReadU32(b);
    reader.ReadU16(chunks);
    std::string text;
    for (uint16_t i = 0; i < chunks; ++i) {
        std::string part;
        reader.ReadString(part);
        text += part;
    }
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(channel, 0);
    return text;
}

class GalaxyMapRequestsTest : public HudTest::SampleGalaxyFixture {
protected:
    std::vector<std::string> ChatLines(size_t count)
    {
        std::vector<std::string> lines;
        for (const Bytes& body : WaitForRequests(GameRequest::ChatLine, count))
            lines.push_back(ChatText(body));
        return lines;
    }
    ClientStarSystem& System(int id) { return *GetClientGalaxy()->GetStarSystem(id); }
};

// Marking with a colour sets it, marking again with it removes it; colour 0 cycles
// through every colour and back to none. Each mark goes out as request 64.
TEST_F(GalaxyMapRequestsTest, MarksAreSentAsSystemFlags)
{
    GalaxyMap map;
    map.SetShowFlags(false);
    map.MarkSystem(&System(1), 3);
    EXPECT_TRUE(map.ShowFlags()) << "marking shows the flags";
    map.MarkSystem(&System(1), 3);
    map.MarkSystem(&System(0), 0);
    EXPECT_EQ(System(0).GetMapMark(), 1);
    const std::vector<Bytes> flags = WaitForRequests(GameRequest::SystemFlag, 3);
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0], (Bytes{1, 0, 0, 0, 3}));
    EXPECT_EQ(flags[1], (Bytes{1, 0, 0, 0, 0}));
    EXPECT_EQ(flags[2], (Bytes{0, 0, 0, 0, 1}));
}

TEST(GalaxyFlagColorsTest, MarkingCyclesAndTheColoursHaveTheirValues)
{
    const int count = GalaxyFlagColors::Count({0x102030, 0x405060});
    EXPECT_EQ(count, 10);
    std::vector<int> cycle{0};
    for (int i = 0; i < 10; ++i)
        cycle.push_back(GalaxyFlagColors::NextFlag(cycle.back(), 0, count));
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(GalaxyFlagColors::NextFlag(5, 5, count), 0);
    EXPECT_EQ(GalaxyFlagColors::NextFlag(4, 5, count), 5);

    const std::vector<uint32_t> custom{0x102030, 0x405060};
    for (auto [index, rgb] : {std::pair{0, 0u}, std::pair{1, 0x0000EBu}, std::pair{4, 0xEBEBEBu}, std::pair{7, 0xEB00EBu},
                              std::pair{9, 0x405060u}, std::pair{12, 0u}, std::pair{100, 0xE26060u},
                              std::pair{101, 0xD590BBu}, std::pair{102, 0xC7AAFFu}, std::pair{103, 0u}})
        EXPECT_EQ(GalaxyFlagColors::Rgb(index, custom), rgb) << index;

    const std::string prefix = "Captain, are you sure you want to clear all the ";
    EXPECT_EQ(GalaxyFlagColors::ClearAllQuestion(1), prefix + "blue marking flags?");
    EXPECT_EQ(GalaxyFlagColors::ClearAllQuestion(0), prefix + "marking flags of all colors?");
    EXPECT_EQ(GalaxyFlagColors::ClearAllQuestion(9), prefix + "marking flags of the selected color?");
}

// The server's clear answer (message 85) reaches the open map through its handler.
TEST_F(GalaxyMapRequestsTest, TheClearAnswerClearsOneColourOrAll)
{
    GalaxyMap map;
    System(0).SetMapMark(2);
    System(1).SetMapMark(3);
    const auto clear = [](uint32_t colour) {
        const uint8_t body[4] = {uint8_t(colour), 0, 0, 0};
        PacketReader reader(body, sizeof body);
        GalaxyMessages::HandleClearSystemFlags(reader);
    };
    clear(3);
    EXPECT_EQ(System(0).GetMapMark(), 2);
    EXPECT_EQ(System(1).GetMapMark(), 0);
    System(1).SetMapMark(3);
    clear(0);
    EXPECT_EQ(System(0).GetMapMark(), 0);
    EXPECT_EQ(System(1).GetMapMark(), 0);
}

// A new selection asks for the system's information (77) and note (78); a second
// click on the selected system between 41 and 499 ms sets the course, and asks for
// nothing more.
TEST_F(GalaxyMapRequestsTest, SelectingAsksForInformationAndNoteAndASecondClickSetsTheCourse)
{
    GalaxyMap map;
    EXPECT_FALSE(map.OnSystemClicked(System(1), true, 1000));
    EXPECT_EQ(map.SelectedSystem(), 1);
    for (auto [at, course] : {std::pair{1040, false}, std::pair{1041, true}, std::pair{1499, true}, std::pair{1500, false}})
        EXPECT_EQ(map.OnSystemClicked(System(1), true, at), course) << at;
    EXPECT_FALSE(map.OnSystemClicked(System(1), false, 1100)) << "not from the user";
    EXPECT_EQ(WaitForRequests(GameRequest::SystemInfo, 1), (std::vector<Bytes>{{1, 0}}));
    EXPECT_EQ(WaitForRequests(GameRequest::SystemNote, 1), (std::vector<Bytes>{{0, 1, 0}}));

    GalaxyMap radar(true);
    EXPECT_FALSE(radar.OnSystemClicked(System(0), true, 1000));
    EXPECT_EQ(radar.SelectedSystem(), 0);
}

// A note answer for another system does not unlock the shown note; the shown system's
// note does, and the edit is then saved for it, cut to 255 bytes.
TEST_F(GalaxyMapRequestsTest, NotesAreSavedOnlyForTheSystemWhoseNoteArrived)
{
    GalaxyMap map;
    map.OnSystemClicked(System(1), true, 1000);
    map.SetAnnotation(0, "Kestrel's note");
    EXPECT_FALSE(map.Note().Edit("typed too early"));
    EXPECT_EQ(map.Note().Text(), SystemNote::kWaitingText);
    map.SetAnnotation(1, "Marrow's note");
    EXPECT_EQ(map.Note().Text(), "Marrow's note");
    EXPECT_TRUE(map.Note().Edit(std::string(300, 'n')));
    map.OnSystemClicked(System(0), true, 3000);
    const std::vector<Bytes> notes = WaitForRequests(GameRequest::SystemNote, 3);
    ASSERT_GE(notes.size(), 3u);
    Bytes saved{1, 1, 0, 255};
    saved.insert(saved.end(), 255, 'n');
    EXPECT_EQ(notes[1], saved);
    EXPECT_EQ(notes[2], (Bytes{0, 0, 0}));
}

TEST_F(GalaxyMapRequestsTest, SystemDataUpdatesTheCountsAndTheHoldingsButton)
{
    GalaxyMap map;
    map.OnSystemClicked(System(1), true, 1000);
    map.UpdateSystemData(0, 4, 4);
    EXPECT_FALSE(map.HoldingsButtonShown());
    map.UpdateSystemData(1, 0, 2);
    EXPECT_EQ(map.CorporateColonies(), 2);
    EXPECT_TRUE(map.HoldingsButtonShown());
    map.UpdateSystemData(1, 0, 0);
    EXPECT_FALSE(map.HoldingsButtonShown());
}

// The editor's menus: the selected star itself offers "Link", and "Un-Link" only when
// it has links; another star is unlinked from the selection when linked to it.
TEST_F(GalaxyMapRequestsTest, TheStarMenuFollowsTheSelectionsLinks)
{
    using Entry = GalaxyMapEditor::MenuEntry;
    EXPECT_EQ(GalaxyMapEditor::SpaceMenu(), (std::vector<Entry>{{"Create Star", 0}, {"Create Linked Star", 1}}));
    EXPECT_EQ(GalaxyMapEditor::StarMenu(System(0), &System(0)),
              (std::vector<Entry>{{"Link", 3}, {"Un-Link", 4}, {"Make U.N. Space", 28}, {"Delete Star System", 2}}));
    EXPECT_EQ(GalaxyMapEditor::StarMenu(System(1), &System(0)),
              (std::vector<Entry>{{"Un-Link", 4}, {"Make U.N. Space", 28}, {"Delete Star System", 2}}));
    EXPECT_EQ(GalaxyMapEditor::StarMenu(System(1), nullptr),
              (std::vector<Entry>{{"Link", 3}, {"Make U.N. Space", 28}, {"Delete Star System", 2}}));
    System(1).SetStarType(8);
    EXPECT_EQ(GalaxyMapEditor::StarMenu(System(1), nullptr).at(2), (Entry{"Set Destination", 9}));
}

// Each editor kind of the map goes out as its chat command, numbers printed the same
// under a locale with a decimal comma.
TEST_F(GalaxyMapRequestsTest, EditorCommandsGoOutAsChatLinesUnderAnyLocale)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    GalaxyMap map;
    map.OnSystemClicked(System(0), true, 1000);
    map.SetEditorTarget(-1);
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::CreateStar, 12345.6f, 23456.7f));
    map.SetEditorTarget(1);
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::CreateLinkedStar, 100.0f, 200.0f));
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::Link, 0, 0));
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::DeleteStar, 0, 0));
    System(1).SetPosition(1500.25f, 2500.5f);
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::MoveStar, 0, 0));
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::ToggleUNSpace, 0, 0));
    EXPECT_TRUE(map.SendEditorCommand(GalaxyMapEditor::SetDestination, 0, 0));
    EXPECT_TRUE(GalaxyMap::SendSystemName(1, "New~{red}~\nName\x01"));
    std::setlocale(LC_NUMERIC, before.c_str());

    EXPECT_EQ(ChatLines(8), (std::vector<std::string>{".addsystem 12345,23456,0,0,1.000,-1", ".addsystem 100,200,0,0,1.000,1",
                                                      ".linkstarsys 0,1,0", ".removesystem 1",
                                                      ".movesystemto 1,1500.250000,2500.500000", ".setfedspace 1,1",
                                                      ".setsystem 1,-1,-1.000000,0", ".namesystem 1 New{red}Name"}));
    if (!comma)
        GTEST_LOG_(INFO) << "no locale with a decimal comma here: printed under the C locale only";
}

}  // namespace
}  // namespace FileGalaxyMapRequestsTest
