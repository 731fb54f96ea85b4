#pragma once

#include <cstdint>

// The display colour of each cargo resource (cargo indexes 0..7), which tints the
// resource's icon in the trading panels. Any other index answers magenta (254, 0, 254).
struct ResourceColor {
    uint8_t red = 254;
    uint8_t green = 0;
    uint8_t blue = 254;
    // As 0x00RRGGBB.
    uint32_t Rgb() const { return uint32_t(red) << 16 | uint32_t(green) << 8 | blue; }
};

ResourceColor ResourceColorOf(int cargoIndex);
