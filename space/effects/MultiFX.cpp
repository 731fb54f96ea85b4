/*
 * Moves a cloud of particles, held as offsets from a drifting centre, and writes them straight
 * into a locked surface. The constructor rolls a velocity for every particle; from then on Move
 * advances the offsets, gathers their bounds for GetRadius and darkens the one shared colour,
 * while ApplyDrag shrinks the velocities. A drawing first collects the picture's visible texels,
 * tinted when a tint is on, then stamps them or a single dot at each particle's place. The box it
 * covered stays in drawnArea_ until the next drawing, and AddDrawnAreas reports it from there.
 */
#include "space/effects/MultiFX.h"

#include "engine/draw/PictureKey.h"

#include "engine/core/CRand.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/SurfaceLock.h"
#include "game/MotionFormulas.h"
#include "platform/video/Surface.h"
#include "space/world/EffectStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// Larger than the offsets expected, so that the first particle compared replaces both ends of the
// reset bounds.
constexpr float kBoundsReset = 10000000.0f;
constexpr uint32_t kKeyColor = 0xFF00FFu;
constexpr uint32_t kOpaque = 0xFF000000u;

int32_t ClampedCount(float count)
{
    // A NaN or a count past the inline array would overrun it.
    return Brisk::SaturatingInt(count, 0, MultiFX::kMaxParticles);
}

}  // namespace

MultiFX::MultiFX(const ParticleBurst& burst, EffectStore* countIn)
{
    particleCount_ = ClampedCount(burst.count);
    spreadSpeed_ = burst.speed;
    colour_ = kStartColor;
    fadeTimer_ = 0.0f;
    fadeInterval_ = kFadeInterval;

    const Brisk::Vector2 velocity(burst.vx, burst.vy);
    // The centre is moved ahead by the lead time: x 100 with vx 50 and a lead of 2 starts at 200.
    SetPositionVector(Brisk::Vector2(burst.x, burst.y) + velocity * burst.leadTime);
    SetDragX(burst.drag);
    SetDragY(burst.drag);
    SetVelocity(burst.vx, burst.vy);
    SetStartDelay(burst.leadTime);
    ResetBounds();

    // A spread worked out from a server's figure (a hit's strength) is held to the speed
    // limit every object keeps, so that no particle flies off past the screen's int range.
    const float spread = Brisk::ClampFinite(burst.speed, -kSpeedLimit, kSpeedLimit, 0.0f);
    // The base is a hundredth of the spread, so a spread of 200 gives speeds from -198 to 202,
    // nearly even between forwards and backwards.
    const float base = spread * 0.01f;
    for (int32_t i = 0; i < particleCount_; ++i) {
        const float f = Brisk::RandomFloat(false);
        // Speeds cluster round the base with a sine-shaped spread; a negative one
        // flies the opposite way.
        const float speed = std::sin(f * 2.0f * std::numbers::pi_v<float>) * spread + base;
        // The mask keeps the facing within 0..127, the range of a 128-step circle.
        const int facing = Brisk::SharedCRand().Next() & 127;
        Particle& p = particles_[static_cast<size_t>(i)];
        p.velocity = FacingToVector128(facing) * speed;
        p.offset = Brisk::Vector2(0.0f, 0.0f);
    }

    // The store is remembered only when particles were really added to it, so the destructor takes
    // back exactly what was counted. This relies on particleCount_ staying unchanged after
    // construction.
    if (countIn != nullptr && particleCount_ > 0) {
        countIn->AddParticles(particleCount_);
        countedIn_ = countIn;
    }
}

MultiFX::~MultiFX()
{
    if (countedIn_ != nullptr)
        countedIn_->AddParticles(-particleCount_);
    DeleteTintBitmap();
}

void MultiFX::ResetBounds()
{
    // An inverted box, each maximum below its minimum, marks bounds that hold no particle yet.
    // GetRadius turns the negative extent into 0.
    maxX_ = -kBoundsReset;
    minX_ = kBoundsReset;
    maxY_ = -kBoundsReset;
    minY_ = kBoundsReset;
}

void MultiFX::Move()
{
    GFX::Move();
    ResetBounds();
    const float dt = static_cast<float>(GetTickTime());
    // The bounds gather in locals: as members they could alias the particles, and
    // every step would store them again.
    float maxX = maxX_, minX = minX_, maxY = maxY_, minY = minY_;
    for (int32_t i = 0; i < particleCount_; ++i) {
        Particle& p = particles_[static_cast<size_t>(i)];
        // Offsets are relative to the centre, so the burst's own drift must not be added here as
        // well.
        p.offset.x += p.velocity.x * dt;
        p.offset.y += p.velocity.y * dt;
        maxX = std::max(maxX, p.offset.x);
        minX = std::min(minX, p.offset.x);
        maxY = std::max(maxY, p.offset.y);
        minY = std::min(minY, p.offset.y);
    }
    maxX_ = maxX, minX_ = minX, maxY_ = maxY, minY_ = minY;
    fadeTimer_ += dt;
    if (fadeTimer_ > fadeInterval_) {
        // The step grows with the time gathered: two ticks of 0.016 make 0.032, times 115 is 3.68,
        // so each channel loses 3. At least 1 is taken, and the timer then restarts from zero
        // without carrying the remainder over.
        const int step = std::max(1, static_cast<int>(fadeTimer_ * kFadeRate));
        fadeTimer_ = 0.0f;
        auto lower = [step](uint32_t channel) { return static_cast<uint32_t>(std::max(0, static_cast<int>(channel) - step)); };
        // Each channel stops at 0 by itself, so none can borrow from its neighbour in the packed
        // value. A step of 3 turns 0xE0E0E0 into 0xDDDDDD.
        colour_ = lower((colour_ >> 16) & 255) << 16 | lower((colour_ >> 8) & 255) << 8 | lower(colour_ & 255);
    }
}

// Takes off a share of each velocity: 100 with a drag of 0.5 over 0.1 seconds becomes 95. A result
// past the speed limit, or one that is not a number, fails the comparison and the particle keeps
// its old velocity.
void MultiFX::ApplyDrag(const float& dt)
{
    const float dragX = GetDragX(), dragY = GetDragY();
    for (int32_t i = 0; i < particleCount_; ++i) {
        Brisk::Vector2& v = particles_[static_cast<size_t>(i)].velocity;
        const float vx = v.x - dragX * v.x * dt;
        const float vy = v.y - dragY * v.y * dt;
        // The speed limit every object's velocity keeps.
        if (std::fabs(vx) <= kSpeedLimit && std::fabs(vy) <= kSpeedLimit)
            v = Brisk::Vector2(vx, vy);
    }
}

// Half the longer side of the particles' bounds plus half the longer side of the picture. Bounds
// of 200 by 120 with a 16 by 8 picture give 100 + 8 = 108. The bounds come from the last Move, so
// before the first one only the picture counts.
float MultiFX::GetRadius() const
{
    // Bounds that took in no particle span nothing (not minus twenty million).
    const float extent = std::max({maxX_ - minX_, maxY_ - minY_, 0.0f});
    float radius = extent * 0.5f;
    if (const Brisk::Bitmap* frame = GetCurrentBitmap())
        radius += static_cast<float>(std::max(frame->Width(), frame->Height())) * 0.5f;
    return radius;
}

void MultiFX::SetTint(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    tintRed_ = red;
    tintGreen_ = green;
    tintBlue_ = blue;
    tintAlpha_ = alpha;
    tintOn_ = alpha != 0 ? 1 : 0;
}

void MultiFX::DeleteTintBitmap()
{
    tintBitmap_.reset();
}

void MultiFX::CreateTintBitmap(int width, int height)
{
    DeleteTintBitmap();
    tintBitmap_ = std::make_unique<Brisk::Bitmap>();
    tintBitmap_->CreateSurface(width, height, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
}

void MultiFX::BuildTintedBitmap()
{
    Brisk::Bitmap* frame = GetCurrentBitmap();
    if (frame == nullptr)
        return;
    // The copy is reallocated only when the frame's size differs, but it is blitted anew for each
    // tinted drawing, so a changed tint or frame shows at once.
    if (!tintBitmap_ || tintBitmap_->Width() != frame->Width() || tintBitmap_->Height() != frame->Height())
        CreateTintBitmap(frame->Width(), frame->Height());
    frame->BlitTinted(Brisk::BlitParams{.target = tintBitmap_->GetSurface(),
                                        .blendMode = tintBlitMode_,
                                        .tint = Brisk::PackARGB(tintRed_, tintGreen_, tintBlue_, tintAlpha_),
                                        .strength = tintAlpha_});
}

void MultiFX::DrawTo(Platform::Surface* target)
{
    DrawParticles(target, false);
}

void MultiFX::DrawToPlain(Platform::Surface* target)
{
    DrawParticles(target, true);
}

bool MultiFX::AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const
{
    if (ahead)
        return false;
    // An empty box adds no area yet still answers true: that nothing was drawn is a known result
    // too.
    if (drawnArea_.Width() > 0 && drawnArea_.Height() > 0)
        areas.push_back(drawnArea_);
    return true;
}

bool MultiFX::AddDrawnKey(Brisk::PictureKey& key) const
{
    if (!AddPlainDrawnKey(key))
        return false;
    key.Add(colour_);
    key.AddSigned(particleCount_);
    // Only offsets go into the key, since velocities do not affect the pixels of this frame.
    for (int32_t i = 0; i < particleCount_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        key.AddFloat(p.offset.x);
        key.AddFloat(p.offset.y);
    }
    key.Add(tintOn_);
    const uint8_t tint[] = {tintRed_, tintGreen_, tintBlue_, tintAlpha_};
    key.AddBytes(tint, sizeof tint);
    key.AddSigned(tintBlitMode_);
    return true;
}

void MultiFX::DrawParticles(Platform::Surface* target, bool plain)
{
    // Cleared before the early returns, so a drawing that stops there leaves no stale area behind.
    drawnArea_ = Brisk::Rect{};
    if (IsHidden() || particleCount_ == 0)
        return;
    Brisk::SurfaceLock out(target != nullptr ? target : Brisk::GetBackSurface(), Brisk::SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return;
    if (tintOn_ != 0)
        BuildTintedBitmap();
    const Brisk::Bitmap* image = tintOn_ != 0 ? tintBitmap_.get() : GetCurrentBitmap();
    if (image == nullptr || image->GetSurface() == nullptr)
        return;
    Brisk::SurfaceLock in(image->GetSurface(), Brisk::SurfaceLock::kSource);
    if (!in.Ok())
        return;

    // The picture's drawn texels, once per frame rather than once per particle.
    const int width = std::min(image->Width(), in.Width()), height = std::min(image->Height(), in.Height());
    // The pitch is in bytes and a pixel takes four: a pitch of 2560 is 640 pixels, so texel (3, 2)
    // gets the offset 2 * 640 + 3 = 1283. These offsets hold only for the surface locked here.
    const ptrdiff_t stride = out.View().pitch / 4;
    std::vector<Texel> texels;
    texels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = in.Row(y);
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xFFFFFFu) != kKeyColor)
                texels.push_back(Texel{x, y, row[x], y * stride + x});
    }
    // Cutting the clip to the surface is what keeps the raw pixel writes in DrawWith inside the
    // locked memory.
    Brisk::Rect clip;
    if (!Brisk::IntersectRect(GetClipRect(), Brisk::Rect{0, 0, out.Width(), out.Height()}, clip))
        return;
    drawnArea_ = DrawWith(out.View(), clip, texels.data(), texels.size(), width, height, plain);
    // The box also takes in particles outside the clip, where nothing was written, so it is cut
    // back.
    drawnArea_.ClipTo(clip);
}

// The zoom spreads the particles but does not scale the picture. The box is gathered from particle
// places alone: places from x 100 to 140 with a picture 16 wide span 92 to 148.
Brisk::Rect MultiFX::DrawWith(const Brisk::LockedSurface& out, const Brisk::Rect& clip, const Texel* texels, size_t texelCount, int width,
                              int height, bool plain) const
{
    const float zoom = GetScale();
    const int centreX = GetLeft() + GetHalfWidth();
    const int centreY = GetTop() + GetHalfHeight();
    const uint32_t dot = kOpaque | colour_;
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int32_t i = 0; i < particleCount_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        const int px = centreX + static_cast<int>(p.offset.x * zoom);
        const int py = centreY + static_cast<int>(p.offset.y * zoom);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
        // Odd particles are dots in the fading colour, even ones copies of the picture, which does
        // not fade.
        if ((i & 1) != 0) {
            if (clip.Contains(px, py))
                out.Row(py)[px] = dot;
            continue;
        }
        const int left = px - width / 2, top = py - height / 2;
        // Right and bottom of the clip are exclusive, so a picture ending exactly on them still
        // counts as inside.
        const bool inside = left >= clip.left && top >= clip.top && left + width <= clip.right && top + height <= clip.bottom;
        if (inside && !plain) {
            // Wholly inside the clip: no test per texel, each one a store at its offset.
            uint32_t* corner = out.Row(top) + left;
            for (size_t t = 0; t < texelCount; ++t)
                corner[texels[t].offset] = texels[t].value;
            continue;
        }
        for (size_t t = 0; t < texelCount; ++t) {
            const int x = left + texels[t].dx, y = top + texels[t].dy;
            if (clip.Contains(x, y))
                out.Row(y)[x] = texels[t].value;
        }
    }
    if (minX > maxX)
        return Brisk::Rect{};
    // A dot covers its own pixel, a picture width x height from half its size up and left.
    return Brisk::Rect{minX - width / 2, minY - height / 2, std::max(maxX + 1, maxX - width / 2 + width), std::max(maxY + 1, maxY - height / 2 + height)};
}
