/*
 * Decodes the server's galaxy messages and writes them into the client's model of star systems,
 * planets, colonies and stations. The dispatcher calls a handler with a reader; the handler takes
 * the address or sub-kind from the front, looks up the target object, and then either sets plain
 * values or lets the object read its own record from the same reader. Fields must therefore be
 * read in exactly the order they were sent. Screens are told last and are mostly optional, so the
 * model is filled even when no screen is open.
 */
#include "protocol/messages/GalaxyMessages.h"

#include "game/ShownPlace.h"
#include "game/galaxy/StationRefresh.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "game/records/CountFits.h"
#include "game/settings/GalaxySettings.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/messages/WireLists.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/ColonyScreens.h"
#include "protocol/roles/GalaxyMapPanels.h"
#include "protocol/roles/HoldingsScreen.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Bounds the row loop of a single message; what follows the 5000th row is left unread.
constexpr int kMaxHoldingsRows = 5000;
// The two low bits of a system's flags byte say which parts follow or apply; the six bits above
// them carry the map mark itself.
constexpr uint8_t kFlagsHaveValue = 1;
constexpr uint8_t kFlagsHavePlanets = 2;

ClientGalaxy* Galaxy()
{
    return GetClientGalaxy();
}

// Wire numbers are unsigned while the model uses int. The conversion keeps the bits, so 0xFFFFFFFF
// arrives as -1, the moon index that means the planet itself.
int Id(uint32_t value)
{
    return static_cast<int>(value);
}

// The galaxy map redraws when it is open; a closed map draws everything afresh.
void RedrawMap()
{
    if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get())
        map->MarkDirty();
}

// Null covers both a galaxy that does not exist yet and an address without a body, so callers need
// only one test.
ClientPlanet* Body(uint32_t system, uint32_t planet, uint32_t moon)
{
    ClientGalaxy* galaxy = Galaxy();
    return galaxy ? galaxy->GetBody(Id(system), Id(planet), Id(moon)) : nullptr;
}

// Reads the address of a planet or moon (system, planet and moon number) and answers
// that body; null when the address is cut short or names no body of the galaxy.
ClientPlanet* ReadAddressedBody(PacketReader& message)
{
    uint32_t system = 0, planet = 0, moon = 0;
    message.ReadU32(system);
    message.ReadU32(planet);
    message.ReadU32(moon);
    // One test after the three reads is enough, and it keeps the zeros of a short message from
    // being taken for the address of system 0, planet 0.
    return message.Failed() ? nullptr : Body(system, planet, moon);
}

ClientStarSystem* System(uint32_t id)
{
    ClientGalaxy* galaxy = Galaxy();
    return galaxy ? galaxy->GetStarSystem(Id(id)) : nullptr;
}

// The station of the system the session shows, or null.
ClientWharfhold* ShownStation(int& systemId)
{
    // The caller gets the system number through systemId even when the result is null; -1 means
    // that no session is there to show a system.
    const ShownPlace* session = Brisk::ServiceSlot<ShownPlace>::Get();
    systemId = session ? session->ShownStarSystemId() : -1;
    ClientGalaxy* galaxy = Galaxy();
    ClientStarSystem* system = galaxy && systemId >= 0 ? galaxy->GetStarSystem(systemId) : nullptr;
    return system ? system->GetWharfhold() : nullptr;
}

// Reads all fixed fields before changing anything, so a short header or a count above
// MaxStarSystems leaves the galaxy as it was.
void ReadGalaxyHeader(PacketReader& message, ClientGalaxy& galaxy)
{
    uint32_t count = 0, featured = 0, recession = 0, mapMode = 0;
    uint8_t flag = 0, option = 0;
    message.ReadU32(count);
    message.ReadU32(featured);
    message.ReadU32(recession);
    message.ReadU32(mapMode);
    message.ReadU8(flag);
    message.ReadU8(option);
    if (message.Failed() || count > static_cast<uint32_t>(ClientGalaxy::MaxStarSystems))
        return;
    galaxy.CreateStarSystems(Id(count));
    galaxy.SetFeaturedSystemId(Id(featured));
    galaxy.SetRecession(recession != 0);
    galaxy.SetMapMode(Id(mapMode));
    if (ClientModes* client = Reach<ClientModes>("ClientModes", "HandleGalaxyData"))
        client->SetGalaxyFlags(flag != 0, option != 0);
    // The settings block is the tail of the same message, so it can only be read here, after the
    // six header fields. Without a GalaxySettings it stays unread, which harms nothing because no
    // field follows it.
    if (GalaxySettings* settings = Reach<GalaxySettings>("GalaxySettings", "HandleGalaxyData"))
        settings->ReadSettingsBlock(message);
    RedrawMap();
}

// The records carry no id of their own: the position in the run gives it. With first 10 and count
// 3, the records belong to systems 10, 11 and 12.
void ReadStarSystems(PacketReader& message, ClientGalaxy& galaxy)
{
    uint32_t count = 0, first = 0;
    message.ReadU32(count);
    message.ReadU32(first);
    // Every record takes at least its no-data byte.
    if (message.Failed() || !CountFits(message, count, 1))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        const int id = Id(first + i);
        ClientStarSystem* system = galaxy.GetStarSystem(id);
        // A known system is updated in place; one is created only for an id the galaxy does not
        // have yet.
        if (!system)
            system = galaxy.CreateStarSystem(id);
        // Where a record that failed to read would have ended is unknown, so the run stops here
        // instead of going on to the next id. Systems read before it keep their data, and the map
        // is still redrawn for them.
        if (!system || !system->ReadFromPacket(message))
            break;
    }
    RedrawMap();
}

void ReplaceStarSystem(PacketReader& message, ClientGalaxy& galaxy)
{
    uint32_t id = 0, x = 0, y = 0, third = 0, starType = 0;
    message.ReadU32(id);
    message.ReadU32(x);
    message.ReadU32(y);
    message.ReadU32(third);
    message.ReadU32(starType);
    // Tested before the size is read, because only the fields up to here are required; a message
    // that ends at this point still replaces the system.
    if (message.Failed())
        return;
    // Older servers end the message before the size.
    float starSize = 1.0f;
    message.ReadFloat(starSize);
    // Creates the system without looking for an existing one first, unlike ReadStarSystems, since
    // this sub-kind replaces it.
    ClientStarSystem* system = galaxy.CreateStarSystem(Id(id));
    if (!system)
        return;
    // The coordinates were read as raw 32-bit words and are reinterpreted, not converted:
    // 0x3F800000 becomes 1.0, where a cast would give 1065353216.
    system->SetPosition(std::bit_cast<float>(x), std::bit_cast<float>(y));
    system->SetThirdValue(Id(third));
    system->SetStarType(Id(starType));
    system->SetStarSize(starSize);
    RedrawMap();
}

// Opens a holdings transfer. With append set, the screen only gets the new total and no new list
// is begun; otherwise it begins a list and learns whether the account is a staff one. The
// registry's expected count is set in both cases, even with no screen open.
void ReadHoldingsStart(PacketReader& message, ClientColonyManager& registry)
{
    uint32_t ignored = 0, total = 0;
    bool append = false;
    message.ReadU32(ignored);
    message.ReadU32(total);
    message.ReadBool(append);
    if (message.Failed())
        return;
    if (HoldingsScreen* screen = Brisk::ServiceSlot<HoldingsScreen>::Get()) {
        if (append) {
            screen->ShowTotal(total);
        } else {
            const ClientModes* client = Brisk::ServiceSlot<ClientModes>::Get();
            screen->BeginList(total, client && client->IsStaffAccount());
        }
    }
    registry.SetExpectedCount(Id(total));
}

void ReadHoldingsRows(PacketReader& message, ClientColonyManager& registry)
{
    HoldingsScreen* screen = Brisk::ServiceSlot<HoldingsScreen>::Get();
    uint8_t more = 0;
    // A non-zero byte announces each row, so a zero byte or the end of the message finishes the
    // list. The row limit is tested first, so no byte is taken for a row that will not be read.
    for (int rows = 0; rows < kMaxHoldingsRows && message.ReadU8(more) && more != 0; ++rows) {
        HoldingsSummary row;
        if (!row.Read(message))
            return;
        // The registry is filled whether or not the screen exists; the screen gets the same row
        // only when it is there.
        registry.FindOrCreate(row.location, false).ReadHoldingsRecord(row);
        if (screen)
            screen->AddRow(row);
    }
}

void ReadColonyDetails(PacketReader& message, ClientColonyManager& registry)
{
    uint32_t systemId = 0, slot = 0;
    uint8_t flag = 0;
    message.ReadU32(systemId);
    message.ReadU32(slot);
    message.ReadU8(flag);
    if (message.Failed())
        return;
    // The record is tried on a copy of the reader first, so that a record cut short
    // adds no empty colony to the registry.
    PacketReader trial = message;
    ClientColony scratch;
    if (!scratch.ReadFromPacket(trial))
        return;
    // The slot number holds planet and moon together. The two helpers split it for the registry
    // key, while the colony itself is given the whole slot below.
    const int key = MakeLocation(Id(systemId), OrbitSlotPlanet(Id(slot)), OrbitSlotMoon(Id(slot)), -1, false);
    ClientColony& colony = registry.FindOrCreate(key, true);
    // The trial moved only its own copy, so this reads the same bytes again, now into the colony
    // that is kept. Its result needs no test because scratch has just read that record in full.
    colony.ReadFromPacket(message);
    // The address from the front of the message is set after the record, so it stands whatever the
    // record left in these fields.
    colony.SetStarSystemId(Id(systemId), false);
    colony.SetPlanetIndex(Id(slot), true);
    colony.MutableData().detailFlag = flag;
    if (HoldingsScreen* screen = Brisk::ServiceSlot<HoldingsScreen>::Get())
        screen->AddColonyDetails(colony);
}

void ReadHoldingLocations(PacketReader& message)
{
    std::vector<int> locations;
    // The whole list must be readable before the screen gets its first entry; the registry is not
    // touched by this sub-kind.
    if (!WireLists::ReadIds(message, locations))
        return;
    if (HoldingsScreen* screen = Brisk::ServiceSlot<HoldingsScreen>::Get()) {
        for (int location : locations)
            screen->AddHolding(location);
    }
}

struct Owners {
    uint32_t owner = 0;
    uint32_t corporation = 0;
};

// Ownership held between reading and applying. Planets and moons are identified only by their
// position in the lists, so the order of arrival must be kept.
struct PlanetOwners {
    Owners planet;
    std::vector<Owners> moons;
};

void ReadOwners(PacketReader& message, Owners& owners)
{
    message.ReadU32(owners.owner);
    message.ReadU32(owners.corporation);
}

void ApplyOwners(ClientPlanet* body, const Owners& owners)
{
    // A planet or moon that the lookup did not find loses only its own entry; the others are still
    // applied.
    if (!body)
        return;
    body->SetOwnerCorporation(Id(owners.corporation));
    body->SetOwner(Id(owners.owner));
}

}  // namespace

namespace GalaxyMessages {

// The first byte picks the layout of the rest, and the chosen branch goes on reading from the same
// position. Nothing is read when there is no galaxy to fill.
void HandleGalaxyData(PacketReader& message)
{
    ClientGalaxy* galaxy = Galaxy();
    uint8_t kind = 0;
    if (!galaxy || !message.ReadU8(kind))
        return;
    switch (kind) {
    case 0:
        ReadGalaxyHeader(message, *galaxy);
        break;
    case 1:
        ReadStarSystems(message, *galaxy);
        break;
    case 2:
        galaxy->ReadSpecialItemNames(message);
        break;
    case 3: {
        uint32_t id = 0;
        // Removal depends on a successful read; otherwise the initial 0 would remove system 0 on a
        // message that is cut short.
        if (message.ReadU32(id)) {
            galaxy->RemoveStarSystem(Id(id));
            RedrawMap();
        }
        break;
    }
    case 4:
        ReplaceStarSystem(message, *galaxy);
        break;
    case 5:
        if (GalaxySettings* settings = Reach<GalaxySettings>("GalaxySettings", "HandleGalaxyData")) {
            settings->ReadSingleSetting(message);
            RedrawMap();
        }
        break;
    // Unknown sub-kinds are ignored with their contents unread.
    default:
        break;
    }
}

void HandleStarSystemUpdate(PacketReader& message)
{
    uint32_t id = 0;
    if (!message.ReadU32(id))
        return;
    if (ClientStarSystem* system = System(id))
        system->ReadPlanetsFromPacket(message);
}

void HandlePlanetUpdate(PacketReader& message)
{
    if (ClientPlanet* body = ReadAddressedBody(message))
        body->ReadFromPacket(message);
}

// The place number packs two indexes: 0x0203 is planet 3, moon 2, and 0xFF03 is planet 3 itself.
// The detailed flag chooses which of the colony's two readers matches the record that follows, so
// it must be read before the record.
void HandleColonyInfo(PacketReader& message)
{
    uint32_t system = 0, place = 0;
    bool detailed = false;
    message.ReadU32(system);
    message.ReadU32(place);
    message.ReadBool(detailed);
    if (message.Failed())
        return;
    // The place code: planet in the low byte, moon above it (255 for the planet itself).
    ClientPlanet* body = Body(system, place & 0xFF, place >> 8);
    if (!body)
        return;
    ClientColony& colony = body->EnsureColony();
    // Screens are refreshed only after a record that was read in full.
    const bool read = detailed ? colony.ReadDetails(message) : colony.ReadFromPacket(message);
    if (!read)
        return;
    if (ColonyScreens* screens = Brisk::ServiceSlot<ColonyScreens>::Get())
        screens->RefreshColonyScreens();
}

void HandlePlanetDefences(PacketReader& message)
{
    if (ClientPlanet* body = ReadAddressedBody(message))
        body->ReadDefensesFromPacket(message);
}

// The message names no body. Its objects go to the body at the player's current location at the
// moment the message is handled, so that location has to be up to date by then.
void HandleSurfaceObjects(PacketReader& message)
{
    const ShownPlace* session = Reach<ShownPlace>("ShownPlace", "HandleSurfaceObjects");
    ClientGalaxy* galaxy = Galaxy();
    if (!session || !galaxy)
        return;
    if (ClientPlanet* body = galaxy->GetBodyByLocationKey(session->CurrentLocation()))
        body->ReadSurfaceObjects(message);
}

void HandleColonyData(PacketReader& message)
{
    ClientColonyManager* registry = Reach<ClientColonyManager>("ClientColonyManager", "HandleColonyData");
    uint8_t kind = 0;
    // ShownPlace is tested only for being there; none of the branches below uses it. The sub-kind
    // byte is read last, once both objects are known to exist.
    if (!registry || !Reach<ShownPlace>("ShownPlace", "HandleColonyData") || !message.ReadU8(kind))
        return;
    switch (kind) {
    case 0:
        ReadHoldingsStart(message, *registry);
        break;
    case 1:
        ReadHoldingsRows(message, *registry);
        break;
    case 3:
        ReadColonyDetails(message, *registry);
        break;
    case 5:
        ReadHoldingLocations(message);
        break;
    default:
        break;
    }
}

void HandleStationRecord(PacketReader& message)
{
    uint32_t id = 0;
    // The chain stops at the first failure: without a ShownPlace the id is not read, and without
    // an id no system is looked up.
    ClientStarSystem* system = Reach<ShownPlace>("ShownPlace", "HandleStationRecord") && message.ReadU32(id) ? System(id) : nullptr;
    if (!system)
        return;
    // The record refreshes the port screens itself; a station made for a message that
    // turns out short is taken away again.
    const bool made = !system->HasWharfhold();
    ClientWharfhold& station = system->CreateWharfhold();
    // Set before the record is read, because reading it already refreshes the port screens.
    if (made)
        station.SetStarSystemId(Id(id));
    // The read runs in every case; only a station created by this very call is deleted on failure,
    // so one that existed before stays.
    if (!station.ReadFromPacket(message) && made)
        system->DeleteWharfhold();
}

// Updates a run of known systems, with ids counted up from first, and creates none. A flags byte
// of 0x17 has both low bits set, so planets follow and the mark is 0x17 >> 2 = 5; with 0x14 the
// mark bits are also 5 but are not applied, because bit 0 is clear.
void HandleStarSystemRecord(PacketReader& message)
{
    ClientGalaxy* galaxy = Galaxy();
    uint32_t count = 0, first = 0;
    message.ReadU32(count);
    message.ReadU32(first);
    if (!galaxy || message.Failed() || !CountFits(message, count, 1))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t flags = 0;
        if (!message.ReadU8(flags))
            return;
        ClientStarSystem* system = galaxy->GetStarSystem(Id(first + i));
        if (!system)
            continue;
        // Also clears the loaded state when the record brings no planets.
        system->SetPlanetsLoaded((flags & kFlagsHavePlanets) != 0);
        if (flags & kFlagsHaveValue)
            system->SetMapMark(flags >> 2);
        if (flags & kFlagsHavePlanets) {
            // Read only to step over the word in front of the planets; its value is not used.
            uint32_t value = 0;
            message.ReadU32(value);
            // A failed planet list ends the message, since the start of the next flags byte is
            // then unknown.
            if (message.Failed() || !system->ReadPlanetsFromPacket(message))
                return;
        }
    }
}

// Collects everything into a local list and applies it only after the whole message has been read,
// so a short message changes no owner. The counts are single bytes, which limits the list to 255
// planets with 255 moons each.
void HandleSystemOwnership(PacketReader& message)
{
    const ShownPlace* session = Reach<ShownPlace>("ShownPlace", "HandleSystemOwnership");
    uint16_t number = 0;
    uint8_t a = 0, b = 0;
    bool hasPlanets = false;
    message.ReadU16(number);
    message.ReadU8(a);
    message.ReadU8(b);
    message.ReadBool(hasPlanets);
    std::vector<PlanetOwners> planets;
    uint8_t planetCount = 0;
    if (hasPlanets)
        message.ReadU8(planetCount);
    for (uint8_t i = 0; i < planetCount && !message.Failed(); ++i) {
        // The reference stays valid through this pass because planets grows only at the start of
        // the next one.
        PlanetOwners& planet = planets.emplace_back();
        ReadOwners(message, planet.planet);
        uint8_t moonCount = 0;
        message.ReadU8(moonCount);
        for (uint8_t j = 0; j < moonCount && !message.Failed(); ++j)
            ReadOwners(message, planet.moons.emplace_back());
    }
    if (message.Failed() || !session)
        return;
    // Owners are applied only when the message is about the system now shown; the map panels below
    // get their two values for any system.
    ClientStarSystem* system = session->ShownStarSystemId() == number ? System(number) : nullptr;
    // Without a planet section the list is empty, and the owners already known stay as they are.
    for (size_t i = 0; system && i < planets.size(); ++i) {
        ApplyOwners(system->GetPlanet(static_cast<int>(i)), planets[i].planet);
        for (size_t j = 0; j < planets[i].moons.size(); ++j)
            ApplyOwners(system->GetMoon(static_cast<int>(i), static_cast<int>(j)), planets[i].moons[j]);
    }
    if (GalaxyMapPanels* panels = Reach<GalaxyMapPanels>("GalaxyMapPanels", "HandleSystemOwnership"))
        panels->UpdateSystemData(number, a, b);
}

void HandleSystemNote(PacketReader& message)
{
    uint16_t number = 0;
    std::string note;
    message.ReadU16(number);
    message.ReadString(note);
    if (message.Failed())
        return;
    if (GalaxyMapPanels* panels = Reach<GalaxyMapPanels>("GalaxyMapPanels", "HandleSystemNote"))
        panels->SetAnnotation(number, note);
}

void HandleClearSystemFlags(PacketReader& message)
{
    uint32_t color = 0;
    if (!message.ReadU32(color))
        return;
    if (GalaxyMapPanels* panels = Reach<GalaxyMapPanels>("GalaxyMapPanels", "HandleClearSystemFlags"))
        panels->ClearSystemFlags(color);
}

// The surface data follows the address directly, so it is read even when no such body exists; the
// body is tested together with the reader afterwards. The buffer is then moved, not copied, into
// the call.
void HandlePlanetSurface(PacketReader& message)
{
    uint32_t column = 0, row = 0;
    std::vector<uint8_t> surface;
    ClientPlanet* body = ReadAddressedBody(message);
    message.ReadBlob(surface);
    message.ReadU32(column);
    message.ReadU32(row);
    if (message.Failed() || !body)
        return;
    body->LoadSurfaceMap(std::move(surface), Id(column), Id(row));
}

void HandleKeepFeaturedSystem(PacketReader&)
{
    if (ClientGalaxy* galaxy = Galaxy())
        galaxy->KeepOnlyFeaturedStarSystem();
}

// The entry names no station, so it belongs to the one in the system now shown and is dropped when
// there is none.
void HandleStationCommodity(PacketReader& message)
{
    int systemId = -1;
    ClientWharfhold* station = ShownStation(systemId);
    if (!station)
        return;
    const ClientCommodity commodity = ClientWharfhold::ReadCommodity(message);
    if (message.Failed())
        return;
    // The station is updated before the port screen is asked to refresh, and it is updated even
    // when no StationRefresh exists.
    station->UpdateCommodity(commodity);
    if (StationRefresh* session = Brisk::ServiceSlot<StationRefresh>::Get())
        session->RefreshPortCommodity(systemId, commodity);
}

void HandleStationPrice(PacketReader& message)
{
    uint32_t index = 0, price = 0;
    message.ReadU32(index);
    message.ReadU32(price);
    int systemId = -1;
    // The station is looked up only after both numbers have been read, so a short message cannot
    // set a price of 0 for index 0.
    ClientWharfhold* station = message.Failed() ? nullptr : ShownStation(systemId);
    if (station)
        station->SetPrice(Id(index), Id(price));
}

// The id selects the system, which then reads the rest of the message itself; for an unknown id
// the table is dropped.
void HandleRouteTable(PacketReader& message)
{
    uint32_t id = 0xFFFFFFFFu;
    if (!message.ReadU32(id))
        return;
    if (ClientStarSystem* system = System(id))
        system->ReadRouteTable(message);
}

// Ties each message type to its one handler. A new handler receives nothing until it is added
// here, and it must take a single PacketReader reference like the others.
void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::GalaxyData, HandleGalaxyData);
    dispatcher.Attach(GameMessage::StarSystemUpdate, HandleStarSystemUpdate);
    dispatcher.Attach(GameMessage::PlanetUpdate, HandlePlanetUpdate);
    dispatcher.Attach(GameMessage::ColonyInfo, HandleColonyInfo);
    dispatcher.Attach(GameMessage::PlanetDefences, HandlePlanetDefences);
    dispatcher.Attach(GameMessage::SurfaceObjects, HandleSurfaceObjects);
    dispatcher.Attach(GameMessage::ColonyData, HandleColonyData);
    dispatcher.Attach(GameMessage::StationRecord, HandleStationRecord);
    dispatcher.Attach(GameMessage::StarSystemRecord, HandleStarSystemRecord);
    dispatcher.Attach(GameMessage::SystemOwnership, HandleSystemOwnership);
    dispatcher.Attach(GameMessage::SystemNote, HandleSystemNote);
    dispatcher.Attach(GameMessage::ClearSystemFlags, HandleClearSystemFlags);
    dispatcher.Attach(GameMessage::PlanetSurface, HandlePlanetSurface);
    dispatcher.Attach(GameMessage::KeepFeaturedSystem, HandleKeepFeaturedSystem);
    dispatcher.Attach(GameMessage::StationCommodity, HandleStationCommodity);
    dispatcher.Attach(GameMessage::StationPrice, HandleStationPrice);
    dispatcher.Attach(GameMessage::RouteTable, HandleRouteTable);
}

}  // namespace GalaxyMessages
