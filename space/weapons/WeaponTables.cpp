/*
 * Maps integer weapon, shot and item codes to sprites, timings and yes-or-no answers through plain
 * switches and comparisons. The lookups keep no state and do not call one another, apart from the
 * splash and blast tests, which share one helper for a group of kinds. The tuning table is the one
 * object held here.
 */
#include "space/weapons/WeaponTables.h"

namespace {

// Kinds 201 to 203 fall in the gap and are left out, so a caller that wants one of them has to
// name it.
bool IsShotKind200Group(int32_t kind)
{
    return kind == 200 || (kind >= 204 && kind <= 207);
}

}  // namespace

namespace WeaponTables {

const WeaponTuningTable& Tuning()
{
    static const WeaponTuningTable table;
    return table;
}

const char* GetBulletSpriteName(int32_t kind)
{
    switch (kind) {
    case 1:
        return "FusionBlast";
    case 2:
        return "ExplosiveCharge";
    case 5:
        return "DeathRay";
    case 204:
        return "SolarCannonBulletUpgraded";
    case 205:
        return "SolarCannonBulletSuper";
    case 200:
    case 206:
    case 207:
        return "SolarCannonBullet";
    case 201:
        return "TurretBullet";
    case 202:
        return "TurretLaserBullet";
    default:
        return "PeaShooter";
    }
}

// Numbered apart from the bullet sprites: 1 is EMPBlast here but FusionBlast there, so a kind must
// go to the table it belongs to.
const char* GetEffectSpriteName(int32_t kind)
{
    switch (kind) {
    case 0:
    case 7:
    case 10:
    case 11:
        return "WarpAnim";
    case 1:
        return "EMPBlast";
    case 4:
        return "PhotonTorpedo";
    case 5:
        return "PulseRifle";
    case 9:
        return "Sparkly";
    case 12:
        return "ReverseGuns";
    case 13:
        return "AntiGravityBomb";
    case 14:
        return "SupernovaWeapon";
    case 15:
        return "SmallExplosionRed";
    default:
        return "PeaShooter";
    }
}

float GetShotInterval(int32_t shotCode)
{
    switch (shotCode) {
    case 13:
        return 0.0333f;
    case 79:
    case 92:
        return 0.03125f;
    case 82:
        return 0.025f;
    case 93:
        return 0.21f;
    case 200:
    case 203:
        return 0.04f;
    case 201:
        return 0.03f;
    default:
        return -1.0f;
    }
}

int32_t GetItemShotBonus(int32_t itemCode)
{
    switch (itemCode) {
    case 83:
        return 25;
    case 87:
        return 35;
    case 113:
        return 55;
    case 85:
    case 93:
        return 15;
    default:
        return 0;
    }
}

bool IsSplashShot(int32_t kind)
{
    // Splash and blast overlap without being equal: 201 is both, 202 only blasts, 2 only splashes,
    // and 203 is neither.
    return kind == 2 || kind == 201 || IsShotKind200Group(kind);
}

bool IsBlastShot(int32_t kind)
{
    return kind == 1 || kind == 201 || kind == 202 || IsShotKind200Group(kind);
}

bool IsAreaHitCode(int32_t code)
{
    switch (code) {
    case 1:
    case 2:
    case 12:
    case 16:
    case 22:
    case 83:
    case 86:
    case 200:
    case 202:
        return true;
    default:
        return false;
    }
}

bool IsBeamKind(int32_t kind)
{
    return kind == 2 || kind == 3 || kind == 5;
}

}  // namespace WeaponTables
