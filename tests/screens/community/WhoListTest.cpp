#include "screens/community/WhoList.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpriteRegistry.h"
#include "net/PacketReader.h"
#include "protocol/messages/CommunityMessages.h"
#include "protocol/roles/CommunityScreens.h"
#include "screens/community/PlayerText.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/community/WhoListClient.h"
#include "tests/engine/SampleInstall.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/PaintedScreen.h"
#include "tests/ui/RichTextFixture.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace FileWhoListTest {
namespace {

using namespace PortTest;

struct Player {
    uint32_t id;
    std::string name;
    uint32_t ranking;
    bool nearby = true;
    float reputation = 10.0f;
    uint32_t corporation = 0;
    uint32_t ship = 0;
};

// One entry of the who-is-online answer, in the order the server writes it.
Bytes Entry(const Player& p)
{
    return Join({U32(p.id), U32(p.corporation), F32(p.reputation), Str(p.name), U32(5), U32(0), U32(p.ranking), U32(0), F32(1500.0f),
                 Str("Pilot of ~{link}scr:the fleet~"), B({p.nearby ? 1 : 0}), U32(p.ship), B({0})});
}

Bytes Answer(const std::vector<Player>& players)
{
    Bytes body = U16(static_cast<uint32_t>(players.size()));
    for (const Player& p : players) {
        const Bytes entry = Entry(p);
        body.insert(body.end(), entry.begin(), entry.end());
    }
    return body;
}

class RecordingWhoClient : public WhoListClient {
public:
    bool IsSpectator() const override { return spectator; }
    int32_t FollowedObjectId() const override { return followed; }
    bool IsSoccerGame() const override { return false; }
    uint32_t SoccerBallId() const override { return 0; }
    bool UsesTeamColors() const override { return false; }
    bool IsOnTeamInRunningGame() const override { return false; }
    bool CanHail(int32_t characterId) const override { return characterId != refusedId; }
    void OpenCharacterScreen(int32_t characterId, float) override { opened.push_back(characterId); }
    void ClearCommAlert() override { ++alertsCleared; }

    bool spectator = false;
    int32_t followed = 0;
    int32_t refusedId = -5;
    std::vector<int32_t> opened;
    int alertsCleared = 0;
};

// The who list in a real window under SDL's dummy driver with the sample
// installation's border map; answers come through the real message handler and
// requests are recorded as the connection frames them.
class WhoListTest : public ScreenTest::WorldScreenFixture<> {
protected:
    WhoListTest()
        : WorldScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
                                                     {"BluePlasmaInset", 1, 16, 16},
                                                     {"BlueButtonLarge", 4, 8, 8},
                                                     {"Portrait0005", 1, 250, 300}}))
    {
        CopySampleFile("data/interface/Defs/WhoList.def");
    }

    WhoList* Open(bool nearbyOnly) { return answers_.Track(ScreenKind::WhoList, Attach(new WhoList(WhoListSetup {.requests = channel_, .world = world_, .who = &client_, .nearbyOnly = nearbyOnly}))); }
    void Receive(const std::vector<Player>& players)
    {
        const Bytes body = Answer(players);
        PacketReader reader(body.data(), body.size());
        CommunityMessages::HandleWhoIsOnline(reader);
    }
    std::vector<std::string> Names(const WhoList& list) const
    {
        std::vector<std::string> names;
        for (const WhoListing& listing : list.GetShownListings())
            names.push_back(listing.entry.name);
        return names;
    }

    RecordingWhoClient client_;
    ScreenTest::ScreenAnswers answers_ {chat_};
};

const std::vector<Player> kPlayers {{11, "Vela", 3}, {12, "New Cadet", 1}, {13, "Orrin", 2, false}, {14, "Tamsin", 3}, {7, "Self", 9}};

}  // namespace

TEST_F(WhoListTest, AnswersAreSortedStablyCountedWithoutCadetsAndFilteredByRange)
{
    WhoList* who = Open(false);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(who->GetTitle()->GetText(), "Who's Online");
    Receive(kPlayers);
    // Equal rankings keep the server's order; the cadet is neither listed nor counted.
    EXPECT_EQ(Names(*who), (std::vector<std::string> {"Orrin", "Vela", "Tamsin", "Self"}));
    EXPECT_EQ(who->GetHeadCount()->GetText(), "4 People Online");
    EXPECT_EQ(who->GetList()->GetRowCount(), 4);

    // Nearby only: the far player leaves the rows, not the head count.
    who->GetNearbyBox()->GetBox()->SetSelected(true);
    who->OnCommand(WhoList::kNearbyId);
    EXPECT_TRUE(who->IsNearbyOnly());
    EXPECT_EQ(Names(*who), (std::vector<std::string> {"Vela", "Tamsin", "Self"}));
    EXPECT_EQ(who->GetHeadCount()->GetText(), "4 People Online");

    Receive({{11, "Vela", 3}});
    EXPECT_EQ(who->GetHeadCount()->GetText(), "1 Person Online");
}

TEST_F(WhoListTest, AnUnchangedAnswerKeepsTheRowsAndTheSelection)
{
    WhoList* who = Open(false);
    Receive(kPlayers);
    ListWnd* list = who->GetList();
    list->SelectItem(1, false, false);
    ASSERT_EQ(who->GetSelectedCharacterId(), 11);
    const Wnd* row = list->GetItem(1);

    // The same answer again rebuilds nothing: the very same row window stays.
    Receive(kPlayers);
    EXPECT_EQ(list->GetItem(1), row);
    EXPECT_EQ(who->GetSelectedIndex(), 1);

    // A changed answer rebuilds and selects the same player at the new place.
    std::vector<Player> moved = kPlayers;
    moved[0].ranking = 1;
    Receive(moved);
    EXPECT_EQ(Names(*who).front(), "Vela");
    EXPECT_EQ(who->GetSelectedIndex(), 0);
    EXPECT_EQ(who->GetSelectedCharacterId(), 11);
}

// The selection as the player sees it: the selected player's row is drawn a fifth
// brighter than its colour (each part at most 240), the other rows in theirs; the light
// follows the selection, stays when the pointer leaves, and comes back with the player
// when a changed answer rebuilds the rows.
TEST_F(WhoListTest, TheSelectedRowIsDrawnBrighter)
{
    WhoList* who = Open(false);
    const std::vector<Player> players {{21, "Vela", 1}, {22, "Corsair", 2, true, -50.0f}, {23, "Tamsin", 3}};
    Receive(players);
    ListWnd* list = who->GetList();
    ASSERT_EQ(list->GetRowCount(), 3);
    const auto brighter = [](uint32_t rgb) {
        uint32_t lit = 0;
        for (int shift : {0, 8, 16}) {
            const uint32_t part = rgb >> shift & 255;
            lit |= std::min<uint32_t>(part + part / 5, 240) << shift;
        }
        return lit;
    };
    const uint32_t plain = UiTest::Rgb(0xB09000), wanted = UiTest::Rgb(0x0065A5);
    ASSERT_NE(plain, wanted);
    // How many pixels of a row are drawn in its colour and in the brighter one.
    const auto drawn = [&](int index, uint32_t colour) {
        UiTest::PaintedScreen screen;
        screen.Paint(manager_.List());
        const Wnd* row = list->GetItem(index);
        const Brisk::Rect rect {row->GetX(), row->GetY(), row->GetX() + row->GetWidth(), row->GetY() + row->GetHeight()};
        return std::make_pair(screen.Inked(rect, colour).size(), screen.Inked(rect, brighter(colour)).size());
    };
    const auto isLit = [](std::pair<size_t, size_t> counts) { return counts.first == 0 && counts.second > 20; };
    const auto isPlain = [](std::pair<size_t, size_t> counts) { return counts.first > 20 && counts.second == 0; };
    const auto clickRow = [&](int index) {
        const Wnd* row = list->GetItem(index);
        Click(row->GetX() + 40, row->GetY() + row->GetHeight() / 2);
        MoveTo(600, 700);
    };

    clickRow(1);
    ASSERT_EQ(who->GetSelectedCharacterId(), 22);
    EXPECT_TRUE(isPlain(drawn(0, plain)));
    EXPECT_TRUE(isLit(drawn(1, wanted)));
    EXPECT_TRUE(isPlain(drawn(2, plain)));

    clickRow(2);
    ASSERT_EQ(who->GetSelectedCharacterId(), 23);
    EXPECT_TRUE(isPlain(drawn(1, wanted)));
    EXPECT_TRUE(isLit(drawn(2, plain)));

    std::vector<Player> moved = players;
    moved[2].ranking = 0;
    Receive(moved);
    ASSERT_EQ(who->GetSelectedIndex(), 0);
    EXPECT_TRUE(isLit(drawn(0, plain)));
    EXPECT_TRUE(isPlain(drawn(1, plain)));
    EXPECT_TRUE(isPlain(drawn(2, wanted)));
}

// With the sample installation's own art the words of the nearby box, which the list
// puts in the frame's bottom row, stand on the screen's plasma, not on the border's
// metal: the sample border leaves that row's upper part to the screen, as the game's
// art must for the screens that put their boxes there.
TEST_F(WhoListTest, WithTheSampleArtTheNearbyBoxsWordsStandOnThePlasma)
{
    ASSERT_TRUE(KvTest::CopySampleInstall("."));
    Brisk::SpriteRegistry sample;
    sample.LoadDefs("sprites.def", false);
    ASSERT_NE(sample.Find("BorderSmallGrayMetal"), nullptr);
    const Brisk::ScopedService<Brisk::SpriteRegistry> installed {sample};
    WhoList* who = Open(false);
    RichTextSprite* label = who->GetNearbyBox()->GetLabel();
    const Brisk::Rect rect {label->GetX(), label->GetY(), label->GetX() + label->GetWidth(), label->GetY() + label->GetHeight()};
    UiTest::PaintedScreen shown, under;
    shown.Paint(manager_.List());
    label->SetHidden(true, false);
    under.Paint(manager_.List());
    label->SetHidden(false, false);
    const std::set<std::pair<int, int>> words = shown.Covered(under, rect, 0xC7C7C7);
    EXPECT_GT(words.size(), 100u);
    // The metal is grey, the plasma blue.
    int onMetal = 0;
    for (const auto& [x, y] : words) {
        const uint32_t ground = under.At(x, y);
        const int red = int(ground >> 16 & 255), blue = int(ground & 255);
        onMetal += blue < red + 30;
    }
    EXPECT_EQ(onMetal, 0);
    who->Close();
    UpdateUntilDeleted();
}

TEST_F(WhoListTest, SelectingShowsDetailsWithoutLinksAndASecondSelectionOpensTheCharacter)
{
    WhoList* who = Open(false);
    Receive(kPlayers);
    ListWnd* list = who->GetList();
    list->SelectItem(1, false, false);
    EXPECT_EQ(who->GetDetails()->GetText(), "Vela\nRanking: 3\nPilot of the fleet");
    EXPECT_FALSE(who->GetHail()->IsHidden());
    EXPECT_FALSE(who->GetPortrait()->IsHidden());
    EXPECT_TRUE(client_.opened.empty());
    who->OnSelectionChanged(WhoList::kListId, 1);
    EXPECT_EQ(client_.opened, (std::vector<int32_t> {11}));

    // The player's own row has no Hail.
    list->SelectItem(3, false, false);
    EXPECT_EQ(who->GetSelectedCharacterId(), 7);
    EXPECT_TRUE(who->GetHail()->IsHidden());
}

TEST_F(WhoListTest, HailPollAndSpectateSendTheirRequests)
{
    WhoList* who = Open(false);
    Receive(kPlayers);
    who->GetList()->SelectItem(1, false, false);
    EXPECT_TRUE(who->OnCommand(WhoList::kHailId));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(45, {B({0, 11}), U32(0), U32(11), Str("")}));
    EXPECT_EQ(client_.alertsCleared, 1);

    // A player the client may not hail (another's duel) gets nothing.
    client_.refusedId = 11;
    who->OnCommand(WhoList::kHailId);
    EXPECT_EQ(channel_.frames.size(), 1u);

    // The poll asks once its 2 seconds are past.
    who->Tick(1.5);
    EXPECT_EQ(channel_.frames.size(), 1u);
    who->Tick(0.6);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Frame(22, {}));

    // Spectate only acts in a team-battle galaxy.
    who->OnCommand(WhoList::kSpectateId);
    EXPECT_EQ(channel_.frames.size(), 2u);
    world_.blitzkrieg = true;
    who->Refresh();
    EXPECT_FALSE(who->GetSpectate()->IsHidden());
    who->OnCommand(WhoList::kSpectateId);
    ASSERT_EQ(channel_.frames.size(), 4u);
    EXPECT_EQ(channel_.frames[3], Frame(22, {}));
}

// The server's word on spectating reaches the open list through the community hub:
// spectating the selected player's ship presses Follow and Spectate, spectating no
// more releases Follow, and a state the list does not know changes nothing.
TEST_F(WhoListTest, TheSpectatingStateWorksTheButtonsThroughTheHub)
{
    WhoList* who = Open(false);
    std::vector<Player> players = kPlayers;
    players[0].ship = 300;
    Receive(players);
    who->GetList()->SelectItem(1, false, false);
    ASSERT_EQ(who->GetShownListings()[1].entry.name, "Vela");
    CommunityScreens* screens = Brisk::ServiceSlot<CommunityScreens>::Get();
    ASSERT_NE(screens, nullptr);

    screens->ShowSpectatingState(301, 0);
    EXPECT_TRUE(who->GetSpectate()->IsSelected());
    EXPECT_FALSE(who->GetFollow()->IsSelected()) << "another ship than the selected player's";
    screens->ShowSpectatingState(300, 0);
    EXPECT_TRUE(who->GetFollow()->IsSelected());
    screens->ShowSpectatingState(300, 7);
    EXPECT_TRUE(who->GetFollow()->IsSelected());
    screens->ShowSpectatingState(300, 1);
    EXPECT_FALSE(who->GetFollow()->IsSelected());
}

TEST(WhoListRowsTest, RowsFillTheWidthAndTakeTheirRelationsColour)
{
    WhoEntry entry;
    entry.name = "Vela";
    entry.reputation = 5.0f;
    entry.experience = 1234567.0f;
    const WhoListing plain(entry, false);
    EXPECT_EQ(WhoListRows::RowText(plain, 0), plain.rankTitle + " Vela");
    EXPECT_EQ(WhoListRows::RowText(plain, 40).size(), 40u);
    const WhoListing scored(entry, true);
    EXPECT_EQ(scored.scoreText, "1,234,567");
    const std::string row = WhoListRows::RowText(scored, 40);
    EXPECT_EQ(row.size(), 40u);
    EXPECT_EQ(row.substr(row.size() - 9), "1,234,567");

    struct Case {
        float reputation;
        uint32_t corporation;
        bool flag;
        WhoRowContext context;
        uint32_t color;
    };
    const Case cases[] {
        {5.0f, 0, false, {.ownCorporation = 0}, 0xB09000},
        {-5.0f, 0, false, {.ownCorporation = 0}, 0x0065A5},
        {-5.0f, 4, false, {.ownCorporation = 4}, 0x00B0B0},
        {5.0f, 4, false, {.ownCorporation = 3}, 0xB09000},
        {5.0f, 4, true, {.blitzkrieg = true}, 0xB0B0B0},
        {5.0f, 4, false, {.blitzkrieg = true}, 0xB0B000},
    };
    for (const Case& c : cases) {
        WhoEntry e;
        e.reputation = c.reputation;
        e.teamId = c.corporation;
        e.flag = c.flag;
        EXPECT_EQ(WhoListRows::RowColor(WhoListing(e, c.context.blitzkrieg), c.context), c.color);
    }
}

TEST(WhoListRowsTest, TheChecksumSeesEveryFieldAndSurvivesNonFiniteFigures)
{
    WhoEntry entry;
    entry.name = "Vela";
    const int32_t base = WhoListRows::Checksum({entry});
    WhoEntry nearby = entry;
    nearby.nearby = true;
    EXPECT_EQ(WhoListRows::Checksum({nearby}) - base, 383);
    WhoEntry flagged = entry;
    flagged.flag = true;
    EXPECT_EQ(WhoListRows::Checksum({flagged}) - base, 337);
    WhoEntry positive = entry;
    positive.reputation = 0.5f;
    EXPECT_EQ(WhoListRows::Checksum({positive}) - base, 233);
    WhoEntry wild = entry;
    wild.experience = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(WhoListRows::Checksum({wild}), base);
    wild.experience = std::numeric_limits<float>::infinity();
    EXPECT_EQ(WhoListRows::Checksum({wild}) - base, 0x7FFFFFFF >> 16);
}

TEST(PlayerTextTest, LinksBecomeTheirShownTextAndColoursStay)
{
    const std::pair<std::string, std::string> cases[] {
        {"plain", "plain"},
        {"see ~{link}scr:the bank~ now", "see the bank now"},
        {"~{cyan}~blue ~{link}usr:Eve~", "~{cyan}~blue Eve"},
        {"~{link}nocolon~ x", " x"},
        {"open ~{link}scr:never closed", "open "},
        {"~{link}usr:a~~b~ c", "a~b~ c"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(PlayerText::WithoutLinks(in), out) << in;
}

}  // namespace FileWhoListTest
