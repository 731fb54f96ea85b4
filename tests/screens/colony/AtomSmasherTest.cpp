/*
 * Drives the AtomSmasher screen through its two resource lists and its AtomBuySell panel, and
 * compares the requests it sends with the frames recorded on the channel. The source row sets the
 * panel's maximum from the colony's stocks, the target row completes the title, and the amount
 * sets the uranium cost. Answers travel the other way, from packet bytes through StationMessages
 * to the panel's message. Frames pile up within a test, so the expected counts include the earlier
 * requests.
 */
#include "screens/colony/AtomSmasher.h"

#include "engine/core/ServiceSlot.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/ColonyScreens.h"
#include "protocol/roles/PortScreens.h"
#include "screens/colony/AtomBuySell.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/screens/colony/ColonyScreenFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>

namespace FileAtomSmasherTest {
namespace {

using namespace ColonyTest;

class AtomSmasherTest : public ColonyScreenFixture {
protected:
    AtomSmasherTest()
    {
        // Indexed by resource: 0 is Metal Ore with 40, 1 Anaerobes with 7, 2 Medicine with none, 5
        // Uranium with 12. The lists show eight rows, so the ninth entry has no row.
        colony_.MutableData().stocks = {40, 7, 0, 0, 0, 12, 0, 3, 0};
    }
    AtomSmasher* Open() { return ColonyScreenFixture::Open(new AtomSmasher(BuildingSetup(), &colony_)); }
    // The server's conversion answer, through the station message handler.
    void Answer(int code)
    {
        const Bytes body = PortTest::Join({B({code}), U32(0)});
        PacketReader reader(body.data(), body.size());
        PortTest::OpenPortScreens answers(this->manager_.List());
        // The service is installed for this one call and removed on return, which lets a later
        // check expect an empty PortScreens slot. Being declared after the object it refers to, it
        // is also destroyed first.
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandleResourceConversion(reader);
    }
    // A row outside the list makes at() throw, so a wrong index fails the test instead of reading
    // past the end; a negative row turns into a huge size_t and throws too.
    static std::string RowText(ListWnd* list, int row) { return list->SnapshotRows().at(static_cast<size_t>(row)).text; }
};

// The cost is the amount divided by 2, rounded down, with a floor of 1: 11 gives 5, while 0 and 3
// both give 1. For -2 the unsigned value is 4,294,967,294, and half of that is 2,147,483,647, the
// largest int32_t.
TEST(AtomSmasherCost, IsHalfTheAmountAndAtLeastOne)
{
    struct Case {
        int32_t amount;
        int32_t cost;
    };
    for (const Case c : {Case {0, 1}, Case {1, 1}, Case {2, 1}, Case {3, 1}, Case {10, 5}, Case {11, 5}, Case {2000000000, 1000000000}})
        EXPECT_EQ(AtomSmasher::UraniumCost(c.amount), c.cost) << c.amount;
    // A negative amount taken as unsigned is huge; the cost saturates instead of wrapping.
    EXPECT_EQ(AtomSmasher::UraniumCost(-2), 0x7FFFFFFF);
}

}  // namespace

TEST_F(AtomSmasherTest, TheListsShowTheStocksAndConvertSendsTheRequest)
{
    AtomSmasher* smasher = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(smasher->GetTitle()->GetText(), "Atom Smasher");
    ASSERT_EQ(smasher->GetFromList()->GetRowCount(), 8);
    ASSERT_EQ(smasher->GetToList()->GetRowCount(), 8);
    EXPECT_EQ(RowText(smasher->GetFromList(), 0), "Metal Ore: 40");
    EXPECT_EQ(RowText(smasher->GetFromList(), 5), "Uranium: 12");
    EXPECT_EQ(RowText(smasher->GetToList(), 7), "Spice");
    AtomBuySell* panel = smasher->GetPanel();
    EXPECT_EQ(panel->GetMessage(), "Select the resources to convert");
    EXPECT_EQ(panel->GetTitleText(), "Metal Ore to Metal Ore");
    EXPECT_EQ(panel->GetMaximum(), 40);
    EXPECT_EQ(smasher->GetUraniumCostText()->GetText(), " 1");

    // A fresh screen converts Metal Ore into itself: nothing leaves.
    panel->OnCommand(BuySellWnd::kMaxId);
    // The command counts as handled even though no request leaves, so the return value does not
    // tell whether anything was sent.
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    EXPECT_TRUE(channel_.frames.empty());

    smasher->GetToList()->SelectItem(3, false, false);
    EXPECT_EQ(panel->GetTitleText(), "Metal Ore to Organics");
    panel->OnCommand(BuySellWnd::kMaxId);
    EXPECT_EQ(panel->GetAmount(), 40);
    EXPECT_EQ(smasher->GetUraniumCostText()->GetText(), " 20");
    // The cost of 20 is above the 12 Uranium in stock, yet the request goes out: the screen does
    // not hold it back, and a shortage is reported by the answer.
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 1u);
    // The arguments that vary are the source index 0, the amount 40 and, last, the target index 3.
    EXPECT_EQ(channel_.frames[0], GameAction(5, 0, 40, false, 3));

    // Medicine the colony has none of: the amount of 0 goes as it is, for the galaxy to
    // answer.
    smasher->GetFromList()->SelectItem(2, false, false);
    EXPECT_EQ(panel->GetMaximum(), 0);
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], GameAction(5, 2, 0, false, 3));
}

TEST_F(AtomSmasherTest, ReselectingTheSameRowKeepsTheAmountAndAnotherRowResetsIt)
{
    AtomSmasher* smasher = Open();
    AtomBuySell* panel = smasher->GetPanel();
    panel->SetAmount(10, true);
    smasher->GetFromList()->SelectItem(0, false, false);
    EXPECT_EQ(panel->GetAmount(), 10);
    smasher->GetFromList()->SelectItem(1, false, false);
    EXPECT_EQ(panel->GetMaximum(), 7);
    // The amount of 10 would exceed the new maximum of 7; picking another source puts it back to 1
    // rather than cutting it to 7.
    EXPECT_EQ(panel->GetAmount(), 1);
    EXPECT_EQ(panel->GetTitleText(), "Anaerobes to Metal Ore");
    EXPECT_EQ(smasher->GetFrom(), 1);
}

TEST_F(AtomSmasherTest, TheResultsAreWordedAndANewColonyRecordRebuildsTheLists)
{
    AtomSmasher* smasher = Open();
    AtomBuySell* panel = smasher->GetPanel();
    Answer(8);
    EXPECT_EQ(panel->GetMessage(), "You do not have enough uranium");
    Answer(3);
    // Codes 8 and 3 share one wording, so the text alone cannot tell them apart.
    EXPECT_EQ(panel->GetMessage(), "You do not have enough uranium");
    Answer(1);
    EXPECT_EQ(panel->GetMessage(), "You do not have that many resources to convert");
    Answer(0);
    EXPECT_EQ(panel->GetMessage(), "You successfully convert the resources");

    // The screen holds a pointer to this colony, so RebuildLists can read the new stock without
    // being handed a record.
    colony_.MutableData().stocks[0] = 16;
    // What the shell's colony answers call on the open atom smasher.
    smasher->RebuildLists();
    EXPECT_EQ(RowText(smasher->GetFromList(), 0), "Metal Ore: 16");
    EXPECT_EQ(panel->GetMaximum(), 16);

    smasher->Close();
    // Close alone is not enough here: the slots are checked once the window has really been
    // deleted.
    UpdateUntilDeleted();
    EXPECT_EQ(Brisk::ServiceSlot<ColonyScreens>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<PortScreens>::Get(), nullptr);
}

TEST_F(AtomSmasherTest, WithoutAColonyRecordEveryStockIsZero)
{
    // Calls the base Open directly, because the fixture's own Open passes colony_ with its stocks.
    AtomSmasher* smasher = ColonyScreenFixture::Open(new AtomSmasher(BuildingSetup(), nullptr));
    EXPECT_EQ(RowText(smasher->GetFromList(), 0), "Metal Ore: 0");
    EXPECT_EQ(smasher->GetPanel()->GetMaximum(), 0);
    // "Convert" still asks, with the panel's amount of 0.
    smasher->GetToList()->SelectItem(2, false, false);
    smasher->GetPanel()->OnCommand(BuySellWnd::kActionId);
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {GameAction(5, 0, 0, false, 2)}));
    smasher->Close();
    UpdateUntilDeleted();
}

}  // namespace FileAtomSmasherTest
