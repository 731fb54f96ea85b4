#pragma once

#include <cstdint>

class ClientCharacter;
class ClientShip;

// What the limits of a purchase are judged on. A null ship means no session: nothing
// may be bought. A null character has no credits, no corporation and no commission.
struct PurchaseState {
    const ClientCharacter* character = nullptr;
    const ClientShip* ship = nullptr;
    bool blitzkrieg = false;
    // The corporation lock flag of the character's status update.
    bool corporationLock = false;
    // The galaxy allows one primary weapon and one scanner; a new one replaces the mounted one.
    bool singlePrimaryWeapon = false;
};

// The largest amount the player may buy, and whether the purchase replaces the
// mounted primary weapon or scanner.
struct PurchaseMaximum {
    int32_t amount = 0;
    bool replaceWeapon = false;
    bool replaceScanner = false;
};

// The port screens' rules for what the player may buy: whether a hull may be bought
// (a set of refusal bits) and how many of an item fit the credits, the ship and the
// stock. It only reads the records it is given; a missing ship refuses everything and
// a price or count from the server that makes no sense gives 0, never a division by
// zero or an overflow.
class PurchaseLimits {
public:
    // Refusal bits of TestShipCapacity; 0 means the hull may be bought.
    static constexpr int kNoSession = 1;
    static constexpr int kTooDear = 4;
    static constexpr int kNoCorporation = 8;
    static constexpr int kCurrentHull = 16;
    static constexpr int kNoCommission = 32;
    // The hull that needs a corporation, and the one that needs a U.N. commission.
    static constexpr int kCorporationHull = 3;
    static constexpr int kCommissionHull = 4;
    // What a free item is limited to by credits.
    static constexpr int32_t kFreeItemLimit = 1000000;

    explicit PurchaseLimits(const PurchaseState& state);
    // The player's records and flags through the installed client, with this ship.
    static PurchaseLimits ForPlayer(const ClientShip* ship);

    int TestShipCapacity(float price, int hull) const;
    // At most `wanted` (the stock or the amount asked for) of the item at `price` a unit.
    PurchaseMaximum GetMaxPurchase(int itemCode, int32_t price, int32_t wanted) const;

private:
    int32_t KindLimit(int itemCode, int32_t price, PurchaseMaximum& result) const;

    PurchaseState state_;
};
