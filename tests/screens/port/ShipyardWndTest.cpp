#include "screens/port/ShipyardWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "hud/panels/UseWnd.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/ShipyardBuySell.h"
#include "screens/trading/ShipyardItem.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/game/RecordingWorld.h"
#include "tests/hud/HudBesideScreen.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/PaintedScreen.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
                               DockedScreenSkins({{"BlueButtonLarge", 4, 8, 8}, {"BlueButtonSmall", 4, 8, 8}, {"Portrait0005", 1, 100, 120}}))
    {
        WharfholdData data;
        data.commodities = {ClientCommodity(kCruiser, 0, 10000, 2, -1, 4), ClientCommodity(kUnknownHull, 0, 5000, 1, -1, 4),
                            ClientCommodity(ItemCode::Shield, 0, 30, 500, -1, 900), ClientCommodity(ItemCode::CargoHold, 0, 800, 0, -1, 90),
                            ClientCommodity(kLaser, 0, 4000, 5, -1, 9), ClientCommodity(kModule, 0, 0, 3, -1, 9),
                            ClientCommodity(ItemCode::FirstResource, 0, 12, 100, -1, 400)};
        port_.SetData(data);
        // The hulls' pictures the screen loads as it opens.
        std::filesystem::copy(sample_ / "data/Ships", "data/Ships");
    }

    ShipyardWnd* Open(std::function<UseWnd*()> hardwareBar = {}) { return Attach(new ShipyardWnd(BuySellSetup {channel_, world_, ship_, &skins_.Registry()}, commands_, &port_, std::move(hardwareBar))); }
    void Answer(int code, uint32_t value)
    {
        const Bytes body = Join({B({code}), U32(value)});
        PacketReader reader(body.data(), body.size());
        PortTest::OpenPortScreens answers(this->manager_.List());
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandleResourceConversion(reader);
    }
    void Press(int32_t key, SDL_Scancode scancode)
    {
        feed_->Tap(scancode, key);
        Pump();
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
    UiTest::RecordingWindowCommands commands_;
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

// The "ship" and "Sell..." buttons beside the tabs open the player's ship status and
// the sell screen through the client's window commands.
TEST_F(ShipyardWndTest, TheShipAndSellButtonsOpenTheirScreens)
{
    UiTest::RecordingWindowCommands& commands = commands_;
    ShipyardWnd* yard = Open();
    ButtonWnd* ship = yard->GetShipButton();
    ButtonWnd* sell = yard->GetSellButton();
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(ship->GetText(), "ship");
    EXPECT_EQ(std::vector<int32_t>({ship->GetX(), ship->GetY(), ship->GetWidth(), ship->GetHeight()}), std::vector<int32_t>({612, 84, 56, 36}));
    EXPECT_EQ(sell->GetText(), "Sell...");
    EXPECT_EQ(std::vector<int32_t>({sell->GetX(), sell->GetY(), sell->GetWidth(), sell->GetHeight()}), std::vector<int32_t>({99, 84, 96, 36}));
    ClickOn(ship);
    ClickOn(sell);
    ASSERT_EQ(commands.opened.size(), 2u);
    EXPECT_EQ(commands.opened[0].kind, 23);
    EXPECT_EQ(commands.opened[1].kind, 6);
    // The description stands on its inset.
    ASSERT_NE(yard->GetInset(), nullptr);
    EXPECT_EQ(yard->GetInset()->GetSkinName(), "BluePlasmaInset");
    EXPECT_EQ(std::vector<int32_t>({yard->GetInset()->GetX(), yard->GetInset()->GetY(), yard->GetInset()->GetWidth()}),
              std::vector<int32_t>({505, 450, 316}));
    EXPECT_LT(yard->GetInset()->GetZ(), yard->GetDescription()->GetZ());
    // The description in the title grey, as the screen shows it.
    EXPECT_GT(UiTest::InkCount(*yard->GetDescription(), 0xB0B4C0), 0);
}

// The Ships tab shows the chosen hull's picture in place of the shopkeeper, the other
// tabs the shopkeeper; a hull whose picture file is missing keeps the shopkeeper.
TEST_F(ShipyardWndTest, TheShipsTabShowsTheHullsPicture)
{
    std::filesystem::remove("data/Ships/freighter256.png");
    ShipyardWnd* yard = Open();
    const Brisk::Bitmap* cruiser = yard->GetHullPicture(1);
    ASSERT_NE(cruiser, nullptr);
    EXPECT_EQ(yard->GetHullPicture(2), nullptr) << "no file for the freighter";
    StretchWnd* box = yard->GetPanel()->GetPictureBox();
    auto showsCruiser = [&] {
        const Brisk::Bitmap* shown = box->GetBitmap();
        return shown && shown->Width() == cruiser->Width() && shown->Height() == cruiser->Height()
               && shown->GetPixel(128, 128) == cruiser->GetPixel(128, 128) && shown->GetPixel(40, 200) == cruiser->GetPixel(40, 200);
    };
    ASSERT_EQ(yard->GetPanel()->GetItemCode(), kCruiser);
    EXPECT_TRUE(showsCruiser());

    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 1);
    ASSERT_NE(box->GetBitmap(), nullptr);
    EXPECT_FALSE(showsCruiser());
    EXPECT_EQ(box->GetBitmap()->Width(), 100) << "the shopkeeper";
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId);
    EXPECT_TRUE(showsCruiser()) << "the last hull shown";
}

// The arrows step through the tabs, not past either end, once a row is chosen; the
// Hardware tab of a hardware depot greets as one; the port keeps the last selection
// and the next shipyard opens on it.
TEST_F(ShipyardWndTest, TheArrowsStepThroughTheTabsAndThePortKeepsTheSelection)
{
    WharfholdData data = port_.GetData();
    data.starBaseFlag = true;
    port_.SetData(data);
    ShipyardWnd* yard = Open();
    Press(SDLK_LEFT, SDL_SCANCODE_LEFT);
    EXPECT_EQ(yard->GetCurrentTab(), 0);
    Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(yard->GetCurrentTab(), 1);
    EXPECT_EQ(yard->GetPanel()->GetMessage(), "Welcome to the hardware depot. What can i do ya for?");
    for (int i = 0; i < 3; ++i)
        Press(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(yard->GetCurrentTab(), 3);
    Press(SDLK_LEFT, SDL_SCANCODE_LEFT);
    Press(SDLK_LEFT, SDL_SCANCODE_LEFT);
    ASSERT_EQ(yard->GetCurrentTab(), 1);
    yard->GetList(1)->SelectItem(1, false, false);
    EXPECT_EQ(port_.GetShipyardSelection(), 100001);

    yard->Close();
    UpdateUntilDeleted();
    ShipyardWnd* again = Open();
    EXPECT_EQ(again->GetCurrentTab(), 1);
    EXPECT_FALSE(again->GetList(1)->IsHidden());
    EXPECT_EQ(again->GetList(1)->GetSelectedIndex(), 1);
    EXPECT_EQ(again->GetPanel()->GetItemCode(), ItemCode::CargoHold);
}

// A tab without rows neither keeps the last tab's description nor offers its item.
TEST_F(ShipyardWndTest, ATabWithoutRowsOffersNothing)
{
    WharfholdData data = port_.GetData();
    data.commodities.erase(std::remove_if(data.commodities.begin(), data.commodities.end(),
                                          [](const ClientCommodity& goods) { return goods.id == kModule; }),
                           data.commodities.end());
    port_.SetData(data);
    ShipyardWnd* yard = Open();
    // The description box and the panel's title as the player sees them: what of
    // their grey the screen shows that it does not show with both hidden.
    const auto greyShown = [&] {
        RichTextSprite* texts[] = {yard->GetDescription(), yard->GetPanel()->GetTitle()};
        UiTest::PaintedScreen shown, hidden;
        shown.Paint(manager_.List());
        for (RichTextSprite* text : texts)
            text->SetHidden(true, false);
        hidden.Paint(manager_.List());
        std::vector<size_t> counts;
        for (RichTextSprite* text : texts) {
            text->SetHidden(false, false);
            const Brisk::Rect rect {text->GetX(), text->GetY(), text->GetX() + text->GetWidth(), text->GetY() + text->GetHeight()};
            counts.push_back(shown.Covered(hidden, rect, UiTest::Rgb(Brisk::RgbColor(176, 180, 192))).size());
        }
        return counts;
    };
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 2);
    ASSERT_EQ(yard->GetPanel()->GetItemCode(), kLaser);
    ASSERT_FALSE(yard->GetDescription()->GetText().empty());
    const std::vector<size_t> weapons = greyShown();
    EXPECT_GT(weapons[0], 100U);
    EXPECT_GT(weapons[1], 20U);
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 3);
    ASSERT_EQ(yard->GetList(3)->GetRowCount(), 0);
    EXPECT_EQ(yard->GetDescription()->GetText(), "");
    EXPECT_EQ(yard->GetPanel()->GetMaximum(), 0);
    EXPECT_EQ(yard->GetPanel()->GetTitleText(), "");
    EXPECT_EQ(greyShown(), (std::vector<size_t> {0, 0}));
    EXPECT_FALSE(yard->GetPanel()->OnCommand(BuySellWnd::kActionId));
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(yard->GetPanel()->GetMessage(), "Any of these fine modules can be fitted on to your ship for extra capability. How can I help you?");
}

// Beside the HUD of the game view: the Hardware tab opens the hardware-use bar to show
// every bay, the other tabs fold it away.
TEST_F(ShipyardWndTest, TheHardwareTabOpensTheHardwareBar)
{
    HudTest::HudBesideScreen hud(manager_);
    ShipyardWnd* yard = Open([&hud] { return hud.HardwareBar(); });
    UseWnd* bays = hud.HardwareBar();
    ASSERT_NE(bays, nullptr);
    ASSERT_EQ(bays->GetShownBays(), 0);
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 1);
    EXPECT_TRUE(bays->IsExpanded());
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 2);
    EXPECT_EQ(bays->GetShownBays(), 0);
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId + 1);
    yard->OnCommand(ShipyardWnd::kFirstTabButtonId);
    EXPECT_EQ(bays->GetShownBays(), 0);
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
