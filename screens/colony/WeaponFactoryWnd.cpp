/*
 * Shows what a colony's weapon production is doing and moves weapons between ship and colony. The
 * constructor builds the parts, OnAttached hands them to the window and picks the starting rows,
 * and ShowRecipe then reads the colony record and refills lists, panel and texts. Clicks arrive in
 * OnSelectionChanged and OnCommand, which change the remembered row or direction, send a request
 * or lead to another screen. stockRow_ and dropOff_ together decide what the panel offers, so a
 * click that changes either is followed by UpdatePanel.
 */
#include "screens/colony/WeaponFactoryWnd.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyProduction.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/CargoNames.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/tables/PriceTable.h"
#include "protocol/requests/ColonyRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/colony/BuildingLinks.h"
#include "screens/colony/WeaponFactoryBuySell.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/trading/ShipyardItem.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

using namespace BuildingLinks;

// RecipeText asks for the amounts of resources 0 to 7.
constexpr int32_t kResourceCount = 8;
// The production list opens over the screen's other parts.
constexpr int32_t kProductionListDepth = 20;

ListWnd::Look ListLook(int32_t insetX)
{
    return ListWnd::Look { .border = 0, .scrollBarWidth = 20, .textInsetX = insetX };
}

std::string Lower(std::string text)
{
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, and a plain char can be negative.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Builds the parts without attaching them. Each has an owning pointer, given up on attaching, and
// a plain pointer through which the other methods reach it afterwards. No colony data is read
// here: the status and recipe start empty and the production button says "Nothing" until
// ShowRecipe runs.
WeaponFactoryWnd::WeaponFactoryWnd(const ColonyScreenSetup& setup, ClientColony* colony)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , setup_(setup)
    , colony_(colony)
{
    // Pick Up, the second tab, starts selected to match dropOff_ starting as false. The two must
    // agree, since dropOff_ is read from the tabs only when a tab command arrives.
    ownTabs_ = std::make_unique<TabWnd>(TabWndParams { .x = 95,
        .y = 94,
        .width = 245,
        .height = 32,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = "Drop Off",
        .rightText = "Pick Up",
        .labelInsetY = 6,
        .firstTabSelected = false });
    ownTabs_->SetID(kTabsId);
    tabs_ = ownTabs_.get();
    char header[64];
    // The widths place the headings over the list's columns: "Weapon" takes 6 characters, "Rate"
    // ends at 26 and "Stock" at 39, well within the 64 bytes.
    std::snprintf(header, sizeof header, "%s%20s%13s", "Weapon", "Rate", "Stock");
    ownHeader_ = Text(95, 126, 395, 20, header, 18, kLeft, kInfoColor);
    header_ = ownHeader_.get();
    ownStockList_ = std::make_unique<ListWnd>(95, 146, 395, 290, ListLook(6));
    ownStockList_->SetID(kStockListId);
    stockList_ = ownStockList_.get();
    ownPanel_ = std::make_unique<WeaponFactoryBuySell>(setup_.Panel());
    panel_ = ownPanel_.get();
    // The panel ignores its buttons without an owner, and asks this screen for the direction of a
    // transfer.
    panel_->SetOwner(this);
    ownProducingLabel_ = Text(95, 436, 325, 20, "Currently producing:", 18, kLeft, kInfoColor);
    producingLabel_ = ownProducingLabel_.get();
    ownProductionButton_ = std::make_unique<ButtonWnd>(95, 456, 200, 32,
        ButtonLook { .skinName = "BlueButtonLarge", .label = "Nothing", .fontSize = 18, .labelInsetX = 5, .labelInsetY = 5, .fontName = "Courier" });
    ownProductionButton_->SetID(kProductionButtonId);
    productionButton_ = ownProductionButton_.get();
    ownProductionList_ = std::make_unique<ListWnd>(295, 456, 250, 137, ListLook(10));
    ownProductionList_->SetID(kProductionListId);
    productionList_ = ownProductionList_.get();
    ownStatus_ = Text(95, 500, 340, 20, "", 14, kLeft, kInfoColor);
    status_ = ownStatus_.get();
    ownRecipe_ = Text(95, 521, 336, 50, "", 16, kLeft);
    recipe_ = ownRecipe_.get();
    ownAdvisor_ = Text(545, 440, 300, 250, kWelcome, 18, kLeft, kInfoColor);
    advisor_ = ownAdvisor_.get();
    // The advisor: portrait 13 with its eyewear layer, drawn once.
    auto advisorPicture = std::make_unique<PortraitPictureWnd>(435, 440, 105, 126);
    advisorPicture->ShowPortrait(kAdvisorPortrait, kAdvisorLayers);
    ownPicture_ = std::move(advisorPicture);
    picture_ = ownPicture_.get();
    ownDropAll_ = std::make_unique<ButtonWnd>(690, 582, 120, 32,
        ButtonLook { .skinName = "BlueButtonLarge", .label = "Drop All", .fontSize = 16, .labelInsetX = 5, .labelInsetY = 8, .fontName = "Courier" });
    ownDropAll_->SetID(kDropAllId);
    dropAll_ = ownDropAll_.get();
    ownBiodome_ = SmallButton(599, 84, "B", false, 4, 7, kBiodomeId);
    biodome_ = ownBiodome_.get();
    ownRefinery_ = SmallButton(639, 84, "R", false, 4, 7, kRefineryId);
    refinery_ = ownRefinery_.get();
    ownSell_ = SmallButton(679, 84, "CashIconSmall", true, 3, 2, kSellId);
    sell_ = ownSell_.get();
}

WeaponFactoryWnd::~WeaponFactoryWnd() = default;

void WeaponFactoryWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    Attach(*this, ownPicture_);
    Attach(*this, ownHeader_);
    Attach(*this, ownProducingLabel_);
    Attach(*this, ownAdvisor_);
    Attach(*this, ownProductionButton_);
    Attach(*this, ownDropAll_);
    Attach(*this, ownBiodome_);
    Attach(*this, ownRefinery_);
    Attach(*this, ownSell_);
    Attach(*this, ownRecipe_);
    Attach(*this, ownPanel_);
    Attach(*this, ownTabs_);
    Attach(*this, ownStockList_);
    Attach(*this, ownStatus_);
    if (dropAll_)
        dropAll_->SetTooltip("Drop off all weapons", 0);
    if (biodome_)
        biodome_->SetTooltip("Go to Biodome Management", 0);
    if (refinery_)
        refinery_->SetTooltip("Go to Refinery", 0);
    if (sell_)
        sell_->SetTooltip("Sell this building", 0);
    // The list starts closed; the production button opens it.
    if (Attach(*this, ownProductionList_, kProductionListDepth)) {
        productionList_->Hide();
        productionList_->SetHideOnOutsideRelease(true, productionButton_);
    }
    if (panel_)
        panel_->SetMessage(kPanelMessage);
    // Without a colony the Shield counts as produced, as the colony screen shows it.
    const int32_t kind = colony_ ? CurrentKind() : kShield;
    // The rows must be set before ShowRecipe, which marks stockRow_ and fills the panel from it.
    // For the Shield, code 9, they are 6 in the stock list and 7 in the production list.
    stockRow_ = ProductionKindToRow(kind, false);
    productionRow_ = ProductionKindToRow(kind, true);
    ShowRecipe(true);
}

// Clears the plain pointer to a part that is going away, so that later calls find null instead of
// a dangling pointer. This is why the other methods test a part before using it, and why a new
// part needs its own line here.
void WeaponFactoryWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(panel_);
    forget(stockList_);
    forget(productionList_);
    forget(tabs_);
    forget(header_);
    forget(producingLabel_);
    forget(status_);
    forget(recipe_);
    forget(advisor_);
    forget(productionButton_);
    forget(dropAll_);
    forget(biodome_);
    forget(refinery_);
    forget(sell_);
    forget(picture_);
    InterfaceScreen::OnChildClosed(child);
}

void WeaponFactoryWnd::Close()
{
    // A second call ends here, so the base class closes the screen once.
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

int32_t WeaponFactoryWnd::CurrentKind() const
{
    // Without a colony the answer is 0, the same code as "None" in the production list.
    return colony_ ? colony_->Data().factoryItem : 0;
}

int32_t WeaponFactoryWnd::ProductionKindToRow(int32_t kind, bool productionList)
{
    // The stock list has no "None" row, so its rows sit one higher. Code 7 is at index 5: row 5 in
    // the production list, row 4 in the stock list. Code 0 gives -1 in the stock list, which
    // UpdatePanel treats as the first row.
    const auto found = std::find(kProductionCodes.begin(), kProductionCodes.end(), kind);
    const int32_t row = found == kProductionCodes.end() ? -1 : static_cast<int32_t>(found - kProductionCodes.begin());
    return productionList ? row : row - 1;
}

std::string WeaponFactoryWnd::StatusText(int32_t percent, int32_t days, int32_t hours, int32_t minutes, bool hasResources)
{
    char text[160];
    // A missing resource is reported before the time is looked at, so the time left is not shown
    // in that case.
    if (!hasResources) {
        std::snprintf(text, sizeof text, "Status: %d%% finished, ~{red}~need resource~{prevcolor}~!", percent);
        return text;
    }
    const char* unit = "hours";
    // The 64-bit factors keep long times from overflowing. 1 day and 2 hours give 26 hours.
    int64_t amount = days < 1 ? hours : hours + 24LL * days;
    // Short times get the finer unit: 2 hours 59 minutes show as 179 minutes, while 3 hours 10
    // minutes show as 3 hours, the odd minutes dropped.
    if (days < 1 && hours < 3) {
        unit = "minutes";
        amount = minutes + 60LL * hours;
    }
    std::snprintf(text, sizeof text, "Status: %d%% finished, %lld %s left.", percent, static_cast<long long>(amount), unit);
    return text;
}

std::string WeaponFactoryWnd::RecipeText(const PriceTable* prices, int32_t kind)
{
    if (!prices)
        return "";
    const PriceTable::Recipe recipe = prices->GetRecipe(kind);
    std::string parts;
    // Resources with an amount of 0 or less are left out, and the comma goes in only once
    // something precedes it. Amounts of 5, 0 and 2 give two entries with one comma between them.
    for (int32_t i = 0; i < kResourceCount; ++i) {
        const int amount = PriceTable::RecipeAmount(recipe, i);
        if (amount <= 0)
            continue;
        if (!parts.empty())
            parts += ", ";
        parts += std::to_string(amount) + " " + CargoAbbreviation(i, true);
    }
    if (parts.empty())
        return "";
    return "Each " + ItemName(kind, 0, 0) + " requires: \n" + parts;
}

std::string WeaponFactoryWnd::GetStatusText() const
{
    if (!colony_)
        return "";
    const int32_t kind = CurrentKind();
    const ColonyProduction production(*colony_);
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    production.GetFactoryEta(days, hours, minutes, seconds);
    return StatusText(production.GetFactoryPercent(), days, hours, minutes, colony_->HasResourcesFor(kind));
}

// The lists come first, then the texts, all from the same colony record. With reset true the
// panel's amount starts over; with false the panel is told to leave it.
void WeaponFactoryWnd::ShowRecipe(bool reset)
{
    FillLists(reset);
    const int32_t kind = CurrentKind();
    if (status_) {
        status_->SetText(GetStatusText(), false);
        status_->Invalidate();
    }
    if (recipe_) {
        recipe_->SetText(RecipeText(setup_.prices, kind), false);
        recipe_->Invalidate();
    }
    Invalidate();
}

void WeaponFactoryWnd::FillLists(bool reset)
{
    // Without a colony or a stock list this stops before anything is touched, so the panel, the
    // button's label and the production list also stay as they are.
    if (!colony_ || !stockList_)
        return;
    const int32_t current = CurrentKind();
    const bool democracy = colony_->Data().government == kDemocracy;
    const ColonyProduction production(*colony_);
    stockList_->RemoveAllItems();
    // The rows must keep the order of kStockCodes, because UpdatePanel turns a row number back
    // into a code through that array.
    for (const int32_t code : kStockCodes) {
        // The output is given per hour and shown per day: 0.5 an hour reads as 12.0/day.
        const float perDay = production.GetFactoryOutputPerHour(code) * 24.0f;
        const int32_t stock = colony_->GetItemStock(code);
        // The refusal colour wins over the producing colour, so in a democracy the nuke row shows
        // as refused even if nukes are the current product.
        const uint32_t colour = code == kNuke && democracy ? kRefusedColor : code == current ? kProducingColor : kIdleColor;
        char rate[64];
        std::snprintf(rate, sizeof rate, "%8.1f/day   %6d", static_cast<double>(perDay), stock);
        stockList_->InsertRow(new ShipyardItem(ShipyardItemParams { .width = 355,
                                  .height = 30,
                                  .name = ItemName(code, 0, 0),
                                  .itemCode = code,
                                  .stock = stock,
                                  .fontSize = 20,
                                  .priceColor = colour,
                                  .insetX = 20,
                                  .fixedPriceText = rate }),
            false);
    }
    stockList_->Refresh();
    // Emptying the list dropped its rows, so the player's chosen row is marked again. It need not
    // be the weapon in production, which is shown by colour alone.
    stockList_->MarkItem(stockRow_);
    UpdatePanel(reset, stockRow_);
    if (productionButton_)
        productionButton_->SetText(ItemName(current, 0, 0));
    if (productionList_) {
        productionList_->RemoveAllItems();
        // ChooseProduction looks the chosen row up in kProductionCodes, so the rows must follow
        // that array; row 0 is code 0, which stops production.
        for (const int32_t code : kProductionCodes)
            productionList_->AddTextRow(ItemName(code, 0, 0), ListWnd::RowText { .fontName = "vt100", .color = kGrey, .fontSize = 20 }, code);
        productionList_->Refresh();
    }
}

// Works out how many weapons of the row's kind can be moved in the current direction and hands
// that to the panel as its maximum.
void WeaponFactoryWnd::UpdatePanel(bool reset, int32_t row)
{
    if (!panel_)
        return;
    // A row outside the seven kinds stands for the first.
    const int32_t r = row >= 0 && row < static_cast<int32_t>(kStockCodes.size()) ? row : 0;
    const int32_t kind = kStockCodes[static_cast<size_t>(r)];
    const ClientShip* ship = setup_.ships.PlayerShip();
    int32_t maximum = 0;
    if (dropOff_) {
        // Dropping off is limited by what the ship carries. Shields are read from the ship's
        // shield value, the other kinds from its hardware count; without a ship the maximum stays
        // 0.
        if (ship)
            maximum = kind == kShield ? Brisk::SaturatingInt(ship->GetShields(), 0, INT32_MAX) : ship->GetHardwareCount(ItemToHardwareKind(kind));
    } else {
        const int32_t stock = colony_ ? colony_->GetItemStock(kind) : 0;
        int32_t room = 0;
        // Shields need room below the ship's shield maximum, other weapons need empty slots. The
        // lower bound of 0 covers a ship whose shields exceed its maximum.
        if (ship)
            room = kind == kShield ? std::max(0, ship->GetMaxShields() - Brisk::SaturatingInt(ship->GetShields(), 0, INT32_MAX)) : ship->CountEmptySlots();
        // A pick-up is limited by both sides: with 50 shields in stock, and a ship at 80 of 100,
        // the maximum is 20.
        maximum = std::min(stock, room);
    }
    panel_->SetItem(BuySellItem { .sellMode = dropOff_,
        .title = ItemName(kind, 0, 0),
        .itemCode = kind,
        .maximum = std::max(0, maximum),
        .unitPrice = 0.0f,
        .force = true,
        .minimum = 1,
        .resetAmount = reset });
}

bool WeaponFactoryWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender == kStockListId) {
        // The amount is reset only when the row really changes, so clicking the marked row again
        // refreshes the maximum without asking for a new amount.
        const bool changed = row != stockRow_;
        stockRow_ = row;
        UpdatePanel(changed, row);
        return true;
    }
    if (sender == kProductionListId) {
        productionRow_ = row;
        ChooseProduction(row);
        return true;
    }
    return InterfaceScreen::OnSelectionChanged(sender, row);
}

void WeaponFactoryWnd::ChooseProduction(int32_t row)
{
    // A row outside the list counts as code 0 and so stops production, just as row 0 does. Row 5
    // gives code 7.
    const int32_t kind = row >= 0 && row < static_cast<int32_t>(kProductionCodes.size()) ? kProductionCodes[static_cast<size_t>(row)] : 0;
    const bool democracy = colony_ && colony_->Data().government == kDemocracy;
    // A refusal changes only the advisor's text: no request goes out, and the colony keeps making
    // what it made before.
    if (ItemToHardwareKind(kind) == 1 && democracy) {
        if (advisor_)
            advisor_->SetText(kNukeRefusal, false);
    } else {
        const ClientCharacter* player = setup_.world.GetPlayerCharacter();
        // The title stands in mid-sentence, so it is put in lower case; "sir" serves when there is
        // no player record.
        const std::string honorific = player ? Lower(player->GetHonorific(false)) : "sir";
        char text[256];
        // The codes in kProductionCodes run from 0 to 9, so from this list only code 0 gets the
        // sentence about ceasing production.
        if (kind != 0 && kind < 204)
            std::snprintf(text, sizeof text, "~{yellow}~Very well %s, we will start making %s right now.", honorific.c_str(),
                ItemName(kind, 0, 2).c_str());
        else
            std::snprintf(text, sizeof text, "~{yellow}~Very well %s, we will cease production.", honorific.c_str());
        if (advisor_)
            advisor_->SetText(text, false);
        // Only the request goes out here. The button's label and the status keep showing the old
        // product until ShowRecipe reads a changed colony record.
        ColonyRequests::SendGameAction(setup_.requests, kProduceAction, static_cast<uint32_t>(kind), 0, false, 0);
    }
    if (advisor_)
        advisor_->Invalidate();
    if (productionList_) {
        productionList_->Hide();
        productionList_->Invalidate();
    }
}

bool WeaponFactoryWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // A press anywhere but on the list or its button closes the pop-up list; the
    // button's own press toggles it.
    auto over = [x, y](const Wnd* part) {
        return part && x >= part->GetX() && x < part->GetX() + part->GetWidth() && y >= part->GetY() && y < part->GetY() + part->GetHeight();
    };
    // The button must be spared: if the list were hidden here, the button's command would find it
    // closed and open it again, and the button could never close it.
    if (productionList_ && productionList_->IsVisible() && !over(productionList_) && !over(productionButton_)) {
        productionList_->Hide();
        productionList_->Invalidate();
    }
    const bool taken = InterfaceScreen::OnLButtonDown(x, y);
    // A press inside the screen counts as taken even if no part used it. The right and bottom
    // edges lie outside: at x 95 and width 200, 294 is in and 295 is not.
    return taken || over(this);
}

bool WeaponFactoryWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kTabsId:
        // The first tab is Drop Off. If the tabs are gone the direction falls back to Pick Up.
        dropOff_ = tabs_ && tabs_->IsFirstTabSelected();
        // The two directions have different limits, so the amount starts over along with the new
        // maximum.
        UpdatePanel(true, stockRow_);
        return true;
    case kDropAllId:
        // kAllWeapons takes the place of an item code and the amount is 0. The chosen row and tab
        // play no part, so this drops off even while Pick Up is selected.
        ColonyRequests::SendGameAction(setup_.requests, kTransferAction, kAllWeapons, 0, false, 0);
        return true;
    case kProductionButtonId:
        if (productionList_) {
            if (productionList_->IsVisible())
                productionList_->Hide();
            else
                productionList_->Show();
            productionList_->Invalidate();
        }
        return true;
    case kBiodomeId:
        Jump(setup_.windows, *this, ScreenKind::Biodome);
        return true;
    case kRefineryId:
        Jump(setup_.windows, *this, ScreenKind::Refinery);
        return true;
    case kSellId:
        ConfirmSale(*this, kFactoryBuilding);
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}
