#pragma once

// A "GalaxyIcons" sprite drawn for the tests in shapes a reader of a golden picture
// tells apart: 29 frames of 17 x 17 on the key colour. Stars 0-23 are discs in their
// star colour (large, medium, small), 24 a yellow ring (the player's system), 25 a
// white ring (the selection), 26 a gold diamond (the designated system), 27 a white
// pennant (the flag, tinted when drawn), 28 a cyan cross (a listed system).
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SurfaceLock.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace HudTest {

constexpr int kIconSide = 17;

inline void PaintIcon(Brisk::Bitmap& frame, int index)
{
    static constexpr uint32_t kStarColours[8] = {0xFFF0E040, 0xFFF0A030, 0xFFE04030, 0xFF906030,
                                                 0xFF4070F0, 0xFFA0C0FF, 0xFFF8F8F8, 0xFF40E060};
    Brisk::SurfaceLock lock(frame.GetSurface(), Brisk::SurfaceLock::kSource);
    if (!lock.Ok())
        return;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) {
            const double dx = x - 8, dy = y - 8, r = std::sqrt(dx * dx + dy * dy);
            uint32_t pixel = 0x00FF00FFu;
            if (index < 24) {
                const double radius = index < 8 ? 7.0 : index < 16 ? 4.0 : 2.0;
                if (r <= radius)
                    pixel = kStarColours[index % 8];
            } else if (index == 24) {
                if (r >= 6.5 && r <= 8.0)
                    pixel = 0xFFFFFF00;
            } else if (index == 25) {
                if (r >= 7.0 && r <= 8.0)
                    pixel = 0xFFFFFFFF;
            } else if (index == 26) {
                if (std::abs(dx) + std::abs(dy) <= 6)
                    pixel = 0xFFFFC020;
            } else if (index == 27) {
                const bool pole = x == 4 && y >= 2 && y <= 14;
                const bool cloth = x > 4 && x <= 12 && y >= 2 && y <= 7 && (x - 4) <= (7 - y) * 2 + 2;
                if (pole || cloth)
                    pixel = 0xFFFFFFFF;
            } else if (index == 28) {
                if ((std::abs(dx) <= 1 && std::abs(dy) <= 6) || (std::abs(dy) <= 1 && std::abs(dx) <= 6))
                    pixel = 0xFF40F0F0;
            }
            lock.Row(y)[x] = pixel;
        }
}

inline std::unique_ptr<Brisk::Sprite> MakeGalaxyIcons()
{
    auto sprite = std::make_unique<Brisk::Sprite>();
    for (int index = 0; index < 29; ++index) {
        auto* frame = new Brisk::Bitmap();
        frame->CreateSurface(kIconSide, kIconSide, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
        PaintIcon(*frame, index);
        sprite->AddFrame(frame, false);
    }
    return sprite;
}

}  // namespace HudTest
