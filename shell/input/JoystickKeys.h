#pragma once

#include "client/settings/KeyMap.h"
#include "engine/gfx/DisplayDevice.h"

#include <cstdint>
#include <functional>
#include <vector>

// Turns the joysticks' state into the key codes the key map binds: button b of any
// device is 0xFF00 + b and goes down once per press; a stick of device d pushed up,
// left, down or right is 0xFE00 + 4d + 0..3 and goes down on every tick while it
// stays pushed. Both kinds are marked held in the key map's joystick table while
// they last.
namespace JoystickKeys {

constexpr int32_t kFirstButton = KeyMap::kFirstJoystickButton;
constexpr int32_t kFirstDirection = KeyMap::kFirstJoystickDirection;
// Axis readings run 0..65535; beyond these a stick counts as pushed.
constexpr int32_t kLowEdge = 10000;
constexpr int32_t kHighEdge = 50000;

void Map(const std::vector<Brisk::DisplayDevice::JoystickRecord>& joysticks, KeyMap& keyMap,
         const std::function<void(int32_t)>& keyDown);

}  // namespace JoystickKeys
