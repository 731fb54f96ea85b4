#include "screens/port/ShipyardWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/ShipyardBuySell.h"
#include "screens/port/ShipyardItem.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace FileShipyardWndTest {
namespace {

using namespace PortTest;

constexpr int kCruiser = 37;
constexpr int kUnknownHull = 52;
constexpr int kLaser = 13;
constexpr int kMountedGun = 11;
constexpr int kSecondGun = 12;
constexpr int kModule = 62;

// The player's ship with both gun mounts taken.
class ArmedShip : public DockedShip {
public:
    ArmedShip()
    {
        ship.SetModules({{kMountedGun, 0}, {kSecondGun, 1}});
        ship.AssignWeaponSlots();
    }
};

// The shipyard of a port that lists its hulls before its refills, in a real window
// under SDL's dummy driver; the player has 100,000 credits.
class ShipyardWndTest : public DefinedScreenFixture {
protected:
    ShipyardWndTest()
        : DefinedScreenFixture("data/interface/Defs/Shipyard.def", 100000,
                               DockedScreenSkins({{"BlueButtonLarge", 4, 8, 8}, {"BlueButtonSmall", 4, 8, 8}}))
    {
        WharfholdData data;
        data.commodities = {ClientCommodity(kCruiser, 0, 10000, 2, -1, 4), ClientCommodity(kUnknownHull, 0, 5000, 1, -1, 4),
                            ClientCommodity(ItemCode::Shield, 0, 30, 500, -1, 900), ClientCommodity(ItemCode::CargoHold, 0, 800, 0, -1, 90),
                            ClientCommodity(kLaser, 0, 4000, 5, -1, 9), ClientCommodity(kModule, 0, 0, 3, -1, 9),
                            ClientCommodity(ItemCode::FirstResource, 0, 12, 100, -1, 400)};
        port_.SetData(data);
    }

    ShipyardWnd* Open() { return Attach(new ShipyardWnd(&port_)); }
    void Answer(int code, uint32_t value)
    {
        const Bytes body = Join({B({code}), U32(value)});
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleResourceConversion(reader);
    }
    static std::vector<std::string> Prices(const ListWnd& list)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list.GetRowCount(); ++i)
            texts.push_back(static_cast<const ShipyardItem*>(list.GetItem(i))->GetPriceText()->GetText());
        return texts;
    }

    ArmedShip ship_;
    ClientWharfhold port_;
};

}  // namespace

TEST_F(ShipyardWndTest, ItemsAreSortedIntoTabsAndHullsArePricedWithAFullLoad)
{
    ShipyardWnd* yard = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(yard->GetTitle()->GetText(), "Shipyards");
    EXPECT_EQ(yard->GetTabButton(3)->GetText(), "Modules");
    EXPECT_EQ(ShipyardWnd::GetTabName(4), "err");
    // The hulls come before the refills: they are priced with 20 and 1,000 a unit.
    EXPECT_EQ(Prices(*yard->GetList(0)), (std::vector<std::string> {"$50,000", "$45,000"}));
    EXPECT_EQ(Prices(*yard->GetList(1)), (std::vector<std::string> {"$30", "$800"}));
    EXPECT_EQ(Prices(*yard->GetList(2)), (std::vector<std::string> {"$4,000"}));
    EXPECT_EQ(Prices(*yard->GetList(3)), (std::vector<std::string> {"$0"}));
    // A free module pays for nothing: dimmed, never a division.
    const auto* module = static_cast<const ShipyardItem*>(yard->GetList(3)->GetItem(0));
    EXPECT_EQ(module->GetPriceText()->GetColor(), ShipyardWnd::kDimmed);
    // The empty cargo-hold offer shows its name dimmed.
    EXPECT_EQ(static_cast<const ShipyardItem*>(yard->GetList(1)->GetItem(1))->GetNameText()->GetColor(), ShipyardWnd::kDimmed);

    // The Ships tab opens on its first row: one hull at most.
    EXPECT_EQ(yard->GetCurrentTab(), 0);
    EXPECT_FALSE(yard->GetList(0)->IsHidden());
    EXPECT_TRUE(yard->GetList(1)->IsHidden());
    EXPECT_EQ(yard->GetPanel()->GetItemCode(), kCruiser);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 1);
    EXPECT_EQ(yard->GetDescription()->GetText().rfind("You will receive $0 for trading in your old ship.\nShields Max: ~{cyan}~", 0), 0u);
    // A hull the client has no record of offers nothing.
    yard->GetList(0)->SelectItem(1, false, false);
    EXPECT_EQ(yard->GetPanel()->GetItemCode(), kUnknownHull);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 0);
    EXPECT_FALSE(yard->GetPanel()->OnCommand(BuySellWnd::kActionId));
    EXPECT_TRUE(channel_.frames.empty());

    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 1);
    EXPECT_EQ(yard->GetCurrentTab(), 1);
    EXPECT_TRUE(yard->GetTabButton(1)->IsSelected());
    EXPECT_FALSE(yard->GetTabButton(0)->IsSelected());
    EXPECT_EQ(yard->GetPanel()->GetMessage(), "Ah, so it's hardware you're keen on today. Well take a look at these fine wares.");
    EXPECT_EQ(yard->GetPanel()->GetItemCode(), ItemCode::Shield);
    // The empty cargo-hold offer says so.
    yard->GetList(1)->SelectItem(1, false, false);
    EXPECT_NE(yard->GetDescription()->GetText().find("Sorry but we're currently out of stock of this item."), std::string::npos);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 0);
}

TEST_F(ShipyardWndTest, AReplacedGunIsDroppedOnlyAfterThePurchaseWasAccepted)
{
    // Under the one-weapon rule a new gun replaces the mounted one.
    world_.singlePrimaryWeapon = true;
    ShipyardWnd* yard = Open();
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 2);
    ASSERT_EQ(yard->GetPanel()->GetItemCode(), kLaser);
    yard->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(0, kLaser, 1));

    // Refused: the mounted gun stays.
    Answer(8, 0);
    EXPECT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(yard->GetPanel()->GetMessage(), "Nice try, but you can't afford that.");

    // Accepted: now the old gun goes, after the purchase.
    yard->OnClientBroadcast(0);
    yard->GetPanel()->OnCommand(BuySellWnd::kActionId);
    Answer(0, 96000);
    ASSERT_EQ(channel_.frames.size(), 3u);
    EXPECT_EQ(channel_.frames[1], Trade(0, kLaser, 1));
    EXPECT_EQ(channel_.frames[2], Frame(48, {B({kMountedGun}), U32(1), U32(0xFFFFFFFF), U32(0)}));
    EXPECT_EQ(character_.GetCredits(), 96000);
    EXPECT_FALSE(yard->GetPanel()->HasPendingDrop());
}

TEST_F(ShipyardWndTest, HullRowsAreDimmedByEveryRefusalAndTheirPriceOnlyWhenTooDear)
{
    // Hulls 0 (the one flown), 3 (corporate), 4 (needs a commission) and 7 at a price
    // beyond the credits, with the refills listed first: each hull is priced 10,000 more.
    WharfholdData data;
    data.commodities = {ClientCommodity(ItemCode::Shield, 0, 0, 0, -1, 9), ClientCommodity(ItemCode::CargoHold, 0, 0, 0, -1, 9),
                        ClientCommodity(ItemCode::FirstHull + 0, 0, 100, 1, -1, 4), ClientCommodity(ItemCode::FirstHull + 3, 0, 100, 1, -1, 4),
                        ClientCommodity(ItemCode::FirstHull + 4, 0, 100, 1, -1, 4), ClientCommodity(ItemCode::FirstHull + 7, 0, 200000, 1, -1, 4),
                        ClientCommodity(ItemCode::FirstHull + 8, 0, 100, 1, -1, 4)};
    port_.SetData(data);
    character_.SetCorporation(31);
    ShipyardWnd* yard = Open();
    const auto colors = [&] {
        std::vector<std::pair<uint32_t, uint32_t>> rows;
        for (int32_t i = 0; i < yard->GetList(0)->GetRowCount(); ++i) {
            const auto* row = static_cast<const ShipyardItem*>(yard->GetList(0)->GetItem(i));
            rows.emplace_back(row->GetNameText()->GetColor(), row->GetPriceText()->GetColor());
        }
        return rows;
    };
    const uint32_t normal = ShipyardWnd::kNormal;
    const uint32_t dimmed = ShipyardWnd::kDimmed;
    EXPECT_EQ(colors(), (std::vector<std::pair<uint32_t, uint32_t>> {{dimmed, normal}, {dimmed, normal}, {dimmed, normal}, {dimmed, dimmed}, {normal, normal}}));
    // A refused hull offers none; an allowed one, one.
    for (const auto& [row, maximum] : std::vector<std::pair<int32_t, int32_t>> {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}) {
        yard->GetList(0)->SelectItem(row, false, false);
        EXPECT_EQ(yard->GetPanel()->GetMaximum(), maximum) << "row " << row;
    }

    // The corporation's lock flag arrives: the corporate hull may be bought.
    world_.corporationLock = true;
    yard->OnClientBroadcast(0);
    EXPECT_EQ(colors()[1], std::make_pair(normal, normal));
    yard->GetList(0)->SelectItem(1, false, false);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 1);
}

TEST_F(ShipyardWndTest, TheMaximumFollowsTheFreeGunMounts)
{
    // Both gun mounts are taken: no third gun, however many the port has.
    ShipyardWnd* yard = Open();
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 2);
    ASSERT_EQ(yard->GetPanel()->GetItemCode(), kLaser);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 0);
    // The modules tab: eight mounts, two taken, three in stock.
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 3);
    ASSERT_EQ(yard->GetPanel()->GetItemCode(), kModule);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 3);

    // Under the one-weapon rule the new gun replaces one: one at most.
    world_.singlePrimaryWeapon = true;
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 2);
    yard->GetList(2)->SelectItem(0, false, false);
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 1);
}

TEST_F(ShipyardWndTest, ChangedGoodsUpdateTheRowsInPlaceUnlessTheyNoLongerMatch)
{
    ShipyardWnd* yard = Open();
    const auto rows = [&] {
        std::vector<const Wnd*> all;
        for (int32_t tab = 0; tab < ShipyardWnd::kTabs; ++tab)
            for (int32_t i = 0; i < yard->GetList(tab)->GetRowCount(); ++i)
                all.push_back(yard->GetList(tab)->GetItem(i));
        return all;
    };
    const auto row = [&](int32_t tab, int32_t i) { return static_cast<const ShipyardItem*>(yard->GetList(tab)->GetItem(i)); };
    const std::vector<const Wnd*> before = rows();

    // New prices and stock for the same goods: the same rows show them, hull prices
    // with the new refill prices.
    port_.UpdateCommodity(ClientCommodity(ItemCode::Shield, 0, 40, 500, -1, 900));
    port_.UpdateCommodity(ClientCommodity(kLaser, 0, 200000, 0, -1, 9));
    port_.UpdateCommodity(ClientCommodity(ItemCode::CargoHold, 0, 800, 7, -1, 90));
    yard->OnClientBroadcast(0);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(Prices(*yard->GetList(0)), (std::vector<std::string> {"$50,000", "$45,000"}));  // refills listed after the hulls
    EXPECT_EQ(Prices(*yard->GetList(1)), (std::vector<std::string> {"$40", "$800"}));
    EXPECT_EQ(row(1, 1)->GetStock(), 7);
    EXPECT_EQ(row(1, 1)->GetNameText()->GetColor(), ShipyardWnd::kRefillGreen);
    EXPECT_EQ(Prices(*yard->GetList(2)), (std::vector<std::string> {"$200,000"}));
    EXPECT_EQ(row(2, 0)->GetPriceText()->GetColor(), ShipyardWnd::kDimmed);
    EXPECT_EQ(row(2, 0)->GetStock(), 0);

    // One named commodity: only its row takes the new figures.
    port_.UpdateCommodity(ClientCommodity(ItemCode::Shield, 0, 55, 500, -1, 900));
    port_.UpdateCommodity(ClientCommodity(kLaser, 0, 3000, 4, -1, 9));
    const ClientCommodity laser(kLaser, 0, 3000, 4, -1, 9);
    yard->RebuildItemLists(false, &laser);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(Prices(*yard->GetList(1)), (std::vector<std::string> {"$40", "$800"}));
    EXPECT_EQ(Prices(*yard->GetList(2)), (std::vector<std::string> {"$3,000"}));
    EXPECT_EQ(row(2, 0)->GetStock(), 4);

    // The goods changed their order and number: matched by position a row would show
    // another item, so the rows are made again from the goods.
    WharfholdData data;
    data.commodities = {ClientCommodity(kLaser, 0, 4000, 5, -1, 9), ClientCommodity(kUnknownHull, 0, 5000, 1, -1, 4),
                        ClientCommodity(kCruiser, 0, 10000, 2, -1, 4), ClientCommodity(kSecondGun, 0, 700, 1, -1, 9)};
    port_.SetData(data);
    yard->OnClientBroadcast(0);
    EXPECT_EQ(row(0, 0)->GetItemCode(), kUnknownHull);
    EXPECT_EQ(row(0, 1)->GetItemCode(), kCruiser);
    EXPECT_EQ(yard->GetList(1)->GetRowCount(), 0);
    EXPECT_EQ(Prices(*yard->GetList(2)), (std::vector<std::string> {"$4,000", "$700"}));
    EXPECT_EQ(yard->GetList(3)->GetRowCount(), 0);
}

}  // namespace FileShipyardWndTest
