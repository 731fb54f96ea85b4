/*
 * Maps a refusal code to a string literal, which the caller must not free; any code above 3 gives
 * null, so the result has to be tested before it is used as text.
 */
#include "protocol/messages/GameLoginRefusal.h"

namespace GameLoginRefusal {

const char* Text(uint8_t code)
{
    switch (code) {
    case 0:
        return "Username or password not recognized.";
    case 1:
        return "Version out of date. Exit to desktop and run Wharfhold again. If you still get this, make sure you are "
               "starting the program with Launcher.exe. Try downloading the install file and running it.";
    case 2:
        return "You have been banned.";
    case 3:
        return "You must wait a moment before logging back in.";
    default:
        return nullptr;
    }
}

} // namespace GameLoginRefusal
