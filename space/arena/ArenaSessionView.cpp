/*
 * Answers questions about the arena session that exists at the moment of asking. Each question
 * fetches the session through Current, and most hand it to AskSession with a fallback and a lambda
 * that runs only when there is a session. LocationText and ForEachObject test the pointer
 * themselves, since one returns a reference and the other walks a list. Nothing is logged when the
 * session is missing, so a caller that must tell a fallback from a real answer asks HasSession as
 * well.
 */
#include "space/arena/ArenaSessionView.h"

#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/arena/GalaxyEditor.h"
#include "space/arena/ArenaInput.h"
#include "space/ships/AutopilotPair.h"

#include <type_traits>
#include <utility>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"
#include "space/session/PlayerCondition.h"

namespace {

// LocationText returns a reference, so its fallback has to be a string that outlives the call.
const std::string kNoLocationText;

// The session's answer, or `none` without a session.
template <typename Question, typename None>
auto AskSession(ArenaView* arena, None none, const Question& question) -> std::invoke_result_t<Question, ArenaView&>
{
    using Answer = std::invoke_result_t<Question, ArenaView&>;
    // The fallback is converted to the type the lambda returns, so a nullptr becomes the right
    // pointer type and a plain 0 the right integer. These lambdas deduce their return type, which
    // drops references: an answer given by reference comes back as a copy.
    return arena ? question(*arena) : Answer(none);
}

}  // namespace

ArenaSessionView::ArenaSessionView(CurrentSession current)
    : current_(std::move(current))
{
}

// The result is not cached, so two questions in a row may reach different sessions, or one may
// find a session and the next none.
ArenaView* ArenaSessionView::Current() const
{
    return current_ ? current_() : nullptr;
}

bool ArenaSessionView::HasSession() const { return Current() != nullptr; }

const GObj* ArenaSessionView::PlayerShip() const
{
    return AskSession(Current(), nullptr, [](ArenaView& a) { return a.World().PlayerShip(); });
}

const GObj* ArenaSessionView::FindObject(int32_t id) const
{
    // Uses the same two flags as the prop lookups in ArenaSessionCommands, so both sides find an
    // object by the same rule.
    return AskSession(Current(), nullptr, [&](ArenaView& a) { return a.World().FindObjectById(id, false, false); });
}

// Entries are dereferenced without a test, so the session's list must hold no nulls. The visitor
// must not be empty, because calling an empty std::function throws; without a session it is not
// called at all.
void ArenaSessionView::ForEachObject(const std::function<void(const GObj&)>& visit) const
{
    if (const ArenaView* arena = Current())
        for (const GObj* object : arena->ShipLink().Objects())
            visit(*object);
}

bool ArenaSessionView::PlayerSeesCloaked() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.PlayerSeesCloaked(); });
}

int32_t ArenaSessionView::ShownStarSystemId() const
{
    // With no session the id is -1, unlike the 0 that the other plain numbers here fall back to.
    return AskSession(Current(), -1, [](ArenaView& a) { return a.PlaceSession().ShownStarSystemId(); });
}

const ClientStarSystem* ArenaSessionView::ShownStarSystem() const
{
    return AskSession(Current(), nullptr, [](ArenaView& a) { return a.Place().ShownStarSystem(); });
}

const ClientPlanet* ArenaSessionView::CurrentPlanet() const
{
    return AskSession(Current(), nullptr, [](ArenaView& a) { return a.Place().GetCurrentPlanet(); });
}

bool ArenaSessionView::IsInSpace() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Place().IsInSpace(); });
}

bool ArenaSessionView::IsOnSurface() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.IsOnSurface(); });
}

bool ArenaSessionView::IsDockedScreenUp() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Place().IsDockedScreenUp(); });
}

// Does not use AskSession, whose lambda would return a copy of the text and leave this reference
// pointing at a destroyed temporary.
const std::string& ArenaSessionView::LocationText() const
{
    const ArenaView* arena = Current();
    return arena ? arena->PlaceSession().GetLocationText() : kNoLocationText;
}

float ArenaSessionView::StarRadius() const
{
    return AskSession(Current(), 0.0f, [](ArenaView& a) { return a.Place().StarRadius(); });
}

float ArenaSessionView::SolarIntensity(float distance, float starSize, int starType) const
{
    return AskSession(Current(), 0.0f, [&](ArenaView& a) { return a.Place().SolarIntensity(distance, starSize, starType); });
}

uint32_t ArenaSessionView::StarLightColor(int32_t systemId) const
{
    return AskSession(Current(), 0, [&](ArenaView& a) { return a.PlaceSession().GetStarLightColor(systemId); });
}

const SpaceSpriteSet* ArenaSessionView::SpaceSprites() const
{
    return AskSession(Current(), nullptr, [](ArenaView& a) { return a.GetSpaceSprites(); });
}

TravelState ArenaSessionView::GetTravelState() const
{
    // The cast does no range check, so the step's values must line up with TravelState. Normal is
    // also the answer without a session, so it does not prove that one exists.
    return AskSession(Current(), TravelState::Normal, [](ArenaView& a) { return static_cast<TravelState>(a.Step().GetTravelState()); });
}

bool ArenaSessionView::IsWarpEngaged() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.IsWarpEngaged(); });
}

bool ArenaSessionView::IsGoToMode() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Input().IsGoToMode(); });
}

bool ArenaSessionView::IsEnterModeOn() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Flight().IsEnterModeOn(); });
}

bool ArenaSessionView::IsDueling() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Condition().IsDueling(); });
}

bool ArenaSessionView::IsCommAlertOn() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Step().IsCommAlertOn(); });
}

bool ArenaSessionView::IsEditMode() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Editor().IsEditMode(); });
}

bool ArenaSessionView::IsEditorOrObserver() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.Modes().IsEditorOrObserver(); });
}

bool ArenaSessionView::IsInterfaceScreenOpen() const
{
    return AskSession(Current(), false, [](ArenaView& a) { return a.IsInterfaceScreenOpen(); });
}

const AutopilotPair* ArenaSessionView::Autopilot() const
{
    // This is the address of the session's own pair, not a copy, so ask again when it is needed
    // instead of keeping it beyond the session.
    return AskSession(Current(), nullptr, [](ArenaView& a) { return &a.GetAutopilot(); });
}

uint8_t ArenaSessionView::ControlFlags() const
{
    return AskSession(Current(), 0, [](ArenaView& a) { return a.Flight().GetControls().flags; });
}

BarReading ArenaSessionView::EnergyBar() const
{
    // The braces fill BarReading by position, value first and maximum second, so its members must
    // stay in that order. The result is a snapshot and does not follow later changes.
    return AskSession(Current(), BarReading{}, [](ArenaView& a) { return BarReading{a.Condition().GetEnergyBar().value, a.Condition().GetEnergyBar().maximum}; });
}

BarReading ArenaSessionView::ShieldBar() const
{
    return AskSession(Current(), BarReading{}, [](ArenaView& a) { return BarReading{a.Condition().GetShieldBar().value, a.Condition().GetShieldBar().maximum}; });
}

float ArenaSessionView::Energy() const
{
    return AskSession(Current(), 0.0f, [](ArenaView& a) { return a.Condition().GetEnergy(); });
}

Brisk::Rect ArenaSessionView::ViewRect() const
{
    return AskSession(Current(), Brisk::Rect{}, [](ArenaView& a) { return a.ViewRect(); });
}

Brisk::Vector2 ArenaSessionView::ScreenToWorld(int32_t x, int32_t y) const
{
    // The fallback is the origin, which a real session can also answer for some screen point, so
    // it cannot serve as a sign of failure.
    return AskSession(Current(), Brisk::Vector2(0.0f, 0.0f), [&](ArenaView& a) { return a.ScreenToWorld(x, y); });
}

bool ArenaSessionView::IsInsideArena(float x, float y) const
{
    return AskSession(Current(), false, [&](ArenaView& a) { return a.Place().IsInsideArena(x, y); });
}

int ArenaSessionView::GalaxyMapZoom(bool radarMap) const
{
    // Reads from the same SessionModes that the SetGalaxyMapZoom command writes to, with the same
    // flag choosing the map.
    return AskSession(Current(), 0, [&](ArenaView& a) { return a.Modes().GetGalaxyMapZoom(radarMap); });
}
