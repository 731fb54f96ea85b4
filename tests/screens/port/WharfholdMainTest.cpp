/*
 * Drives the port menu with simulated clicks and checks two results: which child window opens and
 * which request frames reach the recording channel. The fixture supplies a star system and the
 * menu's collaborators, and Open() puts a new menu into the window manager's list. A test that
 * needs a port record must create it on the system before calling Open(). The two tests click the
 * same docks spot with and without that record, and both end with the same leave request.
 */
#include "screens/port/WharfholdMain.h"

#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "screens/port/WharfholdInfo.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

namespace FileWharfholdMainTest {
namespace {

using namespace PortTest;

// The trading port's menu over a 1024 x 768 screen in a real window under SDL's dummy
// driver, for star system 9; requests are recorded as the connection frames them.
class WharfholdMainTest : public UiTest::SampleFilesWindowFixture {
protected:
    WharfholdMainTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/WharfholdInfo.def");
        world_.character = &character_;
    }

    WharfholdMain* Open()
    {
        // The menu is given the addresses of the fixture's members, so the channel it writes to is
        // the one the tests read.
        auto* menu = new WharfholdMain(&system_, 0, 0, 1024, 768, DockRooms {.requests = &channel_, .chat = &chat_, .world = &world_, .ships = &ships_, .sprites = &skins_.Registry()});
        manager_.List().Add(menu, false);
        menu->OnAttached();
        return menu;
    }
    // Aims at the centre with integer division: edges 10 and 21 give 15.
    void ClickIn(const Brisk::Rect& spot) { Click((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2); }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaListItem2", 2, 32, 30},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8}}};
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    // The 9 comes back as the first U32 of the leave frame that both tests expect.
    ClientStarSystem system_ {nullptr, 9};
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    KvTest::NoShipHeld ships_;
};

}  // namespace

TEST_F(WharfholdMainTest, TheDocksOpenTheMerchantDocksAndTheExitLeaves)
{
    system_.CreateWharfhold();
    WharfholdMain* menu = Open();
    // A point on the bar's left edge, five below its top, must hit no spot: the bar's background
    // is not a button.
    EXPECT_EQ(menu->SpotAt(menu->GetSpot(WharfholdMain::kBar).left, menu->GetSpot(WharfholdMain::kBar).top + 5), WharfholdMain::kNoSpot);
    ClickIn(menu->GetSpot(WharfholdMain::kDocks));
    ASSERT_NE(menu->GetMerchantDocks(), nullptr);
    EXPECT_EQ(menu->GetMerchantDocks()->GetTitle()->GetText(), "Wharf Hold");
    EXPECT_EQ(menu->GetMerchantDocks()->GetPort(), system_.GetWharfhold());
    // Opening the docks sends nothing, so the single frame counted at the end belongs to the exit
    // click.
    EXPECT_TRUE(channel_.frames.empty());

    menu->GetMerchantDocks()->Close();
    // The docks window must be gone before the menu's pointer to it is checked for null and the
    // exit is clicked.
    UpdateUntilDeleted();
    EXPECT_EQ(menu->GetMerchantDocks(), nullptr);
    ClickIn(menu->GetSpot(WharfholdMain::kExit));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(6, {B({0}), U32(9), U32(0xFFFFFFFF), B({0})}));
}

TEST_F(WharfholdMainTest, AnyClickLeavesAPortWithoutARecord)
{
    // CreateWharfhold() is left out on purpose: the system has no port record when the menu opens.
    WharfholdMain* menu = Open();
    // With a record this spot opens the docks; here the same click has to send the leave request
    // instead.
    ClickIn(menu->GetSpot(WharfholdMain::kDocks));
    EXPECT_EQ(menu->GetMerchantDocks(), nullptr);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(6, {B({0}), U32(9), U32(0xFFFFFFFF), B({0})}));
}

}  // namespace FileWharfholdMainTest
