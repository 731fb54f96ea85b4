/*
 * Keeps the player's ship as the server describes it and works out its flight values on demand. A
 * ship message is applied field by field in message order, hull first, and the cargo bar and HUD
 * are refreshed once after the reading. The received_ flag turns true only after a record was read
 * whole; it holds back the sounds of the first record and the computed top speed and fuel figures.
 * Modules do not come from that message: SetModules stores them, and AssignWeaponSlots has to run
 * afterwards to derive the weapon and scanner entries.
 */
#include "game/records/ClientShip.h"

#include "engine/core/ServiceSlot.h"
#include "game/ShipDisplays.h"
#include "game/SoundEffects.h"
#include "engine/core/MathUtil.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/HullTypes.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ModuleBonuses.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr int kHullCount = 16;
constexpr int kCargoSound = 55;
constexpr int kCargoLevel = 150;
constexpr int kRemovedHardwareAlert = 2;
constexpr float kRemovedHardwareLevel = 0.25f;
constexpr float kBoostFloor = -4.0f;
// The boost counts as running while the timer is below this value, so Reset, which sets the timer
// to it, leaves the ship without a boost.
constexpr float kBoostFull = 3.0f;
constexpr float kBoostBonus = 100.0f;
constexpr uint8_t kAfterburnerBit = 0x10;
constexpr int kFastMode = 3;
constexpr float kDefaultTopSpeed = 1900.0f;
constexpr int32_t kCargoHoldsWithoutHull = 50;
constexpr float kUnknownFuelEfficiency = 10.0f;
constexpr float kMinFuelEfficiency = 2.0f;
constexpr std::array<int32_t, 8> kEmptiedBayDetail = {0, -1, -1, 0, 0, 0, 0, 0};

// Module item codes.
constexpr int32_t kFlightModule = 62;
constexpr int32_t kSteeringModule = 63;
constexpr int32_t kThruster = 64;
constexpr int32_t kSolarSail = 65;
constexpr int32_t kCargoBulkhead = 66;
constexpr int32_t kHardwareBay = 67;
constexpr int32_t kShieldCapacitor = 68;
constexpr int32_t kEnergyDynamo = 69;
constexpr int32_t kWeaponStabilizer = 70;
constexpr int32_t kBulletAccelerator = 71;
constexpr int32_t kBeamExtender = 72;

// The 16 hull records, filled once; null for any other model.
const GShipType* HullType(int32_t model)
{
    static const std::array<GShipType, kHullCount> hulls = [] {
        std::array<GShipType, kHullCount> made;
        for (int hull = 0; hull < kHullCount; ++hull)
            made[static_cast<size_t>(hull)].FillHull(hull);
        return made;
    }();
    if (model < 0 || model >= kHullCount)
        return nullptr;
    return &hulls[static_cast<size_t>(model)];
}

// The values of a hull without a record: an empty record's classes.
const GShipType& HullOrDefault(int32_t model)
{
    static const GShipType empty;
    const GShipType* hull = HullType(model);
    return hull ? *hull : empty;
}

ShipDisplays* ClientShipSession()
{
    return Brisk::ServiceSlot<ShipDisplays>::Get();
}

// Adds the bonus of each installed module with the given code to the start value; repeated modules
// add up and do not multiply. From a start of 1, bonuses of 0.1 and 0.2 give 1.3.
template <typename Bonus>
float SumModules(const std::vector<ClientShip::Equipment>& modules, int32_t code, float start, Bonus bonus)
{
    float sum = start;
    for (const ClientShip::Equipment& module : modules) {
        if (module.code == code)
            sum += static_cast<float>(bonus(module.grade));
    }
    return sum;
}

}  // namespace

ClientShip::ClientShip()
{
    Reset();
}

// Leaves the name, the modules, the paint job and the use-bar flag as they are, so a caller that
// wants a different module list must still set it.
void ClientShip::Reset()
{
    model_ = 0;
    hullCommodityKind_ = 0;
    shields_ = 100.0f;
    cannons_ = mines_ = previousCannons_ = previousMines_ = 0;
    // -1 differs from any real amount, zero included, so the first record read afterwards marks
    // the cargo as changed and refreshes the bar.
    cargo_.fill(-1);
    bays_.fill(0);
    equipment_.fill(Equipment {});
    cargoHolds_ = 0;
    furtherValue_ = 0;
    received_ = false;
    tradeInParts_.fill(0);
    lastValues_.fill(0);
    boostTimer_ = kBoostFull;
    hardwareCounts_.fill(0);
}

ClientCommodity ClientShip::MakeHullCommodity() const
{
    // The base price of -1 makes the ClientCommodity constructor look the price up by hull item
    // and grade.
    return ClientCommodity(HullIndexToItem(model_), hullCommodityKind_, 1000, 1, -1, 100000);
}

void ClientShip::ReadFromPacket(PacketReader& reader)
{
    // Both flags are filled while reading, so a record that breaks off halfway still refreshes the
    // bar and sounds for the fields that did arrive; only received_ needs the whole record.
    bool changed = false;
    bool cargoSound = false;
    if (ReadRecordFields(reader, changed, cargoSound))
        received_ = true;
    ShipDisplays* session = ClientShipSession();
    if (changed && session && !session->IsHudTextSuppressed())
        session->RefreshCargoBar();
    if (cargoSound)
        PlayGameSound(kCargoSound, kCargoLevel);
    if (session)
        session->RedrawHud();
}

bool ClientShip::ReadRecordFields(PacketReader& reader, bool& changed, bool& cargoSound)
{
    uint8_t model = 0;
    if (!reader.ReadU8(model))
        return false;
    SetModel(model);
    const GShipType* hull = HullType(model_);
    // The special weapon belongs to the hull and is not among the modules, so it is derived again
    // with each record; a model without a hull record gets the empty entry, code 0.
    equipment_[SpecialWeapon] = {hull ? SpecialWeaponIndexToItem(hull->SpecialWeapon()) : 0, 0};

    int32_t shields = 0;
    if (!reader.ReadI32(shields))
        return false;
    if (shields != kShieldsUnchanged)
        SetShields(static_cast<float>(shields));

    ShipDisplays* session = ClientShipSession();
    // received_ still tells of earlier records here, since ReadFromPacket sets it after the
    // reading; the first cargo load therefore makes no sound.
    const bool soundArmed = received_ && session && !session->IsHudTextSuppressed();
    for (int32_t& amount : cargo_) {
        int32_t read = 0;
        if (!reader.ReadI32(read))
            return false;
        // A rise sounds, while any difference refreshes the bar: going from 5 to 8 does both, from
        // 8 to 5 only the refresh.
        if (soundArmed && read > amount)
            cargoSound = true;
        if (read != amount)
            changed = true;
        amount = read;
    }

    ReadModules(reader);
    // ReadModules returns nothing, so a break in the bay part shows only in the reader's state;
    // without this check the holds would be read from a message that has already failed.
    if (reader.Failed())
        return false;

    int32_t holds = 0;
    if (!reader.ReadI32(holds))
        return false;
    if (holds != cargoHolds_)
        changed = true;
    cargoHolds_ = holds;
    if (!reader.ReadI32(furtherValue_))
        return false;
    for (int32_t& part : tradeInParts_) {
        if (!reader.ReadI32(part))
            return false;
    }
    uint8_t duelEnd = 0;
    if (!reader.ReadU8(duelEnd))
        return false;
    // Acted on at once, so the duel ends even if the last two values are missing.
    if (duelEnd != 0 && session)
        session->EndDuel();
    for (int32_t& value : lastValues_) {
        if (!reader.ReadI32(value))
            return false;
    }
    return true;
}

// Keeps the count per kind and the cannon and mine totals in step; changes to bays_ have to go
// through here as well. Totals stop at 0, so removing a kind that was not counted cannot turn them
// negative.
void ClientShip::CountHardware(int32_t kind, int delta)
{
    if (kind < 0 || kind >= kHardwareKinds)
        return;
    int32_t& count = hardwareCounts_[static_cast<size_t>(kind)];
    count = std::max(0, count + delta);
    const int item = HardwareKindToItem(kind);
    if (IsDefenseCannonItem(item))
        cannons_ = std::max(0, cannons_ + delta);
    if (IsMineItem(item))
        mines_ = std::max(0, mines_ + delta);
}

void ClientShip::ReadModules(PacketReader& reader)
{
    // The old counts must be saved before ReadBays, which zeroes the current ones when the message
    // carries the full bay list.
    previousHardwareCounts_ = hardwareCounts_;
    previousCannons_ = cannons_;
    previousMines_ = mines_;
    bool soundPlayed = false;
    const bool complete = ReadBays(reader, soundPlayed);
    // A list that broke off would make kinds not yet read look removed, so the alert needs a
    // complete reading. It is also dropped when the sound for added hardware has just played.
    if (complete && !soundPlayed) {
        // Kind 0 is an empty bay and is skipped. The alert is for a kind whose last piece went,
        // and just the lowest such kind: if kind 4 falls from 2 to 0 and kind 9 from 1 to 0, only
        // 4 is announced; a fall from 3 to 1 is silent.
        for (int kind = 1; kind < kHardwareKinds; ++kind) {
            const size_t k = static_cast<size_t>(kind);
            if (previousHardwareCounts_[k] > 0 && hardwareCounts_[k] == 0) {
                World::PlayAlertSound(kRemovedHardwareAlert, kRemovedHardwareLevel, HardwareKindToItem(kind));
                break;
            }
        }
    }
    if (ShipDisplays* session = ClientShipSession())
        session->ResetHardwareBarItems();
}

bool ClientShip::ReadBays(PacketReader& reader, bool& soundPlayed)
{
    uint8_t mode = 0;
    if (!reader.ReadU8(mode))
        return false;
    // Mode 0 empties a single bay. Both numbers are read before anything changes, and the count
    // goes down by the kind the message names, even when the bay index is out of range.
    if (mode == 0) {
        int32_t bay = 0;
        int32_t kind = 0;
        if (!reader.ReadI32(bay) || !reader.ReadI32(kind))
            return false;
        CountHardware(kind, -1);
        if (bay >= 0 && bay < kBays) {
            bays_[static_cast<size_t>(bay)] = 0;
            World::SetBayDetail(bay, kEmptiedBayDetail);
        }
        return true;
    }
    // Any other mode carries nothing that is read here and counts as complete.
    if (mode != 1)
        return true;
    // Mode 1 lists all 64 bays, so the counts are built anew from zero. bays_ is not cleared,
    // because the loop compares each new kind with the one stored before.
    hardwareCounts_.fill(0);
    cannons_ = mines_ = 0;
    for (int bay = 0; bay < kBays; ++bay) {
        uint8_t kind = 0;
        uint8_t hasDetails = 0;
        if (!reader.ReadU8(kind))
            return false;
        // A kind the client has no hardware for is an empty bay.
        if (kind >= kHardwareKinds)
            kind = 0;
        CountHardware(kind, 1);
        int32_t& stored = bays_[static_cast<size_t>(bay)];
        // Sounds once per message, for the first bay that was empty and is now filled. Replacing
        // one kind with another is silent, and so is the first ship record.
        if (stored == 0 && kind != 0 && received_ && !soundPlayed) {
            PlayGameSound(kCargoSound, kCargoLevel);
            soundPlayed = true;
        }
        stored = kind;
        if (!reader.ReadU8(hasDetails))
            return false;
        if (hasDetails == 1) {
            // The message holds seven values; the eighth stays 0.
            std::array<int32_t, 8> detail {};
            for (size_t i = 0; i < 7; ++i) {
                if (!reader.ReadI32(detail[i]))
                    return false;
            }
            World::SetBayDetail(bay, detail);
        }
    }
    return true;
}

void ClientShip::SetModel(int32_t model)
{
    const bool changed = model != model_;
    // Has to be stored before RefreshUseWindow, whose slot count depends on the hull.
    model_ = model;
    if (ShipDisplays* session = ClientShipSession()) {
        RefreshUseWindow();
        if (changed)
            session->ChangePlayerHull(model);
    }
}

void ClientShip::SetShields(float value)
{
    // The comparison allows for float rounding: values from -4240 to -4234 leave the shields
    // alone, a little wider than the exact test in ReadRecordFields. Other negative values go on
    // to the clamp and become 0.
    if (std::fabs(value - static_cast<float>(kShieldsUnchanged)) <= 3.0f)
        return;
    shields_ = Brisk::ClampFinite(value, 0.0f, kMostShieldPoints, 0.0f);
    if (ShipDisplays* session = ClientShipSession())
        session->SetShields(shields_);
}

void ClientShip::SetPaintJobColors(uint32_t first, uint32_t second)
{
    // The lowest byte goes first: 0x04030201 fills bytes 0 to 3 with 1, 2, 3, 4, and a second
    // value of 0x0605 fills bytes 4 and 5 with 5 and 6. The upper half of the second value is not
    // used.
    for (int i = 0; i < 4; ++i)
        paintJob_.SetByte(i, static_cast<uint8_t>(first >> (8 * i)));
    paintJob_.SetByte(4, static_cast<uint8_t>(second));
    paintJob_.SetByte(5, static_cast<uint8_t>(second >> 8));
}

void ClientShip::SetModeLevel(float seconds)
{
    // Bounded below at -4 but not above; anything under 3 keeps the boost in GetMaxSpeed and
    // GetThrustPower running.
    boostTimer_ = std::max(kBoostFloor, seconds);
}

void ClientShip::AssignWeaponSlots()
{
    equipment_[FirstWeapon] = {};
    equipment_[SecondWeapon] = {};
    // The first two weapons in installation order take the two slots and further ones get none,
    // whereas a later scanner replaces an earlier one. Code 0 marks a free slot. The special
    // weapon entry comes from the hull and is not touched.
    for (const Equipment& module : modules_) {
        if (IsWeaponItem(module.code)) {
            if (equipment_[FirstWeapon].code == 0)
                equipment_[FirstWeapon] = module;
            else if (equipment_[SecondWeapon].code == 0)
                equipment_[SecondWeapon] = module;
        } else if (IsScannerItem(module.code)) {
            equipment_[Scanner] = module;
        }
    }
}

void ClientShip::RefreshUseWindow()
{
    ShipDisplays* session = ClientShipSession();
    if (!session)
        return;
    const int slots = GetSlotCount();
    // Until a whole record has arrived the bar is rebuilt even when its slot count already fits.
    if (session->HardwareBarSlots() == slots && received_)
        return;
    session->RebuildHardwareBar(slots, useBarMade_ ? slots : 0);
    useBarMade_ = true;
}

int32_t ClientShip::GetCargo(int index) const
{
    // Serves as one numbered list for cargo and ship figures: 9 answers the shields and 10 the
    // holds. The cargo kinds 9 to 11 therefore cannot be asked for here, though GetFreeCargoSpace
    // counts them.
    if (index >= 0 && index <= 8)
        return cargo_[static_cast<size_t>(index)];
    if (index == 9)
        return Brisk::SaturatingInt(shields_);
    if (index == 10)
        return cargoHolds_;
    return 0;
}

int32_t ClientShip::GetFreeCargoSpace() const
{
    // Summed in 64 bits so that large amounts from the server cannot overflow.
    int64_t used = 0;
    for (int32_t amount : cargo_)
        used += amount;
    const int64_t free = static_cast<int64_t>(cargoHolds_) - used;
    // Overfull holds answer 0, and so do negative amounts: right after Reset the twelve entries of
    // -1 give 0 + 12 = 12 free, more than the 0 holds. With 50 holds and 30 used the answer is 20.
    return free < 0 || free > cargoHolds_ ? 0 : static_cast<int32_t>(free);
}

int32_t ClientShip::GetSlot(int bay) const
{
    return bay >= 0 && bay < kBays ? bays_[static_cast<size_t>(bay)] : 0;
}

int32_t ClientShip::GetHardwareCount(int kind) const
{
    return kind >= 0 && kind < kHardwareKinds ? hardwareCounts_[static_cast<size_t>(kind)] : 0;
}

int ClientShip::GetSlotCount() const
{
    const int bays = HullOrDefault(model_).HardwareBays() + Brisk::SaturatingInt(HardwareBaySum());
    // The cap at kBays also keeps the loop in CountEmptySlots inside bays_.
    return std::min(kBays, bays);
}

int ClientShip::CountEmptySlots() const
{
    const int slots = GetSlotCount();
    int empty = 0;
    for (int bay = 0; bay < slots; ++bay)
        empty += bays_[static_cast<size_t>(bay)] == 0;
    return empty;
}

ClientShip::Equipment ClientShip::GetModule(int n) const
{
    if (modules_.empty())
        return {};
    // An index out of range is moved to the nearest module instead of answering an empty one: with
    // three modules, 7 gives the third and -1 the first. Only an empty list gives code 0.
    if (n < 0)
        n = 0;
    return modules_[std::min(static_cast<size_t>(n), modules_.size() - 1)];
}

bool ClientShip::HasEquipment(int32_t code) const
{
    // The hull's special weapon is not in modules_, so it is asked for separately.
    if (equipment_[SpecialWeapon].code == code)
        return true;
    return std::any_of(modules_.begin(), modules_.end(), [code](const Equipment& module) { return module.code == code; });
}

bool ClientShip::HasScanner(int n) const
{
    return std::any_of(modules_.begin(), modules_.end(),
                       [n](const Equipment& module) { return IsScannerItem(module.code) && ItemToScannerIndex(module.code) == n; });
}

int ClientShip::CountScanners() const
{
    return static_cast<int>(std::count_if(modules_.begin(), modules_.end(), [](const Equipment& m) { return IsScannerItem(m.code); }));
}

int ClientShip::CountWeapons() const
{
    return static_cast<int>(std::count_if(modules_.begin(), modules_.end(), [](const Equipment& m) { return IsWeaponItem(m.code); }));
}

int32_t ClientShip::GetTradeInValue() const
{
    int64_t sum = 0;
    for (int32_t part : tradeInParts_)
        sum += part;
    // The 64-bit sum is held to the 32-bit range, so three huge parts give the largest value and
    // do not wrap to a negative one.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::string ClientShip::GetCaptainName() const
{
    const ClientCharacter* captain = World::PlayerCharacter();
    return captain ? captain->GetTitledName() : "";
}

float ClientShip::CaptainDexterity() const
{
    const ClientCharacter* captain = World::PlayerCharacter();
    bool bonus = false;
    // The bonus flag is an output GetDexterity requires and is not used here; passing true asks
    // for the value with augment bonuses.
    return captain ? static_cast<float>(captain->GetDexterity(bonus, true)) : 0.0f;
}

float ClientShip::CaptainWisdom() const
{
    const ClientCharacter* captain = World::PlayerCharacter();
    bool bonus = false;
    return captain ? static_cast<float>(captain->GetWisdom(bonus, true)) : 0.0f;
}

bool ClientShip::AfterburnerOn() const
{
    const ShipDisplays* session = ClientShipSession();
    return session && (session->GetShipControlFlags() & kAfterburnerBit) != 0;
}

int32_t ClientShip::GetMaxCargoHolds() const
{
    const GShipType* hull = HullType(model_);
    // Uses 50 holds for a model without a hull record, unlike the other limits, which fall back to
    // the empty record in HullOrDefault.
    return (hull ? hull->CargoCapacity() : kCargoHoldsWithoutHull) + Brisk::SaturatingInt(CargoBulkheadSum());
}

int32_t ClientShip::GetMaxShields() const
{
    return Brisk::SaturatingInt(static_cast<float>(HullOrDefault(model_).ShieldCapacity()) + ShieldCapacitorSum());
}

float ClientShip::GetMaxSpeed() const
{
    const ShipDisplays* session = ClientShipSession();
    const bool fastMode = session && session->GetMode() == kFastMode;
    // Fast mode takes precedence and ignores hull, modules and boost: 1900 * 5 = 9500. Without a
    // complete record the plain 1900 stands in.
    if (!received_ || fastMode)
        return fastMode ? kDefaultTopSpeed * 5.0f : kDefaultTopSpeed;
    float speed = FlightModuleSum() + HullOrDefault(model_).BaseTopSpeed();
    if (boostTimer_ < kBoostFull)
        speed += kBoostBonus;
    // The afterburner multiplies the boost too: a hull and module speed of 1000 becomes 1100 with
    // the boost and 1375 with both.
    return AfterburnerOn() ? speed * 1.25f : speed;
}

float ClientShip::GetThrustPower(bool flag) const
{
    return ShipAcceleration(HullOrDefault(model_).BaseAcceleration(), CaptainDexterity(), ThrusterSum(), AfterburnerOn(),
                            boostTimer_ < kBoostFull, flag);
}

float ClientShip::GetTurnSpeed() const
{
    return ShipTurnSpeed(HullOrDefault(model_).BaseTurnSpeed(), CaptainDexterity(), SteeringModuleSum());
}

float ClientShip::GetEnergyRegen() const
{
    const ClientCharacter* captain = World::PlayerCharacter();
    const float superconductor = captain ? captain->SuperconductorBonus() : 0.0f;
    return ShipEnergyRate(HullOrDefault(model_).BaseEnergy(), CaptainDexterity(), superconductor, EnergyDynamoSum());
}

float ClientShip::GetWarpFuelEfficiency() const
{
    if (!received_ || !ClientShipSession())
        return kUnknownFuelEfficiency;
    const ClientCharacter* captain = World::PlayerCharacter();
    const float map = captain ? captain->MapAugmentBonus() : 0.0f;
    // Each point of wisdom takes off 0.26 and the map augments take off their own bonus, down to
    // the floor of 2. A hull factor of 10 with wisdom 10, no sails and no map gives 7.4.
    const float efficiency = SolarSailSum() + HullOrDefault(model_).BaseFuelFactor() - 0.26f * CaptainWisdom() - map;
    return std::max(kMinFuelEfficiency, efficiency);
}

float ClientShip::CargoBulkheadSum() const
{
    return SumModules(modules_, kCargoBulkhead, 0.0f, CargoBulkheadBonus);
}

float ClientShip::HardwareBaySum() const
{
    return SumModules(modules_, kHardwareBay, 0.0f, HardwareBayBonus);
}

float ClientShip::EnergyDynamoSum() const
{
    return SumModules(modules_, kEnergyDynamo, 0.0f, EnergyDynamoBonus);
}

float ClientShip::FlightModuleSum() const
{
    return SumModules(modules_, kFlightModule, 0.0f, FlightModuleBonus);
}

float ClientShip::ShieldCapacitorSum() const
{
    return SumModules(modules_, kShieldCapacitor, 0.0f, ShieldCapacitorBonus);
}

float ClientShip::ThrusterSum() const
{
    return SumModules(modules_, kThruster, 0.0f, ThrusterBonus);
}

float ClientShip::SteeringModuleSum() const
{
    return SumModules(modules_, kSteeringModule, 0.0f, SteeringModuleBonus);
}

float ClientShip::SolarSailSum() const
{
    return SumModules(modules_, kSolarSail, 0.0f, SolarSailBonus);
}

float ClientShip::WeaponStabilizerSum() const
{
    return SumModules(modules_, kWeaponStabilizer, 0.0f, WeaponStabilizerBonus);
}

float ClientShip::BeamExtenderFactor() const
{
    return SumModules(modules_, kBeamExtender, 1.0f, BeamExtenderBonus);
}

float ClientShip::BulletAcceleratorFactor() const
{
    return SumModules(modules_, kBulletAccelerator, 1.0f, BulletAcceleratorBonus);
}

float ClientShip::DamageFactor() const
{
    float factor = 1.0f;
    for (const Equipment& module : modules_) {
        // Platings multiply, unlike the sums above, so each one works on what the others let
        // through: two with a factor of 0.1 give 0.9 * 0.9 = 0.81, not 0.8. Without any the factor
        // is 1.
        if (module.code == ItemCode::NeutronPlating)
            factor *= 1.0f - NeutronPlatingFactor(module.grade);
    }
    return factor;
}
