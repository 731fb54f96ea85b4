/*
 * Carries out session commands on whichever arena session exists at the moment of the call. Each
 * command looks the session up afresh through ForCommand, which logs the command's name when there
 * is none, and then hands the work to the part of the ArenaView that owns it. Plain forwards go
 * through TellSession, which skips the call on a null session; commands that answer a value or
 * take several steps test the pointer themselves. Only the lookup function is kept between calls,
 * so no command relies on a session seen by an earlier one.
 */
#include "space/arena/ArenaSessionCommands.h"
#include "space/arena/ViewLayout.h"
#include "space/weapons/WeaponFire.h"
#include "space/effects/EffectSpawner.h"

#include "engine/core/ServiceSlot.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/arena/ArenaInput.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotCourses.h"
#include "space/ships/AutopilotPair.h"
#include "space/ships/GPlayerShip.h"

#include <utility>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

namespace {

// The command runs before this returns and is not stored, which is why the callers' lambdas may
// capture their parameters by reference.
template <typename Command>
void TellSession(ArenaView* arena, const Command& command)
{
    if (arena)
        command(*arena);
}

}  // namespace

ArenaSessionCommands::ArenaSessionCommands(CurrentSession current)
    : current_(std::move(current))
{
}

// A null result has already been logged, so callers only have to skip their work or answer their
// fallback.
ArenaView* ArenaSessionCommands::ForCommand(const char* call) const
{
    // Calling an empty std::function would throw, so an unset lookup is treated the same as one
    // that finds no session.
    ArenaView* arena = current_ ? current_() : nullptr;
    if (!arena)
        Brisk::LogNotHandled("SessionCommands without a session", call);
    return arena;
}

void ArenaSessionCommands::SetGoToMode(bool on)
{
    TellSession(ForCommand("SetGoToMode"), [&](ArenaView& a) { a.Input().SetGoToMode(on); });
}

void ArenaSessionCommands::SetEnterMode(bool on)
{
    TellSession(ForCommand("SetEnterMode"), [&](ArenaView& a) { a.Flight().SetEnterMode(on); });
}

void ArenaSessionCommands::ToggleAnchor()
{
    TellSession(ForCommand("ToggleAnchor"), [](ArenaView& a) { a.Input().ToggleAnchor(); });
}

void ArenaSessionCommands::AnchorShip()
{
    // Anchoring goes to whichever autopilot of the pair is active at this moment, while
    // ResetAutopilot addresses the pair as a whole.
    TellSession(ForCommand("AnchorShip"), [](ArenaView& a) { a.GetAutopilot().Active().Anchor(); });
}

void ArenaSessionCommands::ResumeAutopilot()
{
    TellSession(ForCommand("ResumeAutopilot"), [](ArenaView& a) { a.Courses().ResumeAutopilot(); });
}

void ArenaSessionCommands::ResetAutopilot()
{
    TellSession(ForCommand("ResetAutopilot"), [](ArenaView& a) { a.GetAutopilot().Reset(); });
}

int32_t ArenaSessionCommands::SetMapCourse(int32_t systemId)
{
    ArenaView* arena = ForCommand("SetMapCourse");
    // A missing session is answered with the autopilot's own course code, not with 0 as for a
    // launch or a prop.
    return arena ? arena->Courses().SetMapCourse(systemId) : Autopilot::kCourseNoSession;
}

void ArenaSessionCommands::GoToPointInSystem(int32_t systemId, float x, float y)
{
    TellSession(ForCommand("GoToPointInSystem"), [&](ArenaView& a) { a.Courses().GoToPointInSystem(systemId, x, y); });
}

// This order goes straight to the active autopilot and carries no system id; GoToPointInSystem
// takes one and goes through the courses instead.
void ArenaSessionCommands::GoToPoint(Brisk::Vector2 point, const AutopilotPointOrder& order)
{
    TellSession(ForCommand("GoToPoint"), [&](ArenaView& a) { a.GetAutopilot().Active().GoToPoint(point.x, point.y, order); });
}

void ArenaSessionCommands::DeferScreenClose(bool deferred)
{
    TellSession(ForCommand("DeferScreenClose"), [&](ArenaView& a) { a.Step().DeferScreenClose(deferred); });
}

void ArenaSessionCommands::SetRadarPanel(int32_t mode)
{
    TellSession(ForCommand("SetRadarPanel"), [&](ArenaView& a) { a.Modes().SetRadarPanel(mode); });
}

void ArenaSessionCommands::SetHudLayout(int32_t x, int32_t y)
{
    TellSession(ForCommand("SetHudLayout"), [&](ArenaView& a) { a.Layout().SetHudLayout(x, y); });
}

void ArenaSessionCommands::SetInterfaceScreenOpen(bool open)
{
    TellSession(ForCommand("SetInterfaceScreenOpen"), [&](ArenaView& a) { a.Layout().SetInterfaceScreenOpen(open); });
}

void ArenaSessionCommands::SetGalaxyMapZoom(bool radarMap, int level)
{
    TellSession(ForCommand("SetGalaxyMapZoom"), [&](ArenaView& a) { a.Modes().SetGalaxyMapZoom(radarMap, level); });
}

void ArenaSessionCommands::SetCommAlert(bool on)
{
    TellSession(ForCommand("SetCommAlert"), [&](ArenaView& a) { a.Step().SetCommAlert(on); });
}

void ArenaSessionCommands::EndDuel()
{
    TellSession(ForCommand("EndDuel"), [](ArenaView& a) { a.Condition().EndDuel(); });
}

void ArenaSessionCommands::ShowNotice(const std::string& text, float seconds)
{
    TellSession(ForCommand("ShowNotice"), [&](ArenaView& a) { a.Flight().ShowNotice(text, seconds); });
}

void ArenaSessionCommands::SetShields(float value)
{
    TellSession(ForCommand("SetShields"), [&](ArenaView& a) { a.Condition().SetShields(value, false); });
}

void ArenaSessionCommands::SetEnergy(float value)
{
    TellSession(ForCommand("SetEnergy"), [&](ArenaView& a) { a.Condition().SetEnergy(value); });
}

void ArenaSessionCommands::NoteHardwareUse(int32_t kind)
{
    TellSession(ForCommand("NoteHardwareUse"), [&](ArenaView& a) { a.Modes().SetLastHardwareKind(kind); });
}

void ArenaSessionCommands::StampMineDeployment(int64_t ms)
{
    TellSession(ForCommand("StampMineDeployment"), [&](ArenaView& a) { a.Modes().StampMineDeployment(ms); });
}

// Answers the new missile's id, or 0 when there is no session, no player ship, or SpawnMissile
// gives back nothing.
int32_t ArenaSessionCommands::LaunchMissile(int32_t hardwareKind)
{
    ArenaView* arena = ForCommand("LaunchMissile");
    // The ship is null whenever the arena is, so the one test below covers both and the arena can
    // be used after it.
    GObj* ship = arena ? arena->World().PlayerShip() : nullptr;
    if (!ship)
        return 0;
    // Position, velocity and heading are read from the ship now, so the missile starts from where
    // the ship is and how it moves at launch.
    const GObj* missile = arena->Fire().SpawnMissile(WeaponFire::MissileLaunch{.hardwareKind = hardwareKind,
                                                                        .shooter = ship,
                                                                        .position = ship->GetPosition(),
                                                                        .velocity = ship->GetVelocity(),
                                                                        .heading = ship->State().heading});
    return missile ? missile->GetId() : 0;
}

void ArenaSessionCommands::ChangePlayerHull(int32_t model)
{
    ArenaView* arena = ForCommand("ChangePlayerHull");
    GObj* object = arena ? arena->World().PlayerShip() : nullptr;
    // The kind is checked before the cast, and the cast must succeed too. No session, no ship and
    // an object of another kind all end as null and leave the hull unchanged.
    auto* ship = object && object->Is(ObjectKind::PlayerShip) ? dynamic_cast<GPlayerShip*>(object) : nullptr;
    if (!ship)
        return;
    // A new hull ends whatever the old one was doing with its status code 1.
    ship->SetStatusCode(1, 0);
    ship->SetHullType(model);
}

void ArenaSessionCommands::PlaySound(int32_t soundId, int32_t volume)
{
    TellSession(ForCommand("PlaySound"), [&](ArenaView& a) { a.Effects().PlaySound(soundId, volume); });
}

// Takes ownership of the prop. Without a session the unique_ptr destroys it on return; otherwise
// it passes to the session's world, and the id answered is what MoveProp and RemoveProp expect.
int32_t ArenaSessionCommands::AddProp(std::unique_ptr<GObj> prop)
{
    ArenaView* arena = ForCommand("AddProp");
    if (!arena || !prop)
        return 0;
    const int32_t id = prop->GetId();
    // From here no smart pointer guards the prop: either the world keeps it or the code below has
    // to delete it.
    GObj* raw = prop.release();
    // The roles are set before the prop joins the world, so it already has them when AddObject
    // handles it.
    raw->SetSession(arena->GetObjectRoles());
    arena->World().AddObject(raw);
    // Acceptance is judged by looking the id up again. The lookup must find this very object, not
    // yet removed or waiting for deletion; if looking up id 7 finds some other object, the answer
    // is 0 even though an object 7 exists.
    if (arena->World().FindObjectById(id, false, false) == raw && !raw->State().removed && !raw->IsPendingDelete())
        return id;
    // The session would not take it (no object list): nothing holds it.
    if (!raw->GetDrawList())
        delete raw;
    return 0;
}

void ArenaSessionCommands::MoveProp(int32_t id, Brisk::Vector2 point)
{
    ArenaView* arena = ForCommand("MoveProp");
    // The prop is looked up by id on each call, not remembered, so an id that is no longer found
    // is passed over quietly.
    if (GObj* prop = arena ? arena->World().FindObjectById(id, false, false) : nullptr)
        prop->SetPosition(point.x, point.y);
}

// The lookup goes by id alone and does not check that the object came from AddProp, so pass only
// ids that AddProp answered.
void ArenaSessionCommands::RemoveProp(int32_t id)
{
    ArenaView* arena = ForCommand("RemoveProp");
    if (GObj* prop = arena ? arena->World().FindObjectById(id, false, false) : nullptr)
        arena->World().RemoveObject(prop);
}
