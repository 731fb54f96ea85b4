#pragma once

#include "space/arena/ArenaSessionCommands.h"
#include "space/arena/ArenaSessionView.h"

#include <utility>

// What the shell hands the HUD, the galaxy map and the tutorial of the in-space
// session: the view and the commands, both reaching the session the owner holds now
// through the one function, so they answer "no session" between sessions alike.
struct ArenaSessionAccess {
    explicit ArenaSessionAccess(const ArenaSessionView::CurrentSession& current)
        : view(current), commands(current)
    {
    }

    ArenaSessionView view;
    ArenaSessionCommands commands;
};
