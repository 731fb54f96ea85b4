/*
 * Stores the view, the world and the moved-in hooks; view and world are not owned and must outlive
 * the adapter.
 */
#include "space/session/SessionAdapter.h"

#include "space/arena/ArenaView.h"

#include <utility>

SessionAdapter::SessionAdapter(ArenaView& view, SpaceWorld& world, Hooks hooks)
    : view_(view)
    , world_(world)
    , hooks_(std::move(hooks))
{
}

SessionAdapter::~SessionAdapter() = default;
