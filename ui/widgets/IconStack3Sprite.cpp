/*
 * Draws three columns of repeated icons from one sprite per column, moved and painted once for
 * each icon. Layout turns the window's box, the sprite sizes and the counts into column positions
 * and spacings. Draw reruns it and stores the clip, which PostDraw then uses to paint the stacks.
 */
#include "ui/widgets/IconStack3Sprite.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/BackBuffer.h"
#include "ui/WndHelpers.h"

#include <algorithm>

IconStack3Sprite::IconStack3Sprite(int32_t x, int32_t y, int32_t width, int32_t height,
                                   const std::array<std::string, kColumns>& spriteNames, const std::array<int32_t, kColumns>& counts)
    : Wnd(x, y, width, height, -1.0), counts_(counts)
{
    for (size_t i = 0; i < sprites_.size(); ++i) {
        sprites_[i] = std::make_unique<Brisk::Sprite>(true);
        ApplyNamedSprite(*sprites_[i], spriteNames[i]);
    }
}

IconStack3Sprite::~IconStack3Sprite() = default;

void IconStack3Sprite::Layout()
{
    const int32_t w = GetWidth(), x = GetX();
    const int32_t w0 = sprites_[0]->GetWidth(), w1 = sprites_[1]->GetWidth(), w2 = sprites_[2]->GetWidth();
    const int32_t middle = w / 2 + x - w1 / 2;
    // With x 100, w 300 and icons 40 wide, middle is 230. The left column gets (100 + 230) / 2 -
    // 20 = 145 and the right one (40 + 300 + 100 + 230) / 2 - 20 = 315.
    columnX_ = {(x + middle) / 2 - w0 / 2, middle, (w1 + w + x + middle) / 2 - w2 / 2};
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const int32_t iconHeight = sprites_[i]->GetHeight();
        // Keeps room / n from dividing by zero.
        const int32_t n = std::max(counts_[i], 1);
        const int32_t room = GetHeight() - iconHeight / 2;
        // Height 100 and icon height 20 leave a room of 90: 6 icons stand min(90 / 6, 20) = 15
        // apart, while 30 icons fall to 5 apart and the count is cut to 18.
        if (n < room / kTightestSpacing) {
            spacing_[i] = std::min(room / n, iconHeight);
        } else {
            spacing_[i] = kTightestSpacing;
            counts_[i] = std::max(room / kTightestSpacing, 0);
        }
    }
}

void IconStack3Sprite::Draw(const Brisk::Rect& clip)
{
    Layout();
    clip_ = clip;
    for (const auto& sprite : sprites_)
        sprite->Draw(clip);
}

void IconStack3Sprite::PostDraw()
{
    if (!draw_)
        return;
    Platform::Surface* screen = Brisk::GetBackSurface();
    Brisk::Rect clip = clip_;
    clip.ClipTo(GetClipRect());
    for (size_t i = 0; i < sprites_.size(); ++i) {
        Brisk::Sprite& sprite = *sprites_[i];
        // From the lowest icon up to the window's top edge.
        for (int32_t k = counts_[i] - 1; k >= 0; --k) {
            sprite.MoveTo(columnX_[i], GetY() + k * spacing_[i], false);
            sprite.DrawClipped(clip, screen);
        }
    }
}

void IconStack3Sprite::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    const bool moved = x != GetX() || y != GetY();
    Wnd::MoveTo(x, y, invalidate, withChildren);
    if (moved)
        Layout();
}

void IconStack3Sprite::OnAttached()
{
    Layout();
}

void IconStack3Sprite::SetCount(int32_t column, int32_t count)
{
    if (column < 0 || column >= kColumns || counts_[size_t(column)] == count)
        return;
    counts_[size_t(column)] = count;
    Layout();
    Invalidate();
}
