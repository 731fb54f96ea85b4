#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

class GFX;
struct ObjectRoles;

// The world's 1024 ready-made effects, which play takes and gives back without
// allocating, and the count of live particles that caps them. An effect handed out
// carries the world's object roles and this store, to which it comes back when it is
// over (through the list's disposal or its own removal). It refuses rather than fails: above 400 live
// particles, while the client's frame rate is low, with the free list empty, or when
// a free index names an effect still handed out (an index given back twice is spent,
// so one effect never goes to two callers), it answers null and the caller shows none.
class EffectStore {
public:
    static constexpr int kPoolSize = 1024;
    static constexpr int kMaxParticles = 400;

    // Every effect made at once, all free; handed-out effects carry `roles`.
    explicit EffectStore(const ObjectRoles* roles);
    ~EffectStore();
    EffectStore(const EffectStore&) = delete;
    EffectStore& operator=(const EffectStore&) = delete;

    GFX* TakePooledEffect();
    void ReturnPooledEffect(GFX& effect);
    // Particles of live particle bursts change by `count` (negative as one goes).
    void AddParticles(int32_t count) { particleCount_ += count; }
    int32_t GetParticleCount() const { return particleCount_; }
    size_t GetFreeEffectCount() const { return freeEffects_.size(); }
    // Effects handed out and not yet back.
    int32_t GetUsedEffectCount() const { return static_cast<int32_t>(kPoolSize - freeEffects_.size()); }
    // Destroys the effects; the lists that held any must be gone first.
    void Release();

private:
    const ObjectRoles* roles_;
    std::array<std::unique_ptr<GFX>, kPoolSize> pool_;
    std::list<int32_t> freeEffects_;
    int32_t particleCount_ = 0;
};
