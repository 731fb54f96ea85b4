/*
 * Runs the refinery screen: the resource list with its work sliders, the amount panel for
 * transfers and sales, and the colony notes. The constructor makes the widgets; OnAttached hands
 * them over, fills the list and then refreshes the panel and notes. A slider move is balanced
 * against the other rows and written to the local colony record at once, while the request goes
 * out later from Tick, or from Close if one is still pending. The selected row, transport_ and
 * dropOff_ together decide what UpdatePanel offers. busy_ holds back colony updates during a drag.
 */
#include "screens/colony/RefineryWnd.h"

#include "client/dialogs/CleanPollutionWnd.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/PointBalance.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyProduction.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/CargoNames.h"
#include "game/tables/PriceTable.h"
#include "game/text/ChatMessage.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/ColonyRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/colony/BuildingLinks.h"
#include "screens/colony/RefineryBuySell.h"
#include "screens/colony/RefineryItem.h"
#include "screens/community/PortraitPictureWnd.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace BuildingLinks;

constexpr int32_t kInfoMessage = 447;
// The drop-down list opens over the screen's other parts.
constexpr int32_t kRefineryWndListDepth = 5;
constexpr uint32_t kKeyColor = 0xFF00FF;

std::unique_ptr<ButtonWnd> LargeButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& label, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, y, width, height,
        ButtonLook { .skinName = "BlueButtonLarge", .label = label, .fontSize = 20, .labelInsetX = 5, .labelInsetY = 8, .fontName = "Courier" });
    button->SetID(id);
    return button;
}

std::unique_ptr<RichTextSprite> Note(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontSize)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = "",
        .fontName = "Courier",
        .fontSize = fontSize,
        .charWidth = -1,
        .color = kInfoColor,
        .keyColor = kKeyColor });
}

}  // namespace

std::string RefineryWnd::TitleFor(const ClientColony& colony)
{
    // The higher building is tested first, so a colony with buildings 1 and 2 is called Level 3.
    if (colony.HasBuilding(2))
        return "Refinery Level 3";
    if (colony.HasBuilding(1))
        return "Refinery Level 2";
    return "Refinery";
}

std::string RefineryWnd::PollutionText(int32_t percent)
{
    // The tag colours the text after it: 80 and above is red, 50 to 79 yellow, and below 50
    // normal.
    const char* tag = percent > 79 ? "~{red}~" : percent > 49 ? "~{yellow}~" : "~{normal}~";
    return std::string(tag) + "Pollution: " + std::to_string(percent) + "%";
}

bool RefineryWnd::BalanceShares(std::array<int, kResourceCount>& shares, const std::array<bool, kResourceCount>& locked)
{
    // The balancing works on copies, so when it fails the caller's shares are unchanged.
    std::array<int, kResourceCount> values = shares;
    std::array<bool, kResourceCount> lockedCopy = locked;
    if (!BalancePoints(values, lockedCopy, 100, 0, 100, false))
        return false;
    shares = values;
    return true;
}

RefineryWnd::RefineryWnd(const ColonyScreenSetup& setup, ClientColony* colony, const std::string& title)
    : InterfaceScreen(title, kBorderMap, true, false)
    , setup_(setup)
    , colony_(colony)
{
    ownTransferTabs_ = std::make_unique<TabWnd>(TabWndParams { .x = 95,
        .y = 94,
        .width = 245,
        .height = 32,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = "Pick Up",
        .rightText = "Drop Off",
        .labelInsetY = 5 });
    ownTransferTabs_->SetID(kTransferTabsId);
    transferTabs_ = ownTransferTabs_.get();
    // The price row is settled here, from the colony as it is when the screen is made. HasMarket
    // reads colony_, which the initializer list has already set.
    ownPanel_ = std::make_unique<RefineryBuySell>(setup_.Panel(), HasMarket());
    panel_ = ownPanel_.get();
    panel_->SetOwner(this);
    ownList_ = std::make_unique<ListWnd>(311, 146, 525, 260,
        ListWnd::Look { .rowSkin = "BlueDownArrowButton32", .scrollBarWidth = 32, .withScrollBar = false, .marginX = 10, .marginY = 10 });
    ownList_->SetID(kListId);
    list_ = ownList_.get();
    char header[96];
    // The names after the first are right-aligned in fixed widths, 8 + 12 + 12 + 24 = 56
    // characters, to stand over the rows' columns in a fixed-width font.
    std::snprintf(header, sizeof header, "%s%12s%12s%24s", "Resource", "Rate", "Work %", "Stock");
    ownHeader_ = Text(319, 126, 525, 20, header, 18, kLeft);
    header_ = ownHeader_.get();
    ownModeTabs_ = std::make_unique<TabWnd>(TabWndParams { .x = 95,
        .y = 411,
        .width = 215,
        .height = 38,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = "Transport",
        .rightText = "Sell",
        .labelInsetY = 10 });
    ownModeTabs_->SetID(kModeTabsId);
    modeTabs_ = ownModeTabs_.get();
    ownPollution_ = Note(96, 531, 204, 20, 18);
    pollution_ = ownPollution_.get();
    ownTreasury_ = Note(96, 551, 204, 20, 18);
    treasury_ = ownTreasury_.get();
    ownInset_ = std::make_unique<StretchWnd>(495, 412, 340, 158, "BluePlasmaInset", nullptr);
    inset_ = ownInset_.get();
    ownInfo_ = Note(505, 420, 320, 144, 14);
    info_ = ownInfo_.get();
    // The advisor: portrait 0 with its eyewear and punk layers, drawn once.
    auto advisor = std::make_unique<PortraitPictureWnd>(405, 412, 90, 108);
    advisor->ShowPortrait(kAdvisorPortrait, kAdvisorLayers);
    ownPicture_ = std::move(advisor);
    picture_ = ownPicture_.get();
    ownDropAll_ = LargeButton(120, 456, 155, 40, "Drop All", kDropAllId);
    dropAll_ = ownDropAll_.get();
    ownClean_ = LargeButton(300, 531, 182, 40, "Clean Pollution", kCleanId);
    clean_ = ownClean_.get();
    ownBiodome_ = SmallButton(599, 84, "B", false, 4, 7, kBiodomeId);
    biodome_ = ownBiodome_.get();
    ownWeaponFactory_ = SmallButton(639, 84, "W", false, 4, 7, kWeaponFactoryId);
    weaponFactory_ = ownWeaponFactory_.get();
    ownSell_ = SmallButton(679, 84, "CashIconSmall", true, 3, 2, kSellId);
    sell_ = ownSell_.get();
    if (!colony_ || !colony_->HasWeaponFactory())
        weaponFactory_->Hide();
    // On an allied colony these three buttons are hidden, and OnCommand also passes their ids to
    // the base class instead of acting on them.
    if (colony_ && colony_->IsAllied()) {
        biodome_->Hide();
        weaponFactory_->Hide();
        sell_->Hide();
    }
}

RefineryWnd::~RefineryWnd()
{
}

bool RefineryWnd::HasMarket() const
{
    return colony_ && colony_->Data().discoveries[kMarketDiscovery] > 0;
}

void RefineryWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    Attach(*this, ownInset_);
    Attach(*this, ownPicture_);
    Attach(*this, ownHeader_);
    Attach(*this, ownList_, kRefineryWndListDepth);
    Attach(*this, ownPanel_);
    Attach(*this, ownTransferTabs_);
    Attach(*this, ownModeTabs_);
    Attach(*this, ownDropAll_);
    Attach(*this, ownClean_);
    Attach(*this, ownPollution_);
    Attach(*this, ownTreasury_);
    Attach(*this, ownInfo_);
    Attach(*this, ownSell_);
    Attach(*this, ownBiodome_);
    Attach(*this, ownWeaponFactory_);
    if (transferTabs_)
        transferTabs_->SetTooltips("Use this to take resources from the colony and put them in your ship's cargo holds.",
            "Press down this tab button to drop off resources from your ship into the colony.");
    if (modeTabs_) {
        modeTabs_->SetTooltips("Use this to load or unload cargo between your ship's holds and the colony.",
            "You have commodities market on this colony. You can use this tab to sell resources on the colony for credits.");
        modeTabs_->SetTooltip("Use Commodities Market to sell resources.", 0);
        if (!HasMarket())
            modeTabs_->Hide();
    }
    if (dropAll_)
        dropAll_->SetTooltip("Drop off all resource types from your ship's holds into the colony's refinery.", 0);
    if (clean_) {
        clean_->SetTooltip("Reduce pollution 10% for 1 million credits.", 0);
        if (!colony_ || !colony_->HasTopRefinery())
            clean_->Hide();
    }
    if (biodome_)
        biodome_->SetTooltip("Go to Biodome Management", 0);
    if (weaponFactory_)
        weaponFactory_->SetTooltip("Go to Weapons Factory", 0);
    if (sell_)
        sell_->SetTooltip("Sell this building", 0);
    if (panel_) {
        panel_->SetMessage(kPanelMessage);
        panel_->SetCaptions("Drop Off", "Pick Up");
    }
    // The rows must exist before RefreshInfo, which selects the current row and sets up the panel
    // for it.
    FillList();
    RefreshInfo(true);
}

void RefineryWnd::OnChildClosed(Wnd* child)
{
    // Clears whichever pointer refers to the closed child, so the null tests elsewhere skip it.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(panel_);
    forget(list_);
    forget(transferTabs_);
    forget(modeTabs_);
    forget(dropAll_);
    forget(clean_);
    forget(biodome_);
    forget(weaponFactory_);
    forget(sell_);
    forget(inset_);
    forget(picture_);
    forget(pollution_);
    forget(treasury_);
    forget(info_);
    forget(header_);
    if (child == cleanDialog_)
        cleanDialog_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

void RefineryWnd::Close()
{
    if (IsClosed())
        return;
    // Tick sends a waiting allocation after a delay, so one that is still pending has to go out
    // now, before the screen closes.
    if (pending_)
        SendWorkAllocation();
    if (cleanDialog_) {
        CleanPollutionWnd* dialog = cleanDialog_;
        // Cleared before the dialog closes, because the dialog's closed callback looks at this
        // member.
        cleanDialog_ = nullptr;
        dialog->Close();
    }
    InterfaceScreen::Close();
}

RefineryItem* RefineryWnd::GetRow(int32_t resource) const
{
    // FillList inserts the rows in resource order, which lets the resource number serve as the
    // list index. The result is null when the list is closed or has no such row.
    return list_ ? dynamic_cast<RefineryItem*>(list_->GetItem(resource)) : nullptr;
}

int32_t RefineryWnd::Rate(int32_t resource) const
{
    // Computed afresh from the record on each call, so it follows changes BalanceWork has just
    // written there.
    return colony_ ? Brisk::SaturatingInt(ColonyProduction(*colony_).GetResourceRate(resource)) : 0;
}

void RefineryWnd::FillList()
{
    if (!colony_ || !list_)
        return;
    list_->RemoveAllItems();
    for (int32_t i = 0; i < kResourceCount; ++i) {
        // The callback keeps a pointer to this screen, so a row must not outlive it.
        auto* row = new RefineryItem(CargoName(i, false), Rate(i), colony_->GetStockEntry(i), colony_->Data().harvestSettings[static_cast<size_t>(i)],
            i, [this](int32_t resource, int32_t flags) { OnRowSlider(resource, flags); });
        if (!list_->InsertRow(row, false))
            delete row;
    }
    list_->Refresh();
}

void RefineryWnd::UpdateRows()
{
    if (!colony_)
        return;
    for (int32_t i = 0; i < kResourceCount; ++i) {
        if (RefineryItem* row = GetRow(i)) {
            row->Update(Rate(i), colony_->GetStockEntry(i), colony_->Data().harvestSettings[static_cast<size_t>(i)]);
            row->SyncSlider(false);
        }
    }
}

void RefineryWnd::RefreshRates()
{
    for (int32_t i = 0; i < kResourceCount; ++i) {
        RefineryItem* row = GetRow(i);
        if (!row)
            continue;
        // The share is set before the slider is synced, because SyncSlider moves the thumb to the
        // row's stored share. Unlike UpdateRows, this pass leaves the stock text as it is.
        row->SetWork(colony_ ? colony_->Data().harvestSettings[static_cast<size_t>(i)] : row->GetWork());
        row->SyncSlider(false);
        row->SetRate(Rate(i));
    }
}

void RefineryWnd::RefreshInfo(bool reset)
{
    if (list_ && list_->IsValidIndex(selected_))
        list_->SelectItem(selected_, false, false);
    UpdatePanel(reset);
    if (colony_) {
        const ColonyData& data = colony_->Data();
        const ColonyProduction production(*colony_);
        if (pollution_)
            pollution_->SetText(PollutionText(production.GetPollutionPercent()), false);
        if (treasury_)
            treasury_->SetText("Treasury: ~{green}~" + FormatNumber(data.treasury, true, 0, true), false);
        std::string info;
        if (!colony_->IsAllied()) {
            const bool drained = colony_->HasWeaponFactory() && data.factoryItem != 0;
            ChatMessage message;
            // The arguments are passed to the catalogue entry in this order. The second is 1.5% of
            // the population: 100,000 colonists give 1,500.
            message.FromCatalogArgs(kInfoMessage,
                {FormatNumber(data.population), FormatNumber(Brisk::SaturatingInt(static_cast<float>(data.population) * 0.015f)),
                    FormatNumber(Brisk::SaturatingInt(production.GetSolarCannonChargePerHour())), drained ? " Weapons production is draining some too." : "",
                    FormatNumber(Brisk::SaturatingInt(production.GetHarvestWorkers() + 0.5f)), FormatNumber(data.harvestShare)});
            // A catalogue without the entry leaves the notes empty rather than show its error line.
            if (!message.IsError())
                info = message.Text();
        }
        if (info_)
            info_->SetText(info, false);
    }
    Invalidate();
}

void RefineryWnd::UpdatePanel(bool reset)
{
    if (!panel_)
        return;
    const int32_t b = selected_;
    if (b < 0 || b >= kResourceCount) {
        panel_->HideControls(true);
        return;
    }
    int32_t maximum = 0;
    float price = 0.0f;
    const ClientShip* ship = setup_.ships.PlayerShip();
    if (transport_) {
        panel_->SetCaptions("Drop Off", "Pick Up");
        if (dropAll_)
            dropAll_->SetText("Drop All");
        // Dropping off is bounded by what the ship holds; picking up by the smaller of the
        // colony's stock and the ship's free space, so 500 in stock and room for 120 gives 120.
        // Without a ship both come to 0.
        if (dropOff_)
            maximum = ship ? ship->GetCargo(b) : 0;
        else
            maximum = std::min(colony_ ? colony_->GetStockEntry(b) : 0, ship ? ship->GetFreeCargoSpace() : 0);
    } else {
        panel_->SetCaptions("Sell", "Pick Up");
        if (dropAll_)
            dropAll_->SetText("Sell All");
        // A sale draws on the colony's stock and not on the ship, and its price depends on the
        // market discovery value.
        maximum = colony_ ? colony_->GetStockEntry(b) : 0;
        price = static_cast<float>(ColonySellPrice(b, colony_ ? colony_->Data().discoveries[kMarketDiscovery] : 0));
    }
    if (dropAll_)
        dropAll_->Invalidate();
    // Only a pick-up turns sell mode off. A negative maximum is raised to 0, and reset says
    // whether the amount entered so far is given up.
    panel_->SetItem(BuySellItem { .sellMode = dropOff_ || !transport_,
        .title = CargoName(b, false),
        .itemCode = b,
        .maximum = std::max(0, maximum),
        .unitPrice = price,
        .force = true,
        .minimum = 1,
        .resetAmount = reset });
}

bool RefineryWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender != kListId)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // Compared before the new row is stored: choosing another row asks for the amount to be reset,
    // while reselecting the same one does not.
    const bool changed = row != selected_;
    selected_ = row;
    UpdatePanel(changed);
    return true;
}

void RefineryWnd::OnRowSlider(int32_t resource, int32_t flags)
{
    busy_ = true;
    if (!colony_ || !colony_->IsFriendly())
        return;
    RefineryItem* row = GetRow(resource);
    if (row && !row->IsHighlighted() && list_)
        list_->SelectItem(resource, false, false);
    BalanceWork(resource);
    // Steps within a drag change the local record but are not marked for sending. The last step of
    // a drag, or a move by key, marks the allocation as pending and lets colony updates through
    // again.
    if (flags & (SliderWnd::kFinal | SliderWnd::kKeyMove)) {
        pending_ = true;
        busy_ = false;
    }
}

void RefineryWnd::BalanceWork(int32_t resource)
{
    std::array<int, kResourceCount> shares {};
    std::array<bool, kResourceCount> locked {};
    for (int32_t i = 0; i < kResourceCount; ++i) {
        const RefineryItem* row = GetRow(i);
        // The shares come from the thumbs, not from the record, because the record does not have
        // the move yet. A missing row counts as 0.
        shares[static_cast<size_t>(i)] = row ? row->SliderPercent() : 0;
        const SliderWnd* slider = row ? row->GetSlider() : nullptr;
        // The moved row is locked so that the balancing does not undo the move; a row whose slider
        // is active is locked too. The adjustment is left to the rest.
        locked[static_cast<size_t>(i)] = i == resource || (slider && slider->IsActive(true));
    }
    if (colony_ && BalanceShares(shares, locked)) {
        for (int32_t i = 0; i < kResourceCount; ++i)
            colony_->SetHarvestSetting(i, shares[static_cast<size_t>(i)]);
    }
    // Runs after a failed balance too, and then puts the moved thumb back to the share in the
    // record.
    RefreshRates();
}

void RefineryWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    if (!pending_)
        return;
    // Time is counted while an allocation is pending, so moves that end within one interval go out
    // together. After a failed send pending_ stays set, and the next try comes a full interval
    // later.
    sendTimer_ += seconds;
    if (sendTimer_ >= kSendSeconds) {
        sendTimer_ = 0.0;
        SendWorkAllocation();
    }
}

void RefineryWnd::SendWorkAllocation()
{
    if (!colony_)
        return;
    // The request is made from the colony record, which already holds the balanced shares. The
    // allocation stays pending unless the send succeeds.
    if (ColonyRequests::SendColonyRequest(setup_.requests, 0xFFFFFFFFu, 0, *colony_))
        pending_ = false;
}

void RefineryWnd::OnColonyUpdate(bool reset)
{
    // An update during a drag would write the record's values over the thumbs being moved, so it
    // is dropped.
    if (busy_)
        return;
    UpdateRows();
    RefreshInfo(reset);
}

void RefineryWnd::ShowSellResult(uint8_t code, uint32_t credits)
{
    if (!panel_)
        return;
    if (code == 0) {
        panel_->SetMessage("You successfully sell your commodities on the open market.");
        panel_->Invalidate();
        // The balance is replaced, not added to. Anything over the signed limit is cut, so
        // 3,000,000,000 becomes 2,147,483,647, where a plain cast would give a negative number.
        if (ClientCharacter* player = setup_.world.GetPlayerCharacter())
            player->SetCredits(static_cast<int32_t>(std::min<uint32_t>(credits, 0x7FFFFFFFu)));
    } else if (code == 1) {
        panel_->SetMessage("You don't have that many resources to try to sell.");
        panel_->Invalidate();
    }
}

void RefineryWnd::OpenCleanPollutionDialog(int32_t cost)
{
    if (cleanDialog_) {
        CleanPollutionWnd* old = cleanDialog_;
        cleanDialog_ = nullptr;
        old->Close();
    }
    auto* dialog = new CleanPollutionWnd(AreYouSureWndParams { .x = 250,
        .y = 250,
        .width = 512,
        .height = 200,
        .title = "Clean Pollution",
        .message = "Captain, it will cost $" + FormatNumber(cost)
                   + " credits to clean 10% of this colony's pollution. Are you sure you want to do this?",
        .yesText = "Yes",
        .noText = "No" });
    cleanDialog_ = dialog;
    dialog->SetClosedCallback([this, dialog] {
        // The comparison keeps an older dialog that closes late from clearing the pointer to a
        // newer one.
        if (cleanDialog_ == dialog)
            cleanDialog_ = nullptr;
    });
    AttachChild(dialog, kNextChildSlot, nullptr, true);
    dialog->Invalidate();
}

bool RefineryWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kTransferTabsId:
        // Choosing a transfer direction also leaves sell mode, so the mode tabs are put back on
        // their first tab.
        transport_ = true;
        if (modeTabs_)
            modeTabs_->SelectFirstTab();
        // The first tab is Pick Up, so the second means dropping off.
        dropOff_ = transferTabs_ && !transferTabs_->IsFirstTabSelected();
        if (dropAll_) {
            if (dropOff_)
                dropAll_->Show();
            else
                dropAll_->Hide();
        }
        UpdatePanel(true);
        Invalidate();
        return true;
    case kModeTabsId:
        transport_ = modeTabs_ && modeTabs_->IsFirstTabSelected();
        UpdatePanel(true);
        Invalidate();
        return true;
    case kDropAllId:
        // One button covers both modes. kAllResources takes the place of a resource number, and
        // the amount is passed as 0.
        ColonyRequests::SendGameAction(setup_.requests, transport_ ? kTransferAction : kSellAction, kAllResources, 0, false, 0);
        return true;
    case kCleanId:
        // When the prompt is skipped the request goes out directly, with 10 as the percentage to
        // clean.
        if (CleanPollutionWnd::IsPromptSkipped())
            ColonyRequests::SendGameAction(setup_.requests, kCleanAction, 0, 10, CleanPollutionWnd::IsNotFromBank(), 0);
        else
            OpenCleanPollutionDialog(kCleaningCost);
        return true;
    default:
        break;
    }
    // The tabs, the drop-all button and the cleaning are handled above this test, on an allied
    // colony as well; going to another building or selling this one is not.
    if (!colony_ || colony_->IsAllied())
        return InterfaceScreen::OnCommand(sender);
    switch (sender) {
    case kBiodomeId:
        Jump(setup_.windows, *this, ScreenKind::Biodome);
        return true;
    case kWeaponFactoryId:
        Jump(setup_.windows, *this, ScreenKind::WeaponFactory);
        return true;
    case kSellId:
        ConfirmSale(*this, 0);
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}
