#pragma once

#include "engine/core/Geometry.h"
#include "space/GFX.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Brisk {
class Bitmap;
struct LockedSurface;
}  // namespace Brisk

// Where and how a particle burst starts: its centre and velocity, the spread speed of
// its particles, their count (0 to MultiFX::kMaxParticles), the sprite kind the
// spawner chose its picture by, the lead time (the burst starts where the centre will
// be then, hidden until then) and the drag on every particle.
struct ParticleBurst {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float speed = 0.0f;
    float count = 0.0f;
    int32_t spriteKind = 0;
    float leadTime = 0.0f;
    float drag = 0.0f;
};

// A burst of up to 65,536 particles that fly out from a drifting centre, slow down
// under drag and fade to black: debris and sparks of destroyed ships and mines. The
// particles live inline in the object (it is large and made with new, never pooled)
// and are drawn straight into the target's pixels, half as copies of the burst's
// picture and half as single pixels of the fading colour, so that thousands cost no
// sprite or blit each. Its particles count in the live-particle count of the effect
// store it was made for (none: counted nowhere) while it lives; the store must
// outlive it.
//
// A count outside 0..65,536 (or not a number) is clamped into it. A target or
// picture that cannot be locked draws nothing for that frame; a burst without a
// picture draws nothing.
class MultiFX final : public GFX {
public:
    static constexpr int32_t kMaxParticles = 65536;
    static constexpr uint32_t kStartColor = 0xE0E0E0u;
    static constexpr float kFadeInterval = 0.02f;
    // Colour steps lost per second of fading.
    static constexpr float kFadeRate = 115.0f;

    struct Particle {
        Brisk::Vector2 offset;
        Brisk::Vector2 velocity;
    };

    MultiFX(const ParticleBurst& burst, EffectStore* countIn);
    ~MultiFX() override;

    // --- space object and effect
    void Move() override;
    float GetRadius() const override;
    void ApplyDrag(const float& dt) override;
    bool UsesRadiusHitBox() const override { return true; }

    // --- drawing: into the target (the back surface, or its locked pixels, for null)
    void DrawTo(Platform::Surface* target) override;
    void PostDraw() override { DrawTo(nullptr); }
    // The box around the particles and their pictures as the last drawing placed them,
    // inside its clip: particles fly far outside the burst's own rectangle.
    // Known once drawn only: false when asked ahead.
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const override;
    // Its picture's key and every particle's place and colour: a burst that did not
    // move since the last frame draws the same pixels.
    bool AddDrawnKey(Brisk::PictureKey& key) const override;
    // The same pixels as DrawTo, each one clipped on its own: the reference the fast
    // drawing is held to.
    void DrawToPlain(Platform::Surface* target);

    // Stores the tint; the tinted copy of the picture is drawn while alpha is non-zero.
    void SetTint(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    bool IsTintOn() const { return tintOn_ != 0; }

    int32_t GetParticleCount() const { return particleCount_; }
    const Particle& GetParticle(int32_t index) const { return particles_[static_cast<size_t>(index)]; }
    // 0x00RRGGBB.
    uint32_t GetParticleColor() const { return colour_; }
    float GetSpreadSpeed() const { return spreadSpeed_; }

private:
    // The picture's texels that are drawn, and its size.
    struct Texel {
        int32_t dx;
        int32_t dy;
        uint32_t value;
        // dy rows and dx pixels on from the corner, in the target's pixels.
        ptrdiff_t offset;
    };
    void DrawParticles(Platform::Surface* target, bool plain);
    // Draws every particle; answers the box the particles' pictures and dots span.
    Brisk::Rect DrawWith(const Brisk::LockedSurface& out, const Brisk::Rect& clip, const Texel* texels, size_t texelCount, int width,
                         int height, bool plain) const;
    void ResetBounds();
    void BuildTintedBitmap();
    void CreateTintBitmap(int width, int height);
    void DeleteTintBitmap();

    int32_t particleCount_ = 0;
    std::array<Particle, kMaxParticles> particles_{};
    uint32_t colour_ = kStartColor;
    float fadeTimer_ = 0.0f;
    float fadeInterval_ = kFadeInterval;
    float spreadSpeed_ = 0.0f;
    float maxX_ = 0.0f, minX_ = 0.0f, maxY_ = 0.0f, minY_ = 0.0f;
    uint8_t tintOn_ = 0;
    uint8_t tintRed_ = 255, tintGreen_ = 255, tintBlue_ = 255, tintAlpha_ = 255;
    std::unique_ptr<Brisk::Bitmap> tintBitmap_;
    int32_t tintBlitMode_ = 1;
    // The store whose live-particle count holds this burst's particles.
    EffectStore* countedIn_ = nullptr;
    Brisk::Rect drawnArea_;
};
