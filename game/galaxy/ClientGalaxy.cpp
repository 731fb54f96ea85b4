/*
 * Keeps the one galaxy of the client: its star systems by id, the storage their records live in,
 * and the searches over them. Systems are made in bulk or singly and all end through
 * EndStarSystems or RemoveStarSystem, which tell the session and the map while the ids can still
 * be read. The storage outlives the systems and is handed from an ended galaxy to its successor,
 * so its memory is used again. Slots of the system list may be empty, which is why the loops test
 * each entry. The later part answers questions of distance, jumps and names, up to turning typed
 * text into a location.
 */
#include "game/galaxy/ClientGalaxy.h"

#include "engine/core/Random.h"
#include "game/PlayerStanding.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "game/galaxy/PlanetDesignation.h"
#include "game/galaxy/PlanetNames.h"
#include "game/ShownPlace.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/text/GameText.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Sole owner of the current galaxy; pointers got from GetClientGalaxy end with the next reset or
// destroy.
std::unique_ptr<ClientGalaxy> theGalaxy;

bool Contains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

ClientGalaxy* GetClientGalaxy()
{
    return theGalaxy.get();
}

// The old galaxy is moved out first, so GetClientGalaxy answers null while its systems end and the
// session is told.
ClientGalaxy& ResetClientGalaxy()
{
    theGalaxy = ClientGalaxy::Following(std::move(theGalaxy));
    return *theGalaxy;
}

void DestroyClientGalaxy()
{
    theGalaxy.reset();
}

ClientGalaxy::ClientGalaxy() : ClientGalaxy(nullptr)
{
}

ClientGalaxy::ClientGalaxy(std::unique_ptr<GalaxyStorage> kept)
    : storage(kept ? std::move(kept) : std::make_unique<GalaxyStorage>())
{
}

// The systems must end here, while the storage that holds their records still exists.
ClientGalaxy::~ClientGalaxy()
{
    ClearStarSystems();
}

// A system made in the block goes back to it, and one made with new is deleted; the handle carries
// the block pointer that tells them apart.
void ClientGalaxy::SystemRelease::operator()(ClientStarSystem* system) const
{
    if (block)
        block->End(system);
    else
        delete system;
}

// Refuses a bad count before anything is cleared, so the present systems survive a failure. A
// count of 0 is allowed and leaves an empty list.
bool ClientGalaxy::CreateStarSystems(int count)
{
    if (count < 0 || count > MaxStarSystems)
        return false;
    ClearStarSystems();
    systems.resize(static_cast<size_t>(count));
    // Every system of the block has ended with the clear above, unless one was kept
    // aside; then each is made on its own.
    StarSystemBlock& block = storage->Block();
    MoonRowPool* moonRows = &storage->MoonRows();
    StationPool* stations = &storage->Stations();
    const bool inBlock = block.Reserve(static_cast<size_t>(count));
    for (int id = 0; id < count; ++id) {
        const size_t at = static_cast<size_t>(id);
        if (inBlock)
            systems[at] = SystemHandle(block.Make(at, this, id, moonRows, stations), SystemRelease {&block});
        else
            systems[at] = SystemHandle(new ClientStarSystem(this, id, moonRows, stations));
    }
    sized = true;
    return true;
}

// Makes or replaces a single system. With three entries, id 5 grows the list to six and leaves
// slots 3 and 4 empty. Pointers to a replaced system end here.
ClientStarSystem* ClientGalaxy::CreateStarSystem(int id)
{
    if (id < 0 || id >= MaxStarSystems)
        return nullptr;
    if (static_cast<size_t>(id) >= systems.size())
        systems.resize(static_cast<size_t>(id) + 1);
    auto& slot = systems[static_cast<size_t>(id)];
    slot.reset();
    slot = SystemHandle(new ClientStarSystem(this, id, &storage->MoonRows(), &storage->Stations()));
    return slot.get();
}

void ClientGalaxy::RemoveStarSystem(int id)
{
    ClientStarSystem* system = GetStarSystem(id);
    if (!system)
        return;
    // Links and notices come before the reset because both read the system. The slot is emptied,
    // not erased, so the other systems keep their index.
    DetachLinks(system);
    NotifyStarSystemRemoved(system);
    systems[static_cast<size_t>(id)].reset();
}

void ClientGalaxy::KeepOnlyFeaturedStarSystem()
{
    SystemHandle kept;
    // Moved out before the rest end, so EndStarSystems finds its slot empty and passes it by.
    // Afterwards the list has one entry at index 0, which is empty if the featured id had no
    // system.
    if (ClientStarSystem* featured = GetStarSystem(featuredSystemId)) {
        DetachLinks(featured);
        kept = std::move(systems[static_cast<size_t>(featuredSystemId)]);
    }
    // The kept system's records stay in the storage's pools, which cannot start over.
    EndStarSystems(false);
    systems.push_back(std::move(kept));
    if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get())
        map->SetSelectedSystem(0);
}

void ClientGalaxy::ClearStarSystems()
{
    EndStarSystems(true);
}

// Ends all systems in two passes: the session is told while every system still exists, then they
// are destroyed. `poolsRestart` may be true only if no system was set aside, because a restart
// carves the same memory again.
void ClientGalaxy::EndStarSystems(bool poolsRestart)
{
    if (StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get()) {
        // The session hears of the systems' end once, not once for each of hundreds:
        // first the shown one is shown no more (asked again, since the session may
        // keep its answer; then it is not told to drop its cached objects), then the
        // others end together.
        const ShownPlace* place = Brisk::ServiceSlot<ShownPlace>::Get();
        const int shownId = place ? place->ShownStarSystemId() : -1;
        std::vector<int> ended;
        ended.reserve(systems.size());
        for (auto& system : systems) {
            if (!system)
                continue;
            if (system->GetId() == shownId) {
                refresh->ShowNoStarSystem();
                // A system still shown after the first request is left out of the list of ended
                // ones; one that gave way is listed with the others.
                if (system->IsShown()) {
                    refresh->ShowNoStarSystem();
                    system->NoteEndsWithGalaxy();
                    continue;
                }
            }
            ended.push_back(system->GetId());
            system->NoteEndsWithGalaxy();
        }
        if (!ended.empty())
            refresh->StarSystemsEnded(ended);
    }
    for (auto& system : systems) {
        if (system && poolsRestart)
            system->NoteEndsWithItsPools();
        system.reset();
    }
    systems.clear();
    sized = false;
    // Every record made in the storage has ended: the next systems are made from the
    // start of its memory again, in the order new storage would give.
    if (storage && poolsRestart)
        storage->Restart();
}

// Hands the storage on in a strict order: the systems end while the old galaxy still owns it, then
// it moves to the new one. With no old galaxy the new one makes its own storage.
std::unique_ptr<ClientGalaxy> ClientGalaxy::Following(std::unique_ptr<ClientGalaxy> ended)
{
    std::unique_ptr<GalaxyStorage> kept;
    if (ended) {
        ended->ClearStarSystems();
        kept = std::move(ended->storage);
        // Its destructor finds neither systems nor storage left.
        ended.reset();
    }
    return std::make_unique<ClientGalaxy>(std::move(kept));
}

bool ClientGalaxy::ReadSpecialItemNames(PacketReader& packet)
{
    uint32_t count = 0;
    // A count above the bytes left cannot be true, so it is refused before the list is allocated.
    if (!packet.ReadU32(count) || count > MaxSpecialItemNames || count > packet.Remaining())
        return false;
    std::vector<std::string> list(count);
    for (auto& entry : list)
        packet.ReadString(entry);
    if (packet.Failed())
        return false;
    // Replaced only after a full read; a failed one keeps the earlier names.
    specialItemNames = std::move(list);
    return true;
}

void ClientGalaxy::DetachLinks(ClientStarSystem* system)
{
    if (!system)
        return;
    // Links are held on both sides. If system 4 links to 7 and 9, those two drop 4 first, and only
    // then is the list that named them cleared.
    for (int link : system->GetLinks())
        if (ClientStarSystem* other = GetStarSystem(link))
            other->RemoveLink(system->GetId());
    system->ClearLinks();
}

void ClientGalaxy::NotifyStarSystemRemoved(ClientStarSystem* system)
{
    if (!system)
        return;
    if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get())
        if (map->SelectedSystem() == system->GetId())
            map->SetSelectedSystem(-1);
    if (StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get())
        refresh->RefreshStarSystem(system->GetId(), SystemRefresh::Removed);
}

void ClientGalaxy::SetHighlightLists(std::vector<int> a, std::vector<int> b)
{
    highlightA = std::move(a);
    highlightB = std::move(b);
}

// Without `knownOnly` this is the number of slots, empty ones included, and so the upper bound of
// the ids.
int ClientGalaxy::GetStarSystemCount(bool knownOnly) const
{
    if (!knownOnly)
        return static_cast<int>(systems.size());
    return static_cast<int>(std::count_if(systems.begin(), systems.end(),
                                          [](const auto& system) { return system && system->IsKnown(); }));
}

ClientStarSystem* ClientGalaxy::GetFirstKnownStarSystem() const
{
    for (const auto& system : systems)
        if (system && system->IsKnown())
            return system.get();
    // With no known system the last entry stands in, which may be unknown or even null.
    return systems.empty() ? nullptr : systems.back().get();
}

int ClientGalaxy::GetRandomStarSystemId() const
{
    // An empty list counts as one entry to avoid a division by zero and gives id 0. The id may
    // belong to an empty slot.
    const uint32_t entries = systems.empty() ? 1u : static_cast<uint32_t>(systems.size());
    return static_cast<int>(Brisk::RandomNumber() % entries);
}

ClientPlanet* ClientGalaxy::GetBody(int systemId, int planet, int moon) const
{
    const ClientStarSystem* system = GetStarSystem(systemId);
    return system ? system->GetBody(planet, moon) : nullptr;
}

ClientPlanet* ClientGalaxy::GetBodyByLocationKey(int key) const
{
    int system = -1, planet = -1, moon = -1;
    SplitLocation(key, system, planet, moon);
    return GetBody(system, planet, moon);
}

ClientColony* ClientGalaxy::GetColonyAtLocation(int key) const
{
    const ClientPlanet* body = GetBodyByLocationKey(key);
    return body ? body->GetColony() : nullptr;
}

std::string ClientGalaxy::GetSpecialItemName(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= specialItemNames.size())
        return "unk";
    return specialItemNames[static_cast<size_t>(i)];
}

// Without a PlayerStanding service the wide limits apply; they still fit a 32-bit int.
void ClientGalaxy::GetRangeLimits(int& lo, int& hi) const
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    const bool blitz = player && player->IsBlitzkriegGalaxy();
    lo = blitz ? -25 : -2000000000;
    hi = blitz ? 25 : 2000000000;
}

bool ClientGalaxy::IsSystemInIdLists(int id) const
{
    return Contains(highlightA, id) || Contains(highlightB, id);
}

bool ClientGalaxy::IsRaidingGalaxy() const
{
    return GalaxySettingOr(SettingRaiding, 0) != 0;
}

int ClientGalaxy::GetJumpCount(int from, int to) const
{
    if (const ClientStarSystem* system = GetStarSystem(from)) {
        const int hops = system->GetHopCount(to);
        // The unsigned comparison also rejects negative counts, as -1 becomes a huge number; such
        // pairs go to the path search.
        if (static_cast<unsigned>(hops) < 50000u)
            return hops;
    }
    ClientPathSearchClass search(false);
    // The path counts both ends: three systems are two jumps, and an empty path gives -1.
    return search.Search(*this, from, to).Count() - 1;
}

ClientStarSystem* ClientGalaxy::FindNearestStarSystem(float x, float y, float maxDist, float minDist,
                                                      const ClientStarSystem* linkedOf, bool excludeLinked) const
{
    ClientStarSystem* best = nullptr;
    for (const auto& system : systems) {
        if (!system)
            continue;
        if (linkedOf && excludeLinked && linkedOf->FindLink(system->GetId()) >= 0)
            continue;
        const float d = std::hypot(system->GetX() - x, system->GetY() - y);
        // Both bounds are strict and maxDist shrinks to the best distance so far, so of two
        // equally near systems the earlier one wins.
        if (d > minDist && d < maxDist) {
            best = system.get();
            maxDist = d;
        }
    }
    return best;
}

ClientStarSystem* ClientGalaxy::FindNearestUnlinkedSystem(int id) const
{
    const ClientStarSystem* system = GetStarSystem(id);
    // The minimum of 2 keeps the system, at distance 0 from itself, out of its own search.
    return system ? FindNearestStarSystem(system->GetX(), system->GetY(), 100000.0f, 2.0f, system, true) : nullptr;
}

ClientStarSystem* ClientGalaxy::FindFarthestLinkedSystem(int id) const
{
    const ClientStarSystem* system = GetStarSystem(id);
    return system ? system->GetFarthestLinkedSystem() : nullptr;
}

// Searches in stages, and an earlier stage wins even if a later one holds something nearer: the
// system's own wharfhold, then the linked systems', then those of all others.
ClientWharfhold* ClientGalaxy::FindNearestWharfhold(float x, float y, int systemId) const
{
    const ClientStarSystem* system = GetStarSystem(systemId);
    if (!system)
        return nullptr;
    if (system->GetWharfhold())
        return system->GetWharfhold();

    ClientWharfhold* best = nullptr;
    float bestDistance = 50000000.0f;
    for (int link : system->GetLinks()) {
        const ClientStarSystem* linked = GetStarSystem(link);
        ClientWharfhold* port = linked ? linked->GetWharfhold() : nullptr;
        if (!port)
            continue;
        const float d = std::hypot(port->GetX() - x, port->GetY() - y);
        if (d < bestDistance) {
            best = port;
            bestDistance = d;
        }
    }
    if (best)
        return best;

    // Starts afresh because the measure changes: linked ports were compared by their distance from
    // the given point, these by the distance between systems, below 200000.
    bestDistance = 200000.0f;
    for (const auto& other : systems) {
        if (!other || other.get() == system || !other->GetWharfhold() || system->FindLink(other->GetId()) >= 0)
            continue;
        const float d = system->GetDistanceTo(other.get());
        if (d < bestDistance) {
            best = other->GetWharfhold();
            bestDistance = d;
        }
    }
    return best;
}

std::string ClientGalaxy::GetPlanetName(int systemId, int planet, int moon) const
{
    const ClientStarSystem* system = GetStarSystem(systemId);
    return system ? FormatPlanetName(system->GetName(), planet, moon) : std::string();
}

GalaxyLocation ClientGalaxy::LookupName(std::string& text, int& status)
{
    // The name index is built at the first lookup, from the galaxy as it is then.
    if (!names.IsBuilt())
        names.Build(*this);
    return names.Lookup(text, status);
}

// Tries a bare designation first, which stays in the current system. Otherwise a designation is
// split off if there is one, and the remaining text is read as coordinates or looked up as a name.
GalaxyLocation ClientGalaxy::ParseLocation(const std::string& text)
{
    GalaxyLocation result;
    result.systemId = CurrentSystemId;
    if (IsPlanetDesignation(text.c_str())) {
        const GalaxyLocation place = ParsePlanetDesignation(text);
        result.planetIndex = place.planetIndex;
        result.moonIndex = place.moonIndex;
        result.targetKind = place.targetKind;
        return result;
    }

    std::string designation;
    std::string nameText;
    GalaxyLocation place;
    if (SplitPlanetDesignation(text, designation, nameText))
        place = ParsePlanetDesignation(designation);
    else
        nameText = text.substr(0, 1023);

    GalaxyLocation entry;
    const ClientStarSystem* found = nullptr;
    if (LooksLikeCoordinates(nameText.c_str())) {
        int cx = 0, cy = 0;
        ParseCoordinates(nameText.c_str(), &cx, &cy);
        result.x = static_cast<float>(cx);
        result.y = static_cast<float>(cy);
        // Typed coordinates are in hundreds of map units: 12 and -3 search around (1200, -300).
        // The minimum of -1 lets a system exactly there match. If none is found, the typed numbers
        // stay in the result with system -1.
        found = FindNearestStarSystem(100.0f * static_cast<float>(cx), 100.0f * static_cast<float>(cy), 100000.0f,
                                      -1.0f, nullptr, false);
        result.systemId = -1;
    } else {
        int status = 2;
        entry = LookupName(nameText, status);
        // Status 5 keeps the current system and 2, also the starting value, means no system; any
        // other takes the system of the entry found.
        if (status == 5) {
            result.systemId = CurrentSystemId;
        } else if (status == 2) {
            result.systemId = -1;
        } else {
            result.systemId = entry.systemId;
            found = GetStarSystem(entry.systemId);
            if (!found)
                found = FindNearestStarSystem(-1.0f, -1.0f, 100000.0f, -1.0f, nullptr, false);
        }
    }
    if (found) {
        result.x = found->GetX();
        result.y = found->GetY();
        result.systemId = found->GetId();
    }

    // A planet or moon found by name wins over the split-off designation when its index is in
    // range, 0 to 9 for planets and 0 to 4 for moons.
    result.planetIndex = (entry.planetIndex >= 0 && entry.planetIndex <= 9) ? entry.planetIndex : place.planetIndex;
    result.moonIndex = (entry.moonIndex >= 0 && entry.moonIndex <= 4) ? entry.moonIndex : place.moonIndex;
    result.targetKind = (entry.targetKind >= 0 && entry.planetIndex < 3) ? entry.targetKind : place.targetKind;
    return result;
}
