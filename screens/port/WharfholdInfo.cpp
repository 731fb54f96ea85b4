#include "screens/port/WharfholdInfo.h"

#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/tables/CargoNames.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/text/NumberFormat.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/PortScreensHub.h"
#include "screens/port/ShipyardItem.h"
#include "screens/port/TradeAmounts.h"
#include "screens/port/WharfholdBuySell.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kRowWidth = 367;
constexpr int32_t kRowHeight = 30;
constexpr int32_t kRelicHull = 14;
constexpr int32_t kRelicTokens = 9500;

const ClientShip* PlayerShip()
{
    ShipClient* client = Brisk::ServiceSlot<ShipClient>::Get();
    return client ? client->PlayerShip() : nullptr;
}

int32_t PlayerCredits()
{
    const ClientCharacter* player = World::PlayerCharacter();
    return player ? player->GetCredits() : 0;
}

std::unique_ptr<RichTextSprite> Header(int32_t x, int32_t y, int32_t width, int32_t height, int32_t size, const char* text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = "Courier", .fontSize = size, .charWidth = -1, .color = WharfholdInfo::kGrey });
}

std::unique_ptr<ListWnd> List(int32_t y, int32_t id)
{
    auto list = std::make_unique<ListWnd>(95, y, 395, 190, ListWnd::Look { .scrollBarWidth = 16, .textInsetX = 6 });
    list->SetID(id);
    return list;
}

template <typename Part>
void Attach(Wnd& owner, std::unique_ptr<Part>& part)
{
    owner.AttachChild(part.release(), Wnd::kNextChildSlot, nullptr, false);
}

}  // namespace

WharfholdInfo::WharfholdInfo(ClientWharfhold* port)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , port_(port)
{
    ownBuying_ = List(157, kBuyingListId);
    buying_ = ownBuying_.get();
    ownSelling_ = List(377, kSellingListId);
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
    ownPanel_ = std::make_unique<WharfholdBuySell>();
    panel_ = ownPanel_.get();
    ownBuyingHeader_ = Header(95, 132, 200, 25, 18, "Port is Buying");
    buyingHeader_ = ownBuyingHeader_.get();
    ownSellingHeader_ = Header(95, 352, 200, 25, 18, "Port is Selling");
    sellingHeader_ = ownSellingHeader_.get();
    ownSell_ = std::make_unique<ButtonWnd>(99, 84, 64, 36,
        ButtonLook { .skinName = "BlueButtonSmall", .label = "Sell...", .fontSize = 17, .labelInsetX = 4, .labelInsetY = 8, .fontName = "arial" });
    ownSell_->SetID(kSellButtonId);
    sell_ = ownSell_.get();
}

WharfholdInfo::~WharfholdInfo()
{
    PortScreensHub::Instance().Forget(this);
}

int32_t WharfholdInfo::SupplyPercent(int32_t stockLevel)
{
    const double v = std::clamp(std::trunc(100.0 - static_cast<double>(stockLevel) / 6000.0 * 100.0), 0.0, 100.0);
    return 100 - static_cast<int32_t>(v);
}

int32_t WharfholdInfo::ShortagePercent(int32_t stockLevel)
{
    const double v = std::clamp(std::trunc(static_cast<double>(stockLevel) / 4000.0 * 100.0), 0.0, 100.0);
    return 100 - static_cast<int32_t>(v);
}

void WharfholdInfo::OnAttached()
{
    InterfaceScreen::OnAttached();
    Attach(*this, ownBuyingHeader_);
    Attach(*this, ownSellingHeader_);
    Attach(*this, ownSupply_);
    Attach(*this, ownShortage_);
    Attach(*this, ownPanel_);
    Attach(*this, ownBuying_);
    Attach(*this, ownSelling_);
    Attach(*this, ownSell_);
    PortScreensHub::Instance().SetPortInfo(this);
    Refresh();
    if (!port_)
        return;
    const bool buying = port_->BuysAnyCommodity();
    ListWnd* first = buying ? buying_ : selling_;
    if (first)
        first->SelectItem(0, false, false);
}

void WharfholdInfo::OnChildClosed(Wnd* child)
{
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
    InterfaceScreen::OnChildClosed(child);
}

void WharfholdInfo::Close()
{
    if (IsClosed())
        return;
    PortScreensHub::Instance().Forget(this);
    InterfaceScreen::Close();
}

void WharfholdInfo::ClearLists()
{
    if (buying_)
        buying_->RemoveAllItems();
    if (selling_)
        selling_->RemoveAllItems();
    buyingCargo_.clear();
    sellingCargo_.clear();
}

void WharfholdInfo::AddResourceRow(ListWnd* list, int32_t cargoIndex, int32_t percent)
{
    if (!list)
        return;
    std::vector<int32_t>& rows = list == selling_ ? sellingCargo_ : buyingCargo_;
    auto* row = new ShipyardItem(ShipyardItemParams { .width = kRowWidth,
        .height = kRowHeight,
        .name = CargoName(cargoIndex, false),
        .itemCode = CargoIndexToItem(cargoIndex),
        .insetX = 10,
        .insetY = 5,
        .fixedPriceText = std::to_string(percent) + "%" });
    row->SetData(static_cast<int32_t>(rows.size()));
    rows.push_back(cargoIndex);
    list->InsertRow(row, false);
}

void WharfholdInfo::AddSellingRow(int32_t itemCode, int32_t grade, int32_t unitPrice, int32_t stock, int32_t base)
{
    if (!selling_ || !port_)
        return;
    const int32_t credits = PlayerCredits();
    int64_t listed = unitPrice;
    if (IsShipItem(itemCode)) {
        listed += 1000LL * port_->GetCommodityPrice(ItemCode::Shield, 0) + 20LL * port_->GetCommodityPrice(ItemCode::CargoHold, 0);
        listed = std::min<int64_t>(listed, std::numeric_limits<int32_t>::max());
    }
    const bool affordable = TradeAmounts::AffordableUnits(credits, static_cast<int32_t>(listed)) >= 1;
    uint32_t nameColor = kGrey;
    if (itemCode == ItemCode::Shield || itemCode == ItemCode::CargoHold)
        nameColor = kRefillGreen;
    if (!affordable)
        nameColor = kDimmed;
    auto* row = new ShipyardItem(ShipyardItemParams { .width = kRowWidth,
        .height = kRowHeight,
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
    row->SetData(selling_->GetRowCount() + 1000);
    selling_->InsertRow(row, false);
}

bool WharfholdInfo::Refresh()
{
    if (!port_)
        return false;
    ClearLists();
    for (int32_t i = 0; i < kCargoRows; ++i) {
        const int32_t level = port_->GetPrice(i);
        if (port_->SellsCommodity(i))
            AddResourceRow(selling_, i, SupplyPercent(level));
        else
            AddResourceRow(buying_, i, ShortagePercent(level));
    }
    for (const ClientCommodity& goods : port_->GetCommodities()) {
        if (!IsResourceItem(goods.id) && goods.grade == 0 && goods.amount > 0)
            AddSellingRow(goods.id, goods.grade, goods.price, goods.amount, goods.limit);
    }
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
    const bool changed = sender != lastList_ || row != lastRow_;
    lastList_ = sender;
    lastRow_ = row;
    if (!port_ || !panel_ || row < 0)
        return false;
    const ClientShip* ship = PlayerShip();
    const int32_t credits = PlayerCredits();
    if (sender == kBuyingListId) {
        if (static_cast<size_t>(row) >= buyingCargo_.size())
            return false;
        const int32_t c = buyingCargo_[static_cast<size_t>(row)];
        panel_->SetItem(BuySellItem { .sellMode = true,
            .title = CargoName(c, false),
            .itemCode = CargoIndexToItem(c),
            .maximum = ship ? ship->GetCargo(c) : 0,
            .unitPrice = static_cast<float>(port_->GetStock(c)),
            .resetAmount = changed });
        return false;
    }
    if (static_cast<size_t>(row) < sellingCargo_.size()) {
        const int32_t c = sellingCargo_[static_cast<size_t>(row)];
        const int32_t price = port_->GetStock(c);
        int32_t maximum = ship ? std::max(ship->GetFreeCargoSpace(), 0) : 0;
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
    if (!goods)
        return false;
    int32_t maximum = std::min(goods->GetStock(), TradeAmounts::AffordableUnits(credits, goods->GetUnitPrice()));
    if (IsShipItem(goods->GetItemCode()))
        maximum = std::min(maximum, 1);
    panel_->SetItem(BuySellItem { .sellMode = false,
        .title = goods->GetName(),
        .itemCode = goods->GetItemCode(),
        .maximum = maximum,
        .unitPrice = static_cast<float>(goods->GetUnitPrice()),
        .resetAmount = changed });
    if (IsShipItem(goods->GetItemCode())) {
        std::string text = "If you buy this new ship, you'll get " + FormatNumber(ship ? ship->GetTradeInValue() : 0, true)
                           + " credits in trade-in value for your old ship.";
        if (ship && ship->GetModel() == kRelicHull)
            text += " Plus " + FormatNumber(kRelicTokens) + " admiral tokens.";
        panel_->SetMessage(text);
    }
    return false;
}

bool WharfholdInfo::OnCommand(int32_t sender)
{
    if (sender == kSellButtonId) {
        // The sell and jettison screen is the session's to open.
        Brisk::LogNotHandled("ScreenSession", "OpenJettisonWnd");
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

bool WharfholdInfo::OnClientBroadcast(int32_t /*event*/)
{
    Refresh();
    return false;
}

void WharfholdInfo::ShowTradeResult(int32_t code, int32_t value)
{
    if (!panel_)
        return;
    if ((code == 3 || code == 15) && port_) {
        const int32_t cargo = ItemToCargoIndex(panel_->GetItemCode());
        port_->SetStock(cargo, value);
    }
    panel_->ShowResult(code, value);
}
