// The session as the world model's counterpart when star-system, planet and station
// records arrive or change: the shown system's bodies are rebuilt or brought in step
// with the records, a placement that came before the planet list is completed once
// the list is there, a cached star or station follows its record, and the open port
// and holdings screens are told to redraw through the owner's callbacks.
#include "space/session/ShownPlaceSession.h"

#include "space/arena/ArenaView.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "space/GObj.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWharfhold.h"

#include <set>
#include <vector>

namespace {

// The live objects of a draw list that pass a test, taken before any is removed.
template <typename Test>
std::vector<GObj*> RefreshListedObjects(Brisk::DrawList& list, Test test)
{
    std::vector<GObj*> found;
    for (Brisk::DrawListElement* element : list.Elements()) {
        auto* object = dynamic_cast<GObj*>(element);
        if (object != nullptr && !object->State().removed && test(*object))
            found.push_back(object);
    }
    return found;
}

// The planet and moon records of a system, planets first, each followed by its moons.
std::vector<ClientPlanet*> RefreshPlanetRecords(const ClientStarSystem& system)
{
    std::vector<ClientPlanet*> records;
    for (int i = 0; i < system.GetPlanetCount(); ++i)
        for (int j = -1; j < system.GetMoonCount(i); ++j)
            if (ClientPlanet* record = j < 0 ? system.GetPlanet(i) : system.GetMoon(i, j))
                records.push_back(record);
    return records;
}

// A planet body takes its record's look, name and place again.
void RefreshPlanetFromRecord(GPlanet& planet, SpaceSpriteSet* sprites)
{
    const ClientPlanet* record = planet.GetPlanet();
    if (record == nullptr)
        return;
    planet.SetPlanetType(record->GetPlanetType());
    planet.SetPlanet(record);
    planet.BuildBitmap(sprites);
    planet.SetPosition(record->GetX(), record->GetY());
}

}  // namespace

void ShownPlaceSession::RefreshStarSystem(int systemId, SystemRefresh what)
{
    if (what == SystemRefresh::Removed) {
        world_.Caches().DropSystemCache(systemId);
        if (systemId == place_.GetStarSystemId())
            ShowNoStarSystem();
        return;
    }
    if (what == SystemRefresh::CachedObjects)
        world_.Caches().DropSystemCache(systemId);
    if (what == SystemRefresh::StarObject)
        RefreshStarObject(systemId);
    if (systemId < 0 || systemId != place_.GetStarSystemId() || place_.ShownStarSystem() == nullptr)
        return;
    if (awaitedSystemId_ == systemId) {
        // The placement came before the planet list: any news of the system after the
        // list has come builds the whole of it (or the surface named) at once.
        if (place_.ShownStarSystem()->ArePlanetsLoaded())
            EnterAwaitedPlace();
        return;
    }
    const bool openSpace = ShowsBodiesOf(systemId);
    switch (what) {
    case SystemRefresh::BoundaryTunnels:
        if (openSpace)
            CreateProtectedSpaceTunnels();
        break;
    case SystemRefresh::AsteroidBelts:
        if (openSpace && !beltsCreated_)
            CreateAsteroidBelts();
        break;
    case SystemRefresh::BeltObjects:
        if (openSpace)
            CreateAsteroidBelts();
        break;
    case SystemRefresh::Background:
        ApplySystemBackground();
        break;
    case SystemRefresh::WarpTunnels:
        if (place_.HasSurfaceLocation())
            CreateWarpTunnels();
        break;
    case SystemRefresh::StarObject:
        if (openSpace && world_.StarObject() == nullptr)
            CreateStar();
        break;
    case SystemRefresh::StarLight:
        ApplyStarLight(-1);
        break;
    case SystemRefresh::CachedObjects:
        if (openSpace)
            SyncSystemBodies();
        break;
    case SystemRefresh::Removed:
        break;
    }
}

void ShownPlaceSession::StarSystemsEnded(std::span<const int> systemIds)
{
    world_.Caches().DropSystemCaches(systemIds);
}

void ShownPlaceSession::RefreshStarObject(int32_t systemId)
{
    GObj* found = systemId == place_.GetStarSystemId() && world_.StarObject() != nullptr ? world_.StarObject() : world_.FindStar(systemId);
    auto* star = dynamic_cast<GStar*>(found);
    if (star == nullptr || star->GetStarSystem() == nullptr || star->GetStarSystem()->GetId() != systemId)
        return;
    const ClientStarSystem* record = star->GetStarSystem();
    star->SetStarClass(record->GetStarType());
    star->SetStarSystem(record);
    star->BuildBitmap(view_.GetSpaceSprites());
}

void ShownPlaceSession::ShowNoStarSystem()
{
    DropShownBodies();
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    bodiesSystemId_ = -1;
    place_.SetStarSystem(nullptr);
}

void ShownPlaceSession::DropShownBodies()
{
    if (!world_.ObjectList())
        return;
    const auto bound = [](const GObj& object) { return object.Is(ObjectKind::Star) || object.Is(ObjectKind::Planet) || object.Is(ObjectKind::Wharfhold); };
    for (GObj* body : RefreshListedObjects(*world_.ObjectList(), bound)) {
        if (auto* star = dynamic_cast<GStar*>(body))
            star->SetStarSystem(nullptr);
        else if (auto* planet = dynamic_cast<GPlanet*>(body))
            planet->SetPlanet(nullptr);
        else if (auto* station = dynamic_cast<GWharfhold*>(body))
            station->SetPort(nullptr);
        world_.RemoveObject(body);
    }
}

void ShownPlaceSession::SyncSystemBodies()
{
    const ClientStarSystem* system = place_.ShownStarSystem();
    if (system == nullptr || !world_.ObjectList())
        return;
    const std::vector<ClientPlanet*> records = RefreshPlanetRecords(*system);
    const std::set<const ClientPlanet*> wanted(records.begin(), records.end());
    std::set<const ClientPlanet*> shown;
    for (GObj* body : RefreshListedObjects(*world_.ObjectList(), [](const GObj& o) { return o.Is(ObjectKind::Planet); })) {
        auto* planet = static_cast<GPlanet*>(body);
        // A body of a record that left the list, or a second body of one record, goes.
        if (wanted.count(planet->GetPlanet()) == 0 || !shown.insert(planet->GetPlanet()).second) {
            planet->SetPlanet(nullptr);
            world_.RemoveObject(body);
        }
    }
    const bool systemProtected = system->IsProtectedSpace();
    for (ClientPlanet* record : records) {
        if (shown.count(record) != 0)
            continue;
        record->SetProtected(systemProtected);
        CreatePlanetBody(*record);
    }
    SyncShownStation();
}

void ShownPlaceSession::SyncShownStation()
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    if (shown == nullptr || !world_.ObjectList())
        return;
    const ClientWharfhold* port = shown->HasWharfhold() ? shown->GetWharfhold() : nullptr;
    bool placed = false;
    for (GObj* body : RefreshListedObjects(*world_.ObjectList(), [](const GObj& o) { return o.Is(ObjectKind::Wharfhold); })) {
        auto* station = static_cast<GWharfhold*>(body);
        if (port != nullptr && station->GetPort() == port && !placed) {
            station->SetPosition(port->GetX(), port->GetY());
            placed = true;
            continue;
        }
        station->SetPort(nullptr);
        world_.RemoveObject(body);
    }
    if (port != nullptr && !placed)
        CreateStation();
}

void ShownPlaceSession::RefreshBodyObject(int location)
{
    if (world_.ObjectList()) {
        for (GObj* body : RefreshListedObjects(*world_.ObjectList(), [](const GObj& o) { return o.Is(ObjectKind::Planet); })) {
            auto* planet = static_cast<GPlanet*>(body);
            if (planet->GetPlanet() != nullptr && planet->GetPlanet()->GetLocationKey() == location)
                RefreshPlanetFromRecord(*planet, view_.GetSpaceSprites());
        }
    }
    // A body kept for a system left shows the change when the player returns.
    for (const SystemBodyCache::Entry& cache : world_.Caches().SystemCaches()) {
        for (GObj* object : cache.objects) {
            auto* planet = dynamic_cast<GPlanet*>(object);
            if (planet != nullptr && planet->GetPlanet() != nullptr && planet->GetPlanet()->GetLocationKey() == location)
                RefreshPlanetFromRecord(*planet, view_.GetSpaceSprites());
        }
    }
}

void ShownPlaceSession::SyncStationObject(int systemId)
{
    if (ShowsBodiesOf(systemId)) {
        SyncShownStation();
        return;
    }
    SystemBodyCache::Entry* cache = world_.Caches().FindSystemCache(systemId);
    if (cache == nullptr)
        return;
    for (GObj* object : cache->objects) {
        auto* station = dynamic_cast<GWharfhold*>(object);
        if (station != nullptr && station->GetPort() != nullptr)
            station->SetPosition(station->GetPort()->GetX(), station->GetPort()->GetY());
    }
}

void ShownPlaceSession::RemoveStationObject(int systemId)
{
    if (ShowsBodiesOf(systemId) && world_.ObjectList()) {
        for (GObj* body : RefreshListedObjects(*world_.ObjectList(), [](const GObj& o) { return o.Is(ObjectKind::Wharfhold); })) {
            static_cast<GWharfhold*>(body)->SetPort(nullptr);
            world_.RemoveObject(body);
        }
        return;
    }
    // The port record goes next; the bodies kept for its system are built afresh on return.
    world_.Caches().DropSystemCache(systemId);
}

void ShownPlaceSession::RefreshPortScreens(int systemId)
{
    RefreshPortScreensFor(systemId, nullptr);
}

void ShownPlaceSession::RefreshPortCommodity(int systemId, const ClientCommodity& changed)
{
    RefreshPortScreensFor(systemId, &changed);
}

void ShownPlaceSession::RefreshPortScreensFor(int systemId, const ClientCommodity* changed)
{
    // Port and star-dock screens are open only at the shown system's station.
    if (systemId != place_.GetStarSystemId())
        return;
    if (!hooks_.refreshPortScreens) {
        view_.NoteNotHandled("RefreshPortScreens");
        return;
    }
    hooks_.refreshPortScreens(systemId, changed);
}

void ShownPlaceSession::RefreshHoldings()
{
    if (!hooks_.refreshHoldings) {
        view_.NoteNotHandled("RefreshHoldings");
        return;
    }
    hooks_.refreshHoldings();
}

void ShownPlaceSession::SetDefenceOwnership(int team, int owner)
{
    world_.SetDeployedDefenseOwner(team, owner);
}
