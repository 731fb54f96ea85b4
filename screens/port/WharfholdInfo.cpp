/*
 * Fills two lists from the port record and turns the selected row into the item offered on the
 * shopkeeper panel. Refresh() rebuilds the lists and selects the remembered row again, which leads
 * back through OnSelectionChanged() to the panel. The same selection path serves trading and
 * stealing, with tradeMode_ and robCash_ deciding which offer is made. A robbery leaves through
 * SendRobbery(), its answer enters at HandleRobberyResult(), and Tick() delays the outcome until
 * FinishRobbery() shows it. While robberyRunning_ is set, Refresh() and SendRobbery() both
 * decline.
 */
#include "screens/port/WharfholdInfo.h"
#include "ui/ChildPart.h"

#include "engine/core/ServiceSlot.h"
#include "game/PurchaseLimits.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/text/ChatMessage.h"
#include "game/tables/CargoNames.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/TradeRequests.h"
#include "hud/chat/ChatLine.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/DockRooms.h"
#include "screens/trading/ShipyardItem.h"
#include "screens/trading/TradeAmounts.h"
#include "screens/port/WharfholdBuySell.h"
#include "space/TutorialEvents.h"
#include "ui/ScreenKind.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kRowWidth = 367;
constexpr int32_t kWharfholdInfoRowHeight = 30;
constexpr int32_t kWharfholdInfoRelicHull = 14;
constexpr int32_t kWharfholdInfoRelicTokens = 9500;
constexpr float kRobberReputation = -999.0f;
constexpr int64_t kMostOnHand = 200000000;
constexpr int32_t kCashItem = 250;

std::unique_ptr<TabWnd> Tabs(int32_t y, const char* left, const char* right, int32_t id)
{
    auto tabs = std::make_unique<TabWnd>(TabWndParams { .x = 501,
        .y = y,
        .width = 322,
        .height = 40,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = left,
        .rightText = right });
    tabs->SetID(id);
    return tabs;
}

std::unique_ptr<RichTextSprite> Header(int32_t x, int32_t y, int32_t width, int32_t height, int32_t size, const char* text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = "Courier", .fontSize = size, .charWidth = -1, .color = WharfholdInfo::kGrey });
}

std::unique_ptr<ListWnd> WharfholdInfoList(int32_t y, int32_t id)
{
    auto list = std::make_unique<ListWnd>(95, y, 395, 190, ListWnd::Look { .scrollBarWidth = 16, .textInsetX = 6 });
    list->SetID(id);
    return list;
}

}  // namespace

WharfholdInfo::WharfholdInfo(const PortScreenSetup& setup, WindowCommands& commands, ClientWharfhold* port)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , port_(port)
    , requests_(setup.requests)
    , world_(setup.world)
    , ships_(setup.ships)
    , chat_(setup.chat)
    , commands_(commands)
{
    // The unique_ptr members hold the parts until OnAttached() passes them to AttachOwned(). The
    // rest of the class works through the raw pointers, which OnChildClosed() sets to null, so
    // they are tested before use.
    ownBuying_ = WharfholdInfoList(157, kBuyingListId);
    buying_ = ownBuying_.get();
    ownSelling_ = WharfholdInfoList(377, kSellingListId);
    selling_ = ownSelling_.get();
    buying_->SetLinkedList(selling_);
    selling_->SetLinkedList(buying_);
    ownSupply_ = Header(405, 357, 100, 20, 16, "Supply");
    supply_ = ownSupply_.get();
    supply_->SetTooltip("This percentage indicates the amount of this item this port has left to sell. That's not necessarily a "
                        "direct indication of how good the price is.", 0);
    ownShortage_ = Header(405, 137, 100, 20, 16, "Shortage");
    shortage_ = ownShortage_.get();
    shortage_->SetTooltip("This percentage indicates how low the stores of this item are at this port, which usually (but not "
                          "always) means a higher price they will pay for it.", 0);
    ownPanel_ = std::make_unique<WharfholdBuySell>(setup.Panel());
    panel_ = ownPanel_.get();
    ownBuyingHeader_ = Header(95, 132, 200, 25, 18, "Port is Buying");
    buyingHeader_ = ownBuyingHeader_.get();
    ownSellingHeader_ = Header(95, 352, 200, 25, 18, "Port is Selling");
    sellingHeader_ = ownSellingHeader_.get();
    ownSell_ = std::make_unique<ButtonWnd>(99, 84, 64, 36,
        ButtonLook { .skinName = "BlueButtonSmall", .label = "Sell...", .fontSize = 17, .labelInsetX = 4, .labelInsetY = 8, .fontName = "arial" });
    ownSell_->SetID(kSellButtonId);
    sell_ = ownSell_.get();
    // The panel asks its owner for the current mode on each command, so a tab switch here changes
    // what its action button does.
    panel_->SetOwner(this);

    const ClientCharacter* player = world_.GetPlayerCharacter();
    // The fraction is cut off before the comparison: -999.5 becomes -999 and does not qualify,
    // while -1000 does. This is decided once, at construction, so a later change of reputation
    // does not add or remove the tabs.
    robOptions_ = player && std::trunc(player->GetReputation()) < kRobberReputation;
    if (robOptions_) {
        ownTradeTabs_ = Tabs(460, "Trade", "Rob", kTradeTabsId);
        ownTradeTabs_->SetTooltips("Press this tab button down to trade cargo with the port merchant normally.",
                                   "Press this tab to use thievery options instead of trading.");
        tradeTabs_ = ownTradeTabs_.get();
        ownThieveryTabs_ = Tabs(503, "Rob Cash", "Steal Cargo", kThieveryTabsId);
        ownThieveryTabs_->SetTooltips("Press this tab to steal credits from the port.", "Switch to this tab to steal cargo from the port.");
        thieveryTabs_ = ownThieveryTabs_.get();
    }
}

WharfholdInfo::~WharfholdInfo() = default;

int32_t WharfholdInfo::SupplyPercent(int32_t stockLevel)
{
    // The percentage still missing is truncated, so the supply shown is rounded up. A level of
    // 1500 gives 100 - 25 = 75 and returns 25; a level of 100 gives 98.33, cut to 98, and returns
    // 2. From 6000 upwards the result stays at 100.
    const double v = std::clamp(std::trunc(100.0 - static_cast<double>(stockLevel) / 6000.0 * 100.0), 0.0, 100.0);
    return 100 - static_cast<int32_t>(v);
}

int32_t WharfholdInfo::ShortagePercent(int32_t stockLevel)
{
    // Here the percentage in store is truncated and then taken from 100. A level of 1000 gives 25
    // and returns 75; an empty store returns 100, and 4000 or more returns 0.
    const double v = std::clamp(std::trunc(static_cast<double>(stockLevel) / 4000.0 * 100.0), 0.0, 100.0);
    return 100 - static_cast<int32_t>(v);
}

void WharfholdInfo::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownBuyingHeader_);
    AttachOwned(*this, ownSellingHeader_);
    AttachOwned(*this, ownSupply_);
    AttachOwned(*this, ownShortage_);
    AttachOwned(*this, ownPanel_);
    AttachOwned(*this, ownBuying_);
    AttachOwned(*this, ownSelling_);
    AttachOwned(*this, ownSell_);
    if (robOptions_) {
        AttachOwned(*this, ownTradeTabs_);
        AttachOwned(*this, ownThieveryTabs_);
        // The screen starts in trade mode, so the choice between cash and cargo stays hidden until
        // SetTradeMode(false) shows it.
        if (thieveryTabs_)
            thieveryTabs_->SetHidden(true, true);
    }
    // The rows must exist before one can be selected below. On this first call lastRow_ is
    // normally still -1, so Refresh() restores no selection itself.
    Refresh();
    Tutorial::MerchantDocked();
    if (!port_)
        return;
    // The first offer comes from the buying list if the port buys anything, otherwise from the
    // selling list.
    const bool buying = port_->BuysAnyCommodity();
    ListWnd* first = buying ? buying_ : selling_;
    if (first)
        first->SelectItem(0, false, false);
}

void WharfholdInfo::OnChildClosed(Wnd* child)
{
    // The parts have different pointer types, hence a generic lambda; it takes the member by
    // reference so that it can null the member itself.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(buying_);
    forget(selling_);
    forget(buyingHeader_);
    forget(sellingHeader_);
    forget(supply_);
    forget(shortage_);
    forget(panel_);
    forget(sell_);
    forget(tradeTabs_);
    forget(thieveryTabs_);
    InterfaceScreen::OnChildClosed(child);
}

void WharfholdInfo::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

void WharfholdInfo::ClearLists()
{
    if (buying_)
        buying_->RemoveAllItems();
    if (selling_)
        selling_->RemoveAllItems();
    // These tables are cleared together with the rows, because OnSelectionChanged() uses a row
    // number directly as an index into them.
    buyingCargo_.clear();
    sellingCargo_.clear();
}

void WharfholdInfo::AddResourceRow(ListWnd* list, int32_t cargoIndex, int32_t percent)
{
    if (!list)
        return;
    std::vector<int32_t>& rows = list == selling_ ? sellingCargo_ : buyingCargo_;
    auto* row = new ShipyardItem(ShipyardItemParams { .width = kRowWidth,
        .height = kWharfholdInfoRowHeight,
        .name = CargoName(cargoIndex, false),
        .itemCode = CargoIndexToItem(cargoIndex),
        .insetX = 10,
        .insetY = 5,
        .fixedPriceText = std::to_string(percent) + "%" });
    // The row's data is its position in the cargo table, so it is taken before push_back makes the
    // table longer.
    row->SetData(static_cast<int32_t>(rows.size()));
    rows.push_back(cargoIndex);
    list->InsertRow(row, false);
}

void WharfholdInfo::AddSellingRow(int32_t itemCode, int32_t grade, int32_t unitPrice, int32_t stock, int32_t base)
{
    if (!selling_ || !port_)
        return;
    const int32_t credits = PlayerCreditsOf(world_);
    int64_t listed = unitPrice;
    if (IsShipItem(itemCode)) {
        // A ship is listed with 1000 shields and 20 cargo holds on top of the hull. With a hull at
        // 50,000, shields at 10 and holds at 100, that is 50,000 + 10,000 + 2,000 = 62,000. The
        // sum is made in 64 bits and then capped, so the later cast to 32 bits cannot overflow.
        listed += 1000LL * port_->GetCommodityPrice(ItemCode::Shield, 0) + 20LL * port_->GetCommodityPrice(ItemCode::CargoHold, 0);
        listed = std::min<int64_t>(listed, std::numeric_limits<int32_t>::max());
    }
    // A ship counts as affordable when the capacity test returns 0 or less; other goods need
    // credits for at least one unit.
    const bool affordable = IsShipItem(itemCode)
                                ? PurchaseLimits::ForPlayer(ships_.PlayerShip()).TestShipCapacity(static_cast<float>(listed), ItemToHullIndex(itemCode)) <= 0
                                : TradeAmounts::AffordableUnits(credits, static_cast<int32_t>(listed)) >= 1;
    uint32_t nameColor = kGrey;
    if (itemCode == ItemCode::Shield || itemCode == ItemCode::CargoHold)
        nameColor = kRefillGreen;
    // This test comes last so that the dimmed colour also replaces the green of shields and cargo
    // holds.
    if (!affordable)
        nameColor = kDimmed;
    auto* row = new ShipyardItem(ShipyardItemParams { .width = kRowWidth,
        .height = kWharfholdInfoRowHeight,
        .name = ItemName(itemCode, grade, 0),
        .itemCode = itemCode,
        .grade = static_cast<uint8_t>(grade),
        .unitPrice = static_cast<int32_t>(listed),
        .stock = stock,
        .percentBase = std::max(base, 0),
        .nameColor = nameColor,
        .priceColor = affordable ? kGrey : kDimmed,
        .insetX = 10,
        .insetY = 5 });
    // Goods rows are numbered from 1000 to keep them apart from the resource rows: below three
    // resources, the first goods row gets 1003.
    row->SetData(selling_->GetRowCount() + 1000);
    selling_->InsertRow(row, false);
}

bool WharfholdInfo::Refresh()
{
    // During a robbery the lists stay as they are; FinishRobbery() clears the flag first and then
    // refreshes.
    if (!port_ || robberyRunning_)
        return false;
    ClearLists();
    for (int32_t i = 0; i < kCargoRows; ++i) {
        const int32_t level = port_->GetPrice(i);
        // Each cargo index lands in exactly one of the two lists. This loop must run before the
        // goods loop, because OnSelectionChanged() expects the resources at the top of the selling
        // list.
        if (port_->SellsCommodity(i))
            AddResourceRow(selling_, i, SupplyPercent(level));
        else
            AddResourceRow(buying_, i, ShortagePercent(level));
    }
    for (const ClientCommodity& goods : port_->GetCommodities()) {
        // Resources already have their rows from the loop above; of the rest, only goods of grade
        // 0 that are in stock are listed.
        if (!IsResourceItem(goods.id) && goods.grade == 0 && goods.amount > 0)
            AddSellingRow(goods.id, goods.grade, goods.price, goods.amount, goods.limit);
    }
    // The selection is restored by list and row number. When it arrives with the same pair as
    // before, OnSelectionChanged() does not ask the panel to reset the amount, so a broadcast need
    // not disturb what the player entered.
    ListWnd* last = lastList_ == kBuyingListId ? buying_ : lastList_ == kSellingListId ? selling_ : nullptr;
    if (last && lastRow_ >= 0)
        last->SelectItem(lastRow_, false, false);
    for (ListWnd* list : {buying_, selling_}) {
        if (list) {
            list->Refresh();
            list->Invalidate();
        }
    }
    return true;
}

bool WharfholdInfo::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender != kBuyingListId && sender != kSellingListId)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // The comparison has to come before the two fields are overwritten. They are stored even if
    // the function returns early below, so a later Refresh() or SetRobMode() knows the row.
    const bool changed = sender != lastList_ || row != lastRow_;
    lastList_ = sender;
    lastRow_ = row;
    if (!port_ || !panel_ || row < 0)
        return false;
    const bool robbing = robOptions_ && !tradeMode_;
    // While cash is being robbed, a click on a row is remembered but leaves the panel's credits
    // offer alone.
    if (robbing && robCash_)
        return false;
    const ClientShip* ship = ships_.PlayerShip();
    const int32_t credits = PlayerCreditsOf(world_);
    const int32_t freeSpace = ship ? std::max(ship->GetFreeCargoSpace(), 0) : 0;
    if (sender == kBuyingListId) {
        if (static_cast<size_t>(row) >= buyingCargo_.size())
            return false;
        const int32_t c = buyingCargo_[static_cast<size_t>(row)];
        if (robbing) {
            PrepareSteal(c, freeSpace, CargoName(c, false));
            return false;
        }
        // The mode is seen from the player's side: what the port buys, the player sells, so the
        // maximum is the cargo aboard, or 0 without a ship.
        panel_->SetItem(BuySellItem { .sellMode = true,
            .title = CargoName(c, false),
            .itemCode = CargoIndexToItem(c),
            .maximum = ship ? ship->GetCargo(c) : 0,
            .unitPrice = static_cast<float>(port_->GetStock(c)),
            .resetAmount = changed });
        return false;
    }
    // Rows below the size of the cargo table are resources; the ones after them are other goods,
    // handled further down.
    if (static_cast<size_t>(row) < sellingCargo_.size()) {
        const int32_t c = sellingCargo_[static_cast<size_t>(row)];
        if (robbing) {
            PrepareSteal(c, freeSpace, CargoName(c, false));
            return false;
        }
        const int32_t price = port_->GetStock(c);
        int32_t maximum = ship ? std::max(ship->GetFreeCargoSpace(), 0) : 0;
        // The limit is the smaller of free space and what the credits cover: 40 free units, 1,000
        // credits and a price of 30 give min(40, 33) = 33. The test also prevents a division by
        // zero.
        if (price > 0)
            maximum = std::min(maximum, credits / price);
        panel_->SetItem(BuySellItem { .sellMode = false,
            .title = CargoName(c, false),
            .itemCode = CargoIndexToItem(c),
            .maximum = maximum,
            .unitPrice = static_cast<float>(price),
            .resetAmount = changed });
        return false;
    }
    const auto* goods = selling_ ? dynamic_cast<const ShipyardItem*>(selling_->GetItem(row)) : nullptr;
    // Goods other than resources cannot be stolen, so in rob mode such a row leaves the panel
    // unchanged.
    if (!goods || robbing)
        return false;
    // The unit price is read back from the row, so for a ship it already includes the shields and
    // cargo holds added by AddSellingRow().
    const int32_t maximum = PurchaseLimits::ForPlayer(ship).GetMaxPurchase(goods->GetItemCode(), goods->GetUnitPrice(), goods->GetStock()).amount;
    panel_->SetItem(BuySellItem { .sellMode = false,
        .title = goods->GetName(),
        .itemCode = goods->GetItemCode(),
        .maximum = maximum,
        .unitPrice = static_cast<float>(goods->GetUnitPrice()),
        .resetAmount = changed });
    if (IsShipItem(goods->GetItemCode())) {
        std::string text = "If you buy this new ship, you'll get " + FormatNumber(ship ? ship->GetTradeInValue() : 0, true)
                           + " credits in trade-in value for your old ship.";
        if (ship && ship->GetModel() == kWharfholdInfoRelicHull)
            text += " Plus " + FormatNumber(kWharfholdInfoRelicTokens) + " admiral tokens.";
        panel_->SetMessage(text);
    }
    return false;
}

bool WharfholdInfo::OnCommand(int32_t sender)
{
    if (robOptions_ && sender == kTradeTabsId && tradeTabs_) {
        // The mode is stored before SetTradeMode() runs, because the selection that call triggers
        // reads tradeMode_ to choose between a trade and a theft.
        tradeMode_ = tradeTabs_->IsFirstTabSelected();
        SetTradeMode(tradeMode_);
        return true;
    }
    if (robOptions_ && sender == kThieveryTabsId && thieveryTabs_) {
        robCash_ = thieveryTabs_->IsFirstTabSelected();
        SetRobMode(robCash_);
        return true;
    }
    if (sender == kSellButtonId) {
        OpenScreenOfKind(commands_, ScreenKind::Jettison);
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

bool WharfholdInfo::OnClientBroadcast(int32_t /*event*/)
{
    // The event number does not matter: whatever was announced, the lists are rebuilt from the
    // port record.
    Refresh();
    return false;
}

void WharfholdInfo::ShowTradeResult(int32_t code, int32_t value)
{
    if (!panel_)
        return;
    // For codes 3 and 15 the value is also written to the port record, under the cargo index of
    // the item now on the panel, before the panel shows the result.
    if ((code == 3 || code == 15) && port_) {
        const int32_t cargo = ItemToCargoIndex(panel_->GetItemCode());
        port_->SetStock(cargo, value);
    }
    panel_->ShowResult(code, value);
}

void WharfholdInfo::SetTradeMode(bool trade)
{
    if (trade) {
        if (panel_)
            panel_->SetCaptions("Sell now", "Purchase");
        // Selecting the remembered row again replaces the rob or steal offer on the panel with a
        // normal trade.
        Refresh();
        if (thieveryTabs_)
            thieveryTabs_->SetHidden(true, true);
    } else {
        if (thieveryTabs_)
            thieveryTabs_->SetHidden(false, true);
        SetRobMode(robCash_);
    }
    if (thieveryTabs_)
        thieveryTabs_->Invalidate();
}

void WharfholdInfo::SetRobMode(bool robCash)
{
    if (!port_ || !panel_)
        return;
    panel_->SetCaptions("Rob", "Steal");
    if (robCash) {
        const int32_t cash = port_->GetCashOnHand();
        // The player's remaining room limits the loot: with 199,999,500 credits and 2,000 in the
        // port, room is 500 and so is the maximum. A player above the limit gets a negative room,
        // which the clamp turns into 0.
        const int64_t room = kMostOnHand - PlayerCreditsOf(world_);
        const auto maximum = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(room, cash), 0, std::numeric_limits<int32_t>::max()));
        panel_->SetItem(BuySellItem { .sellMode = true, .title = std::string("Credits"), .itemCode = 0, .maximum = maximum, .force = true });
        // Credits are offered with item code 0, so the icon is set separately.
        panel_->SetItemIcon(kCashItem, 0);
        panel_->SetMessage("The port's trade logs indicate there should be about $" + FormatNumber(cash) + " here to rob.");
        return;
    }
    // Stealing has no offer of its own to set here; selecting a row leads through
    // OnSelectionChanged() to PrepareSteal(). If no row was chosen before, the first row of the
    // buying list is used.
    ListWnd* last = lastList_ == kBuyingListId ? buying_ : lastList_ == kSellingListId ? selling_ : nullptr;
    if (last && lastRow_ >= 0) {
        const int32_t row = lastRow_;
        lastRow_ = -1;  // selected again, so the amount is set afresh
        last->SelectItem(row, false, false);
    } else if (buying_) {
        buying_->SelectItem(0, false, false);
    }
}

void WharfholdInfo::PrepareSteal(int32_t cargoIndex, int32_t freeSpace, const std::string& name)
{
    if (robCash_ || !panel_ || robberyRunning_ || !port_)
        return;
    // With 300 units in the port and 120 free on the ship, at most 120 can be stolen.
    const int32_t maximum = std::min(port_->GetPrice(cargoIndex), freeSpace);
    // The amount is kept only after a successful theft, when lastStolen_ is still above 0, and
    // while there is something left to take. The player can then repeat the theft without entering
    // the amount again.
    panel_->SetItem(BuySellItem { .sellMode = false,
        .title = name,
        .itemCode = CargoIndexToItem(cargoIndex),
        .maximum = maximum,
        .force = true,
        .resetAmount = lastStolen_ <= 0 || maximum <= 0 });
}

bool WharfholdInfo::SendRobbery(int32_t itemCode, int32_t amount)
{
    if (robberyRunning_ || amount <= 0)
        return false;
    if (robCash_) {
        // The amount is remembered because the result carries only a code; FinishRobbery() needs
        // it to lower the panel's maximum.
        lastRobbedCash_ = amount;
        return TradeRequests::SendPortInfoRequest(requests_, static_cast<uint32_t>(amount));
    }
    lastStolen_ = amount;
    return TradeRequests::SendStealCargo(requests_, 0, static_cast<uint32_t>(itemCode), static_cast<uint32_t>(amount));
}

void WharfholdInfo::HandleRobberyResult(int32_t code)
{
    // Codes 1 and 2 end a cash robbery, 5 and 6 a cargo theft, each as caught or successful. These
    // four are held back for the wait; any other code is shown at once.
    if (code == 1 || code == 2 || code == 5 || code == 6) {
        pendingCode_ = code;
        robberyRunning_ = true;
        dotTimer_ = 0.0;
        robberyTimer_ = 0.0;
        message_ = std::string("You casually begin ")
                   + (code == 1 || code == 2 ? "siphoning some credits from the port computers" : "loading the cargo while no one's looking")
                   + " and";
        if (panel_)
            panel_->SetMessage(message_);
        return;
    }
    ShowRobberyOutcome(code);
    Refresh();
}

void WharfholdInfo::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    if (!robberyRunning_)
        return;
    dotTimer_ += seconds;
    robberyTimer_ += seconds;
    if (dotTimer_ >= kDotSeconds) {
        // The timer restarts from zero and does not carry the excess over, so a tick adds at most
        // one dot. With ticks of 0.2 seconds a dot appears every 0.6 seconds.
        dotTimer_ = 0.0;
        message_ += ".";
        if (panel_)
            panel_->SetMessage(message_);
    }
    if (robberyTimer_ >= kRobberySeconds)
        FinishRobbery();
}

void WharfholdInfo::FinishRobbery()
{
    dotTimer_ = robberyTimer_ = 0.0;
    // This must be cleared before the Refresh() below, which would otherwise return without
    // rebuilding the lists.
    robberyRunning_ = false;
    ShowRobberyOutcome(pendingCode_);
    // In cash mode the refresh does not set the panel's item again, so the credits just taken are
    // subtracted from its maximum here.
    if (pendingCode_ == 2 && panel_)
        panel_->ReduceMaximum(lastRobbedCash_);
    // Only a successful theft keeps lastStolen_. It is settled before Refresh(), whose selection
    // reaches PrepareSteal() and reads it.
    if (pendingCode_ != 6)
        lastStolen_ = 0;
    Refresh();
}

void WharfholdInfo::ShowRobberyOutcome(int32_t code)
{
    // The result code is the index into this table, so the order of the texts must follow the
    // codes 0 to 7.
    static const char* const kOutcomes[] = {"You cannot rob more credits than the wharf hold has.",
                                            "OH NO! You're CAUGHT!!",
                                            "Success! You robbed the wharf hold of credits.",
                                            "You don't have enough room on your ship to steal that many resources.",
                                            "You cannot steal more resources than the wharf hold has in stock.",
                                            "OH NO! You're CAUGHT!!",
                                            "Success! You got some resources from the wharf hold.",
                                            "Unfortunately, security is just too high here now to attempt that job."};
    if (!panel_)
        return;
    // A code outside the table replaces the waiting text with a single space.
    panel_->SetMessage(code >= 0 && code <= 7 ? kOutcomes[code] : " ");
    const bool caught = code == 1 || code == 5;
    // The reputation the robbery cost, with what it named, once the server reported it.
    if (reputationFigure_ != -1 && reputationChange_ != -1) {
        const std::vector<std::string> reputation = {FormatNumber(reputationFigure_), "~{red}~lowered",
                                                     FormatNumber(reputationChange_)};
        auto add = [this](int entry, const std::vector<std::string>& strings) { chat_.AddCatalogLine(entry, strings); };
        if (caught) {
            add(kCaughtReputationEntry, reputation);
            add(kCaughtFineEntry, {caughtAmount_});
        } else {
            if (robCash_)
                add(kRobbedCashEntry, {robbedCashAmount_});
            add(kRobbedReputationEntry, reputation);
        }
        // Both figures go back to -1, so the next outcome does not word the same report a second
        // time.
        reputationFigure_ = reputationChange_ = -1;
    }
    // The event text held back while the screen was open is shown once the player is
    // caught, so it is not lost.
    if (caught && hasPendingEvent_) {
        hasPendingEvent_ = false;
        chat_.AddMessageText(pendingEvent_);
    }
}

void WharfholdInfo::SetReputationReport(int32_t figure, int32_t change)
{
    reputationFigure_ = figure;
    reputationChange_ = change;
}

bool WharfholdInfo::SetPendingMessage(const ChatMessage& message)
{
    // Only the latest event is held: a second one arriving before the player is caught replaces
    // the first.
    pendingEvent_ = message.Text();
    hasPendingEvent_ = true;
    return true;
}
