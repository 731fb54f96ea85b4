// The session's words on the status line above the chat bar and its mode labels, as
// the heads-up display shows them.
#include "space/session/PlayerFlight.h"

#include "space/arena/ArenaView.h"
#include "space/world/SpaceWorld.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "space/GObj.h"

namespace {

// Compared with a strict greater-than in IsCloseToPlanet, so a sunlight factor of exactly 0.75 is
// not yet close.
constexpr float kNearPlanetLight = 0.75f;

}  // namespace

// The display is looked up on each call and never kept, so it may come and go. When there is none,
// the name in call is noted as not handled and null comes back, which callers must test.
StatusLineDisplay* PlayerFlight::StatusLine(const char* call) const
{
    StatusLineDisplay* line = Brisk::ServiceSlot<StatusLineDisplay>::Get();
    if (line == nullptr)
        view_.NoteNotHandled(call);
    return line;
}

void PlayerFlight::ShowStatusMessage(const StatusLineDisplay::Message& message)
{
    if (StatusLineDisplay* line = StatusLine("ShowStatusMessage"))
        line->ShowStatusMessage(message);
}

void PlayerFlight::ShowNotice(const std::string& text, float seconds)
{
    ShowStatusMessage({.text = text, .seconds = seconds});
}

void PlayerFlight::ShowRefusal(const std::string& text, float seconds)
{
    // The flash flag is the one thing that sets a refusal apart from a notice; both take the same
    // path through ShowStatusMessage.
    ShowStatusMessage({.text = text, .seconds = seconds, .flash = true});
}

void PlayerFlight::ShowAlreadyInSystem()
{
    ShowNotice("Captain, we are already in that system.", 0.0f);
}

bool PlayerFlight::IsCloseToPlanet() const
{
    // The planet is asked for only on a surface; elsewhere it stays null and the answer is false.
    const ClientPlanet* planet = view_.IsOnSurface() ? view_.Place().GetCurrentPlanet() : nullptr;
    return planet != nullptr && planet->GetSunlightFactor() > kNearPlanetLight;
}

bool PlayerFlight::IsPlayerCloaked() const
{
    return world_.PlayerShip() != nullptr && IsCloaked(*world_.PlayerShip());
}

void PlayerFlight::SetModeIndicator(int indicator, bool on, const std::string& text)
{
    if (StatusLineDisplay* line = StatusLine("SetModeIndicator"))
        line->SetModeLabel(indicator, on, text);
}
