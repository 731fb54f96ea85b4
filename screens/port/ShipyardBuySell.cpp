/*
 * Sends the shipyard's buy request and remembers which mounted part the purchase is to replace.
 * OnCommand notes that part before it sends, and OnPurchaseResult uses the note once and clears
 * it, so one purchase is tracked at a time.
 */
#include "screens/port/ShipyardBuySell.h"

#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/requests/TradeRequests.h"

ShipyardBuySell::ShipyardBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 500,
        .y = 146,
        .width = 325,
        .height = 305,
        .withIcon = true,
        .withPicture = true,
        .withPrice = true,
        .withMessage = true,
        .messageFontSize = 13,
        .withMax = true }, setup)
{
    SetMessage("Welcome to the shipyards! What fine vehicle may I interest you in today?");
}

bool ShipyardBuySell::OnCommand(int32_t sender)
{
    if (sender == kMaxId) {
        SetAmountToMaximum();
        return true;
    }
    if (sender != kActionId)
        return false;
    const int32_t amount = AmountToSend();
    if (amount == 0)
        return false;
    // Clears what an earlier purchase left, so an unanswered request cannot make this one drop a
    // part.
    dropCode_ = 0;
    if (const ClientShip* ship = PlayerShip()) {
        const int32_t item = GetItemCode();
        if (replaceWeapon_ && IsWeaponItem(item)) {
            // An empty mount with code 0 leaves nothing pending, as 0 means no drop.
            dropCode_ = ship->GetEquipment(ClientShip::FirstWeapon).code;
            dropGrade_ = ship->GetEquipment(ClientShip::FirstWeapon).grade;
        } else if (replaceScanner_ && IsScannerItem(item)) {
            dropCode_ = ship->GetEquipment(ClientShip::Scanner).code;
            dropGrade_ = ship->GetEquipment(ClientShip::Scanner).grade;
        }
    }
    SendTrade(TradeRequests::TradeKind::Buy, GetItemCode(), amount, grade_);
    // The flags count for one purchase; SetReplaceFlags must set them again before another can
    // replace a part.
    replaceWeapon_ = false;
    replaceScanner_ = false;
    return true;
}

void ShipyardBuySell::OnPurchaseResult(int32_t code)
{
    if (code == 0 && dropCode_ != 0)
        SessionRequests::SendCargoAction(static_cast<uint8_t>(dropCode_), 1, static_cast<uint32_t>(-1), dropGrade_);
    dropCode_ = 0;
}
