#pragma once

#include "game/tables/WeaponTuning.h"

// The weapon tuning numbers the shots read (lifetimes, radii): one table for the
// program, made on first use and only read afterwards. Main thread only.
namespace WeaponTables {

const WeaponTuningTable& Tuning();

}  // namespace WeaponTables
