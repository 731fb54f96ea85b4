#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

namespace Platform {
class Surface;
}

namespace Brisk {

// Where and how one of the bitmap blits draws, named at the call site
// (`{.x = 3, .target = screen, .blendMode = 1}`) rather than in a row of positional
// numbers. The 1:1 forms draw `source` of the bitmap (null: all of it) with its
// corner at (x, y); the scaled forms draw the whole bitmap over width x height at
// (x, y), clipped to `clip` (null: the target). The blits that blend do so in
// `blendMode` (see BlendModes.h) and never record it anywhere else; `tint` is the
// colour they blend in (0xAARRGGBB: the alpha is read only by the scaled tints) at
// `strength`. A blit reads only the fields its comment names; a null target draws
// nothing.
struct BlitParams {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Platform::Surface* target = nullptr;
    const Rect* source = nullptr;
    const Rect* clip = nullptr;
    int blendMode = 0;
    uint32_t tint = 0;
    uint8_t strength = 255;
    // The tinted blit blends the texel into the destination instead of the tint into the texel.
    bool useDestination = false;
    // Texels with partial alpha are composited over the destination.
    bool composite = false;
    // Magenta texels are skipped.
    bool colorKey = false;
};

}  // namespace Brisk
