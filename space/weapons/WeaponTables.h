#pragma once

#include "game/tables/WeaponTuning.h"

#include <cstdint>

// The weapon tuning numbers the shots read (lifetimes, radii): one table for the
// program, made on first use and only read afterwards. Main thread only. Beside it
// the shots' fixed tables: the sprite of a gun's bullet and of a special weapon's
// shot or effect, a shot's frame interval, the level a weapon's fire sound is
// lowered by, and which shots splash, blast, hit an area or are beams. An unknown
// kind answers the default (the pea shooter's sprite, no interval, no bonus, false).
namespace WeaponTables {

const WeaponTuningTable& Tuning();

const char* GetBulletSpriteName(int32_t kind);
const char* GetEffectSpriteName(int32_t kind);
// The frame interval of a shot code; -1 for one that does not animate.
float GetShotInterval(int32_t shotCode);
int32_t GetItemShotBonus(int32_t itemCode);
bool IsSplashShot(int32_t kind);
bool IsBlastShot(int32_t kind);
bool IsAreaHitCode(int32_t code);
bool IsBeamKind(int32_t kind);

}  // namespace WeaponTables
