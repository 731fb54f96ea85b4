// The session's words on the status line above the chat bar and its mode labels, as
// the heads-up display shows them.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "space/GObj.h"

namespace {

// The comparison is strict, so a sunlight factor of exactly 0.75 does not count as close.
constexpr float kNearPlanetLight = 0.75f;

}  // namespace

// The slot is looked up anew on each call, so a display may come or go between two messages. With
// none installed the call is noted under the given name and null is returned, which callers must
// test.
StatusLineDisplay* ArenaView::StatusLine(const char* call) const
{
    StatusLineDisplay* line = Brisk::ServiceSlot<StatusLineDisplay>::Get();
    if (line == nullptr)
        NoteNotHandled(call);
    return line;
}

void ArenaView::ShowStatusMessage(const StatusLineDisplay::Message& message)
{
    if (StatusLineDisplay* line = StatusLine("ShowStatusMessage"))
        line->ShowStatusMessage(message);
}

void ArenaView::ShowNotice(const std::string& text, float seconds)
{
    ShowStatusMessage({.text = text, .seconds = seconds});
}

// Takes the same path as ShowNotice and differs only in the flash flag.
void ArenaView::ShowRefusal(const std::string& text, float seconds)
{
    ShowStatusMessage({.text = text, .seconds = seconds, .flash = true});
}

void ArenaView::ShowAlreadyInSystem()
{
    ShowNotice("Captain, we are already in that system.", 0.0f);
}

bool ArenaView::IsCloseToPlanet() const
{
    // Off the surface the planet stays null, so the answer is false without any light being read.
    const ClientPlanet* planet = IsOnSurface() ? place_.GetCurrentPlanet() : nullptr;
    return planet != nullptr && planet->GetSunlightFactor() > kNearPlanetLight;
}

bool ArenaView::IsPlayerCloaked() const
{
    return world_.PlayerShip() != nullptr && world_.PlayerShip()->IsCloaked();
}

void ArenaView::SetModeIndicator(int indicator, bool on, const std::string& text)
{
    if (StatusLineDisplay* line = StatusLine("SetModeIndicator"))
        line->SetModeLabel(indicator, on, text);
}
