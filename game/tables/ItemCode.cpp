/*
 * Sorts integer item codes into groups by fixed ranges and short lists, and maps them to and from
 * the smaller numberings. The conversions lean on the group tests, and IsSustainedWeapon shows the
 * usual path: classify the code, convert it, then ask the test of that numbering. No state is
 * kept, so calls may come in any order. Some conversions only shift and leave the range to the
 * caller, while others answer 0 for input they do not cover.
 */
#include "game/tables/ItemCode.h"

namespace {

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Codes can come from the wire, so the numbering shifts wrap instead of overflowing.
int Shift(int value, int by)
{
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(by));
}

}  // namespace

bool IsHardwareItem(int code)
{
    return InRange(code, 1, 8) || InRange(code, 21, 35);
}

bool IsMissileItem(int code)
{
    return code == ItemCode::Nuke || code == ItemCode::Negotiator || code == ItemCode::SurfaceMissilesHardware;
}

bool IsMineItem(int code)
{
    return code == ItemCode::Mine || code == ItemCode::CompoundMine;
}

bool IsDefenseCannonItem(int code)
{
    return code == ItemCode::FlakCannon || code == ItemCode::LaserCannon;
}

bool IsShieldOrCargoHoldItem(int code)
{
    return code == ItemCode::Shield || code == ItemCode::CargoHold;
}

bool IsScannerItem(int code)
{
    return InRange(code, 17, 20);
}

bool IsShipItem(int code)
{
    return InRange(code, ItemCode::FirstHull, ItemCode::LastHull);
}

// The second range runs from 79 through 113, so codes 94 to 112 count as weapons although
// IsSpecialWeaponItem turns them down; IsPrimaryWeaponItem therefore accepts them.
bool IsWeaponItem(int code)
{
    return InRange(code, 11, 16) || InRange(code, ItemCode::FirstSpecialWeapon, ItemCode::ProximityWarp) || IsWeaponShotKind(code);
}

bool IsSpecialWeaponItem(int code)
{
    return InRange(code, ItemCode::FirstSpecialWeapon, ItemCode::LastSpecialWeapon) || code == ItemCode::ProximityWarp;
}

bool IsPrimaryWeaponItem(int code)
{
    return IsWeaponItem(code) && !IsSpecialWeaponItem(code);
}

bool IsMountableItem(int code)
{
    return IsWeaponItem(code) || IsScannerItem(code) || InRange(code, ItemCode::FirstModule, ItemCode::LastModule);
}

bool IsResourceItem(int code)
{
    return InRange(code, ItemCode::FirstResource, ItemCode::LastResource);
}

bool IsAugmentItem(int code)
{
    return InRange(code, ItemCode::FirstAugment, ItemCode::LastAugment);
}

bool IsCloakingItem(int code)
{
    return code == ItemCode::Cloaking;
}

bool IsExplosiveItem(int code)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 13: case 22: case 82: case 86: case 200: case 201:
        return true;
    default:
        return false;
    }
}

bool IsProjectileWeaponItem(int code)
{
    switch (code) {
    case 1: case 2: case 11: case 12: case 13: case 22: case 79: case 82: case 83: case 86: case 87:
    case 90: case 91: case 92: case 93:
        return true;
    default:
        return false;
    }
}

// The code moves into its own numbering before the test: 14 becomes gun index 3 and 84 becomes
// special number 6, both sustained. Shot kinds 200 to 203 stay as they are, fall outside 3 to 5
// and answer false.
bool IsSustainedWeapon(int code)
{
    if (!IsWeaponItem(code))
        return false;
    if (IsSpecialWeaponItem(code))
        return IsSustainedSpecial(ItemToSpecialWeaponIndex(code));
    return IsSustainedGun(ItemToGunIndex(code));
}

bool IsValidPriceIndex(int code)
{
    return code >= 0 && code < ItemCode::PriceTableSize;
}

bool IsValidSpecialWeaponIndex(int number)
{
    return InRange(number, 0, 15);
}

bool IsUsableHardwareKind(int kind)
{
    return InRange(kind, 1, 7) || kind == 10;
}

bool IsDeployableHardwareKind(int kind)
{
    return kind == 3 || kind == 6 || kind == 7 || kind == 10;
}

bool IsHardwareTradeKind(int tradeKind)
{
    return InRange(tradeKind, 6, 13);
}

bool IsSustainedGun(int gunIndex)
{
    return InRange(gunIndex, 3, 5);
}

bool IsSustainedSpecial(int specialNumber)
{
    return specialNumber == 6 || specialNumber == 7;
}

bool IsWeaponShotKind(int shotKind)
{
    return InRange(shotKind, 200, 203);
}

bool IsSpecialShotKind(int shotKind)
{
    return InRange(shotKind, 200, 207);
}

bool IsSolarCannonShotKind(int shotKind)
{
    return shotKind == 200 || InRange(shotKind, 204, 207);
}

bool IsStopFireMount(int mount)
{
    return mount == 2 || mount == 3 || mount == 5;
}

int ItemToGunIndex(int code)
{
    return IsWeaponShotKind(code) ? code : Shift(code, -ItemCode::FirstGun);
}

// Proximity Warp stands apart at code 113 and takes number 0, while the run 79 to 93 becomes 1 to
// 15. Other codes are shifted unchecked, so test with IsSpecialWeaponItem first.
int ItemToSpecialWeaponIndex(int code)
{
    return code == ItemCode::ProximityWarp ? 0 : Shift(code, -78);
}

int SpecialWeaponIndexToItem(int number)
{
    return number == 0 ? ItemCode::ProximityWarp : Shift(number, 78);
}

int ItemToScannerIndex(int code)
{
    return Shift(code, -16);
}

int ItemToHullIndex(int code)
{
    return Shift(code, -ItemCode::FirstHull);
}

// An answer of 0 can only mean an index outside 0 to 25, because hull 0 is already item 36.
int HullIndexToItem(int hullIndex)
{
    // Compared before adding, so no index can overflow.
    return InRange(hullIndex, 0, ItemCode::LastHull - ItemCode::FirstHull) ? hullIndex + ItemCode::FirstHull : 0;
}

int ItemToCargoIndex(int code)
{
    return IsShieldOrCargoHoldItem(code) ? code : Shift(code, -ItemCode::FirstResource);
}

int CargoIndexToItem(int cargoIndex)
{
    // This test must come before the range test: 9 and 10 also lie within 0 to 29 and would
    // otherwise become resource codes 123 and 124.
    if (IsShieldOrCargoHoldItem(cargoIndex))
        return cargoIndex;
    return InRange(cargoIndex, 0, ItemCode::LastResource - ItemCode::FirstResource) ? cargoIndex + ItemCode::FirstResource : 0;
}

// Augments count from 1, so 1 gives code 144 and 8 gives 151; number 0 means no augment and stays
// 0.
int AugmentItemCode(int augmentNumber)
{
    return augmentNumber == 0 ? 0 : Shift(augmentNumber, 143);
}

// Compound Mine has kind 10 instead of 4, so the items after it close the gap: codes 5 to 8 become
// kinds 4 to 7. Code 0 and codes that are not hardware both answer 0.
int ItemToHardwareKind(int code)
{
    if (InRange(code, 0, 3))
        return code;
    if (code == ItemCode::CompoundMine)
        return 10;
    if (InRange(code, 5, 8))
        return code - 1;
    if (code == ItemCode::SurfaceMissilesHardware)
        return 8;
    return 0;
}

int HardwareKindToItem(int kind)
{
    int code = kind;
    switch (kind) {
    case 0: code = 0; break;
    case 4: code = 5; break;
    case 5: code = 6; break;
    case 6: code = 7; break;
    case 7: code = 8; break;
    case 10: code = 4; break;
    default: break;
    }
    // Kinds 1 to 3 are their own item codes and arrive here unchanged. The check turns leftovers
    // into 0, such as kind 9, whose code 9 is the shield.
    return IsHardwareItem(code) ? code : 0;
}

// Trade kinds follow the order of the item codes, with Compound Mine right after Mine, which is
// why 9 gives kind 10 and 10 to 13 give 4 to 7.
int TradeKindToHardwareKind(int tradeKind)
{
    switch (tradeKind) {
    case 6: return 1;
    case 7: return 2;
    case 8: return 3;
    case 9: return 10;
    case 10: return 4;
    case 11: return 5;
    case 12: return 6;
    case 13: return 7;
    default: return 0;
    }
}

int AdmiralClubOfferItem(int offer)
{
    switch (offer) {
    case 1: return 1;
    case 3: return 50;
    case 10: return 144;
    case 11: return 145;
    case 12: return 146;
    case 13: return 151;
    case 14: return 150;
    case 16: return 67;
    case 17: return 68;
    case 18: return 66;
    default: return 0;
    }
}

int SpecialShotClass(int shotKind)
{
    if (IsSolarCannonShotKind(shotKind))
        return 4;
    switch (shotKind) {
    case 201: return 0;
    case 202: return 1;
    case 203: return 2;
    default: return 5;
    }
}

// The bands are tested in rising order: 0 to 5 are guns (3 gives item 14), and 10 to 25 give 123
// to 138. Kinds in no band, such as 6 or 201, come back unchanged, so the result is not always a
// named item.
int ShotKindItemCode(int shotKind)
{
    if (shotKind < 0)
        return 0;
    if (shotKind <= 5)
        return shotKind + ItemCode::FirstGun;
    if (InRange(shotKind, 10, 25))
        return shotKind + 113;
    if (InRange(shotKind, 50, 68)) {
        switch (shotKind) {
        case 50: return ItemCode::Nuke;
        case 51: return ItemCode::Negotiator;
        case 52: return 86;
        default: return 0;
        }
    }
    if (InRange(shotKind, 70, 88)) {
        switch (shotKind) {
        case 70: return ItemCode::FlakCannon;
        case 71: return ItemCode::LaserCannon;
        case 72: case 73: return 203;
        default: return 200;
        }
    }
    if (IsSolarCannonShotKind(shotKind))
        return 200;
    return shotKind;
}

// A special number of 0 to 15 wins over the shot kind, and 0 counts as Proximity Warp. A caller
// without a special weapon must pass a number outside that range, such as -1.
int ShotItemCode(int shotKind, int specialNumber)
{
    return IsValidSpecialWeaponIndex(specialNumber) ? SpecialWeaponIndexToItem(specialNumber) : ShotKindItemCode(shotKind);
}
