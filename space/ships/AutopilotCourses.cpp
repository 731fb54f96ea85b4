/*
 * Joins the autopilot to the running session. On each step it copies what the session knows of the
 * ship and its surroundings into one input record, lets the active autopilot press its bits in the
 * flight controls, and sends those on. In the other direction it answers the autopilot's questions
 * about routes, tunnels, obstacles and tiles from the shown system or surface. Course orders pass
 * through here to the same active autopilot, and the last target is remembered so that it can be
 * ordered again.
 */
#include "space/ships/AutopilotCourses.h"

#include "space/DockedScreenHost.h"
#include "space/PlayerShipRecord.h"
#include "space/SessionTimers.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"
#include "space/world/SpaceWorld.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/records/ClientShip.h"
#include "space/GObj.h"
#include "space/ShipAutopilot.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/StarSystemSpace.h"
#include "space/ships/AutopilotPair.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr float kCourseGravityRange = 1500.0f;
// The spacing of the belt samples along a corridor: under the smallest rock.
constexpr float kCourseBeltSampleStep = 16.0f;
// The score to beat at the start of the nearest-body search. The comparison is strict, so a body
// this far off or farther is never picked.
constexpr float kCourseNoBodyScore = 10000000.0f;

// Works on its own copy, so the caller's text stays as it was. The cast to unsigned char matters:
// toupper is undefined for negative values, which a plain char above 127 can be.
std::string CourseCapitals(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

AutopilotCourses::AutopilotCourses(ArenaView& view, SpaceWorld& world)
    : view_(view)
    , world_(world)
{
}

// The early returns come before anything is written to the controls, so behind a docked screen,
// with another controller in the slot, or in editor or observer mode this adds no bits. Behind a
// docked screen the autopilot is not stepped at all and keeps its order.
void AutopilotCourses::StepAutopilot(double dt)
{
    if (view_.Place().IsDockedScreenUp())
        return;
    AutopilotPair& pair = view_.GetAutopilot();
    Autopilot& autopilot = pair.Active();
    // Another course controller put over the session's own (a test) flies alone.
    if (Brisk::ServiceSlot<ShipAutopilot>::Get() != &pair) {
        // Only an engaged foreign controller is reported; an idle one is passed over silently.
        if (Brisk::ServiceSlot<ShipAutopilot>::Get() != nullptr && Brisk::ServiceSlot<ShipAutopilot>::Get()->IsEngaged())
            view_.NoteNotHandled("Autopilot::Step of another autopilot");
        return;
    }
    if (view_.Modes().IsEditorOrObserver()) {
        if (autopilot.IsEngaged())
            autopilot.Reset();
        return;
    }
    // Fields not filled below keep their defaults. Without a ship that means position zero, facing
    // (0, -1) and radius 32, with hasShip false to tell the autopilot. observerMode is not filled
    // either, since an observer has already returned above.
    AutopilotInputs in;
    in.seconds = float(dt);
    in.nowMs = int32_t(view_.ShipLink().NowMs());
    in.hasShip = world_.PlayerShip() != nullptr;
    if (world_.PlayerShip() != nullptr) {
        in.position = world_.PlayerShip()->GetPosition();
        in.facing = world_.PlayerShip()->State().direction;
        in.velocity = world_.PlayerShip()->GetVelocity();
        in.radius = world_.PlayerShip()->GetRadius();
        in.cloaked = IsCloaked(*world_.PlayerShip());
        in.gravity = view_.Place().GravityAt(in.position.x, in.position.y, kCourseGravityRange);
        // The search needs somewhere to write the centre distance, but this step uses only the
        // body's place and radius. With both filters false, enterable bodies of other kinds than
        // planets count too.
        float distance = 0.0f;
        if (const GObj* body = FindNearestBody(in.position.x, in.position.y, distance, false, false)) {
            in.hasEnterable = true;
            in.enterableCentre = body->GetPosition();
            in.enterableRadius = body->GetRadius();
        }
    }
    in.energy = view_.Condition().GetEnergy();
    in.maxEnergy = view_.Condition().GetMaxEnergy();
    // The cloak's own drain is the ship's business; the regeneration is what is left.
    in.netEnergyRegen = view_.Condition().GetEnergyRegen();
    in.maxSpeed = view_.Condition().GetMaxSpeed();
    in.starRadius = view_.Place().StarRadius();
    in.inSpace = view_.Place().IsInSpace();
    in.inTransition = view_.Step().IsInTransition();
    // The record counts slots from 1 and the array from 0, so slot 3 lands in hardware[2]. Without
    // a record all three codes stay 0.
    if (const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord()) {
        for (int slot = 0; slot < 3; ++slot)
            in.hardware[size_t(slot)] = record->GetSlot(slot + 1);
    }
    in.enterModeOn = view_.Flight().IsEnterModeOn();
    in.travelState = view_.Step().GetTravelState();
    // Read before Step on purpose: if the autopilot disengages during the step, the controls of
    // that last step are still sent. Reading it afterwards would leave them unsent here.
    const bool engaged = autopilot.IsEngaged();
    const AutopilotOutcome outcome = autopilot.Step(in, view_.Flight().GetControls());
    if (outcome.switchEnterModeOn)
        view_.Flight().SetEnterMode(true);
    if (engaged)
        view_.Flight().SendControlsIfChanged();
}

int32_t AutopilotCourses::CurrentSystemId() const
{
    return view_.Place().ShownStarSystem() != nullptr ? view_.Place().GetStarSystemId() : -1;
}

int32_t AutopilotCourses::CurrentLocation() const
{
    return view_.Place().GetCurrentLocation();
}

bool AutopilotCourses::IsInSpace() const
{
    return view_.Place().IsInSpace();
}

bool AutopilotCourses::IsOnSurface() const
{
    return view_.IsOnSurface();
}

// Asks the shown system for its own route first and searches the whole galaxy only when that comes
// back empty. An empty answer after both means there is no way. The ids are passed on in the order
// given, so both sources must run from the current system to the target.
std::vector<int32_t> AutopilotCourses::RouteTo(int32_t systemId) const
{
    const ClientStarSystem* shown = view_.Place().ShownStarSystem();
    if (shown == nullptr)
        return {};
    IntArray route = shown->BuildRouteTo(systemId);
    if (route.Count() == 0 && shown->GetGalaxy() != nullptr) {
        ClientPathSearchClass search(false);
        route = search.Search(*shown->GetGalaxy(), view_.Place().GetStarSystemId(), systemId);
    }
    return route.Items();
}

// A negative id stands for the shown system itself. Null when no system is shown or no tunnel
// fits.
GObj* AutopilotCourses::FindWarpTunnel(int32_t systemId) const
{
    if (view_.Place().ShownStarSystem() == nullptr)
        return nullptr;
    const int32_t wanted = systemId < 0 ? view_.Place().GetStarSystemId() : systemId;
    GObj* best = nullptr;
    for (GObj* body : world_.Registry().FixedBodies()) {
        // The kind test also guards the static_cast below, which does no check of its own.
        if (!body->Is(ObjectKind::WarpTunnel) || body->State().removed)
            continue;
        // On a surface any tunnel is the way out; the set has no order, so the nearest id wins.
        if (view_.Place().HasSurfaceLocation() || static_cast<GWarpTunnel*>(body)->GetDestinationId() == wanted) {
            // The smallest id wins. With tunnels 12 and 7 leading to the same system the answer is
            // 7 whichever is visited first, so repeated calls agree while the bodies stay the
            // same.
            if (best == nullptr || body->GetId() < best->GetId())
                best = body;
        }
    }
    return best;
}

// The position is written only on success; on false the caller's value is untouched.
bool AutopilotCourses::GetWarpTunnelPosition(int32_t systemId, Brisk::Vector2& position) const
{
    const GObj* tunnel = FindWarpTunnel(systemId);
    if (tunnel == nullptr)
        return false;
    position = tunnel->GetPosition();
    return true;
}

bool AutopilotCourses::LeaveDockedScreen()
{
    if (!view_.Place().IsDockedScreenUp())
        return false;
    // The client holds the docked screens (port, star dock, Earth, a colony's surface)
    // and sends the leave request of the one that is up.
    DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    // Without a host the request is noted as unhandled and answers false, the same answer as when
    // no screen is up.
    if (!host) {
        view_.NoteNotHandled("LeaveDockedScreen");
        return false;
    }
    return host->LeaveDockedScreen();
}

// Asks a different question in each place: on a surface a wall trace, in a system a segment test
// against solid bodies followed by samples through the belts. With neither a surface nor a system
// shown there is nothing to hit and the way counts as clear.
bool AutopilotCourses::IsSegmentClear(const Brisk::Vector2& from, const Brisk::Vector2& to, bool leaveOutMoons) const
{
    if (view_.IsOnSurface()) {
        const GPlanetSurface* surface = view_.Place().ShownSurface();
        Brisk::Vector2 wall;
        return surface == nullptr || !surface->TraceLine(from.x, from.y, to.x, to.y, &wall);
    }
    if (view_.Place().ShownStarSystem() == nullptr)
        return true;
    // Belts are gathered and sampled only after the loop, so a hit on a solid body answers before
    // any sampling is done.
    std::vector<GAsteroidBelt*> belts;
    for (GObj* body : world_.Registry().FixedBodies()) {
        if (body->State().removed)
            continue;
        if (body->Is(ObjectKind::AsteroidBelt)) {
            belts.push_back(static_cast<GAsteroidBelt*>(body));
            continue;
        }
        // Only stars, Wharfholds and planets can block here; a body of none of these kinds is
        // flown past.
        bool blocks = body->Is(ObjectKind::Star) || body->Is(ObjectKind::Wharfhold);
        if (body->Is(ObjectKind::Planet)) {
            // A moon is a planet body whose moon index is 0 or more. A body that fails the cast
            // still blocks, even when moons are left out.
            const auto* planet = dynamic_cast<const GPlanet*>(body);
            blocks = !(leaveOutMoons && planet != nullptr && planet->GetMoonIndex() >= 0);
        }
        if (blocks && SegmentHits(*body, from, to, nullptr, nullptr))
            return false;
    }
    if (belts.empty())
        return true;
    // A belt answers for points, not lines: its rocks are looked for along the way.
    const float length = from.DistanceTo(to);
    // Rounding up keeps the samples no farther apart than the step: 100 units give 6.25, so 7
    // intervals of about 14.3 and 8 points, both ends included. The minimum of 1 keeps a
    // zero-length segment from dividing by zero below.
    const int samples = std::max(1, int(std::ceil(length / kCourseBeltSampleStep)));
    for (int i = 0; i <= samples; ++i) {
        const Brisk::Vector2 point = from + (to - from) * (float(i) / float(samples));
        if (StarSystemSpace::FindAsteroidBeltAt(belts, point.x, point.y, 1.0f) != nullptr)
            return false;
    }
    return true;
}

// The belt record is filled only when a belt is found. Its gap is looked up from the asked point,
// so the same belt can give another gap for another point.
bool AutopilotCourses::BeltAt(const Brisk::Vector2& point, float radius, AutopilotBelt& belt) const
{
    const GAsteroidBelt* found = StarSystemSpace::FindAsteroidBeltAt(StarSystemSpace::ListBelts(world_.Registry().FixedBodies()), point.x, point.y, radius);
    if (found == nullptr)
        return false;
    belt.centre = found->GetPosition();
    belt.radius = found->GetBeltRadius();
    belt.outerRadius = found->GetRadius();
    belt.width = found->GetRingWidth();
    belt.gap = found->FindGap(point.x, point.y);
    return true;
}

bool AutopilotCourses::IsFreePlace(const Brisk::Vector2& point, float radius) const
{
    return view_.Place().IsFreeLocation(point, radius, world_.PlayerShip(), false);
}

bool AutopilotCourses::BodyPlaceAt(const Brisk::Vector2& point, float radius, Brisk::Vector2& place) const
{
    const GObj* body = StarSystemSpace::BodyAt(world_.Registry().FixedBodies(), point.x, point.y, radius);
    if (body == nullptr)
        return false;
    place = body->GetPosition();
    return true;
}

std::vector<AutopilotTile> AutopilotCourses::SurfacePath(const Brisk::Vector2& from, const Brisk::Vector2& to) const
{
    const GPlanetSurface* surface = view_.Place().ShownSurface();
    if (surface == nullptr)
        return {};
    // The search answers from the goal back to the start.
    const std::vector<GPlanetSurface::Tile> found = surface->FindPath(from, to);
    std::vector<AutopilotTile> path;
    path.reserve(found.size());
    // Walked backwards to give flying order: an answer of columns 5, 4, 3 on one row becomes 3, 4,
    // 5. When there is no way the loop does not run and the path stays empty.
    for (auto tile = found.rbegin(); tile != found.rend(); ++tile)
        path.push_back(AutopilotTile{tile->column, tile->row});
    return path;
}

// Ranks bodies by distance to their edge, not their centre. A body of radius 300 at 500 scores 200
// and beats one of radius 50 at 300, which scores 250; `distance` then receives the centre
// distance, 500. When nothing fits the result is null and `distance` is not written.
GObj* AutopilotCourses::FindNearestBody(float x, float y, float& distance, bool planetsOnly, bool planetLike) const
{
    GObj* best = nullptr;
    float bestScore = kCourseNoBodyScore;
    for (GObj* body : world_.Registry().FixedBodies()) {
        if (body->State().removed)
            continue;
        // The two filters differ in moons: planetLike lets them through, planetsOnly drops them as
        // well.
        if ((planetLike || planetsOnly) && !body->Is(ObjectKind::Planet))
            continue;
        if (planetsOnly) {
            const auto* planet = dynamic_cast<const GPlanet*>(body);
            if (planet == nullptr || planet->GetMoonIndex() >= 0)
                continue;
        }
        if (!body->IsEnterable(true))
            continue;
        const float centre = body->GetPosition().DistanceTo(Brisk::Vector2(x, y));
        const float score = centre - body->GetRadius();
        // On equal scores the body visited first stays.
        if (score < bestScore) {
            bestScore = score;
            best = body;
            distance = centre;
        }
    }
    return best;
}

// Unlike SetCourseToSystem, this does not check the id against the galaxy or show a course notice;
// the autopilot's answer goes back to the caller, and only being there already is told to the
// player.
int32_t AutopilotCourses::SetMapCourse(int32_t systemId)
{
    if (view_.Modes().IsEditorOrObserver())
        return Autopilot::kCourseNoSession;
    Autopilot& autopilot = view_.GetAutopilot().Active();
    // The order may come between steps, so the autopilot is told where the ship is now before it
    // plans from there.
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    const Autopilot::CourseResult result = autopilot.SetCourseToSystem(systemId, true, view_.IsOnSurface());
    if (result == Autopilot::kCourseAlreadyThere)
        view_.Flight().ShowAlreadyInSystem();
    return result;
}

void AutopilotCourses::GoToPointInSystem(int32_t systemId, float x, float y)
{
    if (view_.Modes().IsEditorOrObserver())
        return;
    Autopilot& autopilot = view_.GetAutopilot().Active();
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    autopilot.GoToPointInSystem(systemId, x, y, view_.IsOnSurface());
}

// The id -1 repeats the last course. If none was set it is still negative and fails the range test
// below.
int32_t AutopilotCourses::SetCourseToSystem(int32_t systemId)
{
    if (view_.Modes().IsEditorOrObserver())
        return Autopilot::kCourseNoSession;
    SessionTimers& timers = view_.Step().GetTimers();
    if (systemId == -1)
        systemId = timers.lastCourseSystem;
    const ClientStarSystem* shown = view_.Place().ShownStarSystem();
    const ClientGalaxy* galaxy = shown != nullptr ? shown->GetGalaxy() : nullptr;
    // Ids count from 0, so with 50 systems 49 is the last one accepted. The galaxy is tested
    // before its count is read, and having no shown system also ends here.
    if (systemId < 0 || galaxy == nullptr || systemId >= galaxy->GetStarSystemCount(false))
        return Autopilot::kCourseBadSystem;
    const Autopilot::CourseResult result = view_.GetAutopilot().Active().SetCourseToSystem(systemId, true, view_.IsOnSurface());
    if (result == Autopilot::kCourseAlreadyThere) {
        // No course is set to the system the ship is in: the line says so and does
        // not go on to name a course.
        view_.Flight().ShowAlreadyInSystem();
    } else {
        // The refusal holds its ten seconds, so the course text after it waits.
        if (result == Autopilot::kCourseNoRoute)
            view_.Flight().ShowNotice("Can't find a path to destination system.", 10.0f);
        // The open galaxy map shows the course itself.
        if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get()) {
            map->MarkDirty();
        } else {
            const ClientStarSystem* target = galaxy->GetStarSystem(systemId);
            view_.Flight().ShowNotice("Setting course for " + (target != nullptr ? CourseCapitals(target->GetName()) : "an unknown system."), 10.0f);
        }
    }
    // Kept even when the autopilot refused the course, so a later -1 tries the same system again.
    // A bad id has returned earlier and does not overwrite it.
    timers.lastCourseSystem = systemId;
    return result;
}

// Gives the remembered order afresh, to the point if it was a point order, else to the system. A
// negative system id means there is nothing to resume. A refusal other than being there already is
// not reported.
void AutopilotCourses::ResumeAutopilot()
{
    if (rememberedCourse_.systemId < 0)
        return;
    Autopilot& autopilot = view_.GetAutopilot().Active();
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    if (rememberedCourse_.pointOrder) {
        autopilot.GoToPointInSystem(rememberedCourse_.systemId, rememberedCourse_.point.x, rememberedCourse_.point.y,
                                    view_.IsOnSurface());
    } else if (autopilot.SetCourseToSystem(rememberedCourse_.systemId, true, view_.IsOnSurface()) ==
               Autopilot::kCourseAlreadyThere) {
        view_.Flight().ShowAlreadyInSystem();
    }
}

// The remembered course is replaced on each call, but the timers' last system is only filled in
// while it is negative. If it holds 12 and a target in 30 is remembered, it stays 12, so a choice
// made through SetCourseToSystem is not overwritten.
void AutopilotCourses::RememberAutopilotTarget(int32_t systemId, bool pointOrder, float x, float y)
{
    rememberedCourse_ = RememberedCourse{systemId, pointOrder, Brisk::Vector2(x, y)};
    SessionTimers& timers = view_.Step().GetTimers();
    if (timers.lastCourseSystem < 0)
        timers.lastCourseSystem = systemId;
}
