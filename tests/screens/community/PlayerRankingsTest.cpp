#include "screens/community/PlayerRankings.h"

#include "engine/core/ExportFile.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "game/settings/GameSetting.h"
#include "net/PacketReader.h"
#include "protocol/messages/CommunityMessages.h"
#include "screens/community/CommunityClient.h"
#include "shell/screens/CommunityAnswers.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace FilePlayerRankingsTest {
namespace {

using namespace PortTest;

struct Slot {
    std::string name;
    uint32_t id;
    uint32_t experience;
    uint8_t flags = 0;
    uint32_t status = 0;
};

// One present entry slot as the server writes it; portrait 3 with the honest sign.
Bytes Present(const Slot& s)
{
    return Join({B({1}), U32(s.experience), Str(s.name), B({0x80 | 3}), B({0}), U32(s.id), B({s.flags}), U32(0), F32(12.5f), U32(s.status)});
}

class RecordingCommunityClient : public CommunityClient {
public:
    std::string GalaxyName() const override { return galaxy; }
    void AddChatLine(const std::string& text) override { lines.push_back(text); }
    int32_t GameEndValue() const override { return gameEnd; }
    std::string galaxy;
    int32_t gameEnd = 0;
    std::vector<std::string> lines;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rankings in a real window under SDL's dummy driver with the sample
// installation's border map; rankings come through the real message handler and the
// requests are recorded as the connection frames them.
class PlayerRankingsTest : public UiTest::SampleFilesWindowFixture {
protected:
    PlayerRankingsTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/PlayerRankings.def");
        character_.SetExperience(4321.0f);
        world_.character = &character_;
    }
    ~PlayerRankingsTest() override { PlayerRankings::MonthlyFlag() = false; }

    PlayerRankings* Open(bool overwriteExport = false)
    {
        auto* wnd = new PlayerRankings(PlayerRankingsSetup {
            .requests = channel_, .chat = chat_, .world = world_, .community = &community_, .settings = settings_, .overwriteExport = overwriteExport});
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        answers_->Track(ScreenKind::Rankings, wnd);
        return wnd;
    }
    static void Receive(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        CommunityMessages::HandleRankings(reader);
    }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaListItem2", 1, 32, 20},
                                  {"BlueSwitchButtonLeft", 4, 8, 8},
                                  {"BlueSwitchButtonRight", 4, 8, 8}}};
    ProtocolTest::RecordingChannel channel_;
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    RecordingCommunityClient community_;
    // The galaxy's settings the next rankings opened read; none unless a test gives them.
    const GalaxySettings* settings_ = nullptr;
    ScreenTest::RecordingChatLine chat_;
    std::optional<ScreenTest::ScreenAnswers> answers_ {std::in_place, chat_};
};

}  // namespace

TEST_F(PlayerRankingsTest, TheRankingFillsTheListInPlaceOrder)
{
    PlayerRankings* rankings = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    // Opening asks for the rankings list, then the total table.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {Frame(115, {}), Frame(110, {})}));

    // An absent slot takes no place; a name already listed is dropped; the player's
    // own entry (id 7) comes after the list at the place the server gives.
    Receive(Join({U16(5), Present({"Vela", 11, 9000, 1}), B({0}), Present({"Orrin", 12, 800, 0, 2}), Present({"Vela", 13, 9000}),
                  Present({"Tamsin", 14, 700, 0, 1}), B({1}), U32(40), Present({"Me", 7, 20}), Str("Prize pool: 40"), F32(40.0f), B({0})}));
    const std::map<int, PlayerRankings::Entry>& entries = rankings->GetEntries();
    std::vector<std::pair<int, uint32_t>> places;
    for (const auto& [rank, entry] : entries)
        places.emplace_back(rank, entry.characterId);
    EXPECT_EQ(places, (std::vector<std::pair<int, uint32_t>> {{1, 11}, {2, 12}, {4, 14}, {40, 7}}));
    EXPECT_EQ(rankings->GetList()->GetRowCount(), 4);
    EXPECT_EQ(rankings->GetPlayerRank(), 40);
    // Outside the 20 places the pool of 40 pays.
    EXPECT_EQ(rankings->GetPrizeTooltip(),
              "Your current ranking of 40 is outside of the top 20 places paid. Top 20 players receive part of the prize pool.");
    // The own place shows the player's own experience from the character record.
    EXPECT_EQ(rankings->GetOwnPlace()->GetText(), "#40 Me 4,321");
    EXPECT_NE(rankings->GetPlaceLabel(0)->GetText().find("Vela"), std::string::npos);
    EXPECT_NE(rankings->GetPlaceLabel(0)->GetText().find("First Place"), std::string::npos);
    EXPECT_TRUE(entries.at(1).online);
    EXPECT_EQ(entries.at(2).status, 2u);

    // A ranking cut inside a slot changes nothing.
    Receive(Join({U16(2), Present({"Zed", 20, 1})}));
    EXPECT_EQ(rankings->GetEntries().size(), 4u);
    rankings->Close();
}

TEST_F(PlayerRankingsTest, PollsTheTableShownAndTheTabsSwitchIt)
{
    PlayerRankings* rankings = Open();
    channel_.frames.clear();
    rankings->Tick(20.5);
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {Frame(110, {}), Frame(115, {})}));
    channel_.frames.clear();
    // "Monthly" lit: the month's table is asked for at once and by the next polls.
    rankings->GetTabs()->SelectFirstTab();
    rankings->OnCommand(PlayerRankings::kTabsId);
    EXPECT_TRUE(PlayerRankings::MonthlyFlag());
    rankings->Tick(20.5);
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {Frame(117, {}), Frame(117, {}), Frame(115, {})}));
    rankings->Close();
}

TEST_F(PlayerRankingsTest, TheClockCountsDownBetweenTheServersUpdates)
{
    PlayerRankings* rankings = Open();
    rankings->UpdateSeasonClock(SeasonClock {.flag = 0, .a = 62, .text = "", .b = 0, .c = false, .d = false}, true);
    EXPECT_EQ(rankings->GetClockCaption()->GetText(), "Game time left:");
    EXPECT_EQ(rankings->GetClockValue()->GetText(), "1 minute, 2 secs!");
    rankings->Tick(1.1);
    EXPECT_EQ(rankings->GetSecondsLeft(), 61);
    EXPECT_EQ(rankings->GetClockValue()->GetText(), "1 minute, 1 sec!");
    rankings->UpdateSeasonClock(SeasonClock {.flag = 1, .a = 0, .text = "", .b = 0, .c = false, .d = false}, true);
    EXPECT_EQ(rankings->GetClockCaption()->GetText(), "Galaxy is ready to disappear.");
    EXPECT_EQ(rankings->GetClockValue()->GetText(), "");
    rankings->Close();
}

// A season galaxy that starts again by itself says when it closes; a galaxy without
// an end shows no clock, and the recession notice in the caption's stead when it has one.
TEST_F(PlayerRankingsTest, TheClockCaptionFollowsTheGalaxysEndAndItsRecession)
{
    GalaxySettings settings;
    Brisk::ScopedService<GalaxySettings> installedSettings(settings);
    settings_ = &settings;
    ClientGalaxy& galaxy = ResetClientGalaxy();
    PlayerRankings* rankings = Open();
    RichTextSprite* caption = rankings->GetClockCaption();
    RichTextSprite* value = rankings->GetClockValue();
    EXPECT_TRUE(rankings->GetTabs()->IsHidden()) << "a galaxy with an end has no monthly table";

    struct Case {
        bool season;
        int32_t gameEnd;
        int32_t startsAutomatically;
        bool recession;
        const char* caption;
        bool valueShown;
    };
    const Case cases[] = {
        {true, 0, 1, false, "Galaxy closes in:", true},
        {true, 0, 0, false, "Galaxy will stay up for:", true},
        {false, -1, 0, true, "The galaxy is in recession!", false},
        {false, -1, 0, false, "", false},
        {false, 3, 0, true, "Game time left:", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.GetSetting(44)->SetInt(c.startsAutomatically, false));
        galaxy.SetRecession(c.recession);
        community_.gameEnd = c.gameEnd;
        rankings->UpdateSeasonClock(SeasonClock {.flag = uint8_t(c.season ? 1 : 0), .a = 7200, .text = "", .b = 0, .c = false, .d = false},
                                    true);
        EXPECT_EQ(caption->GetText(), c.caption) << c.caption;
        EXPECT_EQ(!value->IsHidden(), c.valueShown) << c.caption;
        EXPECT_EQ(caption->GetX() - rankings->GetX() + InterfaceScreen::kX, c.valueShown ? 306 : 472) << c.caption;
    }
    rankings->Close();
    DestroyClientGalaxy();

    community_.gameEnd = -1;
    PlayerRankings* endless = Open();
    EXPECT_FALSE(endless->GetTabs()->IsHidden());
    endless->Close();
}

// The export: the list under the galaxy's name made safe, copied over
// "export/rankings.csv"; names from the server that a spreadsheet would run are made
// plain data. A second export keeps the first and takes a numbered name, which the
// chat line does not name; with the overwrite choice it replaces the first.
TEST_F(PlayerRankingsTest, ExportWritesTheListUnderASanitisedNameAndKeepsEarlierExports)
{
    community_.galaxy = "Deep Space/9";
    PlayerRankings* rankings = Open();
    Receive(Join({U16(2), Present({"Vela, the Bold", 11, 9000}), Present({"=Orrin", 12, 800}), B({0}), Str(""), F32(0.0f), B({0})}));
    ASSERT_TRUE(rankings->Export());
    ASSERT_TRUE(rankings->Export());
    const std::string expected = "Rank,Name,Experience,\n"
                                 "1,\"" + rankings->GetEntries().at(1).name + "\",9000,\n"
                                 "2," + rankings->GetEntries().at(2).name + ",800,\n";
    EXPECT_EQ(ReadFile("export/rankings_Deep_Space_9.csv"), expected);
    EXPECT_EQ(ReadFile("export/rankings_Deep_Space_9 (1).csv"), expected);
    EXPECT_EQ(ReadFile("export/rankings.csv"), expected);
    EXPECT_EQ(chat_.lines, (std::vector<std::string> {"Exporting Player Rankings to export/rankings.",
                                                           "export/rankings_Deep_Space_9.csv successfully written to disk.",
                                                           "Exporting Player Rankings to export/rankings.",
                                                           "export/rankings_Deep_Space_9.csv successfully written to disk."}));
    rankings->Close();

    PlayerRankings* overwriting = Open(true);
    Receive(Join({U16(1), Present({"Vela, the Bold", 11, 9100}), B({0}), Str(""), F32(0.0f), B({0})}));
    ASSERT_TRUE(overwriting->Export());
    EXPECT_NE(ReadFile("export/rankings_Deep_Space_9.csv").find(",9100,"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("export/rankings_Deep_Space_9 (2).csv"));
    overwriting->Close();
}

// In a team-battle galaxy the names stand alone: one the server begins with a tab or a
// formula sign is written as data.
TEST_F(PlayerRankingsTest, ANameThatASpreadsheetWouldRunIsWrittenAsData)
{
    world_.blitzkrieg = true;
    PlayerRankings* rankings = Open();
    Receive(Join({U16(2), Present({"\tcmd", 11, 9000}), Present({"@SUM(A1)", 12, 800}), B({0}), Str(""), F32(0.0f), B({0})}));
    ASSERT_TRUE(rankings->Export());
    EXPECT_EQ(ReadFile("export/rankings.csv"), "Rank,Name,Experience,\n1,'\tcmd,9000,\n2,'@SUM(A1),800,\n");
    rankings->Close();
}

// A galaxy's name of 255 bytes is cut for the file's name; an "export" that is a link
// fails the export, writes nothing where it leads, and says so.
TEST_F(PlayerRankingsTest, ALongGalaxyNameIsCutAndALinkedFolderFails)
{
    community_.galaxy = std::string(255, 'R');
    PlayerRankings* rankings = Open();
    Receive(Join({U16(1), Present({"Vela", 11, 9000}), B({0}), Str(""), F32(0.0f), B({0})}));
    ASSERT_TRUE(rankings->Export());
    const std::string name = "export/rankings_" + std::string(Brisk::ExportFile::kMostNameBytes, 'R') + ".csv";
    EXPECT_NE(ReadFile(name).find("Vela"), std::string::npos);
    EXPECT_EQ(chat_.lines.back(), name + " successfully written to disk.");

    std::filesystem::remove_all("export");
    std::filesystem::create_directory("elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", "export");
    EXPECT_FALSE(rankings->Export());
    EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
    EXPECT_EQ(chat_.lines.back(), "Failed to write " + name);
    rankings->Close();
}

TEST_F(PlayerRankingsTest, TheClientsAnswersTakeMessagesWithNoScreenOpen)
{
    EXPECT_EQ(Brisk::ServiceSlot<CommunityScreens>::Get(), &answers_->community);
    PlayerRankings* rankings = Open();
    rankings->Close();
    // Still installed: the messages are answered, and change nothing.
    EXPECT_EQ(Brisk::ServiceSlot<CommunityScreens>::Get(), &answers_->community);
    EXPECT_EQ(answers_->screens.OpenScreen<PlayerRankings>(ScreenKind::Rankings), nullptr);
    Receive(Join({U16(1), Present({"Vela", 11, 9000}), B({0}), Str(""), F32(0.0f), B({0})}));
    answers_.reset();
    EXPECT_EQ(Brisk::ServiceSlot<CommunityScreens>::Get(), nullptr);
}

}  // namespace FilePlayerRankingsTest
