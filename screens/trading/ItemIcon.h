#pragma once

#include <cstdint>
#include <string>

// Which sprite and frame show an item's icon in the shopkeeper panel: cash, colonists
// and cargo, the ship modules' own icons, shields and cargo holds, the hardware bays'
// use icons and one picture for every ship hull; anything else gets a name no sprite
// has, which leaves the icon empty.
struct ItemIconChoice {
    std::string sprite;
    int32_t frame = 0;
};

ItemIconChoice ItemIconSprite(int32_t itemCode, int32_t extra);
