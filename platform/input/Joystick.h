#pragma once

#include <cstdint>
#include <memory>

struct _SDL_Joystick;

namespace Platform {

// The state of one joystick in the game's 80-byte layout: six axes (X, Y, Z and
// the three rotations) and two sliders from 0 to 65535 with the centre at 32768,
// four point-of-view hats as hundredths of a degree clockwise from up (or -1 when
// centred), and 32 buttons as 0x80 (pressed) or 0.
struct JoystickState {
    int32_t axes[6] = {};
    int32_t sliders[2] = {};
    uint32_t hats[4] = {};
    uint8_t buttons[32] = {};
};
static_assert(sizeof(JoystickState) == 80, "the joystick state is 80 bytes");

// One attached game controller, opened by its device index (0 .. Count() - 1). Axes,
// buttons and hats the device lacks read as centred, released and centred. A device
// that is unplugged answers false to Poll and leaves the state zeroed.
class Joystick {
public:
    static int Count();
    static std::unique_ptr<Joystick> Open(int deviceIndex);
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    // Reads the device's current state; false (state zeroed) when it is gone.
    bool Poll(JoystickState& out);

private:
    explicit Joystick(_SDL_Joystick* joystick) : joystick_(joystick) {}
    _SDL_Joystick* joystick_;
};

}  // namespace Platform
