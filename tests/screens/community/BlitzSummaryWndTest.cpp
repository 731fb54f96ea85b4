/*
 * Feeds the Blitzkrieg summary screen hand-built server messages and reads back its rows, sort
 * orders, team totals and the requests it sent. Row and Message lay out the bytes, Open attaches a
 * screen and tracks it in answers_, and Receive runs the real handler, which reaches the screen
 * through that tracking. A test that expects an answer on the screen must therefore call Open
 * before Receive. The last test needs no window and checks the BlitzStats functions for columns,
 * cell texts, team names and name order directly.
 */
#include "screens/community/BlitzSummaryWnd.h"

#include "engine/core/ServiceSlot.h"
#include "net/PacketReader.h"
#include "protocol/messages/CommunityMessages.h"
#include "screens/community/BlitzStats.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace FileBlitzSummaryWndTest {
namespace {

using namespace PortTest;

struct Player {
    std::string name;
    uint32_t id;
    float score;
    uint32_t kills;
    std::string team;
    uint32_t teamNumber = 1;
    uint8_t flags = 3;
};

// One statistics row in the order the server writes it.
Bytes Row(const Player& p)
{
    // The fields carry no tags, so the handler tells them apart by position alone; leaving one out
    // or swapping two would shift the meaning of what follows. The constant 100 comes back as the
    // rating, hence the 200 expected for a team of two.
    return Join({Str(p.name), U32(p.id), U32(100), U32(2), U32(p.kills), U32(1), U32(50), U32(7), U32(8), F32(p.score), U32(1500),
                 B({p.flags}), U32(p.teamNumber), Str(p.team)});
}

// The count comes from the vector, so it agrees with the rows that follow. The test of an
// oversized count has to join its bytes by hand instead.
Bytes Message(uint8_t open, uint32_t seconds, const std::string& status, const std::vector<Player>& players)
{
    Bytes body = Join({B({open}), U32(seconds), Str(status), U32(static_cast<uint32_t>(players.size()))});
    for (const Player& p : players) {
        const Bytes row = Row(p);
        body.insert(body.end(), row.begin(), row.end());
    }
    return body;
}

const Bytes kBlitzRequest = Frame(9, {U16(0), U32(0), U32(0), U16(1), Str("/blitz")});

// The summary in a real window under SDL's dummy driver with the sample installation's
// border map; statistics come through the real message handler and requests are
// recorded as the connection frames them.
class BlitzSummaryWndTest : public ScreenTest::ScreenFixture<> {
protected:
    BlitzSummaryWndTest()
        : ScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32}, {"BluePlasmaListItem2", 1, 32, 20}, {"BlueButtonLarge", 4, 8, 8}, {"BlueButtonSmall", 4, 8, 8}}))
    {
        CopySampleFile("data/interface/Defs/BlitzRankings.def");
    }

    BlitzSummaryWnd* Open() { return answers_.Track(ScreenKind::BlitzSummary, Attach(new BlitzSummaryWnd(BlitzSummarySetup {.requests = channel_}))); }
    BlitzSummaryWnd* OpenSummary() const { return answers_.screens.OpenScreen<BlitzSummaryWnd>(ScreenKind::BlitzSummary); }
    // The handler is given no screen. It passes what it parsed to the installed community screens,
    // here answers_.community, which hand it to the tracked window.
    void Receive(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        CommunityMessages::HandleBlitzSummary(reader);
    }
    // Sorting leaves the rows where they are and rearranges indices into them, so each index must
    // be below rows.size(). With rows Vela, Orrin, Tamsin, the order 2, 0, 1 reads Tamsin, Vela,
    // Orrin.
    static std::vector<std::string> Names(const std::vector<BlitzRow>& rows, const std::vector<size_t>& order)
    {
        std::vector<std::string> names;
        for (size_t i : order)
            names.push_back(rows[i].name);
        return names;
    }

    ScreenTest::ScreenAnswers answers_ {chat_};
};

const std::vector<Player> kPlayers {{"Vela", 11, 1234.9f, 5, "Red Wolves12345"},
                                    {"Orrin", 12, 99.0f, 9, "Red Wolves12345"},
                                    {"Tamsin", 13, 5000.0f, 1, "Blue", 2, 1}};

}  // namespace

TEST_F(BlitzSummaryWndTest, StatisticsReplaceTheRowsAndTotalTheTeams)
{
    BlitzSummaryWnd* summary = Open();
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty list.
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(summary->GetTitle()->GetText(), "Blitzkrieg Summary");
    EXPECT_EQ(summary->GetBanner()->GetText(), "Accessing Databank...");
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], kBlitzRequest);

    Receive(Message(0, 125, "Game running", kPlayers));
    // Score, descending, at first.
    EXPECT_EQ(Names(summary->GetPlayers(), summary->GetPlayerOrder()), (std::vector<std::string> {"Tamsin", "Vela", "Orrin"}));
    EXPECT_EQ(summary->GetPlayerList()->GetRowCount(), 3);
    EXPECT_EQ(summary->GetSecondsLeft(), 125);
    EXPECT_NE(summary->GetBanner()->GetText().find("Game running "), std::string::npos);

    // Two players of one team give one total: summed, flags combined, id 0.
    const std::vector<BlitzRow>& teams = summary->GetTeams();
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].name, "Team Blue");
    EXPECT_EQ(teams[1].name, "Team Red Wolves");
    EXPECT_EQ(teams[1].value1, 0u);
    EXPECT_EQ(teams[1].playerKills, 14u);
    EXPECT_EQ(teams[1].rating, 200u);
    EXPECT_FLOAT_EQ(teams[1].score, 1333.9f);
    EXPECT_EQ(summary->GetTeamList()->GetRowCount(), 2);

    // A later message replaces every row.
    Receive(Message(0, 60, "Game over", {kPlayers[0]}));
    EXPECT_EQ(summary->GetPlayerList()->GetRowCount(), 1);
    EXPECT_EQ(summary->GetTeams().size(), 1u);

    // A count past the limit reads no rows but still takes the status.
    Receive(Join({B({0}), U32(30), Str("Waiting"), U32(1000000)}));
    // The body ends right after the count, so it holds no bytes for a row. The row from the
    // message before is cleared as well.
    EXPECT_EQ(summary->GetPlayerList()->GetRowCount(), 0);
    EXPECT_EQ(summary->GetSecondsLeft(), 30);
    summary->Close();
}

TEST_F(BlitzSummaryWndTest, HeaderClicksSortAndASecondClickReverses)
{
    BlitzSummaryWnd* summary = Open();
    Receive(Message(0, 10, "", kPlayers));
    // The first click on this header brings the most kills to the top: Orrin 9, Vela 5, Tamsin 1.
    // The second click turns that round.
    summary->OnCommand(BlitzSummaryWnd::kPlayerHeaderId + 3);
    EXPECT_EQ(Names(summary->GetPlayers(), summary->GetPlayerOrder()), (std::vector<std::string> {"Orrin", "Vela", "Tamsin"}));
    summary->OnCommand(BlitzSummaryWnd::kPlayerHeaderId + 3);
    EXPECT_EQ(Names(summary->GetPlayers(), summary->GetPlayerOrder()), (std::vector<std::string> {"Tamsin", "Vela", "Orrin"}));
    // Names start ascending, unlike the kills. Moving to another header starts afresh and doesn't
    // count as a second click.
    summary->OnCommand(BlitzSummaryWnd::kPlayerHeaderId + 0);
    EXPECT_EQ(Names(summary->GetPlayers(), summary->GetPlayerOrder()), (std::vector<std::string> {"Orrin", "Tamsin", "Vela"}));
    summary->OnCommand(BlitzSummaryWnd::kPlayerHeaderId + 0);
    EXPECT_EQ(Names(summary->GetPlayers(), summary->GetPlayerOrder()), (std::vector<std::string> {"Vela", "Tamsin", "Orrin"}));
    // The team list keeps its own order.
    EXPECT_EQ(Names(summary->GetTeams(), summary->GetTeamOrder()), (std::vector<std::string> {"Team Blue", "Team Red Wolves"}));
    summary->Close();
}

TEST_F(BlitzSummaryWndTest, PollsEveryThreeSecondsAndCountsDownOnlyWithAConnection)
{
    BlitzSummaryWnd* summary = Open();
    Receive(Message(0, 5, "Running", {}));
    summary->Tick(1.5);
    EXPECT_EQ(summary->GetSecondsLeft(), 4);
    // 1.5 + 1.6 = 3.1 seconds passes the polling interval, so a second request goes out. The clock
    // loses one second in each of the two ticks, 5 to 4 to 3, although more than three seconds
    // have gone by.
    summary->Tick(1.6);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], kBlitzRequest);
    EXPECT_EQ(summary->GetSecondsLeft(), 3);
    summary->Close();
}

TEST_F(BlitzSummaryWndTest, TheServerOpensAClosedSummaryOnlyWithItsFlag)
{
    // Here the server's answer has to create the window itself, so an opener is registered: the
    // first function builds the screen and the second attaches it, which the other tests do
    // through Open.
    answers_.AddOpener<BlitzSummaryWnd>(
        ScreenKind::BlitzSummary, [this](const ScreenHistoryEntry&) { return new BlitzSummaryWnd(BlitzSummarySetup {.requests = channel_}); },
        [this](Wnd* wnd) { Attach(wnd); });
    BlitzSummaryWnd* first = Open();
    first->Close();
    EXPECT_EQ(OpenSummary(), nullptr);
    answers_.community.ShowBlitzSummary(false, BlitzSummary {});
    EXPECT_TRUE(answers_.entries.empty());
    answers_.community.ShowBlitzSummary(true, BlitzSummary {.secondsLeft = 9, .title = "Opened", .rows = {}});
    ASSERT_EQ(answers_.entries.size(), 1u);
    EXPECT_EQ(answers_.entries[0].kind, BlitzSummaryWnd::kKind);
    BlitzSummaryWnd* opened = OpenSummary();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetSecondsLeft(), 9);
    // Shown for a minute, then it closes itself.
    opened->Tick(59.0);
    // The 9 seconds left play no part in this limit: 59.0 falls short of the minute, and 59.0 +
    // 1.0 reaches it exactly.
    EXPECT_FALSE(opened->IsClosed());
    opened->Tick(1.0);
    EXPECT_TRUE(opened->IsClosed());
    EXPECT_EQ(OpenSummary(), nullptr);
}

// The summary's frame has no "..." menu, so it offers no export.
TEST_F(BlitzSummaryWndTest, TheFrameHasNoActionMenu)
{
    BlitzSummaryWnd* summary = Open();
    EXPECT_EQ(summary->GetActionMenu(), nullptr);
    summary->Close();
}

TEST(BlitzStatsTest, ColumnsCellsAndTeamNames)
{
    // Nine edges enclose eight columns, 0 to 7. Index 8 is the first past the end, and both it and
    // -1 must give a fallback entry, not an out-of-range read.
    EXPECT_EQ(BlitzStats::Boundaries(false), (std::vector<int> {15, 137, 231, 297, 363, 429, 502, 603, 697}));
    EXPECT_STREQ(BlitzStats::ColumnInfo(2, true).title, "Goals");
    EXPECT_STREQ(BlitzStats::ColumnInfo(8, false).title, "unknown");
    EXPECT_EQ(BlitzStats::ColumnInfo(-1, false).widthChars, 10);

    BlitzRow row;
    row.score = std::numeric_limits<float>::infinity();
    row.timePlayed = 51;
    row.credits = 1234567;
    // An infinite score saturates, and the formatter shows its largest amount.
    EXPECT_EQ(BlitzStats::CellText(row, 1), "2,000,000,000");
    EXPECT_EQ(BlitzStats::CellText(row, 5), "10.2");
    EXPECT_EQ(BlitzStats::CellText(row, 6), "1,234,567");
    row.score = std::numeric_limits<float>::quiet_NaN();
    // NaN fails ordered comparisons, so a simple range clamp can let it through, and converting it
    // to an integer is undefined in C++. The cell has to settle on 0.
    EXPECT_EQ(BlitzStats::CellText(row, 1), "0");

    const struct {
        std::string team;
        std::string total;
    } names[] {{"Red Wolves12345", "Team Red Wolves"}, {"Blue", "Team Blue"}, {"12345", "Team "}, {"", "Team "}};
    for (const auto& c : names) {
        BlitzRow member;
        member.teamName = c.team;
        EXPECT_EQ(BlitzStats::TeamTotals({member}).front().name, c.total) << c.team;
    }
    // Bytes compare unsigned; a prefix sorts first.
    EXPECT_TRUE(BlitzStats::NameLess("abc", "abd"));
    EXPECT_TRUE(BlitzStats::NameLess("ab", "abc"));
    // As a signed char 0xC3 would be negative and sort before z; unsigned, it is 195 against 122.
    EXPECT_TRUE(BlitzStats::NameLess("z", "\xC3\xA9"));
    // Equal names must not be less than each other, or the strict ordering that std::sort requires
    // would be broken.
    EXPECT_FALSE(BlitzStats::NameLess("abc", "abc"));
}

}  // namespace FileBlitzSummaryWndTest
