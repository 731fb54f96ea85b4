#pragma once

#include <cstdint>
#include <string>

// The texts a player reads for the key map: the name of a key code and the name of a
// game action, as the options screen's key bindings and the hints that say which key
// does something show them. Key codes are those of KeyMap: virtual keys, the extra
// mouse buttons, the joystick directions and buttons, and -1 for no key. Pure
// functions; every number has an answer.
namespace KeyNames {

// "Not assigned" for -1; a code with no name of its own gives the one character of
// its low byte (none for a zero byte).
std::string VirtualKeyName(int32_t code);

// The 26 actions of the key map; "Select a command" for the number past them (the
// list's empty choice), "ERROR" for any other.
std::string KeyActionName(int32_t action);

}  // namespace KeyNames
