#pragma once

#include <cstdint>

// The galaxy's reasons for refusing a game log-in, as the player reads them in the
// galaxy list. Code 4 sends the player back to the log-in window instead of showing
// a text; other codes have neither.
namespace GameLoginRefusal {

constexpr uint8_t kBackToLogin = 4;

// The text for codes 0 to 3, null for any other.
const char* Text(uint8_t code);

} // namespace GameLoginRefusal
