#pragma once

#include "engine/core/ServiceSlot.h"

// The last stage of the start-up loading: the space sprite sets make their lit
// images and load every group, pumping messages between files. The sprite sets
// install their loader in this ServiceSlot before the client starts loading; while
// none is installed the stage is logged as not handled and loading ends without it.
class SpaceSpriteLoader {
public:
    virtual ~SpaceSpriteLoader() = default;

    // Loads every group; returns once the last one is in.
    virtual void LoadAllGroups() = 0;
};
