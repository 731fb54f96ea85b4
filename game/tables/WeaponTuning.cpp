/*
 * Fills the weapon balance arrays and answers bounded lookups in them, and computes the angles of
 * a shot fan. The constructor sets the gun, special and shot sections and then derives the radius
 * by item code from them. Lookups by item code first decide between special and gun and convert
 * the code to an index, while the other lookups take the index directly. All lookups are const, so
 * nothing changes after construction.
 */
#include "game/tables/WeaponTuning.h"

#include "game/tables/ItemCode.h"

#include <cstddef>

namespace {

// N is deduced from the array, so the bound follows the array's declared size.
template <typename T, std::size_t N>
bool InSection(const std::array<T, N>&, int index)
{
    return index >= 0 && index < static_cast<int>(N);
}

// The fallback belongs to the caller, since a harmless default differs between values such as a
// radius and a cost.
template <typename T, std::size_t N>
T At(const std::array<T, N>& section, int index, T fallback)
{
    return InSection(section, index) ? section[static_cast<size_t>(index)] : fallback;
}

constexpr int kFirstSpecialShot = 200;
constexpr float kDefaultRadius = 32.0f;

// The position is the spread kind. kFullCircleSpread must keep pointing at the 360 entry.
constexpr std::array<float, 8> kSpreadDegrees = {9, 18, 36, 60, 90, 180, 285, 360};
constexpr int kFullCircleSpread = 7;

}  // namespace

// The values are positional: guns by index, specials by number and shots by kind minus 200.
// Inserting one in the middle shifts all later weapons of that list, and a list left short ends in
// zeros.
WeaponTuningTable::WeaponTuningTable()
    : gunEnergy {40, 70, 300, 240, 200, 300}
    , specialEnergy {200, 350, 250, 350, 350, 125, 140, 80, 320, 250, 400, 550, 80, 300, 500, 260}
    , gunInterval {0.2f, 0.2f, 0.4f, 0.0001f, 0.0001f, 0.0001f}
    , specialInterval {0.35f, 0.25f, 1, 0.25f, 0.35f, 0.25f, 0.0001f, 0.0001f, 1, 0.35f, 1, 0.35f, 0.125f, 0.35f, 0.5f, 0.25f}
    , gunSpeed {400, 500, 250, 0, 0, 0}
    , specialSpeed {0, 350, 0, 0, 550, 625, 0, 0, 50, 100, 0, 0, -500, 550, 450, 420}
    , gunDamage {30, 100, 420, 240, 180, 400}
    , specialDamage {0, 0, 0, 2, 600, 125, 0, 0, 500, 0, 0, 0, 30, 0, 0, 80}
    , shotDamage {368, 125, 200, 1, 750, 2100, 7000, 50000}
    , gunLifetime {2.5f, 2.8f, 5, 10000, 10000, 10000}
    , specialLifetime {4, 2.5f, 3.5f, 0.075f, 3.2f, 2.5f, 10000, 10000, 4, 6, 4, 4, 3.5f, 3, 2.8f, 3.6f}
    , shotLifetime {9, 3.2f, 2.85f, 3.5f, 9, 9, 9, 9}
    , gunRadius {6, 12, 25, 32, 32, 32}
    , specialRadius {32, 18, 32, 32, 26, 12, 32, 32, 20, 3, 32, 32, 3, 30, 15, 6}
    , itemRadius {}
    , gunSound {2, 3, 4, 6, 5, 7}
    , specialSound {9, 11, -1, 8, 10, 12, 20, 13, -1, 14, 15, 16, 52, 17, 18, 19}
{
    // The default goes in first, because every later line overwrites single entries of it.
    itemRadius.fill(kDefaultRadius);
    itemRadius[ItemCode::Nuke] = 25;
    itemRadius[ItemCode::Negotiator] = 20;
    // Relies on the six gun codes following FirstGun without a gap.
    for (int gun = 0; gun < 6; ++gun)
        itemRadius[static_cast<size_t>(ItemCode::FirstGun + gun)] = gunRadius[static_cast<size_t>(gun)];
    // Starts at 1; special 0 is not copied, and its own radius of 32 equals the default anyway.
    for (int special = 1; special <= 15; ++special)
        itemRadius[static_cast<size_t>(SpecialWeaponIndexToItem(special))] = specialRadius[static_cast<size_t>(special)];
    // Stays after the loops so that this value wins over anything they wrote to the same entry.
    itemRadius[ItemCode::ProximityWarp] = kDefaultRadius;
    itemRadius[200] = 36;
    itemRadius[201] = 15;
    itemRadius[202] = 18;
    itemRadius[203] = 11;
}

float WeaponTuningTable::EnergyCost(int code) const
{
    // Specials are tested first, so a code that both tests accept is charged as a special.
    if (IsSpecialWeaponItem(code))
        return At(specialEnergy, ItemToSpecialWeaponIndex(code), 0.0f);
    // A weapon code without a valid gun index costs 100, while a code that is no weapon costs
    // nothing.
    if (IsWeaponItem(code))
        return At(gunEnergy, ItemToGunIndex(code), 100.0f);
    return 0.0f;
}

float WeaponTuningTable::FireInterval(int code) const
{
    if (IsSpecialWeaponItem(code))
        return At(specialInterval, ItemToSpecialWeaponIndex(code), 5.0f);
    if (IsWeaponItem(code))
        return At(gunInterval, ItemToGunIndex(code), 5.0f);
    return 5.0f;
}

float WeaponTuningTable::ShotLifetime(int code) const
{
    if (IsSpecialWeaponItem(code))
        return At(specialLifetime, ItemToSpecialWeaponIndex(code), 5.0f);
    if (IsWeaponItem(code))
        return At(gunLifetime, ItemToGunIndex(code), 5.0f);
    return 5.0f;
}

float WeaponTuningTable::ItemShotRadius(int code) const
{
    return At(itemRadius, code, kDefaultRadius);
}

float WeaponTuningTable::GunShotLifetime(int gunOrShotKind) const
{
    if (InSection(gunLifetime, gunOrShotKind))
        return gunLifetime[static_cast<size_t>(gunOrShotKind)];
    // Shot kinds start at 200, so kind 201 reads slot 1 and lasts 3.2. Numbers that are neither a
    // gun index nor a shot kind get 4.
    return IsSpecialShotKind(gunOrShotKind) ? shotLifetime[static_cast<size_t>(gunOrShotKind - kFirstSpecialShot)] : 4.0f;
}

float WeaponTuningTable::ShotDamage(int gunOrShotKind) const
{
    if (InSection(gunDamage, gunOrShotKind))
        return gunDamage[static_cast<size_t>(gunOrShotKind)];
    return IsSpecialShotKind(gunOrShotKind) ? shotDamage[static_cast<size_t>(gunOrShotKind - kFirstSpecialShot)] : 0.0f;
}

float WeaponTuningTable::GunSpeed(int gunIndex) const
{
    return At(gunSpeed, gunIndex, 0.0f);
}

float WeaponTuningTable::GunShotRadius(int gunIndex) const
{
    return At(gunRadius, gunIndex, kDefaultRadius);
}

int WeaponTuningTable::GunFireSound(int gunIndex) const
{
    return At(gunSound, gunIndex, 0);
}

float WeaponTuningTable::SpecialDamage(int specialNumber) const
{
    return At(specialDamage, specialNumber, 0.0f);
}

float WeaponTuningTable::SpecialSpeed(int specialNumber) const
{
    return At(specialSpeed, specialNumber, 0.0f);
}

float WeaponTuningTable::SpecialShotRadius(int specialNumber) const
{
    return At(specialRadius, specialNumber, kDefaultRadius);
}

int WeaponTuningTable::SpecialFireSound(int specialNumber) const
{
    // The default is -1 here but 0 for guns, so the two results cannot share one test for a
    // missing sound.
    return At(specialSound, specialNumber, -1);
}

float AntiGravityPushDistance(int code)
{
    return code == ItemCode::AntiGravityBombs ? 500.0f : 0.0f;
}

float RepellerStrength(int code)
{
    return code == ItemCode::Repeller ? 0.035f : 0.0f;
}

float RepellerRadius(int code)
{
    // Other codes get a larger radius than the Repeller, but RepellerStrength gives them 0; the
    // radius alone does not tell whether an item repels.
    return code == ItemCode::Repeller ? 950.0f : 1000.0f;
}

void ShotSpreadSteps(int spreadKind, int shotCount, float& start, float& step)
{
    // The kind is checked before indexing; an unknown one uses entry 0.
    const float degrees = spreadKind >= 0 && spreadKind < static_cast<int>(kSpreadDegrees.size())
                              ? kSpreadDegrees[static_cast<size_t>(spreadKind)]
                              : kSpreadDegrees[0];
    // Degrees to radians, with pi / 180 rounded.
    const float width = degrees * 0.0174533f;
    if (spreadKind == kFullCircleSpread) {
        start = 0.0f;
        // Divides by the count itself, since a shot at 360 degrees would fall on the first one: 8
        // shots stand 45 degrees apart. A count of 0 or less gives step 0 instead of a division by
        // zero.
        step = shotCount > 0 ? width / static_cast<float>(shotCount) : 0.0f;
    } else {
        start = -0.5f * width;
        // Both edges of the fan get a shot, so there is one gap fewer than shots: 3 shots over 18
        // degrees start at -9 and step by 9 to end at +9.
        step = shotCount > 1 ? width / static_cast<float>(shotCount - 1) : 0.0f;
    }
}
