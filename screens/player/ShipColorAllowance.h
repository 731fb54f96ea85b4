#pragma once

#include <cstdint>

// What the player holds towards a custom ship colour when "Change color" is pressed:
// colour credits, the token balance and the seconds of a free change still running.
// Any of a credit, the tokens for one colour or a free change lets the paint picker
// open; a free change is also bought without its price being asked. A plain record.
struct ShipColorAllowance {
    static constexpr float kColorTokens = 4700.0f;
    int32_t credits = 0;
    float tokens = 0.0f;
    int32_t freeSeconds = 0;

    bool MayChoose() const { return credits > 0 || tokens >= kColorTokens || freeSeconds > 0; }
    bool IsFree() const { return freeSeconds > 0; }
};
