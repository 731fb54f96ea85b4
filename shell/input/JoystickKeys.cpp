/*
 * Polls each joystick record once per call, deriving presses from the current and previous
 * readings, and reports them through `keyDown` before returning.
 */
#include "shell/input/JoystickKeys.h"

#include "client/settings/KeyMap.h"

namespace JoystickKeys {

void Map(const std::vector<Brisk::DisplayDevice::JoystickRecord>& joysticks, KeyMap& keyMap,
         const std::function<void(int32_t)>& keyDown)
{
    for (size_t device = 0; device < joysticks.size(); ++device) {
        const Platform::JoystickState& now = joysticks[device].current;
        const Platform::JoystickState& before = joysticks[device].previous;
        for (int button = 0; button < 32; ++button) {
            const int32_t code = kFirstButton + button;
            const bool pressed = now.buttons[button] != 0;
            // Written for released buttons too, which clears the mark, and before `keyDown`, so a
            // handler asking the key map sees the new state.
            keyMap.SetJoystickHeld(code, pressed);
            if (pressed && before.buttons[button] == 0)
                keyDown(code);
        }
        // Device 1 pushed left, with x at 5000, gives 0xFE04 + 1 = 0xFE05.
        const int32_t base = kFirstDirection + 4 * int32_t(device);
        const int32_t x = now.axes[0], y = now.axes[1];
        // The axes are tested separately, so a diagonal push yields two codes; exactly 10000 or
        // 50000 counts as not pushed.
        const struct {
            int32_t code;
            bool pushed;
        } directions[] = {{base + 1, x < kLowEdge}, {base + 3, x > kHighEdge}, {base + 0, y < kLowEdge}, {base + 2, y > kHighEdge}};
        for (const auto& direction : directions) {
            keyMap.SetJoystickHeld(direction.code, direction.pushed);
            if (direction.pushed)
                keyDown(direction.code);
        }
    }
}

}  // namespace JoystickKeys
