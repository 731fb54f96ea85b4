/*
 * Drives the star dock's menu with mouse events, commands and direct calls, then checks which
 * rooms open and which requests go out. The fixture owns the recorders and the dock holds their
 * addresses, so a test acts on the dock and then reads the recorded frames or session log. Tests
 * that open rooms end with CloseSubScreens and an update of the window list.
 */
#include "screens/port/StarDockMain.h"

#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "screens/port/BankWnd.h"
#include "screens/port/PoliceWnd.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/ui/RecordingScreenSession.h"
#include "ui/CurrentScreenSession.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace FileStarDockMainTest {
namespace {

using namespace PortTest;

// The star dock's menu over a 1024 x 768 screen in a real window under SDL's dummy
// driver, for star system 42; requests are recorded as the connection frames them.
class StarDockMainTest : public UiTest::SampleFilesWindowFixture {
protected:
    // The screen history is global, so it is emptied here and again in the destructor. Without
    // that, entries from another test would upset the check for a history of exactly one screen.
    StarDockMainTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/bank.def");
        CopySampleFile("data/interface/Defs/police.def");
        world_.character = &character_;
        ClearScreenHistory();
    }
    ~StarDockMainTest() override { ClearScreenHistory(); }

    // The dock goes to the window list as a raw pointer and tests never delete it. OnAttached is
    // where the dock asks for the standing session, so a test that wants quick actions must have
    // its session standing before this call.
    StarDockMain* Open(CurrentScreenSession* screenSession = nullptr)
    {
        auto* dock = new StarDockMain(&system_, 0, 0, 1024, 768,
                                      DockRooms {.requests = &channel_,
                                                 .chat = &chat_,
                                                 .world = &world_,
                                                 .ships = &ships_,
                                                 .sprites = &skins_.Registry(),
                                                 .screenSession = screenSession});
        manager_.List().Add(dock, false);
        dock->OnAttached();
        return dock;
    }
    // The button goes down at the first point and up at the second, and all three events are fed
    // before the single Pump.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        feed_->Button(true, fromX, fromY);
        feed_->Motion(toX, toY);
        feed_->Button(false, toX, toY);
        Pump();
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
                                  {"ExitTriangle", 4, 128, 58},
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaInset", 1, 16, 16},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8}}};
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    // The id 42 is what the exit request is expected to carry.
    ClientStarSystem system_ {nullptr, 42};
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    KvTest::NoShipHeld ships_;
};

}  // namespace

TEST(StarDockSpotTest, EdgesOnTheLeftAndTopAreOutsideAndOnTheRightAndBottomInside)
{
    const Brisk::Rect bank = StarDockMain::AuthoredSpot(StarDockMain::kBank, false);
    EXPECT_EQ(bank.left, 728);
    EXPECT_EQ(bank.bottom, 430);
    // Each case moves one coordinate across one edge. The bank spans 728 to 975 across and 0 to
    // 430 down, so x = 728 misses and 729 hits, while x = 975 hits and 976 misses.
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{728, 200, false}, {729, 200, true}, {975, 200, true}, {976, 200, false},
                          {800, 0, false}, {800, 1, true}, {800, 430, true}, {800, 431, false}};
    for (const Case& c : cases)
        EXPECT_EQ(StarDockMain::Inside(bank, c.x, c.y), c.inside) << c.x << "," << c.y;
    const Brisk::Rect police = StarDockMain::AuthoredSpot(StarDockMain::kPolice, true);
    EXPECT_EQ(police.left, 564);
    EXPECT_EQ(police.top, 17);
}

TEST_F(StarDockMainTest, AClickOpensItsSpotAndAPressThatMovesElsewhereOpensNothing)
{
    StarDockMain* dock = Open();
    // The spots follow the screen layout; a click aims at their centres.
    const Brisk::Rect bank = dock->GetSpot(StarDockMain::kBank);
    const Brisk::Rect police = dock->GetSpot(StarDockMain::kPolice);
    const int bankX = (bank.left + bank.right) / 2, bankY = (bank.top + bank.bottom) / 2;
    const int policeX = (police.left + police.right) / 2, policeY = (police.top + police.bottom) / 2;
    // Hit testing is checked before any mouse event, so a failure further down points at the press
    // and release handling and not at the aim.
    EXPECT_EQ(dock->SpotAt(bankX, bankY), StarDockMain::kBank);
    EXPECT_EQ(dock->SpotAt(policeX, policeY), StarDockMain::kPolice);

    // Pressed on the bank, released on the police: nothing.
    Drag(bankX, bankY, policeX, policeY);
    // Both rooms are checked, because either the pressed spot or the released one could wrongly
    // have opened.
    EXPECT_EQ(dock->GetBank(), nullptr);
    EXPECT_EQ(dock->GetPolice(), nullptr);

    Click(bankX, bankY);
    ASSERT_NE(dock->GetBank(), nullptr);
    EXPECT_EQ(dock->GetBank()->GetTitle()->GetText(), "Bank");
    // One entry in all: the bank added it, and the drag before it left none.
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 1u);

    // Opening the bank again replaces it.
    BankWnd* first = dock->GetBank();
    // No list update runs between this call and the IsClosed check, which reads the replaced
    // window and so needs it to still exist.
    dock->OpenBank(false);
    EXPECT_NE(dock->GetBank(), first);
    EXPECT_TRUE(first->IsClosed());

    dock->OpenPolice(false);
    ASSERT_NE(dock->GetPolice(), nullptr);
    // Calling back() on an empty container is undefined, so the test must stop here if nothing was
    // sent.
    ASSERT_FALSE(channel_.frames.empty());
    EXPECT_EQ(channel_.frames.back(), Frame(27, {B({1}), U32(0)}));

    // Despite its name this closes the dock too, as the next check shows.
    dock->CloseSubScreens();
    EXPECT_TRUE(dock->IsClosed());
    // Zero seconds gives the list a pass over the closed windows without moving time on.
    manager_.List().Update(0.0);
}

TEST_F(StarDockMainTest, TheExitLeavesTheDocksSystem)
{
    StarDockMain* dock = Open();
    dock->OnCommand(StarDockMain::kExitId);
    // The frames are not cleared after Open, so a count of one also shows that opening the dock
    // sends nothing by itself.
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(6, {B({0}), U32(42), U32(0xFFFFFFFF), B({0})}));
}

// The quick-action column stands only while a session does, as the screen session the
// shell hands the dock answers at its attaching; a room the dock opens tells the session
// standing then that a screen is open, and between sessions it tells nothing.
TEST_F(StarDockMainTest, TheQuickActionsAndTheRoomsFollowTheSessionStandingNow)
{
    ScreenSession* standing = nullptr;
    // The lambda captures the pointer by reference, so assigning to standing changes the answer
    // for a dock that is already open.
    CurrentScreenSession current {[&standing] { return standing; }};
    StarDockMain* without = Open(&current);
    EXPECT_EQ(without->GetFastButtons(), nullptr) << "no session: no quick actions";
    without->OpenBank(false);
    EXPECT_NE(without->GetBank(), nullptr) << "the rooms open without a session";
    without->CloseSubScreens();
    manager_.List().Update(0.0);

    UiTest::RecordingScreenSession session;
    standing = &session;
    StarDockMain* with = Open(&current);
    EXPECT_NE(with->GetFastButtons(), nullptr);
    // Attaching may have logged lines of its own; clearing them leaves what the bank adds.
    session.log.clear();
    with->OpenBank(false);
    ASSERT_NE(with->GetBank(), nullptr);
    EXPECT_EQ(std::count(session.log.begin(), session.log.end(), "screen open 1"), 1);

    // The same dock stays open and still has its quick actions. If it had kept the session it was
    // attached with, the police room would log a line here.
    standing = nullptr;
    session.log.clear();
    with->OpenPolice(false);
    ASSERT_NE(with->GetPolice(), nullptr);
    EXPECT_EQ(std::count(session.log.begin(), session.log.end(), "screen open 1"), 0);
    // The dock was given the address of current, a local of this test, so it is closed and the
    // list updated before that goes out of scope.
    with->CloseSubScreens();
    manager_.List().Update(0.0);
}

}  // namespace FileStarDockMainTest
