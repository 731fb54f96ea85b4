#pragma once

#include "space/weapons/GBullet.h"

// A pellet of Flower Power: a plain gun shot of kind 0 that the spawner gives its
// sprite and spread. It fails as any shot does.
class GFlower : public GBullet {
public:
    GFlower(int32_t ownerId, int32_t unused, int32_t triggerSlot) : GBullet(0, ownerId, triggerSlot) { (void)unused; }
};
