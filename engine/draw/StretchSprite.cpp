/*
 * Puts off both the making of the stretched surface and the scaling into it by setting two flags,
 * which MakeStretched works off in that order. Resize, Rebuild, SetRect and SetFrame leave the
 * pixels alone; Draw, PostDraw, GetStretchedBitmap and SetStretchAlpha settle what is pending.
 * Const methods can do this because the surface and both flags are mutable. Draw works out the
 * visible part in the sprite's own coordinates and PostDraw then copies that part to the back
 * surface, so Draw must come first.
 */
#include "engine/draw/StretchSprite.h"

#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/BlitClip.h"

namespace Brisk {
namespace {

constexpr uint32_t kStretchSpriteKeyColor = 0xFF00FF;
// The fill of a stretched surface whose frame has per-pixel alpha: transparent, and
// not the key colour.
constexpr uint32_t kClearAlphaFill = 0x00000100;

}  // namespace

StretchSprite::StretchSprite(int32_t width, int32_t height) : Sprite(true)
{
    Resize(width, height);
}

StretchSprite::~StretchSprite() = default;

int32_t StretchSprite::GetWidth() const
{
    // Answers from the requested size, so that asking for it does not force the surface into
    // being. With either side 0 or less, as in 200 by 0, both dimensions read 0, since no surface
    // will be made.
    if (surfacePending_)
        return width_ > 0 && height_ > 0 ? width_ : 0;
    return stretched_ ? stretched_->Width() : 0;
}

int32_t StretchSprite::GetHeight() const
{
    if (surfacePending_)
        return width_ > 0 && height_ > 0 ? height_ : 0;
    return stretched_ ? stretched_->Height() : 0;
}

void StretchSprite::Resize(int32_t width, int32_t height)
{
    if (empty_)
        return;
    width_ = width;
    height_ = height;
    surfacePending_ = true;
}

void StretchSprite::MakeStretched() const
{
    // Each flag is cleared before its work, and the surface comes first because ScaleFrame takes
    // its target size from it. A new surface without a pending scale holds no frame pixels: Resize
    // alone does not ask for a rebuild.
    if (surfacePending_) {
        surfacePending_ = false;
        stretched_ = std::make_unique<Bitmap>();
        if (width_ > 0 && height_ > 0)
            stretched_->CreateSurface(width_, height_, SurfaceOptions { .systemMemory = true, .registerIt = true, .fillAndKey = true });
    }
    if (scalePending_) {
        scalePending_ = false;
        ScaleFrame();
    }
}

Bitmap* StretchSprite::GetStretchedBitmap() const
{
    MakeStretched();
    return stretched_.get();
}

void StretchSprite::SetStretchAlpha(uint8_t alpha)
{
    // The alpha applies from the next rebuild on: one already asked for keeps the old one.
    MakeStretched();
    alpha_ = alpha;
}

void StretchSprite::SetRect(const Rect& r)
{
    empty_ = !(r.left < r.right && r.top < r.bottom);
    if (empty_)
        return;
    Resize(r.right - r.left, r.bottom - r.top);
    Rebuild();
}

void StretchSprite::Rebuild()
{
    if (!empty_)
        scalePending_ = true;
}

void StretchSprite::ScaleFrame() const
{
    Bitmap* frame = GetCurrentBitmap();
    if (empty_ || !frame || !stretched_ || !stretched_->GetSurface() || frame->Width() < 1 || frame->Height() < 1)
        return;
    const int32_t width = stretched_->Width(), height = stretched_->Height();
    // The hot spot scales with the frame: at x 10 in a 100 pixel wide frame stretched to 250 it
    // lands at 2.5 * 10 = 25, with fractions cut off.
    stretched_->SetHotSpot(int32_t(float(width) / float(frame->Width()) * float(frame->HotSpotX())),
                           int32_t(float(height) / float(frame->Height()) * float(frame->HotSpotY())));
    if (frame->HasPerPixelAlpha()) {
        // A frame with per-pixel alpha needs a target that can hold it, so the surface made by
        // MakeStretched is replaced at the same size before the scale.
        stretched_->CreateSurface(
            width, height, SurfaceOptions { .systemMemory = true, .perPixelAlpha = true, .registerIt = true, .fillAndKey = true });
        stretched_->Fill(kClearAlphaFill);
    }
    Rect destination{0, 0, width, height};
    const Rect source{0, 0, frame->Width(), frame->Height()};
    // The stretched surface keeps these pixels: the frame keeps no scaled copy of them.
    frame->BlitStretchedOnce(destination, stretched_->GetSurface(), &source, false, kStretchSpriteKeyColor);
    if (alpha_ != 255)
        stretched_->SetAlpha(alpha_);
}

void StretchSprite::SetFrame(uint32_t index)
{
    if (int64_t(index) == GetCurrentFrame())
        return;
    Sprite::SetFrame(index);
    Rebuild();
}

Rect StretchSprite::GetStretchedRect() const
{
    if (surfacePending_)
        return Rect{0, 0, GetWidth(), GetHeight()};
    return stretched_ ? Rect{0, 0, stretched_->Width(), stretched_->Height()} : Rect{};
}

void StretchSprite::Draw(const Rect& clip)
{
    MakeStretched();
    // Read after MakeStretched, since scaling sets the hot spot. With x 100, hot spot 10 and width
    // 50 the sprite spans 90 to 140; a clip starting at 95 gives a visible part from 5 to 50.
    const int32_t hotX = stretched_ ? stretched_->HotSpotX() : 0, hotY = stretched_ ? stretched_->HotSpotY() : 0;
    const int32_t left = GetX() - hotX, top = GetY() - hotY;
    const Rect part = Intersect(Intersect(clip, GetClipRect()), Rect{left, top, left + GetWidth(), top + GetHeight()});
    if (part.right <= part.left || part.bottom <= part.top)
        SetVisiblePart(Rect{});
    else
        SetVisiblePart(Rect{part.left - left, part.top - top, part.right - left, part.bottom - top});
}

void StretchSprite::PostDraw()
{
    MakeStretched();
    const Rect& visible = GetVisiblePart();
    if (empty_ || IsHidden() || !stretched_ || visible.right <= visible.left || visible.bottom <= visible.top)
        return;
    Platform::Surface* screen = GetBackSurface();
    if (IsHighlighted()) {
        Rect clip = visible;
        clip.Offset(GetX(), GetY());
        DrawClipped(clip, screen);
        return;
    }
    const int32_t x = GetX() + visible.left, y = GetY() + visible.top;
    if (IsTinted()) {
        uint8_t red, green, blue, alpha;
        GetTint(red, green, blue, alpha);
        stretched_->BlitTinted({ .x = x,
            .y = y,
            .target = screen,
            .source = &visible,
            .blendMode = GetTintMode(),
            .tint = Brisk::PackARGB(red, green, blue, 255),
            .strength = alpha,
            .composite = stretched_->HasPerPixelAlpha() });
    } else {
        stretched_->Blit(x, y, screen, &visible, IsColorKeyed());
    }
}

}  // namespace Brisk
