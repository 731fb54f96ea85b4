#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>

namespace Brisk {
class Sprite;
}

// What the full-screen picture menus of a port share: the picture, scaled once to the
// menu's size and placed at its corner, and their hot spots, drawn for a 1024 x 768
// picture and scaled with it. A picture that cannot be read leaves the sprite without
// frames, so the menu stays black (and the image reader shows its error box).
namespace PortMenuPicture {

// The picture at `path` as a sprite of width x height at (x, y).
std::unique_ptr<Brisk::Sprite> Load(const char* path, int32_t x, int32_t y, int32_t width, int32_t height);
// A spot of the 1024 x 768 picture on the menu of width x height at (x, y).
Brisk::Rect ScaleSpot(const Brisk::Rect& authored, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace PortMenuPicture
