#include "space/ShipControls.h"

void ShipControls::Clear()
{
    flags &= kKeepMask;
    use1 = use2 = use3 = 0;
}

bool ShipControls::DiffersFrom(const ShipControls& other) const
{
    return ((flags ^ other.flags) & kMovementFlags) != 0;
}

void ShipControls::SetStampedFlag(int64_t nowMs)
{
    if (Has(kEnterMode))
        return;
    flags |= kEnterMode;
    // The stamp is the millisecond clock's low 32 bits, compared by difference.
    enterModeStamp = static_cast<int32_t>(static_cast<uint32_t>(nowMs));
}
