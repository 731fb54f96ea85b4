#include "engine/gfx/ScaledCopy.h"

#include "platform/video/Surface.h"

namespace Brisk {

bool ScaledCopy::Matches(const Platform::Surface& surface, const Rect& from, int width, int height) const
{
    return !pixels_.empty() && width == width_ && height == height_ && surface.Serial() == serial_ && surface.Version() == version_ &&
           from.left == from_.left && from.top == from_.top && from.right == from_.right && from.bottom == from_.bottom;
}

bool ScaledCopy::Make(const Platform::Surface& surface, const LockedSurface& rows, const Rect& from, int width, int height)
{
    if (width < 1 || height < 1 || int64_t(width) * height > kMaxPixels || from.Width() < 1 || from.Height() < 1) {
        Clear();
        return false;
    }
    // A picture also read under a lock every frame (a particle burst's spark) is
    // sampled again each frame: its memory is kept for that.
    pixels_.resize(size_t(width) * size_t(height));
    // The same column table and row choice as the stretched blit, so the copy holds
    // exactly the pixels that blit would write for an unclipped picture.
    std::vector<int> columns(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i)
        columns[size_t(i)] = from.left + int(int64_t(i) * from.Width() / width);
    for (int row = 0; row < height; ++row) {
        const uint32_t* s = rows.Row(from.top + int(int64_t(row) * from.Height() / height));
        uint32_t* d = pixels_.data() + size_t(row) * size_t(width);
        for (int i = 0; i < width; ++i)
            d[i] = s[columns[size_t(i)]];
    }
    width_ = width;
    height_ = height;
    from_ = from;
    serial_ = surface.Serial();
    version_ = surface.Version();
    return true;
}

void ScaledCopy::Clear()
{
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    from_ = Rect{};
    serial_ = version_ = 0;
}

}  // namespace Brisk
