#pragma once

#include "engine/core/Geometry.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace UiTest {

// What the player's screen shows of a draw list: the list painted afresh over black
// into a surface of the test's own, which stands in for the display's back buffer
// while it is painted, and read back (0xRRGGBB) where a widget stands.
class PaintedScreen {
public:
    explicit PaintedScreen(int width = 1024, int height = 768) : back_(width, height) { back_.FillAll(kBlack); }

    // Every element of the list brought up to date and drawn, as a frame draws them.
    void Paint(Brisk::DrawList& list)
    {
        Platform::Surface* saved = Brisk::GetBackSurface();
        Brisk::SetBackSurface(&back_);
        Brisk::SetBlitBounds(back_.Width(), back_.Height());
        back_.FillAll(kBlack);
        list.Update(0.0);
        list.InvalidateAll();
        list.Draw();
        Brisk::SetBackSurface(saved);
        Brisk::SetBlitBounds(0, 0);
    }
    uint32_t At(int x, int y) const { return back_.Pixel(x, y) & 0xFFFFFFu; }
    // The points of a rectangle painted in exactly that colour (a text's full-ink pixels).
    std::set<std::pair<int, int>> Inked(const Brisk::Rect& rect, uint32_t rgb) const
    {
        std::set<std::pair<int, int>> points;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (At(x, y) == rgb)
                    points.emplace(x, y);
        return points;
    }
    // The points of a rectangle that a text of colour `rgb` covers at least half, told
    // from `under`, the same screen painted without the text: whatever lies beneath,
    // a pixel covered so far has moved at least halfway from it toward the colour.
    std::set<std::pair<int, int>> Covered(const PaintedScreen& under, const Brisk::Rect& rect, uint32_t rgb) const
    {
        std::set<std::pair<int, int>> points;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const uint32_t now = At(x, y), before = under.At(x, y);
                // The channel where the colour and the ground differ most tells best.
                const auto part = [](uint32_t colour, int shift) { return static_cast<int>(colour >> shift & 255); };
                int best = 0, bestShift = 0;
                for (int shift : {0, 8, 16})
                    if (std::abs(part(rgb, shift) - part(before, shift)) > std::abs(best))
                        best = part(rgb, shift) - part(before, shift), bestShift = shift;
                if (best == 0)
                    continue;
                const int moved = part(now, bestShift) - part(before, bestShift);
                if (2 * moved * (best > 0 ? 1 : -1) >= std::abs(best))
                    points.emplace(x, y);
            }
        return points;
    }

    static constexpr uint32_t kBlack = 0xFF000000u;

private:
    Platform::Surface back_;
};

}  // namespace UiTest
