/*
 * Turns the port's goods into priced rows in four lists and keeps the shopkeeper panel and the
 * description in step with the chosen row. RebuildItemLists prices the goods through PriceOffers,
 * refreshes or remakes the rows, and ends in SelectTab, which selects the tab's remembered row
 * again. OnSelectionChanged then works out the text, the largest purchase and the replace flags
 * for the panel, which sends the purchase itself. HandleResult brings the server's answer back to
 * the panel. The methods reach the child windows through raw pointers that OnChildClosed sets to
 * null, so most uses test them first.
 */
#include "screens/port/ShipyardWnd.h"
#include "ui/ChildPart.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "game/PurchaseLimits.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/tables/HullTypes.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/text/NumberFormat.h"
#include "hud/panels/UseWnd.h"
#include "platform/input/VirtualKeys.h"
#include "protocol/roles/ShipClient.h"
#include "screens/player/ShipStatusText.h"
#include "screens/port/DockRooms.h"
#include "screens/port/PortScreenSetup.h"
#include "screens/port/ShipyardBuySell.h"
#include "screens/trading/ShipyardItem.h"
#include "screens/trading/TradeAmounts.h"
#include "ui/ScreenKind.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int32_t kShipyardWndRowHeight = 27;
// Indexed by tab, so the order must be that of the names in GetTabName.
constexpr const char* kTabMessages[ShipyardWnd::kTabs]
    = {"Welcome to the shipyards! What fine vehicle may I interest you in today?",
       "Ah, so it's hardware you're keen on today. Well take a look at these fine wares.",
       "We stock the finest selection of firepower in the galaxy. Take a look at these fine devices...",
       "Any of these fine modules can be fitted on to your ship for extra capability. How can I help you?"};

// These are hull indexes as ItemToHullIndex gives them, not item codes; kTokenItem below is an
// item code.
constexpr int32_t kRelicHull = 14;
constexpr int32_t kSethdarHull = 15;
constexpr int32_t kStarcruiserHull = 4;
constexpr int32_t kRelicTokens = 9500;
constexpr int32_t kTokenItem = 93;
constexpr int32_t kTokenSurcharge = 90;
constexpr const char* kHardwareDepotMessage = "Welcome to the hardware depot. What can i do ya for?";

// The hull's description and its figures for the description box.
std::string HullStats(const GShipType& type)
{
    // The cast cuts the fuel factor to a whole number, so 2.7 is shown as 2. Each figure switches
    // back to the normal colour, or its colour would run on into the next line.
    return "Shields Max: ~{cyan}~" + std::to_string(type.ShieldCapacity()) + "~{normal}~\nMax Holds: ~{yellow}~"
           + std::to_string(type.CargoCapacity()) + "~{normal}~\nFuel used to warp: ~{green}~"
           + std::to_string(static_cast<int32_t>(type.BaseFuelFactor())) + "~{normal}~\nSpecial Weapon: ~{orange}~"
           + SpecialWeaponName(type.SpecialWeapon()) + "~{normal}~";
}

}  // namespace

// Each part is built into an owning pointer and also noted in a raw one. OnAttached passes the
// owning pointers on, and later code uses only the raw ones.
ShipyardWnd::ShipyardWnd(const BuySellSetup& trading, WindowCommands& commands, ClientWharfhold* port, std::function<UseWnd*()> hardwareBar)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , port_(port)
    , world_(trading.world)
    , ships_(trading.ships)
    , commands_(commands)
    , hardwareBar_(std::move(hardwareBar))
{
    ownPanel_ = std::make_unique<ShipyardBuySell>(trading);
    panel_ = ownPanel_.get();
    for (int32_t tab = 0; tab < kTabs; ++tab) {
        const auto i = static_cast<size_t>(tab);
        ownLists_[i] = std::make_unique<ListWnd>(100, 156, 396, 417, ListWnd::Look {});
        // The ids carry the tab number: list 1 and button 11 belong to tab 0, list 4 and button 14
        // to tab 3. OnSelectionChanged and OnCommand subtract the first id to get the tab back.
        ownLists_[i]->SetID(kFirstListId + tab);
        lists_[i] = ownLists_[i].get();
        ownTabButtons_[i] = std::make_unique<ButtonWnd>(95 + 100 * tab, 127, 100, 28,
            ButtonLook { .skinName = "BlueButtonLarge", .label = GetTabName(tab), .fontSize = 20, .fontName = "Courier" });
        ownTabButtons_[i]->SetID(kFirstTabButtonId + tab);
        ownTabButtons_[i]->SetToggle(true);
        tabButtons_[i] = ownTabButtons_[i].get();
    }
    ownDescription_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 510, .y = 455, .width = 316, .height = 230, .fontName = "Courier", .fontSize = 16, .charWidth = -1, .color = Brisk::RgbColor(176, 180, 192) });
    description_ = ownDescription_.get();
    auto boldButton = [](int32_t x, int32_t width, const char* skin, const char* label, int32_t id) {
        auto button = std::make_unique<ButtonWnd>(x, 84, width, 36, ButtonLook { .skinName = skin, .label = label, .fontSize = 18, .fontName = "arial" });
        button->SetID(id);
        if (RichTextSprite* text = button->GetLabel())
            text->SetBold(true);
        return button;
    };
    ownShipButton_ = boldButton(612, 56, "BlueButtonSmall", "ship", kShipButtonId);
    shipButton_ = ownShipButton_.get();
    ownSellButton_ = boldButton(99, 96, "BlueButtonLarge", "Sell...", kSellButtonId);
    sellButton_ = ownSellButton_.get();
    ownInset_ = std::make_unique<StretchWnd>(505, 450, 316, 240, "BluePlasmaInset", nullptr);
    inset_ = ownInset_.get();
}

ShipyardWnd::~ShipyardWnd()
{
}

std::string ShipyardWnd::GetTabName(int32_t tab)
{
    static const char* const kNames[kTabs] = {"Ships", "Hardware", "Weapons", "Modules"};
    return tab >= 0 && tab < kTabs ? kNames[tab] : "err";
}

// The result counts from 1 to leave 0 free for goods that are not shown, so callers subtract 1 to
// index the lists. The first test that fits wins: an item that is both a weapon and mountable goes
// to list 3. Shields and cargo holds are named one by one because they join the hardware list as
// refills.
int32_t ShipyardWnd::ListOf(int32_t itemCode)
{
    if (IsShipItem(itemCode))
        return 1;
    if (IsHardwareItem(itemCode) || itemCode == ItemCode::Shield || itemCode == ItemCode::CargoHold)
        return 2;
    if (IsWeaponItem(itemCode))
        return 3;
    if (IsMountableItem(itemCode))
        return 4;
    return 0;
}

void ShipyardWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // The pictures come before the rows, since selecting a hull row in the rebuild below already
    // asks for its picture.
    LoadShipPictures();
    AttachOwned(*this, ownPanel_);
    for (int32_t tab = 0; tab < kTabs; ++tab) {
        AttachOwned(*this, ownLists_[static_cast<size_t>(tab)]);
        AttachOwned(*this, ownTabButtons_[static_cast<size_t>(tab)]);
    }
    AttachOwned(*this, ownShipButton_);
    AttachOwned(*this, ownSellButton_);
    // The inset lies under the description box it frames, both among the screen's own
    // parts: a depth of their own would draw them over a screen opened above this one
    // (the sell screen of the "Sell..." button).
    AttachOwned(*this, ownInset_);
    AttachOwned(*this, ownDescription_);
    // The port remembers where the last visit left the lists.
    const int32_t remembered = port_ ? port_->GetShipyardSelection() : -1;
    // The record packs tab and row into one number: 200003 is tab 2, row 3. A negative value means
    // nothing is remembered, and a tab past the last is ignored. The row is not checked here;
    // SelectTab tests whether it still exists.
    if (remembered >= 0 && remembered / 100000 < kTabs) {
        currentTab_ = remembered / 100000;
        rememberedRow_[static_cast<size_t>(currentTab_)] = remembered % 100000;
    }
    RebuildItemLists(true, nullptr);
}

void ShipyardWnd::LoadShipPictures()
{
    for (int32_t hull = 0; hull < kKnownHulls; ++hull) {
        std::unique_ptr<Brisk::Bitmap>& picture = hullPictures_[static_cast<size_t>(hull)];
        // A picture already loaded is kept, while a hull whose file failed is tried again at the
        // next attach.
        if (picture)
            continue;
        // Loaded into a local first, so a failed load leaves the slot null and GetHullPicture
        // returns null for that hull.
        auto loaded = std::make_unique<Brisk::Bitmap>();
        if (loaded->Load(ShipStatusText::HullImage(hull), Brisk::LoadOptions { .systemMemory = true }) == Brisk::Bitmap::kLoaded)
            picture = std::move(loaded);
    }
}

void ShipyardWnd::FreeShipPictures()
{
    for (std::unique_ptr<Brisk::Bitmap>& picture : hullPictures_)
        picture.reset();
}

// The screen keeps ownership and Close frees the pictures, so the pointer must not be used after
// that.
Brisk::Bitmap* ShipyardWnd::GetHullPicture(int32_t hull) const
{
    return hull >= 0 && hull < kKnownHulls ? hullPictures_[static_cast<size_t>(hull)].get() : nullptr;
}

// Clears the raw pointer of the closed part, so that later broadcasts, results and key presses
// skip it instead of using a dead window. The arrays keep their places, so the other lists still
// match their tabs.
void ShipyardWnd::OnChildClosed(Wnd* child)
{
    for (ListWnd*& list : lists_) {
        if (list == child)
            list = nullptr;
    }
    for (ButtonWnd*& button : tabButtons_) {
        if (button == child)
            button = nullptr;
    }
    if (child == panel_)
        panel_ = nullptr;
    if (child == description_)
        description_ = nullptr;
    if (child == shipButton_)
        shipButton_ = nullptr;
    if (child == sellButton_)
        sellButton_ = nullptr;
    if (child == inset_)
        inset_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

void ShipyardWnd::Close()
{
    // A second call ends here, so the pictures and the base class are closed only once.
    if (IsClosed())
        return;
    FreeShipPictures();
    InterfaceScreen::Close();
}

// Lives only for one rebuild: `goods` points into the port's own list and must not be kept once
// that list can change. `listIndex` is the 1 to 4 of ListOf.
struct ShipyardWnd::Offer {
    const ClientCommodity* goods = nullptr;
    int32_t listIndex = 0;
    int32_t price = 0;
    uint32_t nameColor = kNormal;
    uint32_t priceColor = kNormal;
};

// Needs a port record; RebuildItemLists checks for one before calling. The offers keep the order
// of the port's goods, which RowsMatch and the in-place update rely on to find rows by position.
std::vector<ShipyardWnd::Offer> ShipyardWnd::PriceOffers() const
{
    std::vector<Offer> offers;
    // Refill prices are picked up in the same pass that prices the hulls, so they reach only hulls
    // listed after the shield and hold entries. With these starting values a hull gains 1000 * 20
    // + 20 * 1000 = 40000, so one priced at 50000 is shown at 90000.
    int64_t shieldPrice = 20;
    int64_t holdPrice = 1000;
    const int32_t credits = PlayerCreditsOf(world_);
    const PurchaseLimits limits = PurchaseLimits::ForPlayer(ships_.PlayerShip());
    for (const ClientCommodity& goods : port_->GetCommodities()) {
        const int32_t listIndex = ListOf(goods.id);
        if (listIndex == 0)
            continue;
        int64_t price = goods.price;
        uint32_t nameColor = kNormal;
        uint32_t priceColor = kNormal;
        if (listIndex == 1) {
            // Summed in 64 bits and then capped, because the extra load can pass the 32-bit range:
            // a shield price of 3000000 alone adds 3000000000, which is shown as 2147483647.
            price = std::min<int64_t>(price + 1000 * shieldPrice + 20 * holdPrice, std::numeric_limits<int32_t>::max());
            // The result is a set of flags: any of them dims the name, while the price looks at
            // one flag alone. The test takes the price as a float, so above 16777216 it may work
            // with a slightly rounded figure, while the row keeps the exact one.
            const int refusals = limits.TestShipCapacity(static_cast<float>(price), ItemToHullIndex(goods.id));
            if (refusals > 0)
                nameColor = kDimmed;
            // Only a price the player cannot pay, even with the trade-in, dims the price.
            if (refusals & PurchaseLimits::kTooDear)
                priceColor = kDimmed;
        } else {
            if (goods.id == ItemCode::Shield)
                shieldPrice = goods.price;
            if (goods.id == ItemCode::CargoHold)
                holdPrice = goods.price;
            if (goods.id == ItemCode::Shield || goods.id == ItemCode::CargoHold)
                nameColor = kRefillGreen;
            // The player must be able to pay for at least one unit from credits alone; the
            // trade-in counts for hulls only.
            const bool affordable = TradeAmounts::AffordableUnits(credits, goods.price) >= 1;
            if (!affordable)
                priceColor = kDimmed;
            // Comes after the refill green on purpose: a refill that is sold out or too dear is
            // dimmed like other goods. Lack of stock dims the name but leaves the price in its
            // normal colour.
            if (!(goods.amount > 0 && affordable))
                nameColor = kDimmed;
        }
        offers.push_back(Offer{.goods = &goods, .listIndex = listIndex, .price = static_cast<int32_t>(price), .nameColor = nameColor, .priceColor = priceColor});
    }
    return offers;
}

bool ShipyardWnd::RowsMatch(const std::vector<Offer>& offers) const
{
    // Rows are matched to the goods by position: each list must hold the same items in
    // the same order, else a row would show another item's figures.
    std::array<int32_t, kTabs> counts {};
    for (const Offer& offer : offers) {
        const ListWnd* list = lists_[static_cast<size_t>(offer.listIndex - 1)];
        int32_t& count = counts[static_cast<size_t>(offer.listIndex - 1)];
        // A closed list has no rows to compare, so its goods cannot force a rebuild.
        if (!list)
            continue;
        // Goods beyond the last row give no ShipyardItem here and so count as a mismatch.
        const auto* row = dynamic_cast<const ShipyardItem*>(list->GetItem(count++));
        if (!row || row->GetItemCode() != offer.goods->id || row->GetGrade() != offer.goods->grade)
            return false;
    }
    // The loop above cannot see rows left over at the end: with rows A, B, C and goods A, B each
    // comparison succeeds, and only 3 against 2 shows the difference.
    for (int32_t tab = 0; tab < kTabs; ++tab) {
        const ListWnd* list = lists_[static_cast<size_t>(tab)];
        if (list && list->GetRowCount() != counts[static_cast<size_t>(tab)])
            return false;
    }
    return true;
}

void ShipyardWnd::RebuildItemLists(bool full, const ClientCommodity* changed)
{
    if (!port_)
        return;
    const std::vector<Offer> offers = PriceOffers();
    // The in-place update trusts positions, so it is allowed only after the rows have been
    // compared with the goods.
    if (!full && !RowsMatch(offers))
        full = true;
    if (full) {
        Brisk::DebugLine("Shipyard Full Rebuild.");
        for (ListWnd* list : lists_) {
            if (list)
                list->RemoveAllItems();
        }
    }
    std::array<int32_t, kTabs> counters {};
    for (const Offer& offer : offers) {
        const ClientCommodity& goods = *offer.goods;
        ListWnd* list = lists_[static_cast<size_t>(offer.listIndex - 1)];
        // Counts each offer of the list, including those skipped below, so that the index stays
        // the row's position. Counting only updated rows would write figures into the wrong row
        // when `changed` is given.
        const int32_t index = counters[static_cast<size_t>(offer.listIndex - 1)]++;
        if (!list)
            continue;
        if (!full) {
            // With `changed` given, the other rows keep the figures they have; null updates every
            // row.
            if (changed && !goods.Equals(*changed))
                continue;
            if (auto* row = dynamic_cast<ShipyardItem*>(list->GetItem(index)))
                row->Update(offer.price, offer.priceColor, goods.amount, offer.nameColor);
            continue;
        }
        auto* row = new ShipyardItem(ShipyardItemParams { .width = list->GetRowWidth(),
            .height = kShipyardWndRowHeight,
            .name = ItemName(goods.id, goods.grade, 0),
            .itemCode = goods.id,
            .grade = goods.grade,
            .unitPrice = offer.price,
            .stock = goods.amount,
            .percentBase = -1,
            .nameColor = offer.nameColor,
            .priceColor = offer.priceColor,
            .insetX = 10,
            .insetY = 4 });
        // Taken before the insert, the row count is the index the new row is about to get.
        row->SetData(list->GetRowCount());
        list->InsertRow(row, false);
    }
    if (full) {
        // Refreshed once per list after all its rows are in, not after each insert.
        for (ListWnd* list : lists_) {
            if (list)
                list->Refresh();
        }
    }
    // Runs after an in-place update too, selecting the row again so that the panel and description
    // can follow a new price, stock or credit balance.
    SelectTab(currentTab_);
}

void ShipyardWnd::SelectTab(int32_t tab)
{
    if (tab < 0 || tab >= kTabs)
        return;
    // A rebuild selects the current tab again. Telling that apart from a real switch keeps each
    // broadcast from folding or reopening the hardware bar and from replacing the shopkeeper's
    // message with the tab's greeting.
    const bool changed = tab != currentTab_;
    for (int32_t i = 0; i < kTabs; ++i) {
        if (ListWnd* list = lists_[static_cast<size_t>(i)])
            list->SetHidden(i != tab, true);
        if (ButtonWnd* button = tabButtons_[static_cast<size_t>(i)])
            button->SetSelected(i == tab);
    }
    currentTab_ = tab;
    if (changed) {
        // The hardware bar opens over the Hardware tab, whose items it shows, and folds
        // away for the others.
        if (UseWnd* bar = hardwareBar_ ? hardwareBar_() : nullptr) {
            // Folded first for every tab, so that only tab 1 has to open it again.
            bar->SetVisibleCount(0);
            if (tab == 1)
                bar->ShowAll();
        }
        if (panel_) {
            // The Ships tab starts with the hull last looked at, and the other tabs pass null to
            // take that picture away.
            panel_->SetPicture(tab == 0 ? GetHullPicture(lastHull_) : nullptr);
            panel_->SetMessage(kTabMessages[tab]);
        }
    }
    ListWnd* list = lists_[static_cast<size_t>(tab)];
    const int32_t row = rememberedRow_[static_cast<size_t>(tab)];
    // The remembered row may be gone after the goods changed or when it came from an earlier
    // visit; the tab then falls through to the empty state below.
    if (list && list->GetItem(row)) {
        list->SelectItem(row, false, false);
        return;
    }
    // A tab without rows offers nothing: neither the last tab's item nor its text.
    if (description_) {
        description_->SetText("", false);
        description_->Invalidate();
    }
    // Item code 0 with a maximum of 0 replaces the last item, which could otherwise still be
    // bought from a tab that does not show it.
    if (panel_)
        panel_->SetItem(BuySellItem { .sellMode = true, .title = std::string(), .itemCode = 0, .maximum = 0, .force = true, .resetAmount = true });
}

bool ShipyardWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    // List ids start at 1, so sender 3 is tab 2. Other senders belong to the base class.
    const int32_t tab = sender - kFirstListId;
    if (tab < 0 || tab >= kTabs)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // Combines list and row so that the same row number in another list counts as a new choice:
    // list 3, row 5 gives 300005. The port record below uses the tab instead and stores 200005,
    // the form OnAttached unpacks. Both need row numbers below 100000.
    const int32_t key = sender * 100000 + row;
    // False when a rebuild selects the same row again; the panel is then asked neither to force
    // the item nor to reset the amount. `lastSelection_` starts at -1, so the first choice after
    // opening counts as changed.
    const bool changed = row != rememberedRow_[static_cast<size_t>(tab)] || key != lastSelection_;
    rememberedRow_[static_cast<size_t>(tab)] = row;
    lastSelection_ = key;
    if (port_)
        port_->SetShipyardSelection(tab * 100000 + row);
    ListWnd* list = lists_[static_cast<size_t>(tab)];
    const auto* item = list ? dynamic_cast<const ShipyardItem*>(list->GetItem(row)) : nullptr;
    if (!item || !panel_)
        return false;
    const int32_t code = item->GetItemCode();
    std::string text;
    const ClientShip* ship = ships_.PlayerShip();
    // Worked out anew for each selection, since credits, ship and equipment may have changed since
    // the row was made.
    const PurchaseLimits limits = PurchaseLimits::ForPlayer(ship);
    const PurchaseMaximum most = limits.GetMaxPurchase(code, item->GetUnitPrice(), item->GetStock());
    int32_t maximum = most.amount;
    if (tab == 0) {
        // A hull without a record (past the known ones) is listed but not sold here.
        int32_t hull = ItemToHullIndex(code);
        if (!(hull >= 0 && hull < kKnownHulls))
            maximum = 0;
        if (hull >= 0 && hull < kKnownHulls) {
            // Hull 14 is presented with the picture, description and figures of hull 15. Only this
            // local index changes: the panel still gets the row's own item code, so the purchase
            // names the hull that was chosen.
            if (hull == kRelicHull)
                hull = kSethdarHull;
            lastHull_ = hull;
            panel_->SetPicture(GetHullPicture(hull));
            GShipType type;
            type.FillHull(hull);
            std::string message = type.GetDescription();
            // Depends on the hull the player flies now, not on the one selected, so the offer
            // appears with each known hull. It is text only; no tokens are handed over here.
            if (ship && ship->GetModel() == kRelicHull)
                message += " I'll throw in " + FormatNumber(kRelicTokens) + " admiral tokens for trade in.";
            panel_->SetMessage(message);
            const ClientCharacter* player = world_.GetPlayerCharacter();
            // The warning takes the place of the trade-in line when the player has no commission
            // or there is no character record; a Blitzkrieg galaxy lifts it. It changes the text
            // only, and `maximum` stays as the limits gave it.
            if (hull == kStarcruiserHull && !(player && player->HasUNCommission()) && !world_.IsBlitzkriegGalaxy())
                text = "You must have a U.N. Commission to buy the Imperial Starcruiser.\n";
            else
                text = "You will receive $" + FormatNumber(ship ? ship->GetTradeInValue() : 0) + " for trading in your old ship.\n";
            text += HullStats(type);
        }
    } else {
        text = ItemDescription(code, world_.HasSinglePrimaryWeaponRule());
        // An item out of stock shows only that notice, even if it is the token item that would
        // otherwise mention the surcharge.
        if (item->GetStock() <= 0)
            text += " ~{yellow}~Sorry but we're currently out of stock of this item.~{normal}~";
        else if (world_.IsBlitzkriegGalaxy() && code == kTokenItem)
            text += " I must charge " + FormatNumber(kTokenSurcharge) + " Admiral Tokens extra.";
        // Replaces the greeting SelectTab has set, because the row is selected after it.
        if (tab == 1 && port_ && port_->GetData().starBaseFlag)
            panel_->SetMessage(kHardwareDepotMessage);
    }
    if (description_) {
        description_->SetText(text, false);
        description_->Invalidate();
    }
    panel_->SetItem(BuySellItem { .sellMode = true,
        .title = item->GetName(),
        .itemCode = code,
        .maximum = maximum,
        .unitPrice = static_cast<float>(item->GetUnitPrice()),
        .force = changed,
        .resetAmount = changed,
        .extra = item->GetGrade() });
    // The purchase request reads the grade from the panel, so it has to follow each selection, or
    // the last item's grade would be sent with this one. The replace flags are renewed for the
    // same reason and because sending a purchase clears them.
    panel_->SetGrade(item->GetGrade());
    panel_->SetReplaceFlags(most.replaceWeapon, most.replaceScanner);
    return false;
}

bool ShipyardWnd::OnCommand(int32_t sender)
{
    const int32_t tab = sender - kFirstTabButtonId;
    // Ids 11 to 14 become tabs 0 to 3; any other id falls outside the range and is tried below.
    if (tab >= 0 && tab < kTabs) {
        SelectTab(tab);
        return true;
    }
    if (sender == kShipButtonId) {
        OpenScreenOfKind(commands_, ScreenKind::ShipStatus);
        return true;
    }
    if (sender == kSellButtonId) {
        OpenScreenOfKind(commands_, ScreenKind::Jettison);
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

bool ShipyardWnd::OnKeyDown(int32_t key)
{
    // The arrows step through the tabs once a row of the shown list is chosen.
    const ListWnd* list = lists_[static_cast<size_t>(currentTab_)];
    if (!IsHidden() && list && list->GetSelectedIndex() >= 0 && (key == Platform::VirtualKey::Left || key == Platform::VirtualKey::Right)) {
        // The steps stop at both ends instead of wrapping round: Left on tab 0 selects tab 0
        // again. The key counts as handled even then and does not reach the base class.
        SelectTab(key == Platform::VirtualKey::Left ? std::max(currentTab_ - 1, 0) : std::min(currentTab_ + 1, kTabs - 1));
        return true;
    }
    return InterfaceScreen::OnKeyDown(key);
}

bool ShipyardWnd::OnClientBroadcast(int32_t /*event*/)
{
    // The event is not looked at, because prices and colours depend on the port's goods, the
    // player's credits and the ship together. The rows are updated in place where they still
    // match.
    RebuildItemLists(false, nullptr);
    return false;
}

void ShipyardWnd::HandleResult(int32_t code, int32_t value)
{
    // With code 0 `value` is the player's new credit balance, not the price paid. It is stored
    // before the panel is tested, so the balance is right even when the panel has been closed.
    if (code == 0) {
        if (ClientCharacter* player = world_.GetPlayerCharacter())
            player->SetCredits(value);
    }
    if (!panel_)
        return;
    // The panel settles the replaced part for refusals too, so a refused purchase leaves no drop
    // waiting for the next answer.
    panel_->OnPurchaseResult(code);
    panel_->ShowResult(code, value);
}
