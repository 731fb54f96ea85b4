// The galaxy model's hot paths: route searches on a 2,000-system galaxy, decoding the
// log-in burst of all its star-system records, and a line trace and a path search on
// a walled planet surface.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "net/PacketReader.h"
#include "tests/game/WorldWriters.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kSystems = 2000;

// Each system links to its neighbour and to a few random others, as the galaxy maker's
// spiral arms with their cross links do.
std::vector<std::vector<int>> GalaxyLinks()
{
    std::mt19937 random(99);
    std::vector<std::vector<int>> links(kSystems);
    auto link = [&](int a, int b) {
        if (a != b && links[static_cast<size_t>(a)].size() < 12 && links[static_cast<size_t>(b)].size() < 12) {
            links[static_cast<size_t>(a)].push_back(b);
            links[static_cast<size_t>(b)].push_back(a);
        }
    };
    for (int i = 1; i < kSystems; ++i)
        link(i, i - 1);
    for (int i = 0; i < kSystems * 2; ++i)
        link(static_cast<int>(random() % kSystems), static_cast<int>(random() % kSystems));
    return links;
}

// The log-in burst: every system record, in galaxy messages of 250 records each (a
// message holds at most 64,000 bytes, about 1,000 records, so one message could not
// carry them all).
constexpr int kSystemsPerMessage = 250;

std::vector<std::vector<uint8_t>> LoginBurst()
{
    const auto links = GalaxyLinks();
    std::vector<std::vector<uint8_t>> burst;
    for (int first = 0; first < kSystems; first += kSystemsPerMessage) {
        BuildPacket packet(12, PacketForm::Plain);
        for (int id = first; id < first + kSystemsPerMessage && id < kSystems; ++id) {
            WorldTest::SystemSpec spec;
            spec.id = id;
            spec.x = static_cast<float>(id % 50) * 1000.0f;
            spec.y = static_cast<float>(id / 50) * 1000.0f;
            spec.links = links[static_cast<size_t>(id)];
            spec.name = "System " + std::to_string(id);
            WorldTest::WriteSystemRecord(packet, spec);
        }
        burst.push_back(WorldTest::BodyBytes(packet));
    }
    return burst;
}

// The number of records read whole.
int Decode(ClientGalaxy& galaxy, const std::vector<std::vector<uint8_t>>& burst)
{
    int decoded = 0;
    for (const std::vector<uint8_t>& message : burst) {
        PacketReader reader(message.data(), message.size());
        for (int i = 0; i < kSystemsPerMessage && decoded < kSystems; ++i) {
            galaxy.GetStarSystem(decoded)->ReadFromPacket(reader);
            if (reader.Failed())
                return decoded;
            ++decoded;
        }
    }
    return decoded;
}

void BM_RouteSearch(benchmark::State& state)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(kSystems);
    Decode(galaxy, LoginBurst());
    std::mt19937 random(7);
    for (auto _ : state) {
        ClientPathSearchClass search(false);
        const int from = static_cast<int>(random() % kSystems), to = static_cast<int>(random() % kSystems);
        benchmark::DoNotOptimize(search.Search(galaxy, from, to).Count());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RouteSearch);

void BM_LoginBurstDecode(benchmark::State& state)
{
    const std::vector<std::vector<uint8_t>> burst = LoginBurst();
    size_t bytes = 0;
    for (const std::vector<uint8_t>& message : burst)
        bytes += message.size();
    int decoded = 0;
    for (auto _ : state) {
        ClientGalaxy galaxy;
        galaxy.CreateStarSystems(kSystems);
        decoded = Decode(galaxy, burst);
        benchmark::DoNotOptimize(galaxy.GetStarSystemCount(true));
    }
    if (decoded != kSystems)
        state.SkipWithError("the burst did not decode whole");
    state.counters["systems"] = decoded;
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_LoginBurstDecode)->Unit(benchmark::kMillisecond);

// A maze of wall rows, each with one gap at alternating ends.
GPlanetSurface MazeSurface()
{
    std::array<uint8_t, GPlanetSurface::TileCount> tiles {};
    for (int row = 4; row < 64; row += 4)
        for (int column = 0; column < 64; ++column) {
            const bool gap = (row / 4) % 2 ? column == 62 : column == 1;
            tiles[static_cast<size_t>(column + 64 * row)] = gap ? 0 : 10;
        }
    GPlanetSurface surface;
    surface.SetTiles(tiles);
    return surface;
}

void BM_SurfaceTraceLine(benchmark::State& state)
{
    const GPlanetSurface surface = MazeSurface();
    Brisk::Vector2 hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.TraceLine(100.0f, 100.0f, 8000.0f, 8100.0f, &hit));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SurfaceTraceLine);

void BM_SurfaceFindPath(benchmark::State& state)
{
    const GPlanetSurface surface = MazeSurface();
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.FindPath(Brisk::Vector2(64, 64), Brisk::Vector2(8100, 8100)).size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SurfaceFindPath)->Unit(benchmark::kMicrosecond);

}  // namespace
