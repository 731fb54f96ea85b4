/*
 * Keeps the edit state and passes each change to the current session's editor, asking the hooks
 * for permission only when turning on.
 */
#include "shell/session/GalaxyEditSwitch.h"

#include "game/records/ClientCharacter.h"
#include "space/arena/ArenaView.h"
#include "space/arena/GalaxyEditor.h"

#include <utility>

GalaxyEditSwitch::GalaxyEditSwitch(Hooks hooks) : hooks_(std::move(hooks)) {}

bool GalaxyEditSwitch::MayEditGalaxy() const
{
    const ClientCharacter* character = hooks_.playerCharacter();
    return hooks_.staffAccount() || (character && (character->GetBadges() & kModeratorBadge) != 0);
}

void GalaxyEditSwitch::SetGalaxyEditMode(bool on)
{
    // A repeated value stops here, so a session opened since hears nothing until the switch
    // changes.
    if (on == editing_)
        return;
    if (on && !MayEditGalaxy())
        return;
    editing_ = on;
    if (ArenaView* session = hooks_.session())
        session->Editor().SetEditMode(on);
}
