#pragma once

#include <cstdint>

class GObj;

// What an object's life cycle asks of the session that holds it: taking the object
// out (a shot that ends, an effect that is over) and forgetting it as it is
// destroyed. Called by GObj and the weapons and effects that end themselves.
//
// While none answers (no session), removing and forgetting do nothing (the object
// stays where its owner keeps it; an effect at its last frame hides itself instead).
class ObjectRemoval {
public:
    virtual ~ObjectRemoval() = default;

    // Takes the object out of the session (it is marked inactive and removed); the
    // draw list deletes it later.
    virtual void RemoveObject(GObj& object) = 0;
    // The object is being destroyed: the session forgets it where it remembers it
    // (the last object found by id).
    virtual void ForgetObject(const GObj& object) = 0;
};
