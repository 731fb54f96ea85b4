/*
 * Reads game controllers through SDL into a fixed state block. SDL counts the starts of its
 * joystick system, so every successful start here is paired with one quit: at once in Count and
 * after a failed open, otherwise in the destructor. An open Joystick therefore keeps the system
 * running while Count comes and goes.
 */
#include "platform/input/Joystick.h"

#include <SDL.h>
#include <algorithm>

namespace Platform {
namespace {

uint32_t HatAngle(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
    }
}

bool StartJoysticks()
{
    // The game reads its controllers whether or not its window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

}  // namespace

int Joystick::Count()
{
    if (!StartJoysticks())
        return 0;
    // SDL answers a negative number on failure, which counts as no devices.
    int count = std::max(SDL_NumJoysticks(), 0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return count;
}

std::unique_ptr<Joystick> Joystick::Open(int deviceIndex)
{
    if (!StartJoysticks())
        return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return nullptr;
    }
    return std::unique_ptr<Joystick>(new Joystick(joystick));
}

Joystick::~Joystick()
{
    // The device is closed first, as giving back the start taken in Open may shut the system down.
    SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool Joystick::Poll(JoystickState& out)
{
    out = JoystickState{};
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick_))
        return false;
    const int axes = SDL_JoystickNumAxes(joystick_);
    for (int i = 0; i < 8; ++i) {
        // SDL's -32768 to 32767 moves up to 0 to 65535, so a resting 0 reads 32768; indexes 6 and
        // 7 land in sliders 0 and 1.
        int32_t value = i < axes ? SDL_JoystickGetAxis(joystick_, i) + 32768 : 32768;
        (i < 6 ? out.axes[i] : out.sliders[i - 6]) = value;
    }
    const int hats = SDL_JoystickNumHats(joystick_);
    for (int i = 0; i < 4; ++i)
        out.hats[i] = i < hats ? HatAngle(SDL_JoystickGetHat(joystick_, i)) : 0xFFFFFFFFu;
    const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
    for (int i = 0; i < buttons; ++i)
        out.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
    return true;
}

}  // namespace Platform
