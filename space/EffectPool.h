#pragma once

#include <cstdint>

class GFX;

// What the effects ask of the session's effect pool: a pooled effect that is over
// comes back, and particle bursts report how many particles they keep alive. Called
// by GFX and MultiFX.
//
// While none answers (no session), a pooled effect is not taken back and the
// particles are not counted.
class EffectPool {
public:
    virtual ~EffectPool() = default;

    // Takes a pooled effect back into the session's effect pool; the effect lives on.
    virtual void ReturnPooledEffect(GFX& effect) = 0;
    // Particles of live particle bursts change by `count` (negative as a burst goes);
    // the session hands out no pooled effect while they are many.
    virtual void AddParticles(int32_t count) = 0;
};
