/*
 * Draws one frame of a bitmap list at the sprite's position, along two paths. A draw list calls
 * Draw, which only works out the visible part in frame coordinates, and then PostDraw, which blits
 * that stored part. Direct callers use DrawTo or DrawRects, which clip and blit in one go, either
 * scaled by the session's zoom or at the frame's own size. Both paths choose the blit from the
 * same state: lighting comes first, then the light map, then the tint. Drawing takes its frame
 * from GetCurrentBitmap, so an index outside the list draws nothing.
 */
#include "engine/draw/Sprite.h"

#include "engine/core/MathUtil.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/PictureKey.h"
#include "engine/draw/SpaceView.h"
#include "engine/draw/SpriteBlits.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/LightState.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Brisk {
namespace {

// Fills the cached lit copy before lighting is drawn into it and is the key of the stretched
// blits, so pixels the light leaves unwritten stay transparent there.
constexpr uint32_t kKeyColor = 0xFF00FF;

int32_t nextSharedSerial = 0;

bool IsEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

int32_t Round(float value)
{
    return int32_t(RoundHalfAway(value));
}

// The rectangle a frame drawn at `scale` from (x, y) writes into, with its shadow's
// place when it casts one (shifted by the offsets at the same scale).
Rect ScaledBounds(const Bitmap& frame, int x, int y, float scale, bool shadow, int32_t shadowOffsetX, int32_t shadowOffsetY)
{
    // The size and the shadow offsets are rounded exactly as in DrawScaled, so the bounds match
    // what is blitted. A 100 by 60 frame at (10, 20) and scale 0.5 covers {10, 20, 60, 50}; with
    // shadow offsets -8 and -12 its shadow starts at (6, 14), which widens the bounds to {6, 14,
    // 60, 50}.
    const int width = Round(float(frame.Width()) * scale), height = Round(float(frame.Height()) * scale);
    Rect bounds{x, y, x + width, y + height};
    if (shadow) {
        const int shadowX = x + Round(float(shadowOffsetX) * scale), shadowY = y + Round(float(shadowOffsetY) * scale);
        bounds = Rect{std::min(bounds.left, shadowX), std::min(bounds.top, shadowY), std::max(bounds.right, shadowX + width),
                      std::max(bounds.bottom, shadowY + height)};
    }
    return bounds;
}

}  // namespace

Sprite::Sprite(bool framesShared)
    : framesShared_(framesShared)
    , clip_(ScreenBounds())
{
    // A serial is given only here: a sprite made with its own frames keeps -1, even if
    // SetFramesShared is called later.
    if (framesShared)
        sharedSerial_ = nextSharedSerial++;
}

Sprite::~Sprite()
{
    ClearFrames();
}

void Sprite::SetFramesShared(bool shared)
{
    // This decides whether ClearFrames and the destructor delete the frames already in the list,
    // so it must agree with who owns them.
    framesShared_ = shared;
}

void Sprite::Tick(double seconds)
{
    if (blinkTimer_ <= 0.0f)
        return;
    // A timer below zero counts as stopped, so the sprite toggles once and then stays as it is
    // until SetBlinkTimer runs again. With 0.5 set and ticks of 0.3, the second tick reaches -0.1
    // and toggles.
    blinkTimer_ -= float(seconds);
    if (blinkTimer_ < 0.0f)
        SetHidden(!IsHidden());
}

double Sprite::NextTickDueIn() const
{
    return blinkTimer_ > 0.0f ? double(blinkTimer_) : kNoTickDue;
}

void Sprite::Draw(const Rect& clip)
{
    const Bitmap* frame = GetCurrentBitmap();
    // The stored part is cleared when there is nothing to show; otherwise PostDraw would blit the
    // part left by an earlier pass.
    if (!frame) {
        visible_ = Rect{};
        return;
    }
    const Rect part = Intersect(Intersect(clip, clip_), Rect{GetX(), GetY(), GetX() + frame->Width(), GetY() + frame->Height()});
    if (IsEmpty(part)) {
        visible_ = Rect{};
        return;
    }
    // Kept relative to the frame so that it serves directly as the blit's source. A 64 by 64 frame
    // at (100, 50) cut on the left at x = 120 gives {20, 0, 64, 64}.
    visible_ = Rect{part.left - GetX(), part.top - GetY(), part.right - GetX(), part.bottom - GetY()};
}

void Sprite::PostDraw()
{
    DrawVisiblePart(GetBackSurface());
}

void Sprite::Invalidate()
{
    // A sprite outside any draw list marks its area in the main list instead; with no client or no
    // main list the call does nothing.
    if (DrawList* list = GetDrawList()) {
        list->Invalidate(GetBoundingRect());
        return;
    }
    if (DrawListClient* client = ServiceSlot<DrawListClient>::Get())
        if (DrawList* main = client->GetMainDrawList())
            main->Invalidate(GetBoundingRect());
}

void Sprite::AddBitmapKey(const Bitmap* bitmap, PictureKey& key)
{
    // The addresses alone would miss a change made in place, so the surface's version and the
    // bitmap's drawing settings are added too.
    key.AddPointer(bitmap);
    if (bitmap == nullptr)
        return;
    const Platform::Surface* surface = bitmap->GetSurface();
    key.AddPointer(surface);
    if (surface != nullptr) {
        // A write into the pixels (a paint mask, a restore) moves the version on.
        key.Add(surface->Serial());
        key.Add(surface->Version());
    }
    key.AddSigned(bitmap->Width());
    key.AddSigned(bitmap->Height());
    key.AddSigned(bitmap->HotSpotX());
    key.AddSigned(bitmap->HotSpotY());
    key.AddFloat(bitmap->LightFactor());
    key.Add(bitmap->UsesGlobalLight());
    key.Add(bitmap->IsHidden());
    key.Add(bitmap->HasPerPixelAlpha());
    key.Add(bitmap->AlphaLevel());
    // The tinted blits read the paint mask, which a new paint style loads in place.
    const std::vector<uint8_t>& mask = bitmap->PaintMask();
    key.AddBytes(mask.data(), mask.size());
    key.AddSigned(bitmap->PaintMaskWidth());
    const LightMapView light = bitmap->GetLightMap();
    key.AddPointer(light.words);
    key.AddSigned(light.width);
    key.AddSigned(light.height);
}

void Sprite::AddPictureKey(PictureKey& key) const
{
    key.AddSigned(GetX());
    key.AddSigned(GetY());
    // The qualified calls bypass this class's overrides, which answer the frame's size; that size
    // enters the key through AddBitmapKey.
    key.AddSigned(DrawListElement::GetWidth());
    key.AddSigned(DrawListElement::GetHeight());
    key.Add(hidden_);
    key.Add(IsSkipDraw());
    key.AddRect(clip_);
    // This is the result of the last Draw, so on the draw-list path the key has to be taken after
    // Draw.
    key.AddRect(visible_);
    key.AddSigned(currentFrame_);
    key.Add(frames_.size());
    AddBitmapKey(GetCurrentBitmap(), key);
    AddBitmapKey(lightBitmap_.get(), key);
    key.AddSigned(lightBitmapState_);
    for (const float factor : lightFactors_)
        key.AddFloat(factor);
    key.AddBytes(tint_, sizeof tint_);
    key.AddSigned(tintMode_);
    key.Add(tintOption_);
    key.Add(packedTint_);
    key.AddSigned(shadowOffsetX_);
    key.AddSigned(shadowOffsetY_);
    key.Add(colorKey_);
    key.Add(neverScale_);
    key.Add(castsShadow_);
    key.Add(highlight_);
    key.Add(lighting_);
    key.Add(lightLevel_);
    key.Add(hasAlpha_);
    key.Add(UsesScaling());
    key.AddFloat(GetScale());
}

void Sprite::DrawToScreen()
{
    DrawTo(GetBackSurface());
}

void Sprite::DrawTo(Platform::Surface* target)
{
    if (IsHidden())
        return;
    if (UsesScaling())
        DrawScaled(clip_, target);
    else
        DrawClipped(clip_, target);
}

void Sprite::LevelLight(float& x, float& y, float& z) const
{
    // Level 32 is a quarter turn: the factors (0, 1) become (1, 0), and the starting factors (1,
    // 0) become (0, -1). Level 0 leaves the direction unturned.
    const float angle = float(lightLevel_) * 2.0f * std::numbers::pi_v<float> / 128.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    // Headings turn from +y towards +x.
    x = lightFactors_[0] * c + lightFactors_[1] * s;
    y = lightFactors_[1] * c - lightFactors_[0] * s;
    z = GetLightHeight();
    NormaliseLight(x, y, z);
}

bool Sprite::DrawLitOrMapped(Bitmap& frame, int x, int y, const Rect& source, Platform::Surface* target, bool colorKey)
{
    // A true answer means the frame has been drawn and the caller must stop; false leaves the
    // choice between a tinted and a plain blit to the caller. A tint therefore has no effect here
    // on a lit or light-mapped frame.
    const bool mapped = frame.GetLightMap().words != nullptr;
    if (lighting_ && mapped) {
        float lx, ly, lz;
        LevelLight(lx, ly, lz);
        frame.BlitLit({ .x = x, .y = y, .target = target, .source = &source }, lx, ly, lz, lightFactors_[2]);
    } else if (lighting_ && (lightBitmapState_ == 0 || !lightBitmap_)) {
        // Without a cached copy the level is applied from the frame at each draw, so a new level
        // shows without any refill.
        BlitLightLevel(frame, x, y, target, &source, lightLevel_);
    } else if (lighting_) {
        // The cached copy has the size of the frame it was made from, so the frame's source
        // rectangle is used on it unchanged.
        lightBitmap_->Blit(x, y, target, &source, colorKey);
    } else if (mapped) {
        BlitNormalMapped(frame, { .x = x, .y = y, .target = target, .source = &source },
            NormalLight { lightFactors_[0], lightFactors_[1], GetAmbientLightLevel(), 1.0f });
    } else {
        return false;
    }
    return true;
}

void Sprite::DrawVisiblePart(Platform::Surface* target)
{
    Bitmap* frame = GetCurrentBitmap();
    if (IsHidden() || IsEmpty(visible_) || !frame)
        return;
    // The part is placed from the current position, so a sprite moved after Draw shows the same
    // piece of its frame at the new place.
    const int x = GetX() + visible_.left, y = GetY() + visible_.top;
    if (DrawLitOrMapped(*frame, x, y, visible_, target, colorKey_))
        return;
    // The tint's alpha is not packed into the colour, which goes in opaque; it is passed
    // separately as the strength.
    if (IsTinted())
        frame->BlitTinted({ .x = x,
            .y = y,
            .target = target,
            .source = &visible_,
            .blendMode = tintMode_,
            .tint = PackARGB(tint_[0], tint_[1], tint_[2], 255),
            .strength = tint_[3],
            .composite = frame->HasPerPixelAlpha() });
    else
        frame->Blit(x, y, target, &visible_, colorKey_);
}

void Sprite::DrawClipped(const Rect& clip, Platform::Surface* target)
{
    Bitmap* frame = GetCurrentBitmap();
    if (!frame)
        return;
    const Rect destination = Intersect(Rect{GetX(), GetY(), GetX() + frame->Width(), GetY() + frame->Height()}, clip);
    if (IsEmpty(destination))
        return;
    // The source moves with the clipped edge, so each frame pixel lands on the same screen pixel
    // whatever the clip. That is what lets DrawRects draw a sprite piece by piece.
    const Rect source{destination.left - GetX(), destination.top - GetY(), destination.right - GetX(), destination.bottom - GetY()};
    // A highlighted sprite shows only its silhouette: shadow, light and tint are all passed over.
    // The outline is built at the first such draw and reused.
    if (highlight_) {
        // The silhouette is the frame's outline filled in one colour.
        if (!frame->HasOutline())
            frame->BuildOutline();
        const DrawListClient* client = ServiceSlot<DrawListClient>::Get();
        frame->FillOutline(destination.left, destination.top, target, &source,
                           client && client->IsCloseToPlanet() ? kHighlightNearPlanet : kHighlightColor);
        return;
    }
    const SpaceView* view = ServiceSlot<SpaceView>::Get();
    // The shadow goes down before the frame, so that the sprite covers it where the two overlap.
    if (lighting_ && frame->GetLightMap().words && castsShadow_ && view && view->IsOnSurface()) {
        const int shadowX = GetX() + shadowOffsetX_, shadowY = GetY() + shadowOffsetY_;
        // The shadow is clipped on its own because its offset makes the clip cut a different part
        // of it than of the frame.
        const Rect shadow = Intersect(Rect{shadowX, shadowY, shadowX + frame->Width(), shadowY + frame->Height()}, clip);
        if (!IsEmpty(shadow)) {
            const Rect shadowSource{shadow.left - shadowX, shadow.top - shadowY, shadow.right - shadowX, shadow.bottom - shadowY};
            BlitDropShadow(*frame, shadow.left, shadow.top, target, &shadowSource);
        }
    }
    // Colour keying is always on along this path; the sprite's own colour-key setting counts only
    // in DrawVisiblePart.
    if (DrawLitOrMapped(*frame, destination.left, destination.top, source, target, true))
        return;
    if (IsTinted())
        frame->BlitTinted({ .x = destination.left,
            .y = destination.top,
            .target = target,
            .source = &source,
            .blendMode = tintMode_,
            .tint = PackARGB(tint_[0], tint_[1], tint_[2], 255) });
    else
        frame->Blit(destination.left, destination.top, target, &source, true);
}

void Sprite::DrawScaled(const Rect& clip, Platform::Surface* target)
{
    Bitmap* frame = GetCurrentBitmap();
    if (!frame)
        return;
    const float scale = GetScale();
    // A frame whose width or height rounds to zero ends at the overlap test below, so no blit is
    // asked for an empty size.
    const int width = Round(float(frame->Width()) * scale), height = Round(float(frame->Height()) * scale);
    const int x = GetX(), y = GetY();
    // Every object of the view comes here each frame: the overlap is tested in place.
    if (std::min(x + width, clip.right) <= std::max(x, clip.left) || std::min(y + height, clip.bottom) <= std::max(y, clip.top))
        return;
    // The blits below get the whole destination and the clip, not a cut source rectangle, since an
    // edge in scaled pixels need not fall on a frame pixel.
    const bool mapped = frame->GetLightMap().words != nullptr;
    if (lighting_ && mapped) {
        // As in DrawClipped, only a lit frame with a light map casts a shadow, and it is drawn
        // first. Its offset is scaled too, to keep its distance in proportion to the sprite.
        const SpaceView* view = ServiceSlot<SpaceView>::Get();
        if (castsShadow_ && view && view->IsOnSurface())
            BlitScaledDropShadow(*frame, x + Round(float(shadowOffsetX_) * scale), y + Round(float(shadowOffsetY_) * scale), width, height,
                                 target, &clip);
        float lx, ly, lz;
        LevelLight(lx, ly, lz);
        // Only x and y of the direction are passed on, but they depend on the light height through
        // the normalisation in LevelLight.
        frame->BlitScaledLit(
            { .x = x, .y = y, .width = width, .height = height, .target = target, .clip = &clip }, lx, ly, lightFactors_[2]);
    } else if (lighting_ && lightBitmapState_ != 0 && lightBitmap_) {
        Rect destination{x, y, x + width, y + height};
        lightBitmap_->BlitStretched(destination, target, nullptr, &clip, true, kKeyColor);
    } else if (lighting_) {
        // Unlike the unscaled light-level blit, this one also takes the tint, with a flag telling
        // whether there is one.
        BlitScaledLightLevel(*frame,
            { .x = x,
                .y = y,
                .width = width,
                .height = height,
                .target = target,
                .clip = &clip,
                .blendMode = tintMode_,
                .tint = GetTintPacked() },
            lightLevel_, IsTinted());
    } else if (mapped) {
        BlitScaledNormalMapped(*frame, { .x = x, .y = y, .width = width, .height = height, .target = target, .clip = &clip },
            NormalLight { lightFactors_[0], lightFactors_[1], GetAmbientLightLevel(), lightFactors_[2] });
    } else if (IsTinted()) {
        BlitParams params { .x = x, .y = y, .width = width, .height = height, .target = target, .clip = &clip, .blendMode = tintMode_ };
        // With a packed tint the alpha goes in both with the colour and as the strength; otherwise
        // the colour is opaque and the strength keeps its default.
        if (packedTint_) {
            params.tint = GetTintPacked();
            params.strength = tint_[3];
        } else {
            params.tint = PackARGB(tint_[0], tint_[1], tint_[2], 255);
        }
        frame->BlitScaledTinted(params);
    } else {
        Rect destination{x, y, x + width, y + height};
        frame->BlitStretched(destination, target, nullptr, &clip, true, kKeyColor);
    }
}

void Sprite::DrawRects(int count, const Rect* rects, Platform::Surface* target)
{
    // Scaling is settled once for all the rectangles. Neither the hidden flag nor the sprite's own
    // clip rectangle is looked at here, so the caller has to have applied both.
    const bool scaled = UsesScaling();
    for (int i = 0; i < count; ++i) {
        if (scaled)
            DrawScaled(rects[i], target);
        else
            DrawClipped(rects[i], target);
    }
}

Rect Sprite::GetHitRect(bool enlarge) const
{
    Rect r{GetX(), GetY(), GetX() + hitWidth_, GetY() + hitHeight_};
    if (enlarge) {
        // Each side moves out by half of 1.75 times the size, so the box grows to about 2.75
        // times. A 40 by 20 box gains 35 left and right and 18 above and below, giving 110 by 56.
        const int32_t dx = (int32_t(float(hitWidth_) * 1.75f) + 1) / 2, dy = (int32_t(float(hitHeight_) * 1.75f) + 1) / 2;
        r = Rect{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
    }
    return r;
}

void Sprite::SetFrame(uint32_t index)
{
    if (index >= frames_.size())
        return;
    // This runs while the old frame is still current, so the area marked is the one being left;
    // StepAnimation marks again after the change.
    if (int64_t(index) != currentFrame_)
        Invalidate();
    currentFrame_ = int32_t(index);
}

float Sprite::GetScale() const
{
    // The zoom is answered even when UsesScaling is false, so callers must ask that first to know
    // whether it applies.
    const SpaceView* view = ServiceSlot<SpaceView>::Get();
    return view ? view->GetZoom() : 1.0f;
}

Bitmap* Sprite::GetCurrentBitmap() const
{
    // The one range check that the drawing and size methods rely on: they treat null as nothing to
    // draw or a size of 0.
    return currentFrame_ >= 0 && size_t(currentFrame_) < frames_.size() ? frames_[size_t(currentFrame_)] : nullptr;
}

int32_t Sprite::GetFrameHeight() const
{
    const Bitmap* frame = GetCurrentBitmap();
    return frame ? frame->Height() : 0;
}

int32_t Sprite::GetFrameWidth() const
{
    const Bitmap* frame = GetCurrentBitmap();
    return frame ? frame->Width() : 0;
}

void Sprite::RestoreFrames()
{
    // Entries can be null because ReplaceFrame stores what it is given, so loops over the list
    // test each one.
    for (Bitmap* frame : frames_)
        if (frame)
            frame->Restore(false);
}

void Sprite::AddFrame(Bitmap* bitmap, bool atFront)
{
    if (!bitmap)
        return;
    // Inserting at the front moves the other frames up by one index while the current index stays,
    // so it then names a different bitmap.
    if (atFront)
        frames_.insert(frames_.begin(), bitmap);
    else
        frames_.push_back(bitmap);
    if (bitmap->HasPerPixelAlpha())
        hasAlpha_ = true;
}

void Sprite::ClearFrames()
{
    // Every entry is deleted, so a sprite that owns its frames must not hold the same bitmap
    // twice.
    if (!framesShared_)
        for (Bitmap* frame : frames_)
            delete frame;
    // The current index is kept; it finds no bitmap until enough frames are added again.
    frames_.clear();
}

Bitmap* Sprite::GetFrame(int32_t index) const
{
    if (index < 0)
        return GetCurrentBitmap();
    return size_t(index) < frames_.size() ? frames_[size_t(index)] : nullptr;
}

void Sprite::ReplaceFrame(int32_t index, Bitmap* bitmap)
{
    // An index outside the list is ignored and the bitmap stays with the caller. The has-alpha
    // flag is not updated as it is in AddFrame.
    if (index >= 0 && size_t(index) < frames_.size())
        frames_[size_t(index)] = bitmap;
}

void Sprite::StepAnimation()
{
    int32_t next = currentFrame_ + animationStep_;
    const int32_t count = int32_t(frames_.size());
    switch (animationMode_) {
    // Mode 0 loops: of 4 frames, 3 plus 1 gives 4 and wraps to 0, and 0 minus 1 wraps to 3. One
    // correction is made, so the step should not exceed the frame count.
    case 0:
        if (next >= count)
            next -= count;
        if (next < 0)
            next += count;
        break;
    // Mode 1 runs back and forth. At frame 3 of 4 with step 1, next is 4; the step turns to -1 and
    // next becomes 4 - 2 = 2, so the end frame is not shown twice.
    case 1:
        if (next >= count || next < 0) {
            animationStep_ = -animationStep_;
            next += 2 * animationStep_;
        }
        break;
    // Mode 2 stops on the last frame. An empty list gives -1, which the test below catches.
    case 2:
        if (next >= count)
            next = count - 1;
        break;
    default:
        break;
    }
    // A negative index must not reach SetFrame, whose parameter is unsigned; one past the end is
    // ignored there.
    if (next >= 0)
        SetFrame(uint32_t(next));
    Invalidate();
}

void Sprite::SetHidden(bool hidden)
{
    // The flag is set first, but the area is marked either way, so that hiding erases the sprite
    // and showing it draws it.
    hidden_ = hidden;
    Invalidate();
}

void Sprite::SetTint(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    // Only the values are stored; unlike SetHidden this does not invalidate, so the caller marks
    // the sprite if the change should show at once.
    tint_[0] = red;
    tint_[1] = green;
    tint_[2] = blue;
    tint_[3] = alpha;
}

void Sprite::GetTint(uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha) const
{
    red = tint_[0];
    green = tint_[1];
    blue = tint_[2];
    alpha = tint_[3];
}

void Sprite::SetTintPacked(uint32_t colour)
{
    SplitARGB(colour, tint_[0], tint_[1], tint_[2], tint_[3]);
}

uint32_t Sprite::GetTintPacked() const
{
    return PackARGB(tint_[0], tint_[1], tint_[2], tint_[3]);
}

bool Sprite::IsTinted() const
{
    // Black and magenta stand for no tint and so cannot be used as tints. The starting tint is
    // black, so a new sprite is untinted.
    const bool black = tint_[0] == 0 && tint_[1] == 0 && tint_[2] == 0;
    const bool magenta = tint_[0] == 255 && tint_[1] == 0 && tint_[2] == 255;
    return !black && !magenta;
}

void Sprite::SetAlpha(uint8_t alpha)
{
    // The level is written into the bitmaps themselves, so with shared frames it changes every
    // sprite that uses them.
    for (Bitmap* frame : frames_)
        if (frame)
            frame->SetAlpha(alpha);
    // Setting 255 later does not clear the flag, since a frame may still have per-pixel alpha.
    if (alpha != 255)
        hasAlpha_ = true;
}

void Sprite::CreateLightBitmap()
{
    Bitmap* frame = GetCurrentBitmap();
    // Any earlier copy is released by the assignment; without a current frame it is kept.
    if (frame)
        lightBitmap_ = frame->CreateResizedCopy(frame->Width(), frame->Height(), true);
}

void Sprite::SetLighting(bool on, bool dropLightBitmap)
{
    lighting_ = on;
    if (!on) {
        // State 0 makes drawing ignore the cached copy, but the copy is kept for the next time
        // lighting is turned on.
        lightBitmapState_ = 0;
    } else if (dropLightBitmap) {
        lightBitmapState_ = 0;
        lightBitmap_.reset();
    } else {
        // State 1 means a copy is in use that SetLightAlpha has not yet filled for a level; state
        // 2 means that it has.
        lightBitmapState_ = 1;
        if (!lightBitmap_)
            CreateLightBitmap();
    }
}

void Sprite::SetLightAlpha(uint8_t level)
{
    // State 2 with the same level means the copy already holds this light, so the fill and the
    // blit are saved.
    if (level == lightLevel_ && lightBitmapState_ > 1)
        return;
    lightLevel_ = level >= 128 ? 127 : level;
    // Without a copy in use, storing the level is enough, as the direct light blits read it when
    // they draw.
    if (!lighting_ || lightBitmapState_ == 0)
        return;
    if (!lightBitmap_) {
        CreateLightBitmap();
        return;
    }
    // The old light is wiped before the new blit, so none of it shows through where that blit
    // writes nothing.
    lightBitmap_->Fill(kKeyColor);
    if (const Bitmap* frame = GetCurrentBitmap()) {
        const Rect whole{0, 0, frame->Width(), frame->Height()};
        BlitLightLevel(*frame, 0, 0, lightBitmap_->GetSurface(), &whole, lightLevel_);
    }
    lightBitmapState_ = 2;
}

bool Sprite::IsInsideRect(const Rect& r) const
{
    return GetX() >= r.left && GetX() + hitWidth_ <= r.right && GetY() >= r.top && GetY() + hitHeight_ <= r.bottom;
}

void Sprite::RestoreLostFrames()
{
    // Each frame is told that its surface is lost without a test first; how to recover is left to
    // the bitmap.
    for (Bitmap* frame : frames_)
        if (frame)
            frame->HandleSurfaceLost(SurfaceResult::kSurfaceLost);
}

Rect Sprite::DrawnBounds() const
{
    if (UsesScaling())
        return ScaledDrawnBounds();
    const Bitmap* frame = GetCurrentBitmap();
    if (!frame)
        return Rect{};
    const int x = GetX(), y = GetY();
    Rect bounds{x, y, x + frame->Width(), y + frame->Height()};
    // The shadow's place counts whenever the sprite may cast one, even off a planet surface or
    // unlit, where none is drawn. The bounds may therefore be larger than the drawing.
    if (castsShadow_) {
        const int shadowX = x + shadowOffsetX_, shadowY = y + shadowOffsetY_;
        bounds = Rect{std::min(bounds.left, shadowX), std::min(bounds.top, shadowY), std::max(bounds.right, shadowX + frame->Width()),
                      std::max(bounds.bottom, shadowY + frame->Height())};
    }
    return bounds;
}

Rect Sprite::ScaledDrawnBounds() const
{
    const Bitmap* frame = GetCurrentBitmap();
    if (!frame)
        return Rect{};
    return ScaledBounds(*frame, GetX(), GetY(), GetScale(), castsShadow_, shadowOffsetX_, shadowOffsetY_);
}

Rect Sprite::ScaledDrawnBoundsAt(int x, int y, float scale) const
{
    const Bitmap* frame = GetCurrentBitmap();
    if (!frame)
        return Rect{};
    return ScaledBounds(*frame, x, y, scale, castsShadow_, shadowOffsetX_, shadowOffsetY_);
}

bool Sprite::UsesScaling() const
{
    if (neverScale_)
        return false;
    const SpaceView* view = ServiceSlot<SpaceView>::Get();
    // With no view installed the answer is true, while GetScale gives 1.0, so such sprites go
    // through DrawScaled at their frame's own size.
    return !view || (view->IsDrawingWorld() && !view->IsZoomFixed());
}

}  // namespace Brisk
