#include "game/galaxy/ClientStarSystem.h"

#include "engine/core/MathUtil.h"
#include "game/BodyFormulas.h"
#include "game/ShownPlace.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GalaxyCoordinates.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>

namespace {

constexpr size_t kCacheLineBytes = 64;
// A system record after its no-data byte: position, third value, link count, id,
// star type and size, constellation, star and protection, then two bytes a link.
constexpr size_t kSystemFixedBytes = 23;
constexpr size_t kSystemLinkCountAt = 12;
// The star's size range; a size that is no number is the smallest.
constexpr float kSmallestStar = 0.25f;
constexpr float kLargestStar = 10.0f;

// How many of the `length` bytes at `at` come before the first zero byte (all of
// them when none is zero), as strnlen counts them: eight bytes a step, then one. In a
// little-endian word, (w - 0x01..01) & ~w & 0x80..80 has its lowest set bit in the
// first zero byte (a borrow can only mark bytes above it).
size_t SystemNameLength(const uint8_t* at, size_t length)
{
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    size_t used = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; used + 8 <= length; used += 8) {
            uint64_t word = 0;
            std::memcpy(&word, at + used, 8);
            if (const uint64_t zeros = (word - kLowBits) & ~word & kHighBits)
                return used + static_cast<size_t>(std::countr_zero(zeros)) / 8;
        }
    }
    while (used < length && at[used] != 0)
        ++used;
    return used;
}

// A string field as the packet reader's ReadString takes it (a length byte, the text
// ending at its first zero byte), seen in place: the record's name is copied only
// once the whole record has been read. Names are a few characters, so the zero byte
// is looked for here rather than through a library call.
void ReadSystemNameInPlace(PacketReader& packet, std::string_view& text)
{
    uint8_t length = 0;
    packet.ReadU8(length);
    const uint8_t* at = packet.Data() + packet.Position();
    if (length == 0 || !packet.Skip(length))
        return;
    text = std::string_view(reinterpret_cast<const char*>(at), SystemNameLength(at, length));
}

void MarkMapDirty()
{
    if (GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get())
        map->MarkDirty();
}

// A planet or moon record read ahead of applying it, left unset until it is read: a
// list has room for 60 records and usually holds a handful, and setting all 60 first
// cost more than reading the list.
struct PendingPlanetRecord {
    PendingPlanetRecord() {}
    PlanetRecord& Start() { return *std::construct_at(&record); }
    union {
        PlanetRecord record;
    };
};

// One planet slot of a planet list with its moons, read ahead of applying it.
struct BodyListing {
    PendingPlanetRecord planet;
    int moonCount;
    std::array<PendingPlanetRecord, ClientStarSystem::MaxMoons> moons;
};

// Room for a planet list's station values, left unwritten until a list with a station
// makes them (a copy of the station's, or the defaults), and ending them if made.
class StationRoom {
public:
    StationRoom() {}
    StationRoom(const StationRoom&) = delete;
    StationRoom& operator=(const StationRoom&) = delete;
    ~StationRoom()
    {
        if (made_)
            made_->~WharfholdData();
    }
    WharfholdData* Make(const WharfholdData* from)
    {
        made_ = from ? new (bytes_) WharfholdData(*from) : new (bytes_) WharfholdData;
        return made_;
    }

private:
    alignas(WharfholdData) unsigned char bytes_[sizeof(WharfholdData)];
    WharfholdData* made_ = nullptr;
};

// The body records of a planet list read one by one through the reader.
struct ReadBodies {
    std::array<BodyListing, ClientStarSystem::MaxPlanets> listing;

    const PlanetRecord& Planet(size_t i) const { return listing[i].planet.record; }
    uint8_t MoonCount(size_t i) const { return static_cast<uint8_t>(listing[i].moonCount); }
    const PlanetRecord& Moon(size_t i, size_t j) const { return listing[i].moons[j].record; }
};

// Where each body record of a planet list starts (at its no-data flag), found by one
// walk over the list's bytes that checked every length; a record is made from its
// bytes only when it is applied.
struct ListedBodies {
    std::array<const uint8_t*, ClientStarSystem::MaxPlanets> planets;
    std::array<uint8_t, ClientStarSystem::MaxPlanets> moonCounts;
    std::array<std::array<const uint8_t*, ClientStarSystem::MaxMoons>, ClientStarSystem::MaxPlanets> moons;

    PlanetRecord Planet(size_t i) const { return PlanetRecord::FromWhole(planets[i]); }
    uint8_t MoonCount(size_t i) const { return moonCounts[i]; }
    PlanetRecord Moon(size_t i, size_t j) const { return PlanetRecord::FromWhole(moons[i][j]); }
};

// The bytes a body record takes from its no-data flag at `at`; 0 when they do not lie
// whole before `end`.
size_t ListedRecordLength(const uint8_t* at, const uint8_t* end)
{
    if (at >= end)
        return 0;
    if (at[0] != 0)
        return 1;
    const size_t length = PlanetRecord::WholeLength(at + 1, static_cast<size_t>(end - at - 1));
    return length == 0 ? 0 : length + 1;
}

// Walks `count` planets from `at`, each a record, a moon count and that many moon
// records: where the walk ended, or null when anything is short or a planet has more
// moons than a row holds.
const uint8_t* ListBodies(const uint8_t* at, const uint8_t* end, uint32_t count, ListedBodies& out)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t planet = ListedRecordLength(at, end);
        if (planet == 0)
            return nullptr;
        out.planets[i] = at;
        at += planet;
        if (end - at < 4)
            return nullptr;
        const uint32_t moons = PacketReader::LoadU32(at);
        at += 4;
        if (moons > static_cast<uint32_t>(ClientStarSystem::MaxMoons))
            return nullptr;
        out.moonCounts[i] = static_cast<uint8_t>(moons);
        for (size_t j = 0; j < moons; ++j) {
            const size_t moon = ListedRecordLength(at, end);
            if (moon == 0)
                return nullptr;
            out.moons[i][j] = at;
            at += moon;
        }
    }
    return at;
}

}  // namespace

ClientStarSystem::ClientStarSystem(ClientGalaxy* galaxy, int id, MoonRowPool* moonRows, StationPool* stations)
    : galaxy(galaxy)
    , id(id)
    , moonPool(moonRows)
    , wharfhold(nullptr, StationRelease {stations})
{
}

void ClientStarSystem::StationRelease::operator()(ClientWharfhold* station) const
{
    if (pool)
        pool->End(station);
    else
        delete station;
}

ClientStarSystem::SideRecord& ClientStarSystem::Side()
{
    if (!side)
        side = std::make_unique<SideRecord>();
    return *side;
}

void ClientStarSystem::SetMapMark(int mark)
{
    if (side || mark != 0)
        Side().mapMark = mark;
}

const std::vector<AsteroidBeltRecord>& ClientStarSystem::GetAsteroidBelts() const
{
    static const std::vector<AsteroidBeltRecord> noBelts;
    return side ? side->belts : noBelts;
}

ClientStarSystem::~ClientStarSystem()
{
    if (StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get(); refresh && !endsWithGalaxy) {
        if (IsShown())
            refresh->ShowNoStarSystem();
        else
            refresh->RefreshStarSystem(id, SystemRefresh::CachedObjects);
    }
    // The station goes first, then the moons, then the planets, as the members'
    // order had it when each was owned on its own.
    wharfhold.reset();
    // A planet's moon row is made only after the planet, so only the made planets'
    // slots can hold one.
    const size_t planetsMade = static_cast<size_t>(planets.Made());
    const bool forgetBodies = bodiesWithSideRecords == 0;
    if (forgetBodies)
        planets.ForgetBodies();
    const size_t rows = std::min(planetsMade, moons.size());
    if (forgetBodies && endsWithPools && moonPool) {
        // Ending with the whole galaxy: neither the rows nor this record's pointers to
        // them are written.
        for (size_t i = 0; i < rows; ++i)
            if (moons[i])
                moonPool->LetGo(moons[i]);
        return;
    }
    EndMoonRows(rows, forgetBodies);
}

void ClientStarSystem::EndMoonRows(size_t rows, bool forgetBodies)
{
    for (size_t i = rows; i-- > 0;) {
        MoonRowPool::Row* row = std::exchange(moons[i], nullptr);
        if (!row)
            continue;
        if (forgetBodies)
            row->ForgetBodies();
        if (moonPool)
            moonPool->End(row);
        else
            delete row;
    }
}

bool ClientStarSystem::IsShown() const
{
    const ShownPlace* place = Brisk::ServiceSlot<ShownPlace>::Get();
    return place && place->ShownStarSystemId() == id;
}

bool ClientStarSystem::IsShownInSpace() const
{
    const ShownPlace* place = Brisk::ServiceSlot<ShownPlace>::Get();
    return place && place->ShownStarSystemId() == id && place->IsInSpace();
}

void ClientStarSystem::RefreshShown(SystemRefresh what) const
{
    StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get();
    if (refresh && IsShown())
        refresh->RefreshStarSystem(id, what);
}

bool ClientStarSystem::ReadFromPacket(PacketReader& packet)
{
    uint8_t noData = 1;
    if (!packet.ReadU8(noData) || noData != 0)
        return !packet.Failed();

    float newX = 0, newY = 0;
    int32_t third = 0;
    uint8_t linkCount = 0, type = 0, c1 = 0, c2 = 0;
    uint16_t newId = 0;
    float size = 0;
    bool isProtected = false;
    // Read into place first: the list is taken only with the whole record, and the
    // stored one keeps its memory when it is replaced.
    std::array<uint16_t, 256> newLinks;
    // The fixed fields and the links, when all there, are checked once and taken
    // straight from the bytes: a log-in reads hundreds of these records. A shorter
    // record goes field by field and fails as those reads leave it.
    const size_t remaining = packet.Remaining();
    const uint8_t* at = remaining >= kSystemFixedBytes ? packet.Data() + packet.Position() : nullptr;
    if (at && remaining >= kSystemFixedBytes + 2 * static_cast<size_t>(at[kSystemLinkCountAt])) {
        newX = std::bit_cast<float>(PacketReader::LoadU32(at));
        newY = std::bit_cast<float>(PacketReader::LoadU32(at + 4));
        third = static_cast<int32_t>(PacketReader::LoadU32(at + 8));
        linkCount = at[kSystemLinkCountAt];
        newId = PacketReader::LoadU16(at + 13);
        type = at[15];
        size = std::bit_cast<float>(PacketReader::LoadU32(at + 16));
        c1 = at[20];
        c2 = at[21];
        isProtected = at[22] != 0;
        for (size_t i = 0; i < linkCount; ++i)
            newLinks[i] = PacketReader::LoadU16(at + kSystemFixedBytes + 2 * i);
        packet.Skip(kSystemFixedBytes + 2 * static_cast<size_t>(linkCount));
    } else {
        packet.ReadFloat(newX);
        packet.ReadFloat(newY);
        packet.ReadI32(third);
        packet.ReadU8(linkCount);
        packet.ReadU16(newId);
        packet.ReadU8(type);
        packet.ReadFloat(size);
        packet.ReadU8(c1);
        packet.ReadU8(c2);
        packet.ReadBool(isProtected);
        for (int i = 0; i < linkCount; ++i)
            packet.ReadU16(newLinks[static_cast<size_t>(i)]);
    }
    std::string_view newName;
    ReadSystemNameInPlace(packet, newName);
    // A record is found by its key, so one that names another id is refused; so is
    // one whose place on the map is no number.
    if (packet.Failed() || newId != id || !std::isfinite(newX) || !std::isfinite(newY))
        return false;

    // The session is asked once whether it shows this system: nothing below tells it
    // anything before the rebuilds of a shown system, so the answer for a system it
    // does not show (all but one of a galaxy's records) cannot change on the way.
    const bool shown = IsShown();
    x = GalaxyCoordinates::Held(newX);
    y = GalaxyCoordinates::Held(newY);
    thirdValue = third;
    const float clampedSize = Brisk::ClampFinite(size, kSmallestStar, kLargestStar, kSmallestStar);
    const bool changed = type != starType || clampedSize != starSize;
    if (shown) {
        SetStarType(type);
        SetStarSize(size);
    } else {
        starType = type;
        starSize = clampedSize;
    }
    constellationNumber = c1;
    starNumber = c2;
    protectedSpace = isProtected;
    links.Assign(newLinks.data(), linkCount);
    if (shown && IsShownInSpace())
        RefreshShown(SystemRefresh::BoundaryTunnels);
    name.Assign(newName);
    if (!known && galaxy)
        galaxy->InvalidateNameIndex();
    known = true;

    if (shown && IsShown()) {
        if (IsShownInSpace()) {
            RefreshShown(SystemRefresh::AsteroidBelts);
            RefreshShown(SystemRefresh::Background);
        } else {
            RefreshShown(SystemRefresh::WarpTunnels);
        }
    }
    if (StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get(); changed && refresh)
        refresh->RefreshStarSystem(id, SystemRefresh::StarObject);
    MarkMapDirty();
    return true;
}

bool ClientStarSystem::ReadPlanetsFromPacket(PacketReader& packet)
{
    // A list whose body records are all whole is walked once, checking every length,
    // and its records are then taken straight from the message; any other list (a
    // short record, too many planets or moons) is read as before, record by record.
    const uint8_t* start = packet.Data() + packet.Position();
    const uint8_t* end = start + packet.Remaining();
    if (packet.Remaining() >= 4 && !packet.Failed()) {
        const uint32_t count = PacketReader::LoadU32(start);
        ListedBodies listed;
        if (count <= MaxPlanets)
            if (const uint8_t* after = ListBodies(start + 4, end, count, listed)) {
                packet.Skip(static_cast<size_t>(after - start));
                return TakePlanetList(packet, count, listed);
            }
    }
    return ReadPlanetsFieldByField(packet);
}

bool ClientStarSystem::ReadPlanetsFieldByField(PacketReader& packet)
{
    uint32_t count = 0;
    if (!packet.ReadU32(count) || count > MaxPlanets)
        return false;
    ReadBodies read;
    for (uint32_t i = 0; i < count; ++i) {
        BodyListing& body = read.listing[i];
        body.planet.Start().Read(packet);
        uint32_t moonCount = 0;
        if (!packet.ReadU32(moonCount) || moonCount > MaxMoons)
            return false;
        body.moonCount = static_cast<int>(moonCount);
        for (uint32_t j = 0; j < moonCount; ++j)
            body.moons[j].Start().Read(packet);
    }
    return TakePlanetList(packet, count, read);
}

template <class Records>
bool ClientStarSystem::TakePlanetList(PacketReader& packet, uint32_t count, const Records& records)
{
    // At log-in the galaxy's records were made and filled long before their planet
    // lists come, so the lines a list writes are asked for now and arrive while the
    // rest of the list is read, instead of each store waiting in turn.
    const std::byte* from = reinterpret_cast<const std::byte*>(&planetCount);
    const std::byte* to = reinterpret_cast<const std::byte*>(&planets) + sizeof(int) + count * sizeof(ClientPlanet);
    for (const std::byte* line = from; line < to; line += kCacheLineBytes)
        __builtin_prefetch(line, 1);
    bool hasPort = false;
    packet.ReadBool(hasPort);
    // Most lists hold no station: its values are made, in place, only for one that
    // does (a std::optional clears its whole room first, and the station's values
    // taken through a conditional would be copied twice).
    StationRoom room;
    WharfholdData* port = nullptr;
    if (hasPort)
        port = room.Make(wharfhold ? &wharfhold->GetData() : nullptr);
    bool portChanged = hasPort && ClientWharfhold::ReadBase(packet, *port);
    uint32_t beltCount = 0;
    packet.ReadU32(beltCount);
    if (packet.Failed() || beltCount > packet.Remaining() / AsteroidBeltRecord::MinimumSize)
        return false;
    std::vector<AsteroidBeltRecord> newBelts(beltCount);
    for (auto& belt : newBelts)
        belt.Read(packet);
    if (packet.Failed())
        return false;

    planetsLoaded = true;
    planetCount = static_cast<int>(count);
    bool created = false;
    // The setting is looked up once for the bodies this list makes.
    int aimLevel = 0;
    // The rows fill from the front, so a slot past the made ones is the next to make.
    // Each branch takes its own record from `record()`: one made from a list's bytes
    // for a new body then lives only in registers, where a record the call to Apply
    // also saw would be stored first and read back, field by field, by the body.
    auto fill = [&](auto& row, int slot, const auto& record, int planet, int moon) {
        ClientPlanet* body = row.At(slot);
        if (!body) {
            if (!created)
                aimLevel = ClientPlanet::CurrentCannonAimLevel();
            // Made with its record, telling no one: the cached objects dropped and
            // the ownership marked dirty below cover every body this list makes.
            row.MakeNext(this, planet, moon, aimLevel, record());
            created = true;
            return;
        }
        body->Apply(record());
    };
    for (int i = 0; i < planetCount; ++i) {
        const size_t at = static_cast<size_t>(i);
        fill(planets, i, [&] { return records.Planet(at); }, i, -1);
        moonCounts[at] = records.MoonCount(at);
        if (moonCounts[at] > 0 && !moons[at])
            moons[at] = moonPool ? moonPool->Make() : new MoonRowPool::Row();
        for (int j = 0; j < moonCounts[at]; ++j)
            fill(*moons[at], j, [&] { return records.Moon(at, static_cast<size_t>(j)); }, i, j);
    }
    // New bodies may have owners: the summary is recomputed if the session asks for it
    // while told of them below (the map is marked once the list is taken).
    if (created)
        ownershipDirty = true;
    if (hasPort) {
        if (!wharfhold) {
            CreateWharfhold();
            created = true;
        }
        wharfhold->SetData(std::move(*port));
        wharfhold->SetStarSystemId(id);
        wharfhold->SyncPosition();
    } else if (wharfhold) {
        DeleteWharfhold();
        created = true;
    }
    if (side || !newBelts.empty())
        Side().belts = std::move(newBelts);
    if (IsShownInSpace())
        RefreshShown(SystemRefresh::BeltObjects);
    if (created || portChanged)
        if (StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get())
            refresh->RefreshStarSystem(id, SystemRefresh::CachedObjects);
    SetOwnershipDirty(true);
    return true;
}

bool ClientStarSystem::ReadRouteTable(PacketReader& packet)
{
    uint32_t count = 0;
    if (!packet.ReadU32(count) || count > static_cast<uint32_t>(ClientGalaxy::MaxStarSystems)
        || count > packet.Remaining() / 4)
        return false;
    std::vector<int32_t> table(count);
    for (int32_t& entry : table)
        packet.ReadI32(entry);
    if (side || !table.empty())
        Side().routeTable = std::move(table);
    if (StarSystemRefresh* refresh = Brisk::ServiceSlot<StarSystemRefresh>::Get(); refresh && IsShown())
        refresh->RefreshHoldings();
    return true;
}

void ClientStarSystem::SetStarType(int type)
{
    if (type == starType)
        return;
    starType = type;
    if (IsShownInSpace()) {
        RefreshShown(SystemRefresh::StarObject);
        RefreshShown(SystemRefresh::StarLight);
    }
}

void ClientStarSystem::SetStarSize(float size)
{
    size = Brisk::ClampFinite(size, kSmallestStar, kLargestStar, kSmallestStar);
    if (size == starSize)
        return;
    starSize = size;
    if (IsShownInSpace()) {
        RefreshShown(SystemRefresh::StarObject);
        RefreshShown(SystemRefresh::Background);
        RefreshShown(SystemRefresh::StarLight);
    }
}

float ClientStarSystem::GetStarRadius() const
{
    return StarRadius(starSize, starType);
}

std::string ClientStarSystem::GetName() const
{
    if (name.View().size() > 1)
        return std::string(name.View());
    return galaxy ? galaxy->GetConstellations().StarName(constellationNumber, starNumber) : std::string();
}

int ClientStarSystem::GetLinkId(int i) const
{
    const std::span<const int> list = links.View();
    return (i >= 0 && static_cast<size_t>(i) < list.size()) ? list[static_cast<size_t>(i)] : -1;
}

ClientStarSystem* ClientStarSystem::GetLinkedSystem(int i) const
{
    const int link = GetLinkId(i);
    return (link >= 0 && galaxy) ? galaxy->GetStarSystem(link) : nullptr;
}

int ClientStarSystem::FindLink(int systemId) const
{
    const std::span<const int> list = links.View();
    auto it = std::find(list.begin(), list.end(), systemId);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void ClientStarSystem::RemoveLink(int systemId)
{
    links.Remove(systemId);
}

ClientStarSystem* ClientStarSystem::GetFarthestLinkedSystem() const
{
    ClientStarSystem* best = nullptr;
    float bestDistance = -1.0f;
    for (size_t i = 0; i < links.View().size(); ++i) {
        ClientStarSystem* other = GetLinkedSystem(static_cast<int>(i));
        if (!other)
            continue;
        const float d = GetDistanceTo(other);
        if (d > bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

float ClientStarSystem::GetDistanceTo(const ClientStarSystem* other) const
{
    return other ? std::hypot(other->x - x, other->y - y) : 0.0f;
}

ClientPlanet* ClientStarSystem::GetPlanet(int i) const
{
    if (i < 0 || i >= planetCount || i >= MaxPlanets)
        return nullptr;
    return planets.At(i);
}

int ClientStarSystem::GetMoonCount(int i) const
{
    return (i >= 0 && i < MaxPlanets) ? moonCounts[static_cast<size_t>(i)] : 0;
}

ClientPlanet* ClientStarSystem::GetMoon(int i, int j) const
{
    if (i < 0 || i >= planetCount || i >= MaxPlanets || j < 0 || j >= moonCounts[static_cast<size_t>(i)] || j >= MaxMoons)
        return nullptr;
    const MoonRowPool::Row* row = moons[static_cast<size_t>(i)];
    return row ? row->At(j) : nullptr;
}

ClientPlanet* ClientStarSystem::GetBody(int i, int j) const
{
    return static_cast<unsigned>(j) > 4u ? GetPlanet(i) : GetMoon(i, j);
}

ClientPlanet* ClientStarSystem::GetBodyByKey(int slot) const
{
    return GetBody(OrbitSlotPlanet(slot), OrbitSlotMoon(slot));
}

float ClientStarSystem::GetPlanetReach(int i) const
{
    const ClientPlanet* planet = GetPlanet(i);
    if (!planet)
        return 0.0f;
    const int moonCount = GetMoonCount(i);
    const ClientPlanet* lastMoon = moonCount > 0 ? GetMoon(i, moonCount - 1) : nullptr;
    if (!lastMoon)
        return planet->GetRadius();
    return std::hypot(lastMoon->GetX() - planet->GetX(), lastMoon->GetY() - planet->GetY()) + lastMoon->GetRadius();
}

ClientWharfhold& ClientStarSystem::CreateWharfhold()
{
    if (!wharfhold) {
        StationPool* pool = wharfhold.get_deleter().pool;
        wharfhold.reset(pool ? pool->Make() : new ClientWharfhold());
    }
    return *wharfhold;
}

void ClientStarSystem::DeleteWharfhold()
{
    if (!wharfhold)
        return;
    wharfhold->Detach();
    wharfhold.reset();
}

void ClientStarSystem::SetOwnershipDirty(bool dirty)
{
    ownershipDirty = dirty;
    if (dirty)
        MarkMapDirty();
}

void ClientStarSystem::RefreshOwnership()
{
    ownershipDirty = false;
    ownershipLevel = 0;
    ownershipFlags = 0;
    auto add = [this](const ClientPlanet* body) {
        if (!body)
            return;
        const int status = body->GetOwnershipStatus();
        ownershipFlags |= status;
        if (status <= 16)
            ownershipLevel = std::max(ownershipLevel, status);
    };
    for (int i = 0; i < planetCount; ++i) {
        add(GetPlanet(i));
        for (int j = 0; j < GetMoonCount(i); ++j)
            add(GetMoon(i, j));
    }
}

int ClientStarSystem::GetOwnershipLevel()
{
    if (ownershipDirty)
        RefreshOwnership();
    return ownershipLevel;
}

int ClientStarSystem::GetOwnershipFlags()
{
    if (ownershipDirty)
        RefreshOwnership();
    return ownershipFlags;
}

bool ClientStarSystem::IsOwnedPersonally()
{
    const int level = GetOwnershipLevel();
    return level == 8 || level == 16;
}

bool ClientStarSystem::HasCorporateOwnership(bool excludeOwn)
{
    const int flags = GetOwnershipFlags();
    return (flags & 4) != 0 && (!excludeOwn || (flags & 8) == 0);
}

int ClientStarSystem::GetHopCount(int systemId) const
{
    if (systemId == id)
        return 0;
    if (!side || systemId < 0 || static_cast<size_t>(systemId) >= side->routeTable.size())
        return -1;
    return static_cast<int16_t>(side->routeTable[static_cast<size_t>(systemId)] & 0xFFFF);
}

int ClientStarSystem::GetNextHop(int systemId) const
{
    if (!side || systemId < 0 || static_cast<size_t>(systemId) >= side->routeTable.size())
        return -1;
    return static_cast<int16_t>(static_cast<uint32_t>(side->routeTable[static_cast<size_t>(systemId)]) >> 16);
}

IntArray ClientStarSystem::BuildRouteTo(int target) const
{
    IntArray path;
    path.Append(id);
    const ClientStarSystem* current = this;
    const int steps = (galaxy ? galaxy->GetStarSystemCount(false) : 0) + 1;
    for (int step = 0; step <= steps; ++step) {
        if (current->id == target)
            return path;
        const int next = current->GetNextHop(target);
        const ClientStarSystem* nextSystem = (next >= 0 && galaxy) ? galaxy->GetStarSystem(next) : nullptr;
        if (!nextSystem)
            break;
        path.Append(next);
        current = nextSystem;
    }
    path.Clear();
    return path;
}
