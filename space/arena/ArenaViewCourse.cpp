// The session's side of the autopilot: the fixed step's flying of the active record,
// what the course orders ask of the system (routes, warp tunnels, clear corridors,
// the surface's tile paths) and the course commands of the keys and the chat.
#include "space/arena/ArenaView.h"
#include "space/DockedScreenHost.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/galaxy/LocationId.h"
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

constexpr float kGravityRange = 1500.0f;
// The spacing of the belt samples along a corridor: under the smallest rock.
constexpr float kBeltSampleStep = 16.0f;
// The score FindNearestBody starts from. The comparison is strict, so a body whose edge is this
// far away or farther is never picked.
constexpr float kNoBodyScore = 10000000.0f;

std::string Capitals(std::string text)
{
    // The characters are changed in the by-value copy, so the caller's string stays as it was. The
    // cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII letters.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Copies the ship, the place and the energy into one AutopilotInputs, lets the active autopilot
// turn it into controls_, then sends those controls on. The early returns come first, so a step
// that must not fly leaves controls_ alone.
void ArenaView::StepAutopilot(double dt)
{
    // Under a docked screen the step is only skipped: the course is not reset, unlike in the
    // editor or observer case below.
    if (place_.IsDockedScreenUp())
        return;
    Autopilot& autopilot = autopilot_->Active();
    // Another course controller put over the session's own (a test) flies alone.
    if (Brisk::ServiceSlot<ShipAutopilot>::Get() != autopilot_.get()) {
        if (Brisk::ServiceSlot<ShipAutopilot>::Get() != nullptr && Brisk::ServiceSlot<ShipAutopilot>::Get()->IsEngaged())
            NoteNotHandled("Autopilot::Step of another autopilot");
        return;
    }
    // Here an engaged course is dropped, not paused, so leaving the mode does not resume it.
    if (IsEditorOrObserver()) {
        if (autopilot.IsEngaged())
            autopilot.Reset();
        return;
    }
    AutopilotInputs in;
    in.seconds = float(dt);
    in.nowMs = int32_t(NowMs());
    // Without a ship the position, facing, velocity, gravity and enterable fields keep the
    // struct's defaults, and this flag is what tells that apart from real readings.
    in.hasShip = world_.PlayerShip() != nullptr;
    if (world_.PlayerShip() != nullptr) {
        in.position = world_.PlayerShip()->GetPosition();
        in.facing = world_.PlayerShip()->GetDirection();
        in.velocity = world_.PlayerShip()->GetVelocity();
        in.radius = world_.PlayerShip()->GetRadius();
        in.cloaked = world_.PlayerShip()->IsCloaked();
        // Reads in.position, so it has to come after the position is filled in.
        in.gravity = place_.GravityAt(in.position.x, in.position.y, kGravityRange);
        float distance = 0.0f;
        // Both flags are false, so any enterable fixed body counts, not just planets. The distance
        // is a required output that is not used here.
        if (const GObj* body = FindNearestBody(in.position.x, in.position.y, distance, false, false)) {
            in.hasEnterable = true;
            in.enterableCentre = body->GetPosition();
            in.enterableRadius = body->GetRadius();
        }
    }
    in.energy = energy_;
    in.maxEnergy = maxEnergy_;
    // The cloak's own drain is the ship's business; the regeneration is what is left.
    in.netEnergyRegen = GetEnergyRegen();
    in.maxSpeed = GetMaxSpeed();
    in.starRadius = place_.StarRadius();
    in.inSpace = IsInSpace();
    in.inTransition = IsInTransition();
    if (const ClientShip* record = ShipRecord()) {
        // The record numbers its slots from 1 and the inputs from 0: hardware[0] comes from
        // GetSlot(1) and hardware[2] from GetSlot(3).
        for (int slot = 0; slot < 3; ++slot)
            in.hardware[size_t(slot)] = record->GetSlot(slot + 1);
    }
    in.enterModeOn = IsEnterModeOn();
    in.travelState = travelState_;
    // Read before Step, because the step itself may end the course. The controls of that last step
    // must still be sent, and asking afterwards would skip them.
    const bool engaged = autopilot.IsEngaged();
    const AutopilotOutcome outcome = autopilot.Step(in, controls_);
    if (outcome.switchEnterModeOn)
        SetEnterMode(true);
    if (engaged)
        SendControlsIfChanged();
}

// Gives -1 when no star system is shown, so callers must not use the result as an index unchecked.
int32_t ArenaView::CurrentSystemId() const
{
    return place_.ShownStarSystem() != nullptr ? place_.GetStarSystemId() : -1;
}

// Asks the shown system for a route first and runs the galaxy-wide search only when that comes
// back empty and the system has a galaxy. An empty result means that no system is shown or that
// neither way found a route.
std::vector<int32_t> ArenaView::RouteTo(int32_t systemId) const
{
    if (place_.ShownStarSystem() == nullptr)
        return {};
    IntArray route = place_.ShownStarSystem()->BuildRouteTo(systemId);
    if (route.Count() == 0 && place_.ShownStarSystem()->GetGalaxy() != nullptr) {
        ClientPathSearchClass search(false);
        route = search.Search(*place_.ShownStarSystem()->GetGalaxy(), place_.GetStarSystemId(), systemId);
    }
    return route.Items();
}

GObj* ArenaView::FindWarpTunnel(int32_t systemId) const
{
    if (place_.ShownStarSystem() == nullptr)
        return nullptr;
    // Any negative id stands for the current system: -1 asked in system 12 looks for a tunnel
    // whose destination is 12.
    const int32_t wanted = systemId < 0 ? place_.GetStarSystemId() : systemId;
    GObj* best = nullptr;
    for (GObj* body : world_.Registry().FixedBodies()) {
        // The IsWarpTunnel test also guards the static_cast below, which does no checking of its
        // own.
        if (!body->IsWarpTunnel() || body->IsRemoved())
            continue;
        // On a surface any tunnel is the way out; the set has no order, so the nearest id wins.
        if (place_.HasSurfaceLocation() || static_cast<GWarpTunnel*>(body)->GetDestinationId() == wanted) {
            // With matching tunnels 40 and 17 the answer is 17 whichever is met first, so repeated
            // calls agree while the set is unchanged.
            if (best == nullptr || body->GetId() < best->GetId())
                best = body;
        }
    }
    return best;
}

// The position is written only when the result is true; otherwise the caller's value is left as it
// was.
bool ArenaView::GetWarpTunnelPosition(int32_t systemId, Brisk::Vector2& position) const
{
    const GObj* tunnel = FindWarpTunnel(systemId);
    if (tunnel == nullptr)
        return false;
    position = tunnel->GetPosition();
    return true;
}

// False covers both no docked screen being up and no host to ask; otherwise the answer is the
// host's own.
bool ArenaView::LeaveDockedScreen()
{
    if (!place_.IsDockedScreenUp())
        return false;
    // The client holds the docked screens (port, star dock, Earth, a colony's surface)
    // and sends the leave request of the one that is up.
    DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    if (!host) {
        NoteNotHandled("LeaveDockedScreen");
        return false;
    }
    return host->LeaveDockedScreen();
}

// On a surface one terrain trace decides. In space the solid bodies are tested as exact segments
// first, and belts are sampled only if none of them blocks.
bool ArenaView::IsSegmentClear(const Brisk::Vector2& from, const Brisk::Vector2& to, bool leaveOutMoons) const
{
    if (IsOnSurface()) {
        const GPlanetSurface* surface = place_.ShownSurface();
        Brisk::Vector2 wall;
        // With no surface shown the way counts as clear. TraceLine wants somewhere to put the wall
        // point, but only its yes or no is used.
        return surface == nullptr || !surface->TraceLine(from.x, from.y, to.x, to.y, &wall);
    }
    if (place_.ShownStarSystem() == nullptr)
        return true;
    std::vector<GAsteroidBelt*> belts;
    for (GObj* body : world_.Registry().FixedBodies()) {
        if (body->IsRemoved())
            continue;
        if (body->IsAsteroidBelt()) {
            belts.push_back(static_cast<GAsteroidBelt*>(body));
            continue;
        }
        // Stars and wharfholds block whatever the flag says. A planet blocks too unless moons are
        // left out and its moon index is 0 or more; one that fails the GPlanet cast still blocks.
        // Other kinds, such as warp tunnels, do not block by themselves.
        bool blocks = body->IsStar() || body->IsWharfhold();
        if (body->IsPlanet()) {
            const auto* planet = dynamic_cast<const GPlanet*>(body);
            blocks = !(leaveOutMoons && planet != nullptr && planet->GetMoonIndex() >= 0);
        }
        if (blocks && body->SegmentHits(from, to, nullptr, nullptr))
            return false;
    }
    if (belts.empty())
        return true;
    // A belt answers for points, not lines: its rocks are looked for along the way.
    const float length = from.DistanceTo(to);
    // Rounding up keeps the spacing at or under the step: a length of 100 gives ceil(6.25) = 7
    // intervals of about 14.3. The minimum of 1 avoids dividing by zero when both ends coincide.
    const int samples = std::max(1, int(std::ceil(length / kBeltSampleStep)));
    // The bound is inclusive so that both ends are tested: 7 intervals make 8 points.
    for (int i = 0; i <= samples; ++i) {
        const Brisk::Vector2 point = from + (to - from) * (float(i) / float(samples));
        if (StarSystemSpace::FindAsteroidBeltAt(belts, point.x, point.y, 1.0f) != nullptr)
            return false;
    }
    return true;
}

// Fills belt only when one is found at the point; on false it is untouched.
bool ArenaView::BeltAt(const Brisk::Vector2& point, float radius, AutopilotBelt& belt) const
{
    const GAsteroidBelt* found = StarSystemSpace::FindAsteroidBeltAt(place_.ListedBelts(), point.x, point.y, radius);
    if (found == nullptr)
        return false;
    belt.centre = found->GetPosition();
    belt.radius = found->GetBeltRadius();
    belt.outerRadius = found->GetRadius();
    belt.width = found->GetRingWidth();
    // The gap is looked up for the asked point, while the other fields describe the belt as a
    // whole.
    belt.gap = found->FindGap(point.x, point.y);
    return true;
}

bool ArenaView::IsFreePlace(const Brisk::Vector2& point, float radius) const
{
    return place_.IsFreeLocation(point, radius, world_.PlayerShip(), false);
}

// Gives the centre of the body found at the point, not the point itself, and leaves place
// unwritten when there is none.
bool ArenaView::BodyPlaceAt(const Brisk::Vector2& point, float radius, Brisk::Vector2& place) const
{
    const GObj* body = place_.BodyAt(point.x, point.y, radius);
    if (body == nullptr)
        return false;
    place = body->GetPosition();
    return true;
}

std::vector<AutopilotTile> ArenaView::SurfacePath(const Brisk::Vector2& from, const Brisk::Vector2& to) const
{
    const GPlanetSurface* surface = place_.ShownSurface();
    if (surface == nullptr)
        return {};
    // The search answers from the goal back to the start.
    const std::vector<GPlanetSurface::Tile> found = surface->FindPath(from, to);
    std::vector<AutopilotTile> path;
    path.reserve(found.size());
    // Walked backwards so the path starts at the ship's end: goal, middle, start becomes start,
    // middle, goal.
    for (auto tile = found.rbegin(); tile != found.rend(); ++tile)
        path.push_back(AutopilotTile{tile->column, tile->row});
    return path;
}

// Ranks enterable bodies by the distance to their edge but reports the distance to the centre.
// planetLike admits planets and moons, planetsOnly leaves the moons out. On null, distance is
// never written, so check the pointer first.
GObj* ArenaView::FindNearestBody(float x, float y, float& distance, bool planetsOnly, bool planetLike) const
{
    GObj* best = nullptr;
    float bestScore = kNoBodyScore;
    for (GObj* body : world_.Registry().FixedBodies()) {
        if (body->IsRemoved())
            continue;
        if ((planetLike || planetsOnly) && !body->IsPlanet())
            continue;
        if (planetsOnly) {
            const auto* planet = dynamic_cast<const GPlanet*>(body);
            if (planet == nullptr || planet->GetMoonIndex() >= 0)
                continue;
        }
        if (!body->IsEnterable(true))
            continue;
        const float centre = body->GetPosition().DistanceTo(Brisk::Vector2(x, y));
        // A body of radius 300 at 500 scores 200 and beats one of radius 50 at 300, which scores
        // 250; distance then becomes 500. Inside a body's radius the score is negative.
        const float score = centre - body->GetRadius();
        if (score < bestScore) {
            bestScore = score;
            best = body;
            distance = centre;
        }
    }
    return best;
}

// Passes the id on unchecked, and unlike SetCourseToSystem neither reads -1 as the last system nor
// remembers the id for later.
int32_t ArenaView::SetMapCourse(int32_t systemId)
{
    if (IsEditorOrObserver())
        return Autopilot::kCourseNoSession;
    Autopilot& autopilot = autopilot_->Active();
    // The ship's place is handed over ahead of the order; without a ship the order is given with
    // no fresh position.
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    const Autopilot::CourseResult result = autopilot.SetCourseToSystem(systemId, true, IsOnSurface());
    if (result == Autopilot::kCourseAlreadyThere)
        ShowAlreadyInSystem();
    return result;
}

void ArenaView::GoToPointInSystem(int32_t systemId, float x, float y)
{
    if (IsEditorOrObserver())
        return;
    Autopilot& autopilot = autopilot_->Active();
    if (world_.PlayerShip() != nullptr)
        autopilot.NoteShipPosition(world_.PlayerShip()->GetPosition());
    autopilot.GoToPointInSystem(systemId, x, y, IsOnSurface());
}

int32_t ArenaView::SetCourseToSystem(int32_t systemId)
{
    if (IsEditorOrObserver())
        return Autopilot::kCourseNoSession;
    // Stands for the last system ordered. If that is negative as well, the range check below
    // refuses it.
    if (systemId == -1)
        systemId = timers_->lastCourseSystem;
    const ClientGalaxy* galaxy = place_.ShownStarSystem() != nullptr ? place_.ShownStarSystem()->GetGalaxy() : nullptr;
    // Valid ids run from 0 to the count less one. A refusal here returns before the id is
    // remembered, so a bad number does not replace the last good one.
    if (systemId < 0 || galaxy == nullptr || systemId >= galaxy->GetStarSystemCount(false))
        return Autopilot::kCourseBadSystem;
    const Autopilot::CourseResult result = autopilot_->Active().SetCourseToSystem(systemId, true, IsOnSurface());
    if (result == Autopilot::kCourseAlreadyThere) {
        // No course is set to the system the ship is in: the line says so and does
        // not go on to name a course.
        ShowAlreadyInSystem();
    } else {
        // The refusal holds its ten seconds, so the course text after it waits.
        if (result == Autopilot::kCourseNoRoute)
            ShowNotice("Can't find a path to destination system.", 10.0f);
        // The open galaxy map shows the course itself.
        if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get()) {
            map->MarkDirty();
        } else {
            // The lookup may give null, in which case the notice falls back to fixed text instead
            // of a name.
            const ClientStarSystem* target = galaxy->GetStarSystem(systemId);
            ShowNotice("Setting course for " + (target != nullptr ? Capitals(target->GetName()) : "an unknown system."), 10.0f);
        }
    }
    // Remembered after a missing route or an already-there answer too, so a later -1 tries the
    // same system again.
    timers_->lastCourseSystem = systemId;
    return result;
}
