#pragma once

#include <cstdint>

// One opened full-size screen in the screen history: the window command that opened it
// (the client's window-command number and its argument) and what the screen was showing
// when the player left it. Copied by value; the dispatcher re-opens a screen from it.
struct ScreenHistoryEntry {
    int32_t kind = 0;
    int32_t argument = 0;
    // The view position of the screen when it was left; 0: none.
    float view = 0.0f;
    // A positive value goes to the opened screen's OnScrollRequest.
    int32_t parameter = 0;
    int32_t extra = -1;
    uint8_t flag = 0;
};
