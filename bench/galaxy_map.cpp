// The galaxy map redrawn with 2,000 star systems and their routes: the map's renderer
// (grid, clipped links, culled icons, flags) beside a plain line-and-circle render of
// the same scene (every link as a line, every star as a filled disc) in the same run.
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "hud/map/GalaxyMapGeometry.h"
#include "hud/map/GalaxyMapRenderer.h"
#include "tests/hud/GalaxyIconSheet.h"
#include "tests/hud/GalaxyTestSystems.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

// Times two ways of drawing one generated galaxy into a 496 x 446 bitmap, so their figures can be
// compared argument by argument. The galaxy is built on first use and shared by every run; the
// view, bitmap and scene are made before the timed loop, so only drawing is measured. Both
// benchmarks centre the view on 50000, 50000, the middle of the spiral, and take the same
// arguments 0, 7 and 15.
constexpr int kSystems = 2000;
constexpr int kWidth = 496;
constexpr int kHeight = 446;

// A spiral galaxy: each system linked to its neighbour and to a few random others.
ClientGalaxy& BuildGalaxy()
{
    // Static, so the runs for all arguments draw the same systems, and building them is paid for
    // once.
    static ClientGalaxy galaxy;
    static bool built = false;
    if (built)
        return galaxy;
    built = true;
    galaxy.CreateStarSystems(kSystems);
    // The fixed seed gives the same links in each process, which keeps results comparable between
    // runs.
    std::mt19937 random(7);
    std::vector<std::vector<int>> links(kSystems);
    for (int i = 1; i < kSystems; ++i) {
        links[size_t(i)].push_back(i - 1);
        links[size_t(i - 1)].push_back(i);
    }
    for (int i = 0; i < kSystems; ++i) {
        const int other = int(random() % kSystems);
        // The limit of 8 looks at system i alone, so the other end can grow past it. Links are
        // entered at both ends, and a random pick may repeat one already there.
        if (other != i && links[size_t(i)].size() < 8) {
            links[size_t(i)].push_back(other);
            links[size_t(other)].push_back(i);
        }
    }
    for (int i = 0; i < kSystems; ++i) {
        // The last system, 1999, lies 2000 + 1999 * 22 = 45978 from the centre after about 6.4
        // turns, so coordinates stay between 4022 and 95978.
        const double angle = i * 0.02, radius = 2000.0 + i * 22.0;
        HudTest::AddSystem(galaxy, {.id = i,
                                    .x = float(50000.0 + radius * std::cos(angle)),
                                    .y = float(50000.0 + radius * std::sin(angle)),
                                    .type = i % 9,
                                    .size = 0.5f + float(i % 7),
                                    .links = links[size_t(i)]});
        // Every fifth system gets a mark from 1 to 7, the others 0: system 10 gets 1 + 10 % 7 = 4.
        galaxy.GetStarSystem(i)->SetMapMark(i % 5 == 0 ? 1 + i % 7 : 0);
    }
    return galaxy;
}

std::unique_ptr<Brisk::Bitmap> MapBitmap()
{
    auto map = std::make_unique<Brisk::Bitmap>();
    map->CreateSurface(kWidth, kHeight, Brisk::SurfaceOptions{.systemMemory = true});
    Brisk::SetBlitBounds(1024, 768);
    return map;
}

GalaxyMapScene Scene()
{
    GalaxyMapScene scene;
    scene.shownSystem = 10;
    scene.selectedSystem = 1500;
    scene.flagRows = 8;
    // Steps of 7 give 213 entries, the last being 1494, so the selected system 1500 is not on the
    // route.
    for (int i = 10; i <= 1500; i += 7)
        scene.autopilotRoute.push_back(i);
    return scene;
}

void BM_GalaxyMapRender(benchmark::State& state)
{
    ClientGalaxy& galaxy = BuildGalaxy();
    GalaxyMapGeometry view(kWidth, kHeight, int(state.range(0)));
    view.CentreOn(50000.0f, 50000.0f);
    const auto icons = HudTest::MakeGalaxyIcons();
    auto map = MapBitmap();
    const GalaxyMapScene scene = Scene();
    for (auto _ : state) {
        // A new renderer is made for each pass, so its construction is part of the measured time.
        const auto result = GalaxyMapRenderer().Render(*map, galaxy, view, icons.get(), scene);
        benchmark::DoNotOptimize(result.flagCounts.data());
    }
}
BENCHMARK(BM_GalaxyMapRender)->Arg(0)->Arg(7)->Arg(15)->Unit(benchmark::kMicrosecond);

// The reference: the same galaxy drawn straight into the pixels, without culling or
// clipping beyond the bitmap's edges.
void BM_PlainLineAndCircleRender(benchmark::State& state)
{
    ClientGalaxy& galaxy = BuildGalaxy();
    GalaxyMapGeometry view(kWidth, kHeight, int(state.range(0)));
    view.CentreOn(50000.0f, 50000.0f);
    auto map = MapBitmap();
    for (auto _ : state) {
        map->Fill(0xFF000000u);
        Brisk::SurfaceLock lock(map->GetSurface(), Brisk::SurfaceLock::kSource);
        auto put = [&](int x, int y, uint32_t colour) {
            // The only guard on the pixel write: lines and discs may run off the bitmap.
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                lock.Row(y)[x] = colour;
        };
        auto point = [&](const ClientStarSystem& s, int& x, int& y) {
            float mx = 0, my = 0;
            view.GalaxyToMap(s.GetX(), s.GetY(), mx, my);
            // The cast truncates towards zero, so -0.6 lands on column 0.
            x = int(mx);
            y = int(my);
        };
        for (int i = 0; i < kSystems; ++i) {
            const ClientStarSystem& p = *galaxy.GetStarSystem(i);
            int x1 = 0, y1 = 0;
            point(p, x1, y1);
            for (int link : p.GetLinks()) {
                int x2 = 0, y2 = 0;
                point(*galaxy.GetStarSystem(link), x2, y2);
                const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1;
                // Skips links spanning 1984 pixels or more on their longer axis, which bounds the
                // loop and keeps the products below in int range.
                if (steps > 4 * kWidth)
                    continue;
                // Dividing by steps ends the line one pixel short on the longer axis: a span of 10
                // has 11 steps and stops at 10 * 10 / 11 = 9. The disc drawn later covers the gap.
                for (int k = 0; k < steps; ++k)
                    put(x1 + (x2 - x1) * k / steps, y1 + (y2 - y1) * k / steps, 0xFF747474u);
            }
        }
        // A second pass, so that discs lie over all the lines.
        for (int i = 0; i < kSystems; ++i) {
            int x = 0, y = 0;
            point(*galaxy.GetStarSystem(i), x, y);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (dx * dx + dy * dy <= 9)
                        put(x + dx, y + dy, 0xFFF0E040u);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLineAndCircleRender)->Arg(0)->Arg(7)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
