/*
 * Cuts the screen into four strips around the interface panel and keeps each one twice, plain and
 * widened toward the panel. The constructor and SetHudLayout both place the panel first and then
 * call LayoutHudRects, which reads the screen and panel rectangles.
 */
#include "space/arena/ViewLayout.h"

#include "client/settings/ClientOptions.h"
#include "engine/gfx/ScreenLayout.h"

ViewLayout::ViewLayout(const Brisk::Rect& view, const ClientOptions* options)
    : fieldRect_{0, 0, view.Width(), view.Height()}
{
    const Brisk::ScreenLayout& screen = Brisk::GlobalScreenLayout();
    screenRect_ = Brisk::Rect{0, 0, screen.width, screen.height};
    // The interface panel keeps the place the player gave it; without the options
    // record it starts at the corner.
    if (options != nullptr)
        panelRect_ = Brisk::Rect{options->screenX, options->screenY, options->screenX + kPanelWidth, options->screenY + kPanelHeight};
    else
        panelRect_ = Brisk::Rect{0, 0, kPanelWidth, kPanelHeight};
    LayoutHudRects();
}

void ViewLayout::LayoutHudRects()
{
    const Brisk::Rect& s = screenRect_;
    const int32_t vx = panelRect_.left - s.left, vy = panelRect_.top - s.top;
    const int32_t vw = panelRect_.Width(), vh = panelRect_.Height();
    // Top and bottom take the full width, left and right only the panel's height, so each corner
    // belongs to one strip. A panel at x 100 on a screen starting at 0 gives a left strip 100
    // wide, 116 once widened.
    const std::array<Brisk::Rect, 4> strips = {
        Brisk::Rect{s.left, s.top + vy, s.left + vx, s.top + vy + vh},
        Brisk::Rect{s.left, s.top, s.right, s.top + vy},
        Brisk::Rect{s.left + vx + vw, s.top + vy, s.right, s.top + vy + vh},
        Brisk::Rect{s.left, s.top + vy + vh, s.right, s.bottom},
    };
    for (size_t i = 0; i < strips.size(); ++i) {
        Brisk::Rect clipped;
        if (!Brisk::IntersectRect(strips[i], s, clipped))
            clipped = Brisk::Rect{};
        hudRects_[i] = clipped;
        hudRects_[i + 4] = clipped;
    }
    // Widening after the clipping leaves an empty strip empty, as it has no extent the other way.
    hudRects_[4].right += kStripWidening;
    hudRects_[5].bottom += kStripWidening;
    hudRects_[6].left -= kStripWidening;
    hudRects_[7].top -= kStripWidening;
}

void ViewLayout::SetHudLayout(int32_t x, int32_t y)
{
    panelRect_ = Brisk::Rect{x, y, x + kPanelWidth, y + kPanelHeight};
    LayoutHudRects();
}
