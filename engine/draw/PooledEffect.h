#pragma once

namespace Brisk {

// An effect element that may belong to the in-space session's pool of reusable
// effects. A draw list never destroys a pooled effect: it hands it back to the pool.
// The space layer's effect class implements it alongside its element base, and
// answers true to DrawListElement::IsEffect.
class PooledEffect {
public:
    virtual ~PooledEffect() = default;

    // True when the effect belongs to the session's pool.
    virtual bool IsPooled() const = 0;
    // Hands the effect back to the session, which stops it and frees its pool slot;
    // the object itself lives on.
    virtual void RemoveEffect() = 0;
};

}  // namespace Brisk
