#pragma once

#include "engine/core/ServiceSlot.h"

// What the client object asks of whoever builds the in-space session (the arena
// view with its heads-up display and camera): to make it at the game size when the
// player enters the world and to tear it down when the player leaves. The session,
// once made, installs its ArenaSession and ArenaPlacement. The builder installs
// itself for the client's life; while none is installed the player cannot enter the
// world: the call is logged as not handled and the client stays in its front-end mode.
class ArenaHost {
public:
    virtual ~ArenaHost() = default;

    // False when no session could be made.
    virtual bool CreateArena(int width, int height) = 0;
    virtual void DestroyArena() = 0;
};
