/*
 * Drives a galaxy list window through clicks, key presses and clock steps, and checks its rows,
 * selection, texts, requests to the client and visit file. The fixture puts the window under a
 * manager; Fill then plays a galaxy list message into it, and clicks go to fixed screen points, so
 * a test has to fill the list before it clicks a row. What the window asks for ends up as text
 * lines in the recording client's log, in order. The player's choices (selected galaxy, show-all)
 * sit in GalaxyListChoice::Current(), shared beyond a single window, so the fixture resets them
 * around the tests.
 */
#include "client/frontend/ServerListWnd.h"

#include "client/frontend/GalaxyListChoice.h"
#include "client/frontend/GalaxyTexts.h"
#include "client/frontend/Server.h"
#include "client/frontend/ServerItem.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/gfx/GameFonts.h"
#include "platform/text/Fonts.h"
#include "tests/client/GalaxyFixtures.h"
#include "tests/client/GalaxyListSkins.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/support/TempDir.h"
#include "tests/ui/PaintedScreen.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FileServerListWndTest {
namespace {

using ClientTest::Galaxy;
// Seconds in a day; galaxy lengths, ages and the account's creation time are all counted in
// seconds.
constexpr int32_t kDay = 86400;

// A galaxy the rules hide: marked "--" and two thirds through its 30 days.
GalaxyRecord HiddenGalaxy(const std::string& name, int32_t id)
{
    return Galaxy(name, id, "--", 30 * kDay, 20 * kDay);
}

// The galaxy list at its place in a real 1024 x 768 window under SDL's dummy driver,
// with a recording client object, the toolkit's clock stepped by hand and
// "server.lst" in a folder of its own.
class ServerListWndTest : public UiTest::WindowFixture {
protected:
    // The click points in the helpers below are absolute pixels for this window size; another size
    // would call for new ones.
    ServerListWndTest() : WindowFixture(1024, 768) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The choice outlives a window, so a selection or a ticked show-all box left by an earlier
        // test would change which rows appear here.
        GalaxyListChoice::Current() = GalaxyListChoice{};
        client_.connected = true;
        // Taken relative to now, so the account is 400 days old on whatever day the tests run.
        client_.account.creationTime = static_cast<int32_t>(Brisk::GetUnixTime() - 400 * kDay);
        wnd_ = new ServerListWnd();
        // Set before any list arrives, so that reading and writing visit times stays in this
        // test's own folder.
        wnd_->SetVisitFilePath(VisitFile());
        manager_.List().Add(wnd_, false);
        wnd_->OnAttached();
    }
    // Leaves the shared choice at its defaults for whichever test runs next in the same process.
    void TearDown() override { GalaxyListChoice::Current() = GalaxyListChoice{}; }

    std::string VisitFile() const { return folder_ / "server.lst"; }
    // Plays one whole galaxy list message: clear, announce the count, add the records in the given
    // order, set the players online, refresh. The order of the records matters, because the last
    // two of a message are treated differently when they would be hidden.
    void Fill(const std::vector<GalaxyRecord>& galaxies)
    {
        wnd_->ClearGalaxies();
        // The count goes ahead of the records; a window that adds them one at a time can tell from
        // it which are the last two.
        wnd_->SetGalaxyCount(static_cast<int32_t>(galaxies.size()));
        for (const GalaxyRecord& record : galaxies)
            if (record.kind == GalaxyRecord::kBlitz)
                wnd_->AddBlitzServer(record);
            else
                wnd_->AddRegularServer(record);
        // The account box shows this number to staff; TheAccountBox looks for 321.
        wnd_->SetPlayersOnline(321);
        wnd_->RefreshGalaxies();
        // Runs an update pass over the windows with no time gone by.
        manager_.List().Update(0.0);
    }
    // Reduces the galaxies to their names, in order, so that a whole ordering can be compared at
    // once.
    static std::vector<std::string> Names(const std::vector<std::unique_ptr<Server>>& galaxies)
    {
        std::vector<std::string> names;
        for (const auto& galaxy : galaxies)
            names.push_back(galaxy->name);
        return names;
    }
    // Gives null for an item that is not a ServerItem, and callers use the result unchecked; the
    // tests therefore check the row count or the order before relying on a row.
    ServerItem* Row(int index) const { return dynamic_cast<ServerItem*>(wnd_->GetList()->GetItem(index)); }
    // Clicks 10 pixels into the row. Index 0 gives the point (277, 223), and a further row adds
    // ServerItem::kHeight. This holds while the list is not scrolled.
    void ClickRow(int index) { Click(177 + 100, 211 + 2 + index * ServerItem::kHeight + 10); }
    void ClickEnter() { Click(710 + 63, 490 + 42); }
    std::string Info() const { return wnd_->GetInfoBox()->GetText(); }
    // Counts log lines equal to the whole text, not lines that merely contain it.
    int Count(const std::string& line) const { return static_cast<int>(std::count(client_.log.begin(), client_.log.end(), line)); }

    KvTest::TempDir folder_;
    // Counts milliseconds and moves only by Advance, so the limit on repeated entering can be
    // tested to the millisecond without waiting.
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{ClientTest::GalaxyListSkins::All()};
    ClientTest::RecordingFrontEndClient client_;
    ServerListWnd* wnd_ = nullptr;
};

// Sorting, cell texts, colours and the stored selection, all from one message whose records arrive
// out of order.
TEST_F(ServerListWndTest, RowsFollowTheVisitTimesAndShowTheGalaxy)
{
    // Written after SetUp has attached the window and still honoured, so the visit times are read
    // no earlier than the fill. The name is in lower case while the galaxy is "Cygnus": matching
    // ignores case.
    KvTest::WriteFile(VisitFile(), "cygnus,1700000000\n");
    GalaxyRecord paid = Galaxy("Orion", 4, "Up");
    // A cost above zero is what gives the row its paid colours.
    paid.tourneyPointCost = 2;
    paid.playersOnline = 57;
    Fill({Galaxy("Andromeda", 2, "Up"), Galaxy("Cygnus", 1, "Crowded"), paid, Galaxy("Lyra", 3, "")});
    // An assertion rather than an expectation, since the lines below dereference rows 1 and 2.
    ASSERT_EQ(wnd_->GetList()->GetRowCount(), 4);
    // Visited first; then short status texts by id, larger first; then the rest.
    EXPECT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Cygnus", "Orion", "Lyra", "Andromeda"}));
    EXPECT_EQ(Row(1)->Cell(0).GetText(), "Orion");
    EXPECT_EQ(Row(1)->Cell(1).GetText(), "Up");
    EXPECT_EQ(Row(1)->Cell(2).GetText(), "57");
    // Row 0 is selected after the refresh (the remembered index starts at 0), and lit.
    EXPECT_EQ(wnd_->GetList()->GetSelectedIndex(), 0);
    EXPECT_EQ(Row(0)->GetTextColor(), ServerItem::kFreeLitColor);
    EXPECT_EQ(Row(1)->GetTextColor(), ServerItem::kPaidColor);
    EXPECT_EQ(Row(2)->GetTextColor(), ServerItem::kFreeColor);

    ClickRow(1);
    EXPECT_EQ(wnd_->GetList()->GetSelectedIndex(), 1);
    EXPECT_EQ(Row(1)->GetTextColor(), ServerItem::kPaidLitColor);
    EXPECT_EQ(Row(0)->GetTextColor(), ServerItem::kFreeColor);
    // Both are remembered: the id, 4, finds the galaxy again in a later list, and the index, 1, is
    // its row at the time of the click.
    EXPECT_EQ(GalaxyListChoice::Current().selectedGalaxyId, 4);
    EXPECT_EQ(GalaxyListChoice::Current().selectedGalaxyIndex, 1);
    EXPECT_EQ(Info(), wnd_->VisibleGalaxies()[1]->GetInfoText());
}

// The selection as the player sees it: the selected row's three texts are drawn in
// the lit pair of colours, the other rows in their own, and the light stays with the
// selected row when the pointer leaves the list.
TEST_F(ServerListWndTest, TheSelectedRowIsDrawnLit)
{
    GalaxyRecord paid = Galaxy("Orion", 4, "Up");
    paid.tourneyPointCost = 2;
    Fill({Galaxy("Andromeda", 2, "Up"), paid, Galaxy("Lyra", 3, "Up")});
    ASSERT_EQ(wnd_->GetList()->GetRowCount(), 3);
    // The larger id first: Orion, Lyra, Andromeda.
    ASSERT_EQ(Row(0)->Cell(0).GetText(), "Orion");
    // Pixels of each row drawn in full in each colour a row can take.
    const auto drawn = [&](int index) {
        // Paints the whole window list afresh on each call, so a count reflects the selection at
        // that moment.
        UiTest::PaintedScreen screen;
        screen.Paint(manager_.List());
        const ServerItem* row = Row(index);
        // Left, top, right, bottom: the far edges are position plus size.
        const Brisk::Rect rect {row->GetX(), row->GetY(), row->GetX() + row->GetWidth(), row->GetY() + row->GetHeight()};
        std::vector<size_t> counts;
        // The nesting fixes the order of the counts: free, free lit, paid, paid lit. The indices
        // kFree to kPaidLit below depend on it.
        for (const bool paid : {false, true})
            for (const bool lit : {false, true})
                counts.push_back(screen.Inked(rect, UiTest::Rgb(ServerItem::ColorFor(paid, lit))).size());
        return counts;
    };
    // Asks for at least 5 pixels in the wanted colour and none in the other three. With colour 3,
    // {0, 0, 0, 40} passes, while {0, 0, 2, 40} fails because the unlit paid colour shows too.
    const auto inkedOnlyIn = [](const std::vector<size_t>& counts, size_t colour) {
        for (size_t i = 0; i < counts.size(); ++i)
            if (i == colour ? counts[i] < 5 : counts[i] > 0) {
                ADD_FAILURE() << "row colours " << testing::PrintToString(counts) << ", wanted only " << colour;
                return false;
            }
        return true;
    };
    // Positions in the vector that drawn returns, so they have to change together with its loops.
    constexpr size_t kFree = 0, kFreeLit = 1, kPaid = 2, kPaidLit = 3;
    EXPECT_EQ(wnd_->GetList()->GetSelectedIndex(), 0);
    EXPECT_TRUE(inkedOnlyIn(drawn(0), kPaidLit));
    EXPECT_TRUE(inkedOnlyIn(drawn(1), kFree));
    EXPECT_TRUE(inkedOnlyIn(drawn(2), kFree));

    ClickRow(1);
    // A point outside the list, so that what stays lit is due to the selection and not to the
    // pointer.
    MoveTo(900, 700);
    ASSERT_EQ(wnd_->GetList()->GetSelectedIndex(), 1);
    EXPECT_TRUE(inkedOnlyIn(drawn(0), kPaid));
    EXPECT_TRUE(inkedOnlyIn(drawn(1), kFreeLit));
    EXPECT_TRUE(inkedOnlyIn(drawn(2), kFree));
}

TEST_F(ServerListWndTest, TheSelectionFollowsTheGalaxyIdAcrossRefreshes)
{
    // Larger ids come first, so the rows are Lyra 3, Andromeda 2, Cygnus 1, and row 2 is Cygnus.
    Fill({Galaxy("Andromeda", 2), Galaxy("Cygnus", 1), Galaxy("Lyra", 3)});
    ClickRow(2);
    ASSERT_EQ(GalaxyListChoice::Current().selectedGalaxyId, 1);
    // A new list where the galaxy moved: its row is selected again.
    Fill({Galaxy("Cygnus", 1), Galaxy("Draco", 9), Galaxy("Lyra", 3)});
    // Cygnus arrives first this time, but sorting gives Draco 9, Lyra 3, Cygnus 1, which puts id 1
    // at row 2.
    EXPECT_EQ(wnd_->GetList()->GetSelectedIndex(), 2);
    // A list without it: nothing selected.
    Fill({Galaxy("Draco", 9), Galaxy("Lyra", 3)});
    // Rows exist, yet the selection does not fall back to a neighbour when the remembered id is
    // gone.
    EXPECT_EQ(wnd_->GetList()->GetSelectedIndex(), -1);
}

TEST_F(ServerListWndTest, HiddenGalaxiesWaitUntilThePlayerShowsAll)
{
    // Hidden galaxies, except the last two of a message while fewer than three are shown.
    Fill({HiddenGalaxy("Hidden1", 1), HiddenGalaxy("Hidden2", 2), HiddenGalaxy("Hidden3", 3)});
    // Hidden1 is third from the end and gets hidden. Hidden2 and Hidden3 are the last two and
    // arrive with zero and one galaxies shown, so both are let in.
    EXPECT_EQ(Names(wnd_->HiddenGalaxies()), (std::vector<std::string>{"Hidden1"}));
    EXPECT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Hidden3", "Hidden2"}));

    GalaxyRecord blitz = HiddenGalaxy("Arena", 7);
    blitz.kind = GalaxyRecord::kBlitz;
    Fill({HiddenGalaxy("Hidden1", 1), blitz, Galaxy("Andromeda", 2), Galaxy("Cygnus", 3)});
    // Of four records, Hidden1 and Arena are not among the last two, so the exception does not
    // save them; a blitz galaxy is hidden by the same rule. The hidden list is in order of arrival
    // here.
    EXPECT_EQ(Names(wnd_->HiddenGalaxies()), (std::vector<std::string>{"Hidden1", "Arena"}));
    EXPECT_EQ(wnd_->GetList()->GetRowCount(), 2);

    Click(577 + 10, 482 + 8);  // the show-all box
    EXPECT_TRUE(GalaxyListChoice::Current().showAllGalaxies);
    EXPECT_TRUE(wnd_->HiddenGalaxies().empty());
    // The revealed galaxies come after the rows already in sight: Arena's id 7 does not lift it
    // above Cygnus with 3.
    EXPECT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Cygnus", "Andromeda", "Arena", "Hidden1"}));
    EXPECT_EQ(wnd_->GetList()->GetRowCount(), 4);
    // While all are shown, a new list keeps every galaxy in sight.
    Fill({HiddenGalaxy("Hidden1", 1), HiddenGalaxy("Hidden2", 2), Galaxy("Andromeda", 2), Galaxy("Cygnus", 3)});
    EXPECT_EQ(wnd_->VisibleGalaxies().size(), 4u);

    Click(577 + 10, 482 + 8);
    EXPECT_FALSE(GalaxyListChoice::Current().showAllGalaxies);
    // Unticking the box sifts the galaxies already held, without a new message. Hidden2 and
    // Andromeda share id 2, yet just Hidden2 leaves, so the choice does not go by id.
    EXPECT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Cygnus", "Andromeda"}));
    EXPECT_EQ(Names(wnd_->HiddenGalaxies()), (std::vector<std::string>{"Hidden2", "Hidden1"}));
}

TEST_F(ServerListWndTest, RestrictedGalaxiesAreLeftOutUnlessStaffOrTeacher)
{
    // Only 60 seconds into a length of 3600, so its age is far from the two thirds at which
    // HiddenGalaxy is hidden; what counts here is the access value.
    GalaxyRecord restricted = Galaxy("Academy", 5, "--", 3600, 60);
    restricted.accessValue = -7;
    const std::vector<GalaxyRecord> list = {restricted, Galaxy("Andromeda", 2), Galaxy("Cygnus", 3)};
    Fill(list);
    EXPECT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Cygnus", "Andromeda"}));
    // A restricted galaxy is dropped altogether rather than put with the hidden ones, so show-all
    // would not bring it up.
    EXPECT_TRUE(wnd_->HiddenGalaxies().empty());
    client_.account.flags = {AccountInfo::kTeacherFlag};
    Fill(list);
    EXPECT_EQ(wnd_->VisibleGalaxies().size(), 3u);
    // The flag is taken away first, so that the last count shows staff alone to be enough.
    client_.account.flags.clear();
    client_.staff = true;
    Fill(list);
    EXPECT_EQ(wnd_->VisibleGalaxies().size(), 3u);
}

// Follows one entry from the click to the connect request, then probes when a repeat is let
// through.
TEST_F(ServerListWndTest, EnteringConnectsOnceWithinNineSecondsOnTheSameRow)
{
    GalaxyRecord orion = Galaxy("Orion", 4, "--", 30 * kDay, kDay);
    orion.tourneyPointCost = 3;
    Fill({Galaxy("Andromeda", 2, "Up"), orion});
    ASSERT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Orion", "Andromeda"}));
    ClickRow(0);
    ClickEnter();
    // The ports in these tests are 7100 plus the galaxy's id: 4 gives 7104.
    EXPECT_EQ(client_.log, (std::vector<std::string>{"connect 127.0.0.1:7104"}));
    ASSERT_EQ(client_.chosen.size(), 1u);
    EXPECT_EQ(client_.chosen[0].name, "Orion");
    EXPECT_EQ(client_.chosen[0].galaxyId, 4);
    EXPECT_EQ(client_.chosen[0].length, 30 * kDay);
    EXPECT_EQ(client_.chosen[0].age, kDay);
    // Derived from the cost of 3: the client is told that there is a cost, not how much.
    EXPECT_TRUE(client_.chosen[0].costsTourneyPoints);
    EXPECT_EQ(Info(), GalaxyTexts::Connecting);
    // The button stays down while connecting but still takes clicks, as the entry into row 1 below
    // shows.
    EXPECT_TRUE(wnd_->GetEnterButton()->IsSelected());
    EXPECT_TRUE(wnd_->IsConnecting());
    // The visit is stamped on entering, not on a successful connection. Five seconds of slack
    // cover a slow run.
    EXPECT_NEAR(wnd_->VisibleGalaxies()[0]->lastVisitTime, Brisk::GetUnixTime(), 5);

    // One millisecond short of ten seconds: a repeat on the same row is still dropped.
    clock_.Advance(9999);
    ClickEnter();
    EXPECT_EQ(Count("connect 127.0.0.1:7104"), 1);
    // Another row is not held back and connects at once.
    ClickRow(1);
    ClickEnter();
    EXPECT_EQ(Count("connect 127.0.0.1:7102"), 1);
    // Now 10000 ms after the first entry and 1 ms after the entry into the other row, the first
    // row connects again.
    clock_.Advance(1);
    ClickRow(0);
    ClickEnter();
    EXPECT_EQ(Count("connect 127.0.0.1:7104"), 2);
    // The Enter key does the same.
    clock_.Advance(10000);
    // The clock was moved on first, because the key would otherwise repeat an entry on the same
    // row within the limit.
    wnd_->OnKeyDown(ServerListWnd::kEnterKey);
    EXPECT_EQ(Count("connect 127.0.0.1:7104"), 3);
}

TEST_F(ServerListWndTest, EnterWithoutASelectionDoesNothing)
{
    // An empty message leaves no row to select, so the remembered index 0 has nothing to refer to.
    Fill({});
    ClickEnter();
    EXPECT_TRUE(client_.log.empty());
    EXPECT_FALSE(wnd_->GetEnterButton()->IsSelected());
    EXPECT_EQ(Info(), GalaxyTexts::SelectPrompt);
}

TEST_F(ServerListWndTest, AGalaxyListIsAskedForEveryTenSeconds)
{
    // 6 + 4 makes exactly ten seconds, which is not yet enough: the wait has to be exceeded, as
    // the extra 0.5 does.
    wnd_->Tick(6.0);
    wnd_->Tick(4.0);
    EXPECT_TRUE(client_.log.empty());
    wnd_->Tick(0.5);
    EXPECT_EQ(client_.log, (std::vector<std::string>{"request list"}));
    client_.connected = false;
    // Exactly ten again without a request. Had the 0.5 seconds of overshoot been carried over,
    // this tick would have asked, so the count restarts from zero.
    wnd_->Tick(10.0);
    EXPECT_EQ(client_.log.size(), 1u);
    // Without a connection the same timer asks the client to connect for the login instead of
    // requesting a list.
    wnd_->Tick(0.01);
    EXPECT_EQ(client_.log, (std::vector<std::string>{"request list", "connect-for-login"}));
}

TEST_F(ServerListWndTest, ExitAndEscapeGoBackToTheLogin)
{
    Click(676 + 63, 599 + 42);
    EXPECT_EQ(client_.log, (std::vector<std::string>{"return to login"}));
    // Escape acts when it is let go, and only after it went down here.
    wnd_->OnKeyUp(ServerListWnd::kEscapeKey);
    EXPECT_EQ(client_.log.size(), 1u);
    wnd_->OnKeyDown(ServerListWnd::kEscapeKey);
    EXPECT_EQ(client_.log.size(), 1u);
    wnd_->OnKeyUp(ServerListWnd::kEscapeKey);
    EXPECT_EQ(client_.log, (std::vector<std::string>{"return to login", "return to login"}));
}

TEST_F(ServerListWndTest, ClosingWritesTheVisibleGalaxiesOnly)
{
    Fill({HiddenGalaxy("Hidden1", 1), HiddenGalaxy("Hidden2", 2), Galaxy("Andromeda", 3), Galaxy("Cygnus", 4)});
    ASSERT_EQ(wnd_->VisibleGalaxies().size(), 2u);
    // Larger id first: row 1 is Andromeda, and entering it gives it a visit time while Cygnus
    // keeps 0.
    ClickRow(1);
    ClickEnter();
    // Copied before Close, so the check neither needs the window's galaxies afterwards nor depends
    // on the current second.
    const int32_t stamped = wnd_->VisibleGalaxies()[1]->lastVisitTime;
    wnd_->Close();
    // Lines follow the row order, and the two hidden galaxies are left out.
    EXPECT_EQ(KvTest::ReadFile(VisitFile()), "Cygnus,0\nAndromeda," + std::to_string(stamped) + "\n");
    EXPECT_EQ(client_.log.back(), "list closed");
}

TEST_F(ServerListWndTest, ClosingWithOneGalaxyKeepsTheOldFile)
{
    KvTest::WriteFile(VisitFile(), "Andromeda,5\nCygnus,6\n");
    Fill({Galaxy("Andromeda", 3)});
    wnd_->Close();
    // Writing the list as shown would have lost the time of Cygnus, so a list of one galaxy leaves
    // the file as it was.
    EXPECT_EQ(KvTest::ReadFile(VisitFile()), "Andromeda,5\nCygnus,6\n");
}

TEST_F(ServerListWndTest, ADownGalaxyTellsWhetherTheConnectionIsStillTried)
{
    Fill({Galaxy("Andromeda", 3, "down"), Galaxy("Cygnus", 2, "Up")});
    // "down" does not count as a short status text, so Andromeda comes last in spite of its larger
    // id.
    ASSERT_EQ(Names(wnd_->VisibleGalaxies()), (std::vector<std::string>{"Cygnus", "Andromeda"}));
    ClickRow(1);
    EXPECT_EQ(Info(), GalaxyTexts::ServerDown);
    client_.galaxyConnectPending = true;
    // Leaving the row and coming back makes the window choose the text again, now with the pending
    // connection.
    ClickRow(0);
    ClickRow(1);
    EXPECT_EQ(Info(), GalaxyTexts::AwaitingResponse);
    // A down galaxy can still be entered.
    ClickEnter();
    EXPECT_EQ(Count("connect 127.0.0.1:7103"), 1);
}

TEST_F(ServerListWndTest, TheClientsTexts)
{
    Fill({});
    // Puts the button down by hand, so that the next checks can tell whether it gets released.
    wnd_->SetEnterReleased(false);
    wnd_->OnGameConnectionLost();
    // A lost connection matters only during a connection attempt; otherwise both the text and the
    // pressed button stay as they are.
    EXPECT_EQ(Info(), GalaxyTexts::SelectPrompt);  // not connecting
    EXPECT_TRUE(wnd_->GetEnterButton()->IsSelected());
    wnd_->SetConnecting(true);
    wnd_->OnGameConnectionLost();
    // With an attempt under way the same call reports the failure and releases the button, so the
    // player can try again.
    EXPECT_EQ(Info(), GalaxyTexts::ConnectionFailed);
    EXPECT_FALSE(wnd_->GetEnterButton()->IsSelected());
    wnd_->ShowConnectFailure(7123);
    EXPECT_NE(Info().find("on port 7123."), std::string::npos) << Info();
    wnd_->SetEnterReleased(false);
    wnd_->ResetSelection();
    EXPECT_EQ(Info(), GalaxyTexts::SelectPrompt);
    EXPECT_FALSE(wnd_->GetEnterButton()->IsSelected());
    // Hides the window together with its child controls, and the call with false brings them back.
    wnd_->SetHiddenAll(true);
    EXPECT_TRUE(wnd_->IsHidden());
    EXPECT_TRUE(wnd_->GetList()->IsHidden());
    EXPECT_TRUE(wnd_->GetEnterButton()->IsHidden());
    wnd_->SetHiddenAll(false);
    EXPECT_FALSE(wnd_->GetExitButton()->IsHidden());
}

TEST_F(ServerListWndTest, TheAccountBox)
{
    client_.account.pointsAchieved = 12345;
    client_.account.tourneyPoints = 6;
    Fill({Galaxy("Andromeda", 3)});
    const std::string heading = "~{red}~Account Status:~{normal}~\n";
    EXPECT_EQ(wnd_->GetAccountBox()->GetText(), heading + "~{yellow}~Name: ~{normal}~Pilot\n~{yellow}~Status: ~{normal}~Active~{normal}~\n"
                                                          "~{yellow}~Pts Achieved: ~{normal}~12,345\n~{yellow}~Tourney Points: ~{normal}~6");
    client_.account.status = AccountInfo::kBannedStatus;
    client_.staff = true;
    // The box is built from the account at the time of the call, so a changed account needs this
    // to show.
    wnd_->UpdateAccountStatus();
    EXPECT_NE(wnd_->GetAccountBox()->GetText().find("~{yellow}~Status: ~{red}~BANNED~{normal}~\n"), std::string::npos);
    // The admin part is for staff; its 321 comes from Fill.
    EXPECT_NE(wnd_->GetAccountBox()->GetText().find("\n~{pink}~Admin Info: \n~{cyan}~Total Online: ~{white}~321"), std::string::npos);
    client_.withAccount = false;
    wnd_->UpdateAccountStatus();
    // With no account to read, the heading stays and the error text takes the place of the
    // details.
    EXPECT_EQ(wnd_->GetAccountBox()->GetText(), heading + GalaxyTexts::AccountDataError);
}

TEST_F(ServerListWndTest, ATeamBattleGalaxysInfoWrapsWithinTheBox)
{
    GalaxyRecord blitz = Galaxy("Arena", 9, "Up");
    blitz.kind = GalaxyRecord::kBlitz;
    blitz.blitzState = 7;  // "Game Over Intermission": the longest state text
    blitz.description = "Team battle: two teams, one galaxy, the winners take the rating points";
    blitz.topPlayerName = "Commander Wolfgang Amadeus";
    blitz.seasonStart = 1799000000;
    blitz.seasonLength = 90 * kDay;
    // A single record, so row 0 is Arena whatever its sorting.
    Fill({blitz});
    ClickRow(0);
    RichTextSprite* info = wnd_->GetInfoBox();
    ASSERT_EQ(Info(), wnd_->VisibleGalaxies()[0]->GetInfoText());
    // Every laid-out line is drawn within the box's width in the box's own font: none is
    // cut at the edge.
    std::shared_ptr<Platform::Font> font = Brisk::CreateGameFont("vt100", 14, 7, 400, true, false);
    // The widths below mean something only if measured in the font the box draws with; without the
    // font the test stops here.
    ASSERT_TRUE(font);
    std::string shown;
    for (const TextLine& line : info->GetLines()) {
        std::string visible;
        // Markup tags take no room on screen, so they must not count towards the width.
        Brisk::StripMarkupCopy(&visible, line.text, line.text.size());
        // A line may end in the space or newline it was broken at. That is invisible and could
        // push the measured width past the edge.
        while (!visible.empty() && (visible.back() == '\n' || visible.back() == ' '))
            visible.pop_back();
        EXPECT_LE(font->MeasureText(visible).width, info->GetWidth()) << visible;
        // Joined by single spaces, so a phrase split over two lines is still found: "Game Over"
        // and "Intermission" become "Game Over Intermission".
        shown += visible + " ";
    }
    // Wrapped, not lost: the state line's parts all show.
    for (const char* part : {"Game Over Intermission", "Time Left:", "not started yet", "Season Ends:"})
        EXPECT_NE(shown.find(part), std::string::npos) << part;
}

}  // namespace

}  // namespace FileServerListWndTest
