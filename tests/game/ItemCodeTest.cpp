/*
 * Checks the item code predicates and conversions against tables of expected values. Range and
 * Join build the sets of codes; the predicate test sweeps its functions over those codes and the
 * numbers around them, while the conversion test makes one call per row. Several numberings meet
 * here, among them item codes, weapon indices, hardware kinds and shot kinds, so the same number
 * can mean different things in different rows.
 */
#include "game/tables/ItemCode.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

// Both ends are included: Range(17, 20) holds four codes. A low above high gives an empty set, and
// high must stay below INT_MAX because the loop ends only once code has passed it.
std::set<int> Range(int low, int high)
{
    std::set<int> codes;
    for (int code = low; code <= high; ++code)
        codes.insert(code);
    return codes;
}

// Forms the union, so a code present in several parts is kept once. A braced number such as {113}
// becomes a one-element set of its own.
std::set<int> Join(std::initializer_list<std::set<int>> parts)
{
    std::set<int> codes;
    for (const auto& part : parts)
        codes.insert(part.begin(), part.end());
    return codes;
}

struct PredicateCase {
    const char* name;
    bool (*predicate)(int);
    // The complete set, not a sample: a swept number missing here must make the predicate return
    // false.
    std::set<int> trueFor;
};

// Every predicate swept over a wide range: true exactly for its own codes.
TEST(ItemCodeTest, PredicatesAreTrueExactlyForTheirCodes)
{
    const std::set<int> weapons = Join({Range(11, 16), Range(79, 113), Range(200, 203)});
    const std::set<int> specials = Join({Range(79, 93), {113}});
    // Derived instead of listed: weapons without the specials leaves 11 to 16, 94 to 112 and 200
    // to 203. Each weapon code is thus expected to be either special or primary, never both.
    std::set<int> primary;
    for (int code : weapons) {
        if (!specials.count(code))
            primary.insert(code);
    }
    // The rows do not share one numbering. Sustained fire shows it: items 14, 15 and 16 are guns
    // 3, 4 and 5 after subtracting 11, and items 84 and 85 are specials 6 and 7 after subtracting
    // 78. A change to one of these three sets has to be carried over to its counterpart.
    const std::vector<PredicateCase> cases = {
        {"IsHardwareItem", IsHardwareItem, Join({Range(1, 8), Range(21, 35)})},
        {"IsMissileItem", IsMissileItem, {1, 2, 22}},
        {"IsMineItem", IsMineItem, {3, 4}},
        {"IsDefenseCannonItem", IsDefenseCannonItem, {7, 8}},
        {"IsShieldOrCargoHoldItem", IsShieldOrCargoHoldItem, {9, 10}},
        {"IsScannerItem", IsScannerItem, Range(17, 20)},
        {"IsShipItem", IsShipItem, Range(36, 61)},
        {"IsWeaponItem", IsWeaponItem, weapons},
        {"IsSpecialWeaponItem", IsSpecialWeaponItem, specials},
        {"IsPrimaryWeaponItem", IsPrimaryWeaponItem, primary},
        {"IsMountableItem", IsMountableItem, Join({weapons, Range(17, 20), Range(62, 78)})},
        {"IsResourceItem", IsResourceItem, Range(114, 143)},
        {"IsAugmentItem", IsAugmentItem, Range(144, 151)},
        {"IsCloakingItem", IsCloakingItem, {85}},
        {"IsExplosiveItem", IsExplosiveItem, {1, 2, 3, 4, 13, 22, 82, 86, 200, 201}},
        {"IsProjectileWeaponItem", IsProjectileWeaponItem, {1, 2, 11, 12, 13, 22, 79, 82, 83, 86, 87, 90, 91, 92, 93}},
        {"IsSustainedWeapon", IsSustainedWeapon, {14, 15, 16, 84, 85}},
        {"IsValidPriceIndex", IsValidPriceIndex, Range(0, 203)},
        {"IsValidSpecialWeaponIndex", IsValidSpecialWeaponIndex, Range(0, 15)},
        {"IsUsableHardwareKind", IsUsableHardwareKind, Join({Range(1, 7), {10}})},
        {"IsDeployableHardwareKind", IsDeployableHardwareKind, {3, 6, 7, 10}},
        {"IsHardwareTradeKind", IsHardwareTradeKind, Range(6, 13)},
        {"IsSustainedGun", IsSustainedGun, {3, 4, 5}},
        {"IsSustainedSpecial", IsSustainedSpecial, {6, 7}},
        {"IsWeaponShotKind", IsWeaponShotKind, Range(200, 203)},
        {"IsSpecialShotKind", IsSpecialShotKind, Range(200, 207)},
        {"IsSolarCannonShotKind", IsSolarCannonShotKind, {200, 204, 205, 206, 207}},
        {"IsStopFireMount", IsStopFireMount, {2, 3, 5}},
    };
    // The extremes catch range checks that subtract a base and wrap around. The dense run below
    // starts under zero and goes past 207, the highest code expected anywhere in the table.
    std::vector<int> sweep = {INT_MIN, INT_MAX, -1000000};
    for (int code = -300; code <= 300; ++code)
        sweep.push_back(code);
    for (const PredicateCase& test : cases) {
        // EXPECT_EQ carries on after a failure, so one run reports every wrong code together with
        // the predicate's name.
        for (int code : sweep)
            EXPECT_EQ(test.predicate(code), test.trueFor.count(code) == 1) << test.name << "(" << code << ")";
    }
}

struct ConversionCase {
    const char* name;
    int (*convert)(int);
    int argument;
    int expected;
};

// Index bases differ: item 11 is gun 0 and item 36 is hull 0, yet item 17 is scanner 1 and item 79
// is special 1, with 113 taking special 0. Hull indices -1 and 26 are out of range and give item
// 0, while hull index 0 is the real item 36.
TEST(ItemCodeTest, Conversions)
{
    // Not every pair of conversions is a round trip. Item 22 becomes hardware kind 8, but kind 8
    // goes back to item 8. Cargo indices 9 and 10 stand for items 9 and 10, not for 114 + 9 and
    // 114 + 10, although index 29 does give 114 + 29 = 143.
    const std::vector<ConversionCase> cases = {
        {"ItemToGunIndex", ItemToGunIndex, 11, 0},
        {"ItemToGunIndex", ItemToGunIndex, 16, 5},
        {"ItemToGunIndex", ItemToGunIndex, 201, 201},
        {"ItemToGunIndex", ItemToGunIndex, 204, 193},
        {"ItemToSpecialWeaponIndex", ItemToSpecialWeaponIndex, 113, 0},
        {"ItemToSpecialWeaponIndex", ItemToSpecialWeaponIndex, 79, 1},
        {"ItemToSpecialWeaponIndex", ItemToSpecialWeaponIndex, 93, 15},
        {"SpecialWeaponIndexToItem", SpecialWeaponIndexToItem, 0, 113},
        {"SpecialWeaponIndexToItem", SpecialWeaponIndexToItem, 1, 79},
        {"SpecialWeaponIndexToItem", SpecialWeaponIndexToItem, 15, 93},
        {"ItemToScannerIndex", ItemToScannerIndex, 17, 1},
        {"ItemToScannerIndex", ItemToScannerIndex, 20, 4},
        {"ItemToHullIndex", ItemToHullIndex, 36, 0},
        {"ItemToHullIndex", ItemToHullIndex, 61, 25},
        {"HullIndexToItem", HullIndexToItem, 0, 36},
        {"HullIndexToItem", HullIndexToItem, 25, 61},
        {"HullIndexToItem", HullIndexToItem, 26, 0},
        {"HullIndexToItem", HullIndexToItem, -1, 0},
        {"HullIndexToItem", HullIndexToItem, INT_MAX, 0},
        {"ItemToCargoIndex", ItemToCargoIndex, 9, 9},
        {"ItemToCargoIndex", ItemToCargoIndex, 10, 10},
        {"ItemToCargoIndex", ItemToCargoIndex, 114, 0},
        {"ItemToCargoIndex", ItemToCargoIndex, 122, 8},
        {"CargoIndexToItem", CargoIndexToItem, 9, 9},
        {"CargoIndexToItem", CargoIndexToItem, 10, 10},
        {"CargoIndexToItem", CargoIndexToItem, 0, 114},
        {"CargoIndexToItem", CargoIndexToItem, 29, 143},
        {"CargoIndexToItem", CargoIndexToItem, 30, 0},
        {"CargoIndexToItem", CargoIndexToItem, -1, 0},
        {"AugmentItemCode", AugmentItemCode, 0, 0},
        {"AugmentItemCode", AugmentItemCode, 1, 144},
        {"AugmentItemCode", AugmentItemCode, 8, 151},
        {"ItemToHardwareKind", ItemToHardwareKind, 0, 0},
        {"ItemToHardwareKind", ItemToHardwareKind, 3, 3},
        {"ItemToHardwareKind", ItemToHardwareKind, 4, 10},
        {"ItemToHardwareKind", ItemToHardwareKind, 5, 4},
        {"ItemToHardwareKind", ItemToHardwareKind, 8, 7},
        {"ItemToHardwareKind", ItemToHardwareKind, 22, 8},
        {"ItemToHardwareKind", ItemToHardwareKind, 9, 0},
        {"ItemToHardwareKind", ItemToHardwareKind, -1, 0},
        {"HardwareKindToItem", HardwareKindToItem, 0, 0},
        {"HardwareKindToItem", HardwareKindToItem, 1, 1},
        {"HardwareKindToItem", HardwareKindToItem, 3, 3},
        {"HardwareKindToItem", HardwareKindToItem, 4, 5},
        {"HardwareKindToItem", HardwareKindToItem, 7, 8},
        {"HardwareKindToItem", HardwareKindToItem, 8, 8},
        {"HardwareKindToItem", HardwareKindToItem, 9, 0},
        {"HardwareKindToItem", HardwareKindToItem, 10, 4},
        {"HardwareKindToItem", HardwareKindToItem, 11, 0},
        {"HardwareKindToItem", HardwareKindToItem, 25, 25},
        {"TradeKindToHardwareKind", TradeKindToHardwareKind, 6, 1},
        {"TradeKindToHardwareKind", TradeKindToHardwareKind, 9, 10},
        {"TradeKindToHardwareKind", TradeKindToHardwareKind, 10, 4},
        {"TradeKindToHardwareKind", TradeKindToHardwareKind, 13, 7},
        {"TradeKindToHardwareKind", TradeKindToHardwareKind, 14, 0},
        {"TradeKindToHardwareKind", TradeKindToHardwareKind, 5, 0},
        {"SpecialShotClass", SpecialShotClass, 200, 4},
        {"SpecialShotClass", SpecialShotClass, 201, 0},
        {"SpecialShotClass", SpecialShotClass, 202, 1},
        {"SpecialShotClass", SpecialShotClass, 203, 2},
        {"SpecialShotClass", SpecialShotClass, 204, 4},
        {"SpecialShotClass", SpecialShotClass, 207, 4},
        {"SpecialShotClass", SpecialShotClass, 208, 5},
        {"SpecialShotClass", SpecialShotClass, 0, 5},
        {"ShotKindItemCode", ShotKindItemCode, -1, 0},
        {"ShotKindItemCode", ShotKindItemCode, 0, 11},
        {"ShotKindItemCode", ShotKindItemCode, 5, 16},
        {"ShotKindItemCode", ShotKindItemCode, 6, 6},
        {"ShotKindItemCode", ShotKindItemCode, 9, 9},
        {"ShotKindItemCode", ShotKindItemCode, 10, 123},
        {"ShotKindItemCode", ShotKindItemCode, 25, 138},
        {"ShotKindItemCode", ShotKindItemCode, 26, 26},
        {"ShotKindItemCode", ShotKindItemCode, 49, 49},
        {"ShotKindItemCode", ShotKindItemCode, 50, 1},
        {"ShotKindItemCode", ShotKindItemCode, 51, 2},
        {"ShotKindItemCode", ShotKindItemCode, 52, 86},
        {"ShotKindItemCode", ShotKindItemCode, 53, 0},
        {"ShotKindItemCode", ShotKindItemCode, 68, 0},
        {"ShotKindItemCode", ShotKindItemCode, 69, 69},
        {"ShotKindItemCode", ShotKindItemCode, 70, 7},
        {"ShotKindItemCode", ShotKindItemCode, 71, 8},
        {"ShotKindItemCode", ShotKindItemCode, 72, 203},
        {"ShotKindItemCode", ShotKindItemCode, 73, 203},
        {"ShotKindItemCode", ShotKindItemCode, 74, 200},
        {"ShotKindItemCode", ShotKindItemCode, 88, 200},
        {"ShotKindItemCode", ShotKindItemCode, 89, 89},
        {"ShotKindItemCode", ShotKindItemCode, 200, 200},
        {"ShotKindItemCode", ShotKindItemCode, 201, 201},
        {"ShotKindItemCode", ShotKindItemCode, 203, 203},
        {"ShotKindItemCode", ShotKindItemCode, 205, 200},
        {"ShotKindItemCode", ShotKindItemCode, 207, 200},
        {"ShotKindItemCode", ShotKindItemCode, 210, 210},
        {"ShotKindItemCode", ShotKindItemCode, INT_MIN, 0},
    };
    // The shot kind rows at the end of the table are the least regular: 0 and 5 add 11, 10 and 25
    // add 113, 74 and 88 both yield 200, and 26, 69 and 89 come back unchanged. Rows on both sides
    // of such a break fix where it lies.
    for (const ConversionCase& test : cases)
        EXPECT_EQ(test.convert(test.argument), test.expected) << test.name << "(" << test.argument << ")";
}

TEST(ItemCodeTest, PremiumStoreOffers)
{
    // The gaps matter: offers 2 and 15 give item 0, as do 0 and 19 at the ends. Offer 13 gives 151
    // and 14 gives 150, so adding a base to the offer number cannot replace the mapping.
    const std::vector<std::pair<int, int>> offers = {{1, 1}, {3, 50}, {10, 144}, {11, 145}, {12, 146}, {13, 151},
                                                     {14, 150}, {16, 67}, {17, 68}, {18, 66}, {0, 0}, {2, 0}, {15, 0}, {19, 0}};
    for (const auto& [offer, item] : offers)
        EXPECT_EQ(AdmiralClubOfferItem(offer), item) << offer;
}

TEST(ItemCodeTest, ShotItemCodePrefersAValidSpecialNumber)
{
    // A second argument from 0 to 15 decides the result through the special weapon numbering: 6
    // gives 78 + 6 = 84, and 0 gives 113. Outside that range the shot kind decides: 205 gives 200,
    // and 10 gives 113 + 10 = 123.
    EXPECT_EQ(ShotItemCode(205, 0), 113);
    EXPECT_EQ(ShotItemCode(205, 6), 84);
    EXPECT_EQ(ShotItemCode(205, 15), 93);
    EXPECT_EQ(ShotItemCode(205, 16), 200);
    EXPECT_EQ(ShotItemCode(10, -1), 123);
}

// Codes from the wire can be anything: the conversions wrap instead of overflowing.
TEST(ItemCodeTest, ExtremeCodesDoNotOverflow)
{
    for (int code : {INT_MIN, INT_MAX}) {
        // No value is asserted for these calls; what counts is the arithmetic inside them. Plain
        // INT_MIN - 11 on int would be signed overflow, undefined in C++, which a run under
        // UndefinedBehaviorSanitizer reports.
        ItemToGunIndex(code);
        ItemToSpecialWeaponIndex(code);
        SpecialWeaponIndexToItem(code);
        ItemToScannerIndex(code);
        ItemToHullIndex(code);
        ItemToCargoIndex(code);
        AugmentItemCode(code);
        EXPECT_FALSE(IsSustainedWeapon(code));
    }
}

}  // namespace
