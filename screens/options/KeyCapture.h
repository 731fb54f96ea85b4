#pragma once

#include <cstdint>
#include <string>

class KeyMap;

// What a key pressed into one of the options screen's key boxes does to the key map:
// the key is taken from every action first, so one key serves one action only, then
// given to the chosen action's primary or alternate slot; Escape leaves that slot
// unbound. Pure over the key map it is handed; an action number outside the map or a
// code outside 16 bits changes nothing but the unbinding.
namespace KeyCapture {

constexpr int32_t kEscape = 27;

struct Result {
    // What the key box shows now.
    std::string boxText;
    // The key would be typed into the chat line: the chat line must stop keeping the
    // keyboard focus.
    bool chatFocusOff = false;
    // Escape: the box gives up the keyboard focus.
    bool releaseFocus = false;
};

// Printable keys the chat line would take as text: codes 32 to 126, except the
// numeric keypad's 0 (96).
bool IsTypingKey(int32_t code);

Result Assign(KeyMap& keys, int action, bool primary, int32_t code);

}  // namespace KeyCapture
