#include "space/weapons/WeaponTables.h"

namespace WeaponTables {

const WeaponTuningTable& Tuning()
{
    static const WeaponTuningTable table;
    return table;
}

}  // namespace WeaponTables
