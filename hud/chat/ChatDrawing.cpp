/*
 * Fills rectangles with one colour, through the locked pixels when there are any and otherwise
 * through the back surface's own fill, and builds outlines from four such fills.
 */
#include "hud/chat/ChatDrawing.h"

#include "engine/gfx/BackBuffer.h"
#include "platform/video/Surface.h"

#include <algorithm>

namespace ChatDrawing {

void FillRect(const Brisk::Rect& rect, uint32_t argb)
{
    if (const Brisk::LockedSurface* locked = Brisk::GetLockedBackBuffer()) {
        const int left = std::max(rect.left, 0), right = std::min(rect.right, locked->width);
        const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, locked->height);
        // A rectangle wholly left of the buffer, say from -20 to -5, gives left 0 and right -5;
        // std::max(left, right) turns that into an empty run instead of a reversed one.
        for (int y = top; y < bottom; ++y)
            std::fill(locked->Row(y) + left, locked->Row(y) + std::max(left, right), argb);
        return;
    }
    if (Platform::Surface* surface = Brisk::GetBackSurface(); surface && rect.Width() > 0 && rect.Height() > 0)
        surface->Fill(rect.left, rect.top, rect.Width(), rect.Height(), argb);
}

void Outline(const Brisk::Rect& rect, uint32_t argb)
{
    // A fill leaves out its right and bottom edge, hence the + 1: the rectangle 0, 0, 10, 5 is
    // framed over 11 by 6 pixels.
    FillRect(Brisk::Rect {rect.left, rect.top, rect.right + 1, rect.top + 1}, argb);
    FillRect(Brisk::Rect {rect.left, rect.bottom, rect.right + 1, rect.bottom + 1}, argb);
    FillRect(Brisk::Rect {rect.left, rect.top, rect.left + 1, rect.bottom + 1}, argb);
    FillRect(Brisk::Rect {rect.right, rect.top, rect.right + 1, rect.bottom + 1}, argb);
}

}  // namespace ChatDrawing
