/*
 * Lists the ship's contents and sends the chosen amount of one row to the server. BuildRows
 * flattens the ship and character records into rows_, and selected_ is a position in that vector.
 * Selecting a row fills the amount panel; the panel's action comes back through OnCommand, which
 * either calls Send or goes through Confirm first. Nothing is removed locally: a client broadcast
 * rebuilds the rows from the records.
 */
#include "screens/port/JettisonWnd.h"
#include "ui/ChildPart.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/SoundEffects.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/CargoNames.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/port/JettisonBuySell.h"
#include "screens/port/DockRooms.h"
#include "ui/ScreenKind.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kCargoKinds = 11;
constexpr int32_t kHoldsIndex = 10;
constexpr int32_t kAugmentSlots = 3;
constexpr uint32_t kRowColor = 0xC7C7C7;

constexpr const char* kDropMessage = "ARR CAP'N! What ye be wantin' to send into space, then?";
constexpr const char* kDockedMessage = "Arrrrr CAP'N! What ye be wantin' to leave behind at port, then?";
constexpr const char* kReputableMessage = "What would you like to drop now, captain?";
constexpr const char* kSellMessage = "Sure, I can make you an offer for these items.";
constexpr const char* kDropAllTip = "Empty cargo holds of all trading resources (except colonists).";
constexpr const char* kSellAllTip = "Sell all holds of resources to the port.";

// The pattern must take a string and then an integer, in that order. Output beyond 255 characters
// is cut off.
std::string JettisonWndFormat(const char* pattern, const std::string& text, int32_t number)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), number);
    return buffer;
}

}  // namespace

JettisonWnd::JettisonWnd(const BuySellSetup& trading, WindowCommands& commands, ClientShip* ship, const JettisonPlace& place)
    : InterfaceScreen(place.sellMode ? kSellTitle : kTitle, kBorderMap, true, false)
    , ship_(ship)
    , place_(place)
    , world_(trading.world)
    , commands_(commands)
{
    ownPanel_ = std::make_unique<JettisonBuySell>(trading, 500, 146, 325, 300, place.sellMode);
    ownPanel_->SetID(kPanelId);
    panel_ = ownPanel_.get();
    ownList_ = std::make_unique<ListWnd>(95, 144, 395, 410, ListWnd::Look {});
    ownList_->SetID(kListId);
    list_ = ownList_.get();
    // Outside sell mode the button is never made, so buy_ stays null and OnAttached has to test
    // ownBuy_.
    if (place.sellMode) {
        ownBuy_ = std::make_unique<ButtonWnd>(99, 84, 64, 36,
            ButtonLook { .skinName = "BlueButtonSmall", .label = "Buy...", .fontSize = 18, .labelInsetX = 4, .labelInsetY = 8, .fontName = "arial" });
        ownBuy_->SetID(kBuyId);
        buy_ = ownBuy_.get();
    }
    ownAllResources_ = std::make_unique<ButtonWnd>(557, 484, 200, 35,
        ButtonLook { .skinName = "BlueButtonLarge",
            .label = place.sellMode ? "Sell All Resources" : "Drop All Resources",
            .fontSize = 18,
            .labelInsetY = 6,
            .fontName = "Courier" });
    ownAllResources_->SetID(kAllResourcesId);
    allResources_ = ownAllResources_.get();
}

JettisonWnd::~JettisonWnd() = default;

void JettisonWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownList_, 5);
    AttachOwned(*this, ownAllResources_);
    AttachOwned(*this, ownPanel_);
    if (ownBuy_)
        AttachOwned(*this, ownBuy_);
    Refresh();
    // With selected_ still -1 this also puts the panel into its empty state, so it has to follow
    // the attaching of list and panel.
    RebuildCargoList(false);
}

void JettisonWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(list_);
    forget(panel_);
    forget(buy_);
    forget(allResources_);
    // The dialog is a child as well; a stale pointer here would make the next Confirm close a
    // window that is gone.
    forget(confirmation_);
    InterfaceScreen::OnChildClosed(child);
}

bool JettisonWnd::Refresh()
{
    RefreshTexts(place_.sellMode);
    return true;
}

void JettisonWnd::RefreshTexts(bool sellMode)
{
    // Later tests override earlier ones: selling wins over reputation, reputation over being
    // docked, and the plain drop text is what remains. A docked player with reputation 0 therefore
    // gets the polite wording.
    std::string message = kDropMessage;
    if (place_.dockedScreenUp)
        message = kDockedMessage;
    const ClientCharacter* player = world_.GetPlayerCharacter();
    if (player && player->GetReputation() > -1000.0f)
        message = kReputableMessage;
    if (sellMode)
        message = kSellMessage;
    if (panel_) {
        panel_->SetMessage(message);
        panel_->SetCaptions(sellMode ? "Sell" : "Jettison", "Jettison");
    }
    if (allResources_)
        allResources_->SetTooltip(sellMode ? kSellAllTip : kDropAllTip, 0);
    Invalidate();
}

// Works only from its arguments, so it can be called without a window. The order of the blocks is
// the order on screen, and each row's index counts within its own block, not within the whole
// list.
std::vector<CargoItem> JettisonWnd::BuildRows(const ClientShip* ship, const ClientCharacter* player, bool sellMode)
{
    std::vector<CargoItem> rows;
    if (!ship)
        return rows;
    for (int32_t i = 0; i < kCargoKinds; ++i) {
        // This cargo index is listed only when selling.
        if (i == kHoldsIndex && !sellMode)
            continue;
        const int32_t count = ship->GetCargo(i);
        // Cargo that is used up gets no row. In the label, %11s pads short names on the left, so a
        // three-letter name gets eight leading spaces.
        if (count > 0)
            rows.push_back({CargoIndexToItem(i), JettisonWndFormat("~{yellow}~%11s:~{normal}~ %d", CargoName(i, false), count), count, i, 0, 0});
    }
    if (player) {
        for (int32_t slot = 0; slot < kAugmentSlots; ++slot) {
            const int32_t augment = player->GetAugment(slot);
            // A 0 marks an empty slot. The slot number is stored rather than the row position, so
            // gaps do not shift it: augments in slots 0 and 2 keep indexes 0 and 2.
            if (augment != 0)
                rows.push_back({AugmentItemCode(augment), "~{green}~" + AugmentName(augment, 0, ItemNameSingular), 1, slot, 0, 0});
        }
    }
    for (int32_t slot = 0; slot < ship->GetSlotCount(); ++slot) {
        const int32_t content = ship->GetSlot(slot);
        if (content != 0)
            rows.push_back({HardwareKindToItem(content), "~{yellow}~" + HardwareName(content), 1, slot, 0, 0});
    }
    const std::vector<ClientShip::Equipment>& modules = ship->GetModules();
    for (size_t m = 0; m < modules.size(); ++m) {
        const ClientShip::Equipment& module = modules[m];
        // Weapons and other modules differ only in the colour tag put before the name.
        const std::string tag = IsWeaponItem(module.code) ? "~{orange}~" : "~{peach}~";
        rows.push_back({module.code, tag + ItemName(module.code, module.grade, ItemNameSingular), 1, static_cast<int32_t>(m), 0, module.grade});
    }
    return rows;
}

void JettisonWnd::RebuildCargoList(bool keepScroll)
{
    if (!list_)
        return;
    // Has to be read before RemoveAllItems, since the old position is lost once the list is
    // emptied.
    const float fraction = keepScroll ? list_->GetScrollFraction() : 0.0f;
    list_->RemoveAllItems();
    rows_ = BuildRows(ship_, world_.GetPlayerCharacter(), place_.sellMode);
    const ListWnd::RowText look {.fontName = "vt100", .color = kRowColor, .fontSize = 20, .rowHeight = 30};
    // The number given to each text row is its position in rows_, the same numbering
    // OnSelectionChanged checks against.
    for (size_t i = 0; i < rows_.size(); ++i)
        list_->AddTextRow(rows_[i].label, look, static_cast<int32_t>(i));
    list_->Refresh();
    // The selection is kept by position, not by item. OnSelectionChanged is called directly
    // because the row at that position may now have another count or be gone, and the panel must
    // show that.
    const int32_t kept = selected_;
    OnSelectionChanged(kListId, kept);
    list_->SelectItem(kept, false, false);
    list_->SetScrollFraction(fraction, true);
    Invalidate();
}

bool JettisonWnd::OnSelectionChanged(int32_t sender, int32_t value)
{
    if (sender != kListId)
        return false;
    // Stored before the range check, so after the list has shrunk selected_ may lie beyond rows_;
    // OnCommand checks it again for that reason.
    selected_ = value;
    if (!panel_)
        return true;
    if (value < 0 || value >= static_cast<int32_t>(rows_.size())) {
        RefreshTexts(place_.sellMode);
        // A maximum of 0 leaves nothing to act on while no row is selected.
        panel_->SetItem(BuySellItem {.sellMode = true, .title = std::string(), .itemCode = 0, .maximum = 0, .force = true});
        return true;
    }
    const CargoItem& row = rows_[static_cast<size_t>(value)];
    float price = 0.0f;
    bool sellMode = place_.sellMode;
    if (sellMode && place_.port) {
        // Starts at 0, so a lookup that leaves it alone counts as a port that wants none.
        int amount = 0;
        price = static_cast<float>(place_.port->FindCommodity(row.itemCode, row.level, amount));
        // The port has to take the whole row: with 8 carried and 5 wanted the price drops to 0.
        // Only the local sellMode changes, so the next selection starts from the screen's real
        // mode.
        if (amount < row.count) {
            // The port will not take this many: shown as not sellable for this update.
            price = 0.0f;
            sellMode = false;
        }
    }
    RefreshTexts(sellMode);
    panel_->SetItem(BuySellItem {.sellMode = true, .title = row.label, .itemCode = row.itemCode, .maximum = row.count, .unitPrice = price, .force = true, .minimum = 1});
    return true;
}

void JettisonWnd::RefreshSelectedItem()
{
    if (!panel_)
        return;
    const int32_t item = panel_->GetItemCode();
    // Resources are counted afresh from the ship, since the server may have changed the hold;
    // everything else comes as a single piece. The maximum also decides between singular and
    // plural in the title.
    const int32_t maximum = IsResourceItem(item) && ship_ ? ship_->GetCargo(ItemToCargoIndex(item)) : 1;
    panel_->SetItem(BuySellItem {.sellMode = true,
        .title = ItemName(item, 0, maximum == 1 ? ItemNameSingular : ItemNamePlural),
        .itemCode = item,
        .maximum = maximum,
        .force = true,
        .minimum = 1});
}

bool JettisonWnd::OnClientBroadcast(int32_t /*event*/)
{
    // The rows come first, because RebuildCargoList refills the panel whose item code
    // RefreshSelectedItem then reads.
    RebuildCargoList(true);
    RefreshSelectedItem();
    return false;
}

int32_t JettisonWnd::DropSoundLevel(int32_t amount)
{
    // An amount of 12 gives 162, and 30 or more gives 180; a negative amount counts as 0 and gives
    // 150.
    return std::min(150 + std::max(amount, 0), 180);
}

void JettisonWnd::Confirm(const std::string& message, const PendingAction& action)
{
    if (confirmation_)
        confirmation_->Close();
    // Set only after the older dialog is closed, because the confirm branch of OnCommand clears
    // pending_.
    pending_ = action;
    auto* dialog = new AreYouSureWnd(AreYouSureWndParams {
        .title = place_.sellMode ? "Confirm Item Sale" : "Confirm Jettison", .message = message, .yesText = "Yes", .noText = "No"});
    dialog->SetID(kConfirmId);
    // Kept only to read the answer and to close the dialog early; OnChildClosed clears it.
    confirmation_ = dialog;
    AttachChild(dialog, kTopOfList, nullptr, true);
}

void JettisonWnd::Send(const PendingAction& action)
{
    // Must come before the casts: an amount of -1 would turn into 4,294,967,295 as an unsigned
    // number.
    if (action.amount <= 0)
        return;
    // The item code travels as one byte, which the all-resources code 255 just fits. Its index of
    // -1 is sent as the largest 32-bit value.
    SessionRequests::SendCargoAction(static_cast<uint8_t>(action.itemCode), static_cast<uint32_t>(action.amount),
                                     static_cast<uint32_t>(action.index), static_cast<uint32_t>(action.level));
    // Sales and the all-resources action are silent; only dropping a single row plays a sound.
    if (place_.sellMode || action.itemCode == kAllResourcesItem)
        return;
    const bool crying = action.itemCode == kColonistItem && place_.inOpenSpace;
    PlayGameSound(crying ? kColonistSound : kDropSound, DropSoundLevel(action.amount));
}

bool JettisonWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kAllResourcesId:
        // The button says what it does: it goes at once, with no question and no sound.
        Send(PendingAction {.itemCode = kAllResourcesItem, .amount = 1, .index = -1, .level = 0});
        return true;
    case kPanelId: {
        // The panel may still send its action when nothing is selected or the selected row has
        // vanished, and rows_ must not be indexed then.
        if (!panel_ || selected_ < 0 || selected_ >= static_cast<int32_t>(rows_.size()))
            return true;
        const CargoItem& row = rows_[static_cast<size_t>(selected_)];
        const PendingAction action {.itemCode = row.itemCode, .amount = panel_->AmountToSend(), .index = row.index, .level = row.level};
        if (action.amount <= 0)
            return true;
        // The question depends on level and kind: a module at level 0 goes out at once, one at
        // level 1 asks, and an augment asks at whatever level.
        if (row.level > 0 || IsAugmentItem(row.itemCode)) {
            const std::string message = action.amount == 1
                ? "This item may be valuable. Are you sure you want to part with your " + ItemName(row.itemCode, row.level, ItemNameSingular) + "?"
                : "These may be valuable. Are you sure you want to part with " + std::to_string(action.amount) + " "
                      + ItemName(row.itemCode, row.level, ItemNamePlural) + "?";
            Confirm(message, action);
        } else {
            Send(action);
        }
        return true;
    }
    case kBuyId:
        // Without a port the choice falls to PortInfo, the same as for a port that is not a star
        // base.
        if (place_.sellMode)
            OpenScreenOfKind(commands_, place_.port && place_.port->IsStarBase() ? ScreenKind::Shipyard : ScreenKind::PortInfo);
        return true;
    case kConfirmId: {
        // The answer has to be read before the pointer is cleared; if the dialog is already gone,
        // it counts as no.
        const bool yes = confirmation_ && confirmation_->GetResult() == 1;
        confirmation_ = nullptr;
        const PendingAction action = pending_;
        // Emptied before sending, so a second confirm command finds an amount of 0, which Send
        // refuses.
        pending_ = {};
        if (yes)
            Send(action);
        return true;
    }
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}
