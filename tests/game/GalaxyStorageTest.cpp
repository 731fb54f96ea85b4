// The storage a galaxy keeps its systems' bodies, stations and links in: moon rows and
// stations from the galaxy's pools, planets in rows left unwritten until a body is
// made, links held in the record up to a handful. Each must answer exactly as the
// plain form did (moon rows and stations allocated one by one, a plain vector of
// links).
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GalaxyStorage.h"
#include "game/galaxy/MoonRowPool.h"
#include "game/galaxy/StationPool.h"
#include "game/galaxy/SystemLinks.h"
#include "game/records/ClientCommodity.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/WorldPrefixes.h"
#include "tests/game/WorldWriters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace WorldTest;

bool ReadStorageTestList(ClientStarSystem& system, const std::vector<PlanetSpec>& planets,
                         const std::vector<BeltSpec>& belts = {}, const PortSpec* port = nullptr)
{
    BuildPacket packet(13, PacketForm::Plain);
    WritePlanetList(packet, planets, port, belts);
    const std::vector<uint8_t> bytes = BodyBytes(packet);
    PacketReader reader = ReaderOver(bytes);
    return system.ReadPlanetsFromPacket(reader);
}

// Every body a system answers for, by planet and moon, as the values a reader sees.
std::vector<std::string> StorageTestBodies(const ClientStarSystem& system)
{
    std::vector<std::string> out;
    for (int i = -1; i <= ClientStarSystem::MaxPlanets; ++i) {
        const ClientPlanet* planet = system.GetPlanet(i);
        out.push_back(planet ? std::to_string(planet->GetLocationKey()) + "/" + std::to_string(planet->GetX()) + "/"
                                   + std::to_string(planet->GetPlanetType()) + "/" + std::to_string(planet->GetOwner())
                             : "-");
        for (int j = -1; j <= ClientStarSystem::MaxMoons; ++j) {
            const ClientPlanet* moon = system.GetMoon(i, j);
            out.push_back(moon ? std::to_string(moon->GetLocationKey()) + "/" + std::to_string(moon->GetX()) + "/"
                                     + std::to_string(moon->GetMoonIndex()) + "/"
                                     + std::to_string(moon->GetOrbitParent() == planet)
                               : "-");
        }
    }
    return out;
}

// A system of the galaxy (moon rows from its pool) and one made alone (each row its
// own allocation) read the same lists, longer and shorter, into the same bodies; the
// bodies keep their addresses in both.
TEST(GalaxyStorageTest, PooledMoonRowsMatchRowsMadeAlone)
{
    RecordingSystemRefresh refresh;
    Brisk::ScopedService<StarSystemRefresh> refreshService(refresh);
    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(3));
    ClientStarSystem& pooled = *galaxy.GetStarSystem(2);
    ClientStarSystem alone(&galaxy, 2);

    const std::vector<PlanetSpec> full = SamplePlanets();
    std::vector<PlanetSpec> shorter(full.begin(), full.begin() + 2);
    shorter[1].moons.resize(1);
    std::vector<PlanetSpec> most = full;
    while (most.size() < static_cast<size_t>(ClientStarSystem::MaxPlanets))
        most.push_back(full[1]);
    for (PlanetSpec& planet : most)
        planet.moons.resize(static_cast<size_t>(ClientStarSystem::MaxMoons), full[1].moons[0]);
    std::vector<PlanetSpec> tooManyMoons = full;
    tooManyMoons[0].moons.resize(static_cast<size_t>(ClientStarSystem::MaxMoons) + 1);

    ClientPlanet* firstMoon = nullptr;
    const std::vector<std::vector<PlanetSpec>> lists = {full, shorter, most, tooManyMoons, {}, full};
    for (size_t step = 0; step < lists.size(); ++step) {
        const bool read = ReadStorageTestList(pooled, lists[step]);
        EXPECT_EQ(read, ReadStorageTestList(alone, lists[step])) << "list " << step;
        EXPECT_EQ(StorageTestBodies(pooled), StorageTestBodies(alone)) << "list " << step;
        if (step == 0)
            firstMoon = pooled.GetMoon(1, 0);
        ASSERT_NE(firstMoon, nullptr);
        if (const ClientPlanet* moon = pooled.GetMoon(1, 0))
            EXPECT_EQ(moon, firstMoon) << "list " << step;
        if (step == 2)
            EXPECT_NE(pooled.GetMoon(ClientStarSystem::MaxPlanets - 1, ClientStarSystem::MaxMoons - 1), nullptr);
    }
    EXPECT_EQ(pooled.GetMoon(1, 0), firstMoon);
    EXPECT_EQ(pooled.GetMoonCount(1), 2);
}

// Rows carved from the pool's chunks are reused once ended, and ending a row ends its
// moons (a moon's colony left behind would show in the leak checker).
TEST(GalaxyStorageTest, MoonRowsAreReusedAndEndTheirMoons)
{
    MoonRowPool pool;
    std::vector<MoonRowPool::Row*> rows;
    for (size_t i = 0; i < MoonRowPool::RowsPerChunk + 1; ++i)
        rows.push_back(pool.Make());
    EXPECT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.LiveCount(), MoonRowPool::RowsPerChunk + 1);
    EXPECT_EQ(std::set<MoonRowPool::Row*>(rows.begin(), rows.end()).size(), rows.size());

    MoonRowPool::Row* const row = rows[3];
    EXPECT_EQ(row->Made(), 0);
    EXPECT_EQ(row->At(0), nullptr);
    for (int j = 0; j < MoonRowPool::Row::Capacity; ++j)
        ASSERT_NE(row->MakeNext(nullptr, 1, j, 5), nullptr);
    EXPECT_EQ(row->MakeNext(nullptr, 1, 5, 5), nullptr);
    EXPECT_EQ(row->Made(), MoonRowPool::Row::Capacity);
    EXPECT_EQ(row->At(4)->GetMoonIndex(), 4);
    EXPECT_EQ(row->At(5), nullptr);
    EXPECT_EQ(row->At(-1), nullptr);
    row->At(2)->EnsureColony();

    pool.End(row);
    EXPECT_EQ(pool.LiveCount(), MoonRowPool::RowsPerChunk);
    MoonRowPool::Row* const again = pool.Make();
    EXPECT_EQ(again, row);
    EXPECT_EQ(again->Made(), 0);
    EXPECT_EQ(pool.ChunkCount(), 2u);
    rows[3] = again;
    for (MoonRowPool::Row* each : rows)
        pool.End(each);
    EXPECT_EQ(pool.LiveCount(), 0u);
}

// A station's values as a reader sees them, or "-" for none.
std::string StorageTestStation(const ClientStarSystem& system)
{
    const ClientWharfhold* station = system.GetWharfhold();
    if (!station)
        return "-";
    std::string out = std::to_string(station->GetX()) + "/" + std::to_string(station->GetY()) + "/"
        + std::to_string(station->GetStarSystemIdRaw()) + "/" + station->GetData().name + "/"
        + std::to_string(station->GetInnRate()) + "/" + std::to_string(station->GetCommodities().size());
    for (int i = 0; i < ClientWharfhold::GoodsCount; ++i)
        out += "/" + std::to_string(station->GetPrice(i)) + "/" + std::to_string(station->GetStock(i));
    return out;
}

// A system of the galaxy (its station from the galaxy's pool) and one made alone (a
// station its own allocation) read the same lists, with a station, without and with
// one again, into the same stations; a station kept from list to list keeps its
// address.
TEST(GalaxyStorageTest, PooledStationsMatchStationsMadeAlone)
{
    RecordingSystemRefresh refresh;
    Brisk::ScopedService<StarSystemRefresh> refreshService(refresh);
    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(3));
    ClientStarSystem& pooled = *galaxy.GetStarSystem(2);
    ClientStarSystem alone(&galaxy, 2);

    PortSpec named;
    named.type = 0x01;
    named.name = std::string(40, 'p');
    named.x = -5.0f;
    const PortSpec plain;
    const std::vector<const PortSpec*> ports = {&plain, &named, nullptr, &named, nullptr, nullptr, &plain};
    const ClientWharfhold* kept = nullptr;
    for (size_t step = 0; step < ports.size(); ++step) {
        const bool read = ReadStorageTestList(pooled, SamplePlanets(), {}, ports[step]);
        EXPECT_EQ(read, ReadStorageTestList(alone, SamplePlanets(), {}, ports[step])) << "list " << step;
        EXPECT_EQ(StorageTestStation(pooled), StorageTestStation(alone)) << "list " << step;
        EXPECT_EQ(pooled.HasWharfhold(), ports[step] != nullptr) << "list " << step;
        if (step > 0 && ports[step] && ports[step - 1])
            EXPECT_EQ(pooled.GetWharfhold(), kept) << "list " << step;
        kept = pooled.GetWharfhold();
    }
}

// Stations carved from the pool's chunks are reused once ended, and ending a station
// ends its name and offers (left behind they would show in the leak checker); a room
// reused makes a station with the default values again.
TEST(GalaxyStorageTest, StationsAreReusedAndEndTheirOffers)
{
    StationPool pool;
    std::vector<ClientWharfhold*> made;
    for (size_t i = 0; i < StationPool::StationsPerChunk + 1; ++i)
        made.push_back(pool.Make());
    EXPECT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.LiveCount(), StationPool::StationsPerChunk + 1);
    EXPECT_EQ(std::set<ClientWharfhold*>(made.begin(), made.end()).size(), made.size());

    ClientWharfhold* const station = made[3];
    const ClientWharfhold fresh;
    WharfholdData data = station->GetData();
    data.x = 7.0f;
    data.name = std::string(40, 'n');
    data.commodities = {ClientCommodity(40, 0, 300, 5, 0, 9)};
    data.secondList = data.commodities;
    station->SetData(std::move(data));

    pool.End(station);
    EXPECT_EQ(pool.LiveCount(), StationPool::StationsPerChunk);
    ClientWharfhold* const again = pool.Make();
    EXPECT_EQ(again, station);
    EXPECT_EQ(again->GetX(), fresh.GetX());
    EXPECT_EQ(again->GetData().name, "");
    EXPECT_TRUE(again->GetCommodities().empty());
    EXPECT_EQ(pool.ChunkCount(), 2u);
    made[3] = again;
    for (ClientWharfhold* each : made)
        pool.End(each);
    EXPECT_EQ(pool.LiveCount(), 0u);
}

// A galaxy ends its systems' bodies in bulk only while none holds a side record: a
// moon's colony, a planet's surface and a planet's defences made after the lists were
// read are still ended with their system (the leak checker would show them), whether
// the galaxy ends, replaces a system or keeps only the featured one; the session is
// told of every system as before.
TEST(GalaxyStorageTest, BodiesWithSideRecordsAreEndedWithTheirSystem)
{
    RecordingSystemRefresh refresh;
    Brisk::ScopedService<StarSystemRefresh> refreshService(refresh);
    auto galaxy = std::make_unique<ClientGalaxy>();
    ASSERT_TRUE(galaxy->CreateStarSystems(4));
    for (int id = 0; id < 4; ++id)
        ASSERT_TRUE(ReadStorageTestList(*galaxy->GetStarSystem(id), SamplePlanets()));
    galaxy->GetStarSystem(0)->GetMoon(1, 1)->EnsureColony();
    galaxy->GetStarSystem(1)->GetPlanet(2)->GetSurface();
    galaxy->GetStarSystem(2)->GetPlanet(0)->SetDefenceStrength(0.5f);
    EXPECT_EQ(galaxy->GetStarSystem(2)->GetPlanet(0)->GetDefenceStrength(), 0.5f);
    galaxy->SetFeaturedSystemId(0);

    refresh.refreshes.clear();
    galaxy->RemoveStarSystem(1);
    galaxy->KeepOnlyFeaturedStarSystem();
    ASSERT_NE(galaxy->GetStarSystem(0), nullptr);
    EXPECT_NE(galaxy->GetStarSystem(0)->GetMoon(1, 1)->GetColony(), nullptr);
    galaxy.reset();
    // Each of the four systems told the session once as it ended, alone or with others.
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(refresh.DropCount(id), 1) << "system " << id;
}

// A pool whose records have all ended starts over: it keeps its chunks and makes the
// same rooms in the same order as when it was new, whatever order they ended in;
// while a record lives it refuses, and its ended rooms are still reused.
TEST(GalaxyStorageTest, ARestartedPoolCarvesItsChunksAgainInOrder)
{
    MoonRowPool pool;
    const size_t count = 2 * MoonRowPool::RowsPerChunk + 5;
    std::vector<MoonRowPool::Row*> first;
    for (size_t i = 0; i < count; ++i)
        first.push_back(pool.Make());
    ASSERT_EQ(pool.ChunkCount(), 3u);
    first[7]->MakeNext(nullptr, 1, 0, 5)->EnsureColony();

    // Ended in an order of their own; one still lives.
    for (size_t i = 0; i < count; ++i)
        if (i != 11 && i % 2 == 1)
            pool.End(first[i]);
    for (size_t i = 0; i < count; ++i)
        if (i != 11 && i % 2 == 0)
            pool.End(first[i]);
    EXPECT_FALSE(pool.Restart());
    MoonRowPool::Row* const reused = pool.Make();
    EXPECT_EQ(reused, first[count - 1]);
    pool.End(reused);
    pool.End(first[11]);
    EXPECT_EQ(pool.LiveCount(), 0u);

    EXPECT_TRUE(pool.Restart());
    std::vector<MoonRowPool::Row*> again;
    for (size_t i = 0; i < count + 1; ++i)
        again.push_back(pool.Make());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again.begin()));
    EXPECT_EQ(pool.ChunkCount(), 3u);
    for (MoonRowPool::Row* row : again)
        EXPECT_EQ(row->Made(), 0);
    for (MoonRowPool::Row* row : again)
        pool.End(row);
}

// One galaxy of a run of log-ins, each system shaped by its id and the seed: records
// with short and long names, planet lists of several lengths, stations, belts and a
// moon's colony on some.
void FillKeptStorageTestGalaxy(ClientGalaxy& galaxy, int count, int seed)
{
    ASSERT_TRUE(galaxy.CreateStarSystems(count));
    std::vector<PlanetSpec> most = SamplePlanets();
    while (most.size() < 7)
        most.push_back(most[1]);
    const std::vector<std::vector<PlanetSpec>> lists = {SamplePlanets(), {}, most, {SamplePlanets()[1]}};
    PortSpec port;
    port.name = "Port " + std::to_string(seed);
    for (int id = 0; id < count; ++id) {
        SystemSpec spec;
        spec.id = id;
        spec.x = static_cast<float>(id * 100 + seed);
        spec.links = {(id + 1) % count, (id + seed) % count};
        spec.name = (id + seed) % 4 == 0 ? "A long system name " + std::to_string(id) : "S" + std::to_string(id);
        BuildPacket record(12, PacketForm::Plain);
        WriteSystemRecord(record, spec);
        const std::vector<uint8_t> bytes = BodyBytes(record);
        PacketReader reader = ReaderOver(bytes);
        ASSERT_TRUE(galaxy.GetStarSystem(id)->ReadFromPacket(reader));

        ClientStarSystem& system = *galaxy.GetStarSystem(id);
        const std::vector<BeltSpec> belts((id + seed) % 6 == 2 ? 2 : 0);
        ASSERT_TRUE(ReadStorageTestList(system, lists[static_cast<size_t>((id + seed) % 4)], belts,
                                        (id + seed) % 3 == 0 ? &port : nullptr));
        if ((id + seed) % 5 == 1 && system.GetMoon(1, 1))
            system.GetMoon(1, 1)->EnsureColony();
    }
}

// What a galaxy answers for, system by system.
std::vector<std::string> KeptStorageTestModel(const ClientGalaxy& galaxy)
{
    std::vector<std::string> out;
    for (int id = -1; id <= galaxy.GetStarSystemCount(false); ++id) {
        const ClientStarSystem* system = galaxy.GetStarSystem(id);
        if (!system) {
            out.push_back("-");
            continue;
        }
        std::string line = std::to_string(system->GetId()) + "/" + std::to_string(system->IsKnown()) + "/"
            + system->GetName() + "/" + std::to_string(system->GetX()) + "/"
            + std::to_string(system->GetPlanetCount()) + "/" + std::to_string(system->GetAsteroidBelts().size()) + "/"
            + StorageTestStation(*system);
        for (int link : system->GetLinks())
            line += "/" + std::to_string(link);
        for (const std::string& body : StorageTestBodies(*system))
            line += "|" + body;
        const ClientPlanet* moon = system->GetMoon(1, 1);
        line += moon && moon->GetColony() ? "|colony" : "|-";
        out.push_back(line);
    }
    return out;
}

// A galaxy made at a log-in in the storage of the one before gives the model a new
// galaxy gives, after a larger, a smaller, an empty one and one that kept only its
// featured system; the ending galaxy tells the session of exactly the same systems as
// one ended on its own; and the systems are made where the last galaxy's were while
// the storage has room for them.
TEST(GalaxyStorageTest, AGalaxyInKeptStorageMatchesANewOne)
{
    RecordingSystemRefresh refresh;
    Brisk::ScopedService<StarSystemRefresh> refreshService(refresh);
    DestroyClientGalaxy();
    struct LogIn {
        int count;
        bool keepFeatured;
    };
    const std::vector<LogIn> logIns = {{12, false}, {5, false}, {12, true}, {30, false}, {0, false}, {7, false}, {7, true}, {9, false}};
    std::unique_ptr<ClientGalaxy> fresh;
    int room = 0;
    const ClientStarSystem* firstOfBlock = nullptr;
    for (size_t step = 0; step < logIns.size(); ++step) {
        const int count = logIns[step].count;
        const int seed = static_cast<int>(step);
        refresh.refreshes.clear();
        refresh.endedTogether.clear();
        ClientGalaxy& kept = ResetClientGalaxy();
        const auto keptRefreshes = refresh.refreshes;
        const auto keptEnds = refresh.endedTogether;
        refresh.refreshes.clear();
        refresh.endedTogether.clear();
        fresh.reset();
        fresh = std::make_unique<ClientGalaxy>();
        EXPECT_EQ(keptRefreshes, refresh.refreshes) << "log-in " << step;
        EXPECT_EQ(keptEnds, refresh.endedTogether) << "log-in " << step;

        FillKeptStorageTestGalaxy(kept, count, seed);
        FillKeptStorageTestGalaxy(*fresh, count, seed);
        if (count > room) {
            room = count;
            firstOfBlock = kept.GetStarSystem(0);
        } else if (count > 0) {
            EXPECT_EQ(kept.GetStarSystem(0), firstOfBlock) << "log-in " << step;
        }
        if (logIns[step].keepFeatured) {
            kept.SetFeaturedSystemId(2);
            fresh->SetFeaturedSystemId(2);
            kept.KeepOnlyFeaturedStarSystem();
            fresh->KeepOnlyFeaturedStarSystem();
        }
        EXPECT_EQ(KeptStorageTestModel(kept), KeptStorageTestModel(*fresh)) << "log-in " << step;
        EXPECT_EQ(kept.GetConstellations().StarName(3, 1), fresh->GetConstellations().StarName(3, 1));
    }
    refresh.endedTogether.clear();
    DestroyClientGalaxy();
    const std::vector<std::vector<int>> lastEnded = {{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(refresh.endedTogether, lastEnded);
}

// Log-in after log-in into the same galaxy, each made in the storage of the one
// before, makes its moon rows and stations in the rooms the last one ended, whether
// its systems were ended together (their rows let go of in bulk) or one was kept as
// the featured system: the pools hold no more chunks than the first log-in needed.
TEST(GalaxyStorageTest, RepeatedLogInsReuseTheStoragesRooms)
{
    auto storage = std::make_unique<GalaxyStorage>();
    GalaxyStorage* const kept = storage.get();
    auto galaxy = std::make_unique<ClientGalaxy>(std::move(storage));
    FillKeptStorageTestGalaxy(*galaxy, 40, 1);
    const size_t rowChunks = kept->MoonRows().ChunkCount();
    const size_t stationChunks = kept->Stations().ChunkCount();
    ASSERT_GT(rowChunks, 1u);
    ASSERT_GT(stationChunks, 0u);
    for (int logIn = 0; logIn < 6; ++logIn) {
        if (logIn % 3 == 2) {
            galaxy->SetFeaturedSystemId(5);
            galaxy->KeepOnlyFeaturedStarSystem();
        }
        galaxy = ClientGalaxy::Following(std::move(galaxy));
        FillKeptStorageTestGalaxy(*galaxy, 40, 1);
        EXPECT_EQ(kept->MoonRows().ChunkCount(), rowChunks) << "log-in " << logIn;
        EXPECT_EQ(kept->Stations().ChunkCount(), stationChunks) << "log-in " << logIn;
    }
    galaxy.reset();
}

// A session that shows one system and, as the real one may, forgets it when told to
// show none; every call in order.
class EndingTestSession : public RecordingPlace, public StarSystemRefresh {
public:
    bool forgetsOnShowNone = false;
    std::vector<std::string> calls;

    void RefreshStarSystem(int systemId, SystemRefresh what) override
    {
        calls.push_back(std::to_string(systemId) + (what == SystemRefresh::CachedObjects ? " cached" : " other"));
    }
    void StarSystemsEnded(std::span<const int> systemIds) override
    {
        std::string call = "ended";
        for (int id : systemIds)
            call += " " + std::to_string(id);
        calls.push_back(call);
    }
    void ShowNoStarSystem() override
    {
        calls.push_back("none");
        if (forgetsOnShowNone)
            shown = -1;
    }
    void RefreshHoldings() override {}
};

// An ending galaxy tells the session of every system once: the shown one is shown no
// more (asked again, since the session may have changed its answer), then the others,
// and the shown one if the session let it go, drop their cached objects in one call,
// whether the session keeps its answer or not.
TEST(GalaxyStorageTest, AnEndingGalaxyTellsTheSessionOfEverySystemInOrder)
{
    for (const bool forgets : {false, true}) {
        EndingTestSession session;
        session.shown = 2;
        session.forgetsOnShowNone = forgets;
        Brisk::ScopedService<ShownPlace> placeService(session);
        Brisk::ScopedService<StarSystemRefresh> refreshService(session);
        auto galaxy = std::make_unique<ClientGalaxy>();
        ASSERT_TRUE(galaxy->CreateStarSystems(4));
        ASSERT_TRUE(ReadStorageTestList(*galaxy->GetStarSystem(2), SamplePlanets()));
        session.calls.clear();
        galaxy.reset();
        const std::vector<std::string> expected = forgets ? std::vector<std::string> {"none", "ended 0 1 2 3"}
                                                          : std::vector<std::string> {"none", "none", "ended 0 1 3"};
        EXPECT_EQ(session.calls, expected) << (forgets ? "forgets" : "keeps");
    }
}

// Links held in the record and links past its room answer as a plain vector does,
// through replacing, removing and clearing.
TEST(GalaxyStorageTest, LinksAnswerAsAPlainList)
{
    struct Step {
        std::vector<uint16_t> assign;
        std::vector<int> removals;
    };
    std::vector<uint16_t> longest(255);
    for (size_t i = 0; i < longest.size(); ++i)
        longest[i] = static_cast<uint16_t>(i * 7 % 300);
    const std::vector<Step> steps = {
        {{}, {3}},
        {{4}, {4, 4}},
        {{1, 2, 3, 2}, {2}},
        {{9, 8, 7, 6, 5, 4}, {9, 4, 7, 11}},
        {{9, 8, 7, 6, 5, 4, 3}, {3, 9}},
        {{9, 8, 7, 6, 5, 4, 3}, {5}},
        {{1, 2}, {}},
        {longest, {0, 7, 299, 14}},
        {{65535, 0}, {65535}},
    };
    SystemLinks links;
    for (size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        links.Assign(step.assign.data(), step.assign.size());
        std::vector<int> plain(step.assign.begin(), step.assign.end());
        EXPECT_TRUE(std::ranges::equal(links.View(), plain)) << "step " << s;
        for (int removal : step.removals) {
            links.Remove(removal);
            if (auto it = std::find(plain.begin(), plain.end(), removal); it != plain.end())
                plain.erase(it);
            EXPECT_TRUE(std::ranges::equal(links.View(), plain)) << "step " << s << " removing " << removal;
        }
    }
    links.Clear();
    EXPECT_TRUE(links.View().empty());
}

bool ReadStorageTestRoutes(ClientStarSystem& system, const std::vector<uint32_t>& entries)
{
    BuildPacket packet(120, PacketForm::Plain);
    packet.AddU32(static_cast<uint32_t>(entries.size()));
    for (uint32_t entry : entries)
        packet.AddU32(entry);
    const std::vector<uint8_t> bytes = BodyBytes(packet);
    PacketReader reader = ReaderOver(bytes);
    return system.ReadRouteTable(reader);
}

// The map mark, the belts and the route table live apart from the record until first
// set: until then and after being emptied again they answer as an empty record does.
TEST(GalaxyStorageTest, RarelySetStateAnswersAsAPlainRecord)
{
    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(3));
    ClientStarSystem& system = *galaxy.GetStarSystem(1);
    EXPECT_EQ(system.GetMapMark(), 0);
    EXPECT_TRUE(system.GetAsteroidBelts().empty());
    EXPECT_EQ(system.GetHopCount(2), -1);
    EXPECT_EQ(system.GetNextHop(2), -1);
    EXPECT_EQ(system.GetHopCount(1), 0);

    system.SetMapMark(0);
    EXPECT_EQ(system.GetMapMark(), 0);
    ASSERT_TRUE(ReadStorageTestList(system, SamplePlanets(), {}));
    EXPECT_TRUE(system.GetAsteroidBelts().empty());
    ASSERT_TRUE(ReadStorageTestRoutes(system, {}));
    EXPECT_EQ(system.GetHopCount(2), -1);

    system.SetMapMark(3);
    ASSERT_TRUE(ReadStorageTestList(system, SamplePlanets(), {BeltSpec {}, BeltSpec {}}));
    ASSERT_TRUE(ReadStorageTestRoutes(system, {0, 1u << 16 | 4, 2u << 16 | 9}));
    EXPECT_EQ(system.GetMapMark(), 3);
    EXPECT_EQ(system.GetAsteroidBelts().size(), 2u);
    EXPECT_EQ(system.GetHopCount(2), 9);
    EXPECT_EQ(system.GetNextHop(2), 2);

    system.SetMapMark(0);
    ASSERT_TRUE(ReadStorageTestList(system, SamplePlanets(), {}));
    ASSERT_TRUE(ReadStorageTestRoutes(system, {}));
    EXPECT_EQ(system.GetMapMark(), 0);
    EXPECT_TRUE(system.GetAsteroidBelts().empty());
    EXPECT_EQ(system.GetHopCount(2), -1);
    EXPECT_EQ(system.GetNextHop(2), -1);
    // A list cut short changes nothing, belts included.
    ASSERT_TRUE(ReadStorageTestList(system, SamplePlanets(), {BeltSpec {}}));
    BuildPacket cut(13, PacketForm::Plain);
    WritePlanetList(cut, SamplePlanets(), nullptr, {BeltSpec {}, BeltSpec {}, BeltSpec {}});
    std::vector<uint8_t> bytes = BodyBytes(cut);
    bytes.pop_back();
    PacketReader reader = ReaderOver(bytes);
    EXPECT_FALSE(system.ReadPlanetsFromPacket(reader));
    EXPECT_EQ(system.GetAsteroidBelts().size(), 1u);
}

}  // namespace
