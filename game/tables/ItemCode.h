#pragma once

// Every piece of equipment, every good and every ship hull is one integer item code.
// These free functions classify a code and convert between it and the narrower
// numberings that other records use (hardware-bay kinds, gun indexes, special-weapon
// numbers, scanner numbers, hull indexes, cargo indexes, shot kinds, player-trade
// kinds). They keep no state and accept any int: a code outside every group is simply
// false for every predicate, and the conversions answer 0 where they say so.

namespace ItemCode {

constexpr int None = 0;
constexpr int Nuke = 1;
constexpr int Negotiator = 2;
constexpr int Mine = 3;
constexpr int CompoundMine = 4;
constexpr int Beacon = 5;
constexpr int BiodomeKit = 6;
constexpr int FlakCannon = 7;
constexpr int LaserCannon = 8;
constexpr int Shield = 9;
constexpr int CargoHold = 10;
constexpr int FirstGun = 11;
// The scanner that reads other ships' shields, and the one that sees cloaked ships.
constexpr int TacticalScanner = 19;
constexpr int BattleScanner = 20;
constexpr int SurfaceMissilesHardware = 22;
constexpr int FirstHull = 36;
constexpr int LastHull = 61;
constexpr int FirstModule = 62;
constexpr int NeutronPlating = 73;
constexpr int LastModule = 78;
constexpr int FirstSpecialWeapon = 79;
constexpr int Cloaking = 85;
constexpr int Repeller = 89;
constexpr int AntiGravityBombs = 91;
constexpr int LastSpecialWeapon = 93;
constexpr int ProximityWarp = 113;
constexpr int FirstResource = 114;
constexpr int LastResource = 143;
constexpr int FirstAugment = 144;
constexpr int LastAugment = 151;
constexpr int LastNamed = 173;
// The price table has one entry per code 0..203 (the shot kinds 200-207 partly fall in it).
constexpr int PriceTableSize = 204;

}  // namespace ItemCode

// Predicates on item codes.
bool IsHardwareItem(int code);
bool IsMissileItem(int code);
bool IsMineItem(int code);
bool IsDefenseCannonItem(int code);
bool IsShieldOrCargoHoldItem(int code);
bool IsScannerItem(int code);
bool IsShipItem(int code);
bool IsWeaponItem(int code);
bool IsSpecialWeaponItem(int code);
bool IsPrimaryWeaponItem(int code);
bool IsMountableItem(int code);
bool IsResourceItem(int code);
bool IsAugmentItem(int code);
bool IsCloakingItem(int code);
bool IsExplosiveItem(int code);
bool IsProjectileWeaponItem(int code);
bool IsSustainedWeapon(int code);
// The one bounds check for every table indexed by item code (0..203).
bool IsValidPriceIndex(int code);
bool IsValidSpecialWeaponIndex(int number);

// Predicates on the narrower numberings.
bool IsUsableHardwareKind(int kind);
bool IsDeployableHardwareKind(int kind);
bool IsHardwareTradeKind(int tradeKind);
bool IsSustainedGun(int gunIndex);
bool IsSustainedSpecial(int specialNumber);
// The special shots (kinds 200 to 207), and those of them that count as weapons
// (200 to 203).
bool IsWeaponShotKind(int shotKind);
bool IsSpecialShotKind(int shotKind);
// The solar cannon's shots: kind 200 and its upgraded kinds 204 to 207.
bool IsSolarCannonShotKind(int shotKind);
// The weapon mounts of a fire event that stop firing (2, 3 and 5); 0, 1 and 4 start it.
bool IsStopFireMount(int mount);

// Conversions.
int ItemToGunIndex(int code);
int ItemToSpecialWeaponIndex(int code);
int SpecialWeaponIndexToItem(int number);
int ItemToScannerIndex(int code);
int ItemToHullIndex(int code);
int HullIndexToItem(int hullIndex);
int ItemToCargoIndex(int code);
int CargoIndexToItem(int cargoIndex);
int AugmentItemCode(int augmentNumber);
int ItemToHardwareKind(int code);
int HardwareKindToItem(int kind);
int TradeKindToHardwareKind(int tradeKind);
int AdmiralClubOfferItem(int offer);
int SpecialShotClass(int shotKind);
int ShotKindItemCode(int shotKind);
int ShotItemCode(int shotKind, int specialNumber);
