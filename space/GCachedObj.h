#pragma once

#include "space/GObj.h"

// The base of the star-system bodies that build a lit picture of their own once (the
// star, planets and moons, the station), so that the in-space session can keep them
// in its cache of recently visited systems instead of building them again. The one
// flag says whether a cache holds the body now; a registered body belongs to that
// cache, not to a draw list. Nothing here fails.
class GCachedObj : public GObj {
public:
    GCachedObj() { SetObjectKind(ObjectKind::CachedBody); }
    ~GCachedObj() override = default;

    virtual bool IsRegistered() const { return registered_ != 0; }
    virtual void SetRegistered(bool on) { registered_ = on ? 1 : 0; }

private:
    uint8_t registered_ = 0;
};
