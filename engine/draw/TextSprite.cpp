/*
 * Draws one text by one of two paths. Without direct_ the text is rendered into bitmap_, the
 * sprite's frame, and DrawText lets the base class draw that frame; with it, each draw renders
 * onto the back surface and the frame is bypassed. Setters that go through Change mark the sprite
 * dirty, and SetText or the next draw then clears the surface and renders again. Colorize and
 * ColorizeOutline rewrite the frame's finished pixels, so they belong after a render.
 */
#include "engine/draw/TextSprite.h"

#include "engine/core/StringUtil.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DDResultText.h"
#include "engine/gfx/GameFonts.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/SurfaceResult.h"
#include "platform/text/Fonts.h"
#include "platform/video/Surface.h"
#include "platform/text/TextLayout.h"

#include <algorithm>

namespace Brisk {
namespace {

constexpr uint32_t kTransparent = 0xFF00FF;
constexpr size_t kMostCharactersDrawn = 4095;

// The surface's pixels while locked; reports a lock failure as the game does.
class PixelLock {
public:
    explicit PixelLock(Platform::Surface* surface) : surface_(surface)
    {
        if (surface_ && surface_->LockPixels(lock_))
            return;
        // A null surface is reported as busy, the same as a failed lock of one that is not lost.
        // Clearing surface_ afterwards makes Locked answer false and keeps the destructor from
        // unlocking what was not locked.
        ShowErrorMessage("Fatal", DDErrorText(static_cast<uint32_t>(surface_ && surface_->IsLost() ? SurfaceResult::kSurfaceLost : SurfaceResult::kSurfaceBusy)));
        surface_ = nullptr;
    }
    ~PixelLock()
    {
        if (surface_)
            surface_->UnlockPixels();
    }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;

    bool Locked() const { return surface_ != nullptr; }
    uint32_t* Row(int y) const { return lock_.pixels + static_cast<std::ptrdiff_t>(y) * (lock_.pitch / 4); }

private:
    Platform::Surface* surface_;
    Platform::Surface::Lock lock_;
};

}  // namespace

std::string TextSprite::FaceName(const std::string& name)
{
    return EqualsNoCase(name, "courier") ? std::string("Courier New") : name;
}

TextSprite::TextSprite(const TextSpriteParams& params)
    : width_(params.width)
    , height_(params.height)
    , fontName_(FaceName(params.fontName))
    , textColor_(params.textColor)
    , fontHeight_(params.fontHeight)
    , fontWidth_(params.fontWidth == -1 ? params.fontHeight / 2 : params.fontWidth)
    , weight_(params.weight)
    , italic_(params.italic)
    , alignment_(params.alignment)
    , shadowDepth_(params.shadowDepth)
    , dropFont_(params.dropFont)
    , password_(params.password)
{
    bitmap_ = new Bitmap();
    AddFrame(bitmap_, false);
    // Must precede the first SetText: for antialiased text it sets direct_, which makes that
    // render leave the frame alone.
    SetAntialiased(params.antialiased);
    bitmap_->CreateSurface(
        params.width, params.height, Brisk::SurfaceOptions { .systemMemory = params.systemMemory, .registerIt = true, .fillAndKey = true });
    SetText(params.text, false);
    MoveTo(params.x, params.y, false);
}

TextSprite::~TextSprite() = default;

void TextSprite::SetText(const std::string& text, bool force)
{
    if (text != text_) {
        text_ = text;
        dirty_ = true;
    }
    if (dirty_ || force) {
        ClearSurface();
        Render(nullptr, nullptr);
    }
}

void TextSprite::SaveBackup()
{
    bitmap_->SavePixelBackup(true);
}

std::string TextSprite::CopyText(size_t size) const
{
    return text_.substr(0, size);
}

void TextSprite::ClearSurface()
{
    if (!antialiased_)
        bitmap_->Fill(kTransparent);
}

void TextSprite::SetAntialiased(bool on)
{
    if (on == antialiased_)
        return;
    antialiased_ = on;
    if (on)
        direct_ = true;
    font_.reset();
    dirty_ = true;
}

void TextSprite::SetScaleFont(bool on)
{
    if (on == scaleFont_)
        return;
    scaleFont_ = on;
    font_.reset();
    dirty_ = true;
}

void TextSprite::SetFontName(const std::string& name)
{
    fontName_ = FaceName(name);
    dirty_ = true;
}

std::shared_ptr<Platform::Font> TextSprite::AcquireFont() const
{
    int height = fontHeight_;
    int width = 0;
    // The font follows the stretch of the surface against the text area: height 20 with a 150
    // pixel surface over an area of 100 gives 20 * 150 / 100 = 30. Multiplying first keeps the
    // integer division from losing the ratio. Unscaled, the width passed stays 0, so fontWidth_
    // then has no effect.
    if (scaleFont_ && height_ > 0 && width_ > 0) {
        height = fontHeight_ * bitmap_->Height() / height_;
        width = fontWidth_ * bitmap_->Width() / width_;
    }
    return CreateGameFont(fontName_, height, width, FontWeightOf(weight_), antialiased_, italic_);
}

int32_t TextSprite::MeasureLineWidth(const std::string& text) const
{
    if (text.empty())
        return 0;
    std::shared_ptr<Platform::Font> font = AcquireFont();
    if (!font)
        return 0;
    Rect box{0, 0, 1 << 20, 1 << 20};
    DrawTextInRect(nullptr, *font, text, box, Platform::TextFormat::kNoPrefix | Platform::TextFormat::kSingleLine | Platform::TextFormat::kCalcRect, 0);
    return box.Width();
}

void TextSprite::Render(Platform::Surface* target, const Rect* rect)
{
    dirty_ = false;
    if (!target) {
        if (direct_)
            return;
        target = bitmap_->GetSurface();
    }
    if (!target)
        return;
    if (target->IsLost() && !bitmap_->Restore(false))
        return;

    font_ = AcquireFont();
    if (!font_)
        return;

    Rect box = rect ? *rect : Rect{originX_, originY_, originX_ + target->Width(), originY_ + target->Height() - 1};
    uint32_t format = Platform::TextFormat::kNoPrefix | Platform::TextFormat::kWordBreak;
    if (!multiLine_)
        format |= Platform::TextFormat::kSingleLine;
    if (alignment_ == 1)
        format |= Platform::TextFormat::kCenter;
    else if (alignment_ == 2)
        format |= Platform::TextFormat::kRight;

    // Measured on a copy because the call overwrites its rectangle, and box must stay whole for
    // the drawing. The size is that of all of text_, before the offset and the password mask
    // apply.
    measured_ = box;
    DrawTextInRect(target, *font_, text_, measured_, format | Platform::TextFormat::kCalcRect, textColor_);

    std::string shown;
    // Offset 3 into "abcdef" shows "def"; a negative offset, or one at or past the end, shows
    // nothing. The mask is applied afterwards, so it has one star per remaining character.
    if (textOffset_ >= 0 && static_cast<size_t>(textOffset_) < text_.size())
        shown = text_.substr(static_cast<size_t>(textOffset_), kMostCharactersDrawn);
    if (password_)
        shown.assign(shown.size(), '*');

    // Drawn directly, the text may only touch the part of the screen being redrawn.
    const Rect* clip = direct_ && target == GetBackSurface() ? &GetVisiblePart() : nullptr;
    Rect screenClip;
    if (clip) {
        screenClip = *clip;
        screenClip.Offset(GetX(), GetY());
        clip = &screenClip;
    }
    if (shadowDepth_ >= 2 && shadowDepth_ <= 1000) {
        // Each colour channel is divided on its own, so 200 becomes 50 and no bits spill into the
        // next channel.
        const uint32_t shadow = (textColor_ & 0xFF) / 4 | ((textColor_ >> 8 & 0xFF) / 4) << 8 | ((textColor_ >> 16 & 0xFF) / 4) << 16;
        // Depth 3 draws copies at offsets 2 and then 1, farthest first, and the text itself goes
        // on top last.
        for (int k = shadowDepth_ - 1; k >= 1; --k) {
            Rect moved = box;
            moved.Offset(k, k);
            DrawTextInRect(target, *font_, shown, moved, format, shadow, clip);
        }
    }
    DrawTextInRect(target, *font_, shown, box, format, textColor_, clip);
    if (dropFont_)
        font_.reset();
}

void TextSprite::Colorize()
{
    PixelLock lock(bitmap_->GetSurface());
    if (!lock.Locked())
        return;
    for (int y = 0; y < bitmap_->Height(); ++y) {
        uint32_t* row = lock.Row(y);
        // Any colour makes a pixel opaque; pure black becomes 0, fully transparent, whatever its
        // top byte was.
        for (int x = 0; x < bitmap_->Width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) ? (row[x] | 0xFF000000u) : 0;
    }
}

void TextSprite::ColorizeOutline()
{
    PixelLock lock(bitmap_->GetSurface());
    if (!lock.Locked())
        return;
    // The pixels are taken as one sequence, row after row, so a row's first pixel has
    // the previous row's last as its left neighbour; rows are found through the pitch.
    const int width = bitmap_->Width();
    const int height = bitmap_->Height();
    auto at = [&](long index) { return lock.Row(static_cast<int>(index / width)) + index % width; };
    const long count = static_cast<long>(width) * height;
    uint32_t before = 0;
    for (long i = 0; i < count; ++i) {
        uint32_t* pixel = at(i);
        // The value before rewriting is kept for the next pixel's test; the right neighbour has
        // not been rewritten yet. A run of three coloured pixels between zeros thus becomes
        // outline, text colour, outline, and a single one becomes outline.
        const uint32_t original = *pixel;
        const uint32_t after = i + 1 < count ? *at(i + 1) : 0;
        if (original & 0xFFFFFF)
            *pixel = 0xFF000000u | ((before != 0 && after != 0) ? textColor_ : outlineColor_);
        else
            *pixel = 0;
        before = original;
    }
}

template <typename DrawFrame>
void TextSprite::DrawText(DrawFrame drawFrame)
{
    // For a direct sprite this Render returns at once and only clears dirty_; the drawing happens
    // below, at every call.
    if (dirty_) {
        ClearSurface();
        Render(nullptr, nullptr);
    }
    if (!direct_) {
        drawFrame();
        return;
    }
    if (IsHidden())
        return;
    const Rect bounds = GetBoundingRect();
    Render(GetBackSurface(), &bounds);
}

void TextSprite::DrawToScreen()
{
    DrawText([this] { Sprite::DrawToScreen(); });
}

void TextSprite::PostDraw()
{
    // Returning here leaves dirty_ as it was, so a change waits until the sprite has an area
    // again.
    const Rect bounds = GetBoundingRect();
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        return;
    DrawText([this] { Sprite::PostDraw(); });
}

}  // namespace Brisk
