/*
 * Handles the shopkeeper panel's commands in one place, testing them in a fixed order: maximum
 * amount, rob mode, the answer to an open question, the loss check before a purchase, and last the
 * base panel. A purchase that needs a question is parked in pending_ while the dialog is open. The
 * answer comes back to the same handler, which then sends the purchase or drops it.
 */
#include "screens/port/WharfholdBuySell.h"

#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemNames.h"
#include "protocol/requests/TradeRequests.h"
#include "screens/port/HullValue.h"
#include "screens/port/WharfholdInfo.h"
#include "ui/widgets/AreYouSureWnd.h"


WharfholdBuySell::WharfholdBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 500,
        .y = 157,
        .width = 325,
        .height = 300,
        .withIcon = true,
        .withPicture = true,
        .withHaggle = true,
        .withPrice = true,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
    SetCaptions("Sell now", "Purchase");
    SetMessage("Welcome to the merchant docks. What kind of cargo are you interested in today?");
    SetAmountLimit(11);
}

bool WharfholdBuySell::IsTradeInLoss() const
{
    const ClientShip* ship = PlayerShip();
    if (!ship)
        return false;
    // The current hull is expressed as a commodity so that both sides are compared by item code
    // and grade; GetExtra() supplies the grade of the panel's item.
    const ClientCommodity hull = ship->MakeHullCommodity();
    return HullValue::IsTradeInLoss(hull.id, hull.grade, GetItemCode(), GetExtra());
}

void WharfholdBuySell::ConfirmTradeIn(int32_t itemCode, int32_t grade, int32_t oldCode, int32_t oldGrade)
{
    // An earlier question is closed first, so confirmation_ refers to the newest dialog.
    if (confirmation_)
        confirmation_->Close();
    auto* dialog = new AreYouSureWnd(AreYouSureWndParams { .title = "Confirm Item Purchase",
        .message = "Are you sure you want to part with your " + ItemName(oldCode, oldGrade, 0) + " for a "
                   + ItemName(itemCode, grade, 0) + "?",
        .yesText = "Yes",
        .noText = "No" });
    dialog->SetID(kConfirmId);
    confirmation_ = dialog;
    AttachChild(dialog, kTopOfList, nullptr, true);
}

bool WharfholdBuySell::OnCommand(int32_t sender)
{
    if (sender == kMaxId) {
        SetAmountToMaximum();
        return true;
    }
    // In rob mode this block returns for each remaining sender, so neither the loss question nor
    // the base panel's trading can run.
    if (owner_ && owner_->HasRobOptions() && !owner_->IsTradeMode()) {
        if (sender == kActionId)
            owner_->SendRobbery(GetItemCode(), AmountToSend());
        return false;
    }
    if (sender == kConfirmId && confirmation_) {
        // The result is read before the pointer is dropped; 1 means yes.
        const bool yes = confirmation_->GetResult() == 1;
        confirmation_ = nullptr;
        if (!yes || pending_.amount <= 0)
            return false;
        SendTrade(TradeRequests::TradeKind::Buy, pending_.itemCode, pending_.amount, 0);
        pending_ = {};
        return true;
    }
    if (sender == kActionId && !IsSellMode() && IsTradeInLoss()) {
        const int32_t amount = AmountToSend();
        if (amount == 0)
            return false;
        pending_ = {GetItemCode(), amount};
        // PlayerShip() needs no check here, because IsTradeInLoss() returns false without a ship.
        const ClientCommodity hull = PlayerShip()->MakeHullCommodity();
        ConfirmTradeIn(GetItemCode(), GetExtra(), hull.id, hull.grade);
        return true;
    }
    return BuySellWnd::OnCommand(sender);
}

void WharfholdBuySell::OnChildClosed(Wnd* child)
{
    // Forgetting the closed dialog keeps ConfirmTradeIn() from closing it again through an old
    // pointer.
    if (child == confirmation_)
        confirmation_ = nullptr;
    BuySellWnd::OnChildClosed(child);
}
