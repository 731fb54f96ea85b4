/*
 * Checks the jettison screen in its two modes, throwing out and selling, from the rows it lists to
 * the requests it sends. The ship's record and modules fill the rows, a selected row sets up the
 * amount panel, and the panel's action either sends a cargo frame at once or opens a confirmation
 * first. Frames collect in channel_ and drop sounds in gameSounds_, so a test counts both to tell
 * what happened. Row positions depend on the mode and on the ship's current load, so tests that
 * select by number rely on the record built in the fixture.
 */
#include "screens/port/JettisonWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "net/PacketReader.h"
#include "screens/port/JettisonBuySell.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/RecordingScreenSession.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace FileJettisonWndTest {
namespace {

using namespace PortTest;

// Shared by the ship's module, the expected row, the item name and the expected frame, so that
// they agree.
constexpr int32_t kModule = 60;

// The expected frame for dropping or selling an item, with the fields in wire order. The item code
// is written as a single byte, so it must lie between 0 and 255.
Bytes CargoAction(int item, uint32_t amount, uint32_t index, uint32_t level)
{
    return Frame(48, {B({item}), U32(amount), U32(index), U32(level)});
}

// The jettison screen in a real window under SDL's dummy driver, over a ship from a
// real ship record: 10 units of cargo 0, 5 of cargo 2, 2,500 shields, a mine in bay 1
// and a module of level 2. Requests are recorded as the connection frames them.
class JettisonWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    JettisonWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/jettison.def");
        GameTest::ShipFields fields;
        // The one change to the default fields: it puts the mine into bay 1, which shows up later
        // as a row with index 1.
        fields.bays[1].kind = 3;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteShipRecord(packet, fields); });
        PacketReader reader(body.data(), body.size());
        ship_.ReadFromPacket(reader);
        // Modules are set apart from the ship record, so reading another record later does not
        // take this one away.
        ship_.SetModules({{kModule, 2}});
    }

    // Needs the ship already filled by the constructor, since the rows are listed from it. The
    // place chooses between jettison and sell mode.
    JettisonWnd* Open(const JettisonPlace& place)
    {
        auto* wnd = new JettisonWnd(BuySellSetup {channel_, world_, ships_, &skins_.Registry()}, commands_, &ship_, place);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    int32_t RowOfIndex(const JettisonWnd& wnd, int32_t itemCode) const
    {
        for (size_t i = 0; i < wnd.GetRows().size(); ++i) {
            if (wnd.GetRows()[i].itemCode == itemCode)
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }
    void Answer(JettisonWnd& wnd, bool yes)
    {
        AreYouSureWnd* dialog = wnd.GetConfirmation();
        // A fatal check inside a helper leaves the helper alone; the calling test goes on after
        // it, so its own frame counts still matter.
        ASSERT_NE(dialog, nullptr);
        dialog->OnCommand(yes ? AreYouSureWnd::kYesId : AreYouSureWnd::kNoId);
        // A step of zero time lets the list clear away the answered dialog, after which
        // GetConfirmation is null again.
        manager_.List().Update(0.0);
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
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaInset", 1, 16, 16},
                                  {"BluePlasmaListItem2", 1, 16, 16},
                                  {"SliderThumb", 2, 20, 32},
                                  {"SliderTrack", 2, 64, 8},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {"Portrait0005", 1, 100, 120}}};
    GameTest::RecordingClient world_;
    GameTest::RecordingSounds gameSounds_;
    ClientShip ship_;
    UiTest::RecordingWindowCommands commands_;
    ProtocolTest::RecordingChannel channel_;
    KvTest::NoShipHeld ships_;
};

}  // namespace

// The level is 150 plus the amount, with the amount counted up to 30: 29 gives 179, 30 gives 180,
// and 40 stays at 180.
TEST(JettisonSoundTest, TheDropSoundRisesWithTheAmountUpTo180)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 151}, {29, 179}, {30, 180}, {40, 180}, {0, 150}};
    for (const auto& [amount, level] : cases)
        EXPECT_EQ(JettisonWnd::DropSoundLevel(amount), level) << amount;
}

TEST_F(JettisonWndTest, JettisonListsCargoShieldsHardwareAndModulesButNeverTheHolds)
{
    JettisonWnd* wnd = Open(JettisonPlace {});
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Jettison");
    // The buy button exists in sell mode alone, so code that uses it here has to expect null.
    EXPECT_EQ(wnd->GetBuyButton(), nullptr);
    EXPECT_EQ(wnd->GetAllResourcesButton()->GetText(), "Drop All Resources");
    const std::vector<CargoItem>& rows = wnd->GetRows();
    // Fatal because the lines below index the rows. The order is cargo, shields, hardware,
    // modules: two kinds of cargo, the shields, the mine and the module make five.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].label, "~{yellow}~  Metal Ore:~{normal}~ 10");
    EXPECT_EQ(rows[0].itemCode, CargoIndexToItem(0));
    EXPECT_EQ(rows[1].count, 5);
    // Cargo 1 has no row because the ship carries none, so a row's position is not its cargo
    // index.
    EXPECT_EQ(rows[2].index, 9);
    EXPECT_EQ(rows[2].count, 2500);
    EXPECT_EQ(rows[3].label, "~{yellow}~Mine");
    EXPECT_EQ(rows[3].index, 1);
    EXPECT_EQ(rows[4].itemCode, kModule);
    EXPECT_EQ(rows[4].level, 2);
    EXPECT_EQ(wnd->GetList()->GetRowCount(), 5);

    // Forty units of cargo go at once with the drop sound at its top level.
    wnd->OnSelectionChanged(JettisonWnd::kListId, 0);
    JettisonBuySell* panel = wnd->GetPanel();
    EXPECT_EQ(panel->GetMaximum(), 10);
    EXPECT_EQ(panel->GetActionCaption(), "Jettison");
    EXPECT_EQ(panel->GetMessage(), "ARR CAP'N! What ye be wantin' to send into space, then?");
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    // All 10 units of the first row go in one frame; index and level are 0 for this cargo.
    EXPECT_EQ(channel_.frames[0], CargoAction(CargoIndexToItem(0), 10, 0, 0));
    ASSERT_EQ(gameSounds_.played.size(), 1u);
    // The second number is the drop level for this amount: 150 + 10 = 160.
    EXPECT_EQ(gameSounds_.played[0], std::make_pair(51, 160));

    // The haggle buttons only answer with words.
    panel->OnCommand(BuySellWnd::kHaggleFirstId);
    EXPECT_EQ(panel->GetMessage(), JettisonBuySell::kNoHaggle);
    EXPECT_EQ(channel_.frames.size(), 1u);

    // "Drop All Resources" drops them at once: no question, no sound.
    wnd->OnCommand(JettisonWnd::kAllResourcesId);
    EXPECT_EQ(wnd->GetConfirmation(), nullptr);
    ASSERT_EQ(channel_.frames.size(), 2u);
    // One frame with item 255 and index 0xFFFFFFFF asks for all resources together, in place of a
    // frame for each cargo row.
    EXPECT_EQ(channel_.frames[1], CargoAction(255, 1, 0xFFFFFFFF, 0));
    // Still the one sound from the single drop above.
    EXPECT_EQ(gameSounds_.played.size(), 1u);
}

TEST_F(JettisonWndTest, AModuleAsksFirstAndTheAnswerSendsTheItemCapturedWhenTheDialogOpened)
{
    JettisonWnd* wnd = Open(JettisonPlace {});
    // Row 4 is the module, the last of the five rows listed in the test above.
    wnd->OnSelectionChanged(JettisonWnd::kListId, 4);
    wnd->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_NE(wnd->GetConfirmation(), nullptr);
    // The action has opened the dialog but sent no request; that waits for the answer.
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(wnd->GetConfirmation()->GetTitle()->GetText(), "Confirm Jettison");
    EXPECT_EQ(wnd->GetConfirmation()->GetMessage()->GetText(),
              "This item may be valuable. Are you sure you want to part with your " + ItemName(kModule, 2, ItemNameSingular) + "?");

    // The cargo is thrown out under the open dialog: the rows shift up, and the row
    // index the dialog was opened for now names nothing; yes still sends the module.
    const std::vector<uint8_t> body = GameTest::Body([](BuildPacket& packet) {
        GameTest::ShipFields emptied;
        emptied.cargo = {};
        emptied.shields = 0;
        GameTest::WriteShipRecord(packet, emptied);
    });
    PacketReader reader(body.data(), body.size());
    ship_.ReadFromPacket(reader);
    // Reading the record alone does not refresh the open window; the broadcast makes it list the
    // rows again.
    wnd->OnClientBroadcast(0);
    // Cargo, shields and mine are gone with the new record, and the module is left. It moved from
    // row 4 to row 0.
    ASSERT_EQ(wnd->GetRows().size(), 1u);
    Answer(*wnd, true);
    ASSERT_EQ(channel_.frames.size(), 1u);
    // Item and level come from the moment the dialog opened. Looking up row 4 again at this point
    // would run past the single row that is left.
    EXPECT_EQ(channel_.frames[0], CargoAction(kModule, 1, 0, 2));
    EXPECT_EQ(wnd->GetConfirmation(), nullptr);

    // No sends nothing.
    wnd->OnSelectionChanged(JettisonWnd::kListId, 0);
    wnd->GetPanel()->OnCommand(BuySellWnd::kActionId);
    Answer(*wnd, false);
    // The count stays at 1, the frame from the earlier yes.
    EXPECT_EQ(channel_.frames.size(), 1u);
}

TEST_F(JettisonWndTest, SellModeListsTheHoldsPricesFromThePortAndSellsAllAtOnce)
{
    WharfholdData data;
    ClientWharfhold port;
    // The port keeps default trade data, which is what gives the unit price of 0 checked below.
    port.SetData(data);
    JettisonWnd* wnd = Open(JettisonPlace {.sellMode = true, .port = &port});
    EXPECT_EQ(wnd->GetTitle()->GetText(), "S e l l");
    ASSERT_NE(wnd->GetBuyButton(), nullptr);
    EXPECT_EQ(wnd->GetAllResourcesButton()->GetText(), "Sell All Resources");
    // One row more than in jettison mode. The holds, index 10, come right after the shields at row
    // 3 and push the mine and the module one place down.
    ASSERT_EQ(wnd->GetRows().size(), 6u);
    EXPECT_EQ(wnd->GetRows()[3].index, 10);

    // A port that does not take this many shows price 0 and the jettison wording.
    wnd->OnSelectionChanged(JettisonWnd::kListId, 0);
    EXPECT_EQ(wnd->GetPanel()->GetUnitPrice(), 0.0f);
    EXPECT_EQ(wnd->GetPanel()->GetActionCaption(), "Jettison");

    // Selling cargo of level 0 goes at once and plays nothing.
    wnd->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_TRUE(gameSounds_.played.empty());

    // The button lies below the amount panel, which takes only the presses on itself;
    // it sells at once, with no question and no sound.
    ClickOn(wnd->GetAllResourcesButton());
    EXPECT_EQ(wnd->GetConfirmation(), nullptr);
    ASSERT_EQ(channel_.frames.size(), 2u);
    // Selling all sends the same frame as dropping all.
    EXPECT_EQ(channel_.frames[1], CargoAction(255, 1, 0xFFFFFFFF, 0));
    EXPECT_TRUE(gameSounds_.played.empty());

    // Nothing selected: the panel's action sends nothing.
    wnd->OnSelectionChanged(JettisonWnd::kListId, -1);
    EXPECT_EQ(wnd->GetPanel()->GetMaximum(), 0);
    // Sent to the window itself, past the panel and its maximum of 0, to show that the window also
    // checks for a selected row.
    wnd->OnCommand(JettisonWnd::kPanelId);
    EXPECT_EQ(channel_.frames.size(), 2u);
}

}  // namespace FileJettisonWndTest
