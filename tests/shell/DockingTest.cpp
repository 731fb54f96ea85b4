// Docking replaces the view with the port, star-dock or Earth screen, open space
// takes it away again, and the trade and recruiting messages reach the screens the
// client holds.
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "protocol/messages/NoticeMessages.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/TradeScreens.h"
#include "screens/port/ColonistWnd.h"
#include "screens/port/EarthWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/TradeWnd.h"
#include "screens/port/WharfholdMain.h"
#include "shell/DockedScreens.h"
#include "space/arena/ArenaView.h"
#include "space/DockedScreenHost.h"
#include "tests/shell/WorldClientFixture.h"
#include "ui/ScreenHistory.h"

#include <string>
#include <vector>

namespace FileDockingTest {
namespace {

// Runs placements and server messages through a real client, with its own arena and docked screens
// instead of recorders. The tests look at the resulting windows, the service slots and the screen
// history.
class DockingTest : public ShellTest::WorldClientFixture {
protected:
    void SetUp() override
    {
        WorldClientFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a client that was not fully set up.
        if (HasFatalFailure())
            return;
        client_->SetGalaxyAddress("127.0.0.1", 1);
        // With an address set, this first placement, open space in system 1, enters the world. The
        // arena and the docked screens exist from here on, and the tests dereference both without
        // checking again.
        Place(0, 1, 0);
        ASSERT_NE(client_->Arena(), nullptr);
        ASSERT_NE(client_->Docked(), nullptr);
    }

    // Fills only the fields these tests need. Open space (kind 0) names its system in place; the
    // docking kinds 1, 2 and 4 name it in system.
    void Place(uint8_t kind, uint32_t place, uint32_t system)
    {
        LocationChange change;
        change.kind = kind;
        change.place = place;
        change.c = system;
        client_->OnLocationChanged(change);
    }

    // One frame of the root list: closed screens are destroyed.
    void Frame() { client_->RootDrawList()->Update(0.016); }

    // Null counts as not shown. The pointer is passed on without being dereferenced here, because
    // tests also ask about screens that have been closed and destroyed.
    bool Shown(const Wnd* screen) const { return screen && client_->RootDrawList()->Contains(screen); }

    // Message 45 as the server sends it.
    static void TradeMessage(uint8_t code, uint32_t partner, const std::string& name, bool fullTrade, uint32_t freeBays)
    {
        // The fields go out in a fixed order with the name prefixed by its length, so "Vega" makes
        // a body of 20 bytes. The length is a single byte, so a name may have at most 255
        // characters.
        std::vector<uint8_t> body { code };
        // Appends the lowest byte first: 42 becomes 2A 00 00 00.
        auto u32 = [&body](uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                body.push_back(static_cast<uint8_t>(value >> shift));
        };
        u32(partner);
        body.push_back(0);
        u32(0);
        body.push_back(static_cast<uint8_t>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        body.push_back(fullTrade ? 1 : 0);
        u32(freeBays);
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleTradeOffer(reader);
    }
};

TEST_F(DockingTest, EachDockingPlacementOpensItsScreenAndOpenSpaceClosesIt)
{
    DockedScreens& docked = *client_->Docked();
    ArenaView& session = *client_->Arena();

    Place(1, 3, 2);
    WharfholdMain* port = docked.GetPort();
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(Shown(port));
    EXPECT_TRUE(session.IsDockedScreenUp());
    Place(1, 3, 2);
    EXPECT_EQ(docked.GetPort(), port) << "the open port of the same system is kept";

    Place(2, 3, 2);
    StarDockMain* dock = docked.GetStarDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(docked.GetPort(), nullptr) << "one docked screen at a time";
    // The holder forgets the port as soon as the star dock opens, but the window stays in the draw
    // list until the list is updated. That is why GetPort is checked before this frame and Shown
    // after it.
    Frame();
    EXPECT_FALSE(Shown(port));
    EXPECT_TRUE(Shown(dock));

    Place(4, 0, 0);
    EarthWnd* earth = docked.GetEarth();
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(docked.GetStarDock(), nullptr);
    Frame();
    EXPECT_TRUE(Shown(earth));
    EXPECT_FALSE(Shown(dock));

    Place(0, 1, 0);
    EXPECT_EQ(docked.GetEarth(), nullptr);
    EXPECT_FALSE(session.IsDockedScreenUp());
    Frame();
    EXPECT_FALSE(Shown(earth));
    EXPECT_FALSE(session.LeaveDockedScreen()) << "nothing to leave in open space";
}

TEST_F(DockingTest, AScreenThatClosesItselfIsForgottenAndLeavingTheWorldClosesTheRest)
{
    DockedScreens& docked = *client_->Docked();
    Place(2, 3, 1);
    ASSERT_NE(docked.GetStarDock(), nullptr);
    // No placement follows this call, so the holder must notice by itself that its screen has
    // gone.
    docked.GetStarDock()->CloseSubScreens();
    Frame();
    EXPECT_EQ(docked.GetStarDock(), nullptr);
    Place(2, 3, 1);
    ASSERT_NE(docked.GetStarDock(), nullptr) << "docking again opens a new one";
    // Fetched now because Docked() is null once the world is left.
    Wnd* dock = docked.GetStarDock();

    client_->LeaveWorld();
    EXPECT_EQ(client_->Docked(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<DockedScreenHost>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<TradeScreens>::Get(), nullptr);
    Frame();
    EXPECT_FALSE(Shown(dock));
}

TEST_F(DockingTest, TheSessionLeavesTheDockedScreenThatIsUp)
{
    ArenaView& session = *client_->Arena();
    for (int kind : {1, 2, 4}) {
        SCOPED_TRACE(kind);
        Place(static_cast<uint8_t>(kind), 3, 2);
        EXPECT_TRUE(session.LeaveDockedScreen());
        // Back to open space, so that the next kind starts with no docked screen up.
        Place(0, 1, 0);
    }
}

TEST_F(DockingTest, TheRecruitingNoticeReachesTheOpenEarthScreen)
{
    DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    ASSERT_EQ(host, client_->Docked());
    // The offer is accepted only while Earth is open and the code is its refusal code. The other
    // three calls each break one of these conditions: before docking, with code 15, and after
    // leaving.
    EXPECT_FALSE(host->OfferRecruitResult(EarthWnd::kRefusedCode)) << "no Earth screen";
    Place(4, 0, 0);
    EXPECT_FALSE(host->OfferRecruitResult(15)) << "not Earth's code";
    EXPECT_TRUE(host->OfferRecruitResult(EarthWnd::kRefusedCode));
    Place(0, 1, 0);
    EXPECT_FALSE(host->OfferRecruitResult(EarthWnd::kRefusedCode));
}

// Message 50 with Earth's refusal is worded in the open Earth screen's panel.
TEST_F(DockingTest, TheServerNoticeOfARefusedRecruitReachesEarth)
{
    Place(4, 0, 0);
    EarthWnd* earth = client_->Docked()->GetEarth();
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(earth->GetPanel(), nullptr);
    // A copy of the wording, so the comparison below still has the old text after the panel
    // changes.
    const std::string before = earth->GetPanel()->GetMessage();
    const uint8_t body[] = { static_cast<uint8_t>(EarthWnd::kRefusedCode) };
    PacketReader reader(body, sizeof body);
    // Goes in through the message handler, so the whole way from packet to panel is covered and
    // not just the host's own method.
    NoticeMessages::HandleServerNotice(reader);
    EXPECT_NE(earth->GetPanel()->GetMessage(), before);
    EXPECT_NE(earth->GetPanel()->GetMessage().find("unwilling to leave"), std::string::npos) << earth->GetPanel()->GetMessage();
}

TEST_F(DockingTest, TradeMessagesRaiseTheCommAlertAndOpenTheTradeScreen)
{
    DockedScreens& docked = *client_->Docked();
    ArenaView& session = *client_->Arena();
    ASSERT_EQ(Brisk::ServiceSlot<TradeScreens>::Get(), &docked);
    // Opening the world may already have added history steps, so the counts below are relative to
    // this one.
    const size_t historySteps = GlobalScreenHistory().GetSize();

    // Code 0 only announces an offer: the alert lights and no screen opens.
    TradeMessage(0, 42, "Vega", false, 0);
    EXPECT_TRUE(session.IsCommAlertOn());
    EXPECT_EQ(docked.GetTrade(), nullptr);

    // Code 1 opens the screen, adds one history step and moves the TradeScreens role from the
    // docked screens to the new window. Closing that window has to hand the role back, or a later
    // trade would have no one to open it.
    TradeMessage(1, 42, "Vega", true, 12);
    TradeWnd* trade = docked.GetTrade();
    ASSERT_NE(trade, nullptr);
    EXPECT_TRUE(Shown(trade));
    EXPECT_EQ(Brisk::ServiceSlot<TradeScreens>::Get(), trade) << "the open screen takes the trade steps";
    EXPECT_EQ(GlobalScreenHistory().GetSize(), historySteps + 1);

    trade->Close();
    // The draw list deletes closed windows within a time budget a frame (at least 32
    // a frame), so on a slow machine the screen and its children may take a few frames.
    for (int frame = 0; frame < 50 && docked.GetTrade(); ++frame)
        Frame();
    EXPECT_EQ(docked.GetTrade(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<TradeScreens>::Get(), &docked) << "the next trade can open";
    TradeMessage(1, 43, "Rigel", false, 0);
    ASSERT_NE(docked.GetTrade(), nullptr);
    // Two steps in all: closing the first trade screen did not take its step out of the history.
    EXPECT_EQ(GlobalScreenHistory().GetSize(), historySteps + 2);
}

TEST_F(DockingTest, AMalformedTradeMessageOpensNothing)
{
    // After code 1 the partner number needs four bytes and only three follow, so the body ends in
    // the middle of a field.
    std::vector<uint8_t> body {1, 42, 0, 0};
    PacketReader reader(body.data(), body.size());
    StationMessages::HandleTradeOffer(reader);
    EXPECT_EQ(client_->Docked()->GetTrade(), nullptr);
}

} // namespace
} // namespace FileDockingTest
