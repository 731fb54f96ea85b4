/*
 * Maps an item code to a sprite name and frame by trying the item families in a fixed order; the
 * first match wins, so the order decides for a code that fits two families.
 */
#include "screens/trading/ItemIcon.h"

#include "game/tables/ItemCode.h"
#include "screens/player/ShipStatusText.h"

namespace {

constexpr int32_t kCash = 250;
constexpr int32_t kColonists = 122;

int32_t HardwareFrame(int32_t itemCode)
{
    // Code 4 takes frame 8, outside the run of the others; codes without a case share frame 0.
    switch (itemCode) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 8;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 8: return 6;
    default: return 0;
    }
}

}  // namespace

ItemIconChoice ItemIconSprite(int32_t itemCode, int32_t extra)
{
    if (itemCode == kCash)
        return {"CashIcon", 0};
    if (IsResourceItem(itemCode))
        return {itemCode == kColonists ? "ColonistIcon" : "CargoIcon", 0};
    // The icon of a module in the first mount: the extra value is its variant.
    if (IsMountableItem(itemCode))
        return {"ShipMods", ShipStatusText::ShipModIconFrame(itemCode, 0, extra)};
    // Tested before the hardware check, so these two codes never reach HardwareFrame.
    if (itemCode == ItemCode::Shield || itemCode == ItemCode::CargoHold)
        return {"CargoIcon", itemCode == ItemCode::Shield ? 1 : 2};
    if (IsHardwareItem(itemCode))
        return {"UseIcons", HardwareFrame(itemCode)};
    if (IsShipItem(itemCode))
        return {"SupernovaWeapon", 0};
    return {"unknownSpriteName", 0};
}
