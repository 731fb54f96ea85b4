/*
 * Works out how many of an item the player may buy and why a ship hull is refused. The player,
 * ship and galaxy rules are gathered into one state first, and the checks read only that. A
 * purchase is bounded by the wanted count, the credits and a limit for the item's kind; for ships
 * that last limit comes from the hull check.
 */
#include "game/PurchaseLimits.h"

#include "engine/core/MathUtil.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxWeapons = 2;

int32_t NotBelowZero(int64_t value)
{
    // Takes 64 bits so that callers can subtract first and clamp before narrowing.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

}  // namespace

PurchaseLimits::PurchaseLimits(const PurchaseState& state)
    : state_(state)
{
}

PurchaseLimits PurchaseLimits::ForPlayer(const ClientShip* ship)
{
    return PurchaseLimits(PurchaseState { .character = World::PlayerCharacter(),
        .ship = ship,
        .blitzkrieg = World::IsBlitzkriegGalaxy(),
        .corporationLock = World::CorporationLock(),
        .singlePrimaryWeapon = World::SinglePrimaryWeaponRule() });
}

int PurchaseLimits::TestShipCapacity(float price, int hull) const
{
    if (!state_.ship)
        return kNoSession;
    const ClientCharacter* player = state_.character;
    // Each failed test adds its own bit, so one answer can carry several reasons; 0 means the hull
    // can be bought.
    int refusals = 0;
    const double credits = player ? player->GetCredits() : 0;
    // A price that is not a number can never be paid.
    if (!(static_cast<double>(price) <= credits + state_.ship->GetTradeInValue()))
        refusals |= kTooDear;
    // Needs a character, a corporation and the corporation lock together; without a character this
    // hull is refused.
    if (hull == kCorporationHull && !(player && player->GetCorporationId() >= 1 && state_.corporationLock))
        refusals |= kNoCorporation;
    if (hull == state_.ship->GetModel())
        refusals |= kCurrentHull;
    if (hull == kCommissionHull && !(player && player->HasUNCommission()) && !state_.blitzkrieg)
        refusals |= kNoCommission;
    return refusals;
}

PurchaseMaximum PurchaseLimits::GetMaxPurchase(int itemCode, int32_t price, int32_t wanted) const
{
    PurchaseMaximum result;
    if (!state_.ship || wanted <= 0)
        return result;
    const int32_t credits = state_.character ? state_.character->GetCredits() : 0;
    // A negative price from the server is as good as free: never a negative count.
    const int32_t affordable = price <= 0 ? kFreeItemLimit : NotBelowZero(credits / price);
    // With 1000 credits, price 300, 5 wanted and 2 empty slots, the limits are 5, 3 and 2, so the
    // amount is 2. KindLimit may also set the replace flags in result, even when nothing is
    // affordable.
    result.amount = std::min({wanted, affordable, KindLimit(itemCode, price, result)});
    return result;
}

int32_t PurchaseLimits::KindLimit(int itemCode, int32_t price, PurchaseMaximum& result) const
{
    const ClientShip& ship = *state_.ship;
    if (IsShipItem(itemCode))
        return TestShipCapacity(static_cast<float>(price), ItemToHullIndex(itemCode)) == 0 ? 1 : 0;
    if (IsHardwareItem(itemCode))
        return ship.CountEmptySlots();
    if (IsResourceItem(itemCode))
        return NotBelowZero(ship.GetFreeCargoSpace());
    if (IsWeaponItem(itemCode)) {
        // One weapon aboard leaves room for one more; more than two still gives 0, not a negative
        // count.
        if (!state_.singlePrimaryWeapon)
            return NotBelowZero(kMaxWeapons - ship.CountWeapons());
        // Under this rule a carried weapon does not block the purchase: the limit stays 1 and the
        // flag reports the replacement.
        result.replaceWeapon = ship.CountWeapons() > 0;
        return 1;
    }
    // Without the single-weapon rule a scanner falls through to the tests below.
    if (IsScannerItem(itemCode) && state_.singlePrimaryWeapon) {
        result.replaceScanner = ship.CountScanners() > 0;
        return 1;
    }
    if (itemCode == ItemCode::Shield) {
        // The shields come from the server as a float: a value that is not a number leaves no room.
        const double room = static_cast<double>(ship.GetMaxShields()) - static_cast<double>(ship.GetShields());
        return Brisk::SaturatingInt(room, 0, INT32_MAX);
    }
    if (itemCode == ItemCode::CargoHold)
        return NotBelowZero(int64_t(ship.GetMaxCargoHolds()) - ship.GetCargoHolds());
    if (IsMountableItem(itemCode))
        return NotBelowZero(ship.GetFreeModuleSlots());
    // No limit of its own, so the wanted count and the credits decide.
    return INT32_MAX;
}
