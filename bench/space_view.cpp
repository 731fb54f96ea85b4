// A busy scene of the in-space view at 1600 x 900: 250 ships, 300 bullets, 1,000
// particles in four bursts, a planet and an asteroid belt around the player's ship,
// in a session drawing into the display device over a window of SDL's dummy video
// driver. One fixed step of the session; one drawn frame (backdrop, star field and
// every object at the default zoom; the backdrop kept at rest, where only what the
// objects drew over the frame before is copied back, or drawn as in flight); and, as
// references, SDL redrawing the same pictures whole where the frame put them (a
// screen-sized backdrop copy, then each object's picture and each particle's spark
// with SDL_BlitSurface, colour-keyed), and SDL redrawing what the frame draws: the
// pictures scaled beforehand to the size the frame draws them at, the belt's
// asteroids, the particles' dots and sparks, into the frame's exact pixels. And a
// frame where one ship moves over a still camera, the case a view that draws only
// what changed would reduce to the ship's old and new place.
#include "client/StarFieldBackground.h"
#include "space/arena/ViewCamera.h"
#include "engine/core/CRand.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/AsteroidBeltRecord.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/effects/MultiFX.h"

#include <map>
#include <tuple>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kShips = 250;
constexpr int kBullets = 300;
constexpr int kBursts = 4;
constexpr int kParticlesPerBurst = 250;
constexpr double kStep = 1.0 / 60.0;
constexpr uint32_t kKey = 0xFFFF00FFu;

std::unique_ptr<Brisk::Bitmap> MakePicture(int width, int height, const std::function<uint32_t(int, int)>& pixel)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(width, height, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    Platform::Surface& surface = *bitmap->GetSurface();
    Platform::Surface::Lock lock;
    if (surface.LockPixels(lock)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                surface.Row(y)[x] = pixel(x, y);
        surface.UnlockPixels();
    }
    return bitmap;
}

// A round picture of `size` in a colour that darkens toward the rim, keyed outside.
std::unique_ptr<Brisk::Bitmap> MakeRound(int size, uint32_t red, uint32_t green, uint32_t blue)
{
    return MakePicture(size, size, [=](int x, int y) {
        const float dx = (float(x) + 0.5f) / float(size) - 0.5f, dy = (float(y) + 0.5f) / float(size) - 0.5f;
        const float d = dx * dx + dy * dy;
        if (d > 0.25f)
            return kKey;
        const float shade = 1.0f - d * 2.0f;
        return 0xFF000000u | (uint32_t(float(red) * shade) << 16) | (uint32_t(float(green) * shade) << 8) | uint32_t(float(blue) * shade);
    });
}

// The session, its window and its pictures, made in a fresh folder (the session
// writes its notes to "debug.log" there).
struct BusyScene {
    BusyScene()
    {
        folder = std::filesystem::temp_directory_path() / ("kv-bench-view-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        layout.width = kWidth;
        layout.height = kHeight;
        layout.Update();
        Platform::WindowOptions options;
        options.title = "bench";
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window = Platform::Window::Create(options, error);
        if (!window || Brisk::GetDisplayDevice().Init(*window, kWidth, kHeight, false) != 0)
            return;
        Brisk::Reseed(7);
        Brisk::SharedCRand().Seed(7);
        for (int i = 0; i < 8; ++i)
            hulls.push_back(MakeRound(64, 120 + 16u * uint32_t(i), 140, 200 - 12u * uint32_t(i)));
        shot = MakeRound(8, 255, 220, 80);
        spark = MakeRound(3, 240, 128, 32);
        planetPicture = MakeRound(256, 60, 110, 220);
        rock = MakeRound(24, 130, 110, 90);

        timers.worldDrawEnabled = true;
        view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, kWidth, kHeight}, ArenaView::Collaborators{.timers = &timers});
        view->Step().SetGameConnected(true);
        view->Camera().CreateCamera();
        view->Camera().SetZoomLevel(6);
        view->GetStarField().Scroll(0.0f, 0.0f, 0.0f, 0.0f);

        Brisk::CRand rand(11);
        // The view covers about +-1160 by +-650 world units at the default zoom.
        auto across = [&rand](float half) { return (float(rand.Next()) / 32767.0f * 2.0f - 1.0f) * half; };
        GObj* ship = Add(*hulls[0], 0.0f, 0.0f);
        view->World().SetPlayerShip(ship);
        for (int i = 0; i < kShips; ++i) {
            GObj* other = Add(*hulls[size_t(i % 8)], across(1150.0f), across(640.0f));
            if (mover == nullptr)
                mover = other;
            other->SetVelocity(across(40.0f), across(40.0f));
            other->SetHeading(float(rand.Next() % 128), true);
        }
        for (int i = 0; i < kBullets; ++i) {
            GObj* bullet = Add(*shot, across(1150.0f), across(640.0f));
            bullet->SetVelocity(across(600.0f), across(600.0f));
        }
        for (int i = 0; i < kBursts; ++i) {
            auto* burst = new MultiFX(ParticleBurst{.x = across(800.0f), .y = across(400.0f), .speed = 200.0f,
                                                    .count = float(kParticlesPerBurst), .drag = 0.8f},
                                     &view->World().Effects());
            burst->AddFrame(spark.get(), false);
            burst->SetFrameDuration(1e9f);
            for (int t = 0; t < 20; ++t)
                burst->Tick(kStep);
            bursts.push_back(burst);
            view->World().AddObject(burst);
        }
        Add(*planetPicture, 500.0f, -300.0f);
        auto* belt = new GAsteroidBelt;
        AsteroidBeltRecord record;
        record.cells.assign(256, 1);
        record.radius = 3000.0f;
        record.width = 300.0f;
        record.x = 3000.0f;
        record.y = 0.0f;
        record.id = 1;
        belt->ConfigureFromRecord(record);
        belt->AddFrame(rock.get(), false);
        view->World().AddObject(belt);
        ready = true;
    }

    ~BusyScene()
    {
        view.reset();
        Brisk::GetDisplayDevice().ReleaseSurfaces();
        window.reset();
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    GObj* Add(Brisk::Bitmap& picture, float x, float y)
    {
        auto* object = new GObj(true);
        object->AddFrame(&picture, false);
        object->SetPosition(x, y);
        view->World().AddObject(object);
        return object;
    }

    std::filesystem::path folder, previous;
    std::unique_ptr<Platform::Window> window;
    std::vector<std::unique_ptr<Brisk::Bitmap>> hulls;
    std::unique_ptr<Brisk::Bitmap> shot, spark, planetPicture, rock;
    SessionTimers timers;
    std::unique_ptr<ArenaView> view;
    std::vector<MultiFX*> bursts;
    GObj* mover = nullptr;  // the first ship other than the player's
    bool ready = false;
};

void BM_BusySceneStep(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    for (auto _ : state) {
        scene.view->Step().FixedStep(kStep);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusySceneStep)->Unit(benchmark::kMicrosecond);

// A whole frame at rest, as the client draws one when a heads-up window changed more
// than its marked cells: the kept backdrop copied back where the objects drew, and every object
// drawn again.
void BM_BusySceneFrame(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    for (auto _ : state) {
        scene.view->Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["backdrops_kept"] = double(scene.view->Backdrop().RestoredFrames());
    state.counters["backdrops_partly_kept"] = double(scene.view->Backdrop().PartlyRestoredFrames());
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond);

// The same scene with the view's frames drawn over their changed areas only, as the
// client draws them at rest while its heads-up windows stay as they were: nothing
// moves here, so after the first frames each one finds no change and draws nothing
// (`unchanged_frames`).
void BM_BusySceneFrameOverChangedAreas(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    scene.view->Changes().Permit(true);
    for (auto _ : state) {
        scene.view->Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_over_areas"] = double(scene.view->Changes().FramesOverAreas());
    state.counters["unchanged_frames"] = double(scene.view->Changes().FramesWithNoChange());
}
BENCHMARK(BM_BusySceneFrameOverChangedAreas)->Unit(benchmark::kMicrosecond);

// The same frame with the backdrop drawn every time (the view cleared, the stars
// plotted), as in flight, when the stars move from frame to frame.
void BM_BusySceneFrameBackdropDrawn(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    scene.view->SetBackdropKept(false);
    for (auto _ : state) {
        scene.view->Draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusySceneFrameBackdropDrawn)->Unit(benchmark::kMicrosecond);

// A frame where one ship moves over a still camera: nothing steps, the player's ship
// (and so the camera) stays put, and one other ship is moved by a few world units
// before each frame. Every other object, the star field and the backdrop are as the
// frame before left them, so all a frame needs to draw and present is the ship's old
// and new place (`moved_pixels`, the two rectangles' area in the view): the frame is
// drawn over its changed areas (`drawn_pixels`, with the objects that touch them;
// `frames_over_areas`, the frames drawn so), as the client draws it.
void BM_OneShipMovesOverStillCamera(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready || scene.mover == nullptr) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    GObj& ship = *scene.mover;
    const Brisk::Vector2 start = ship.GetPosition();
    int64_t frames = 0, movedPixels = 0;
    const auto placedArea = [&ship] {
        return int64_t(ship.Brisk::DrawListElement::GetWidth()) * ship.Brisk::DrawListElement::GetHeight();
    };
    scene.view->Changes().Permit(true);
    scene.view->Draw();
    for (auto _ : state) {
        const int64_t before = placedArea();
        // Steps of 3 world units, back to the start every 8 frames: the ship stays near its place.
        const float offset = float(frames % 8) * 3.0f;
        ship.SetPosition(start.x + offset, start.y + offset / 2.0f);
        scene.view->Draw();
        benchmark::ClobberMemory();
        movedPixels += before + placedArea();
        ++frames;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moved_pixels"] = frames > 0 ? double(movedPixels) / double(frames) : 0.0;
    state.counters["view_pixels"] = double(kWidth) * kHeight;
    const ViewChanges& changes = scene.view->Changes();
    state.counters["frames_over_areas"] = double(changes.FramesOverAreas());
    state.counters["drawn_pixels"] = changes.FramesOverAreas() > 0 ? double(changes.AreaPixels()) / double(changes.FramesOverAreas()) : 0.0;
}
BENCHMARK(BM_OneShipMovesOverStillCamera)->Unit(benchmark::kMicrosecond);

SDL_Surface* SdlCopy(const Platform::Surface& source)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, source.Width(), source.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < source.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < source.Width(); ++x)
            row[x] = source.Pixel(x, y);
    }
    SDL_SetColorKey(surface, SDL_TRUE, kKey);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

void BM_SdlRedrawSameSprites(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    // One frame of the session places everything; SDL then redraws the same pictures there.
    scene.view->Draw();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* backdrop = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(backdrop, SDL_BLENDMODE_NONE);
    struct Placed {
        SDL_Surface* picture;
        SDL_Rect at;
    };
    std::vector<SDL_Surface*> pictures;
    std::vector<Placed> placed;
    auto picture = [&pictures](const Brisk::Bitmap& bitmap) {
        pictures.push_back(SdlCopy(*bitmap.GetSurface()));
        return pictures.back();
    };
    SDL_Surface* sparkPicture = picture(*scene.spark);
    for (Brisk::DrawListElement* element : scene.view->World().Objects().Elements()) {
        auto* object = dynamic_cast<GObj*>(element);
        if (object == nullptr || object->GetCurrentBitmap() == nullptr)
            continue;
        if (auto* burst = dynamic_cast<MultiFX*>(object)) {
            const float zoom = scene.view->GetZoom();
            const int cx = object->GetLeft() + object->Brisk::DrawListElement::GetWidth() / 2,
                      cy = object->GetTop() + object->Brisk::DrawListElement::GetHeight() / 2;
            for (int i = 0; i < burst->GetParticleCount(); ++i) {
                const MultiFX::Particle& particle = burst->GetParticle(i);
                placed.push_back({sparkPicture, SDL_Rect{cx + int(particle.offset.x * zoom), cy + int(particle.offset.y * zoom), 3, 3}});
            }
            continue;
        }
        const Brisk::Bitmap& frame = *object->GetCurrentBitmap();
        placed.push_back({picture(frame), SDL_Rect{object->GetLeft(), object->GetTop(), frame.Width(), frame.Height()}});
    }
    for (auto _ : state) {
        SDL_BlitSurface(backdrop, nullptr, screen, nullptr);
        for (Placed& item : placed) {
            SDL_Rect at = item.at;
            SDL_BlitSurface(item.picture, nullptr, screen, &at);
        }
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = double(placed.size());
    state.SetItemsProcessed(state.iterations());
    for (SDL_Surface* surface : pictures)
        SDL_FreeSurface(surface);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SdlRedrawSameSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The back buffer's pixels, row by row.
std::vector<uint32_t> BackPixels()
{
    const Platform::Surface& back = *Brisk::GetBackSurface();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < back.Height(); ++y)
        pixels.insert(pixels.end(), back.Row(y), back.Row(y) + back.Width());
    return pixels;
}

SDL_Surface* SdlScreen(const std::vector<uint32_t>& pixels)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, pixels.data() + size_t(y) * kWidth, kWidth * sizeof(uint32_t));
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

// What the frame draws, redrawn by SDL: the same frame first places everything and
// draws it, then SDL copies the frame's backdrop (the view with its stars, taken
// from a frame with every object hidden) and blits, in the frame's order, each
// object's picture scaled beforehand (once per picture and size, by the client's
// stretched sampling, as the frame's scaled copies are made) to the size the frame
// draws it at (a picture the view's edge cuts, the part the frame shows, as the frame
// samples it); each asteroid the belt drew, the rock scaled the same way; and each
// particle as the burst draws it, every other one a dot and the others the spark.
// These are the pixels the frame must write, so they are the client's work, and
// the reference's screen is compared with the frame's back buffer before it is
// timed (`differing_pixels`, 0; the benchmark fails otherwise). `object_pixels`
// counts what the blits and dots cover.
void BM_SdlRedrawSameSpritesAtZoom(benchmark::State& state)
{
    BusyScene scene;
    if (!scene.ready) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    scene.view->SetBackdropKept(false);
    std::vector<GObj*> objects;
    for (Brisk::DrawListElement* element : scene.view->World().Objects().Elements())
        if (auto* object = dynamic_cast<GObj*>(element))
            objects.push_back(object);
    for (GObj* object : objects)
        object->SetHidden(true);
    scene.view->Draw();
    SDL_Surface* backdrop = SdlScreen(BackPixels());
    for (GObj* object : objects)
        object->SetHidden(false);
    scene.view->Draw();
    const std::vector<uint32_t> frame = BackPixels();
    SDL_Surface* screen = SdlScreen(frame);

    struct Placed {
        SDL_Surface* picture;  // null: a dot
        SDL_Rect at;
        uint32_t dot;
    };
    std::map<std::tuple<const Brisk::Bitmap*, int, int>, SDL_Surface*> scaled;
    std::vector<SDL_Surface*> parts;
    const Brisk::Rect view{0, 0, kWidth, kHeight};
    // The picture scaled to `at`'s size; where `at` crosses the view's edge, the part
    // inside as the frame samples a cut picture (a cut moves the sampling grid), and
    // `at` cut to it.
    auto atSize = [&](Brisk::Bitmap& bitmap, SDL_Rect& at) {
        Brisk::Rect whole{at.x, at.y, at.x + at.w, at.y + at.h};
        Brisk::Rect inside = whole;
        inside.ClipTo(view);
        if (inside.left == whole.left && inside.top == whole.top && inside.right == whole.right && inside.bottom == whole.bottom) {
            SDL_Surface*& picture = scaled[{&bitmap, at.w, at.h}];
            if (picture == nullptr) {
                Platform::Surface surface(at.w, at.h, kKey);
                Brisk::Rect destination{0, 0, at.w, at.h};
                bitmap.BlitStretched(destination, &surface, nullptr, nullptr, true, kKey & 0xFFFFFF);
                picture = SdlCopy(surface);
            }
            return picture;
        }
        Platform::Surface surface(kWidth, kHeight, kKey);
        bitmap.BlitStretched(whole, &surface, nullptr, &view, true, kKey & 0xFFFFFF);
        Platform::Surface part(std::max(1, inside.Width()), std::max(1, inside.Height()), kKey);
        for (int y = inside.top; y < inside.bottom; ++y)
            std::memcpy(part.Row(y - inside.top), surface.Row(y) + inside.left, size_t(inside.Width()) * sizeof(uint32_t));
        at = SDL_Rect{inside.left, inside.top, inside.Width(), inside.Height()};
        parts.push_back(SdlCopy(part));
        return parts.back();
    };
    std::vector<Placed> placed;
    std::vector<Brisk::Rect> areas;
    const float zoom = scene.view->GetZoom();
    SDL_Surface* spark = SdlCopy(*scene.spark->GetSurface());
    for (GObj* object : objects) {
        Brisk::Bitmap* picture = object->GetCurrentBitmap();
        if (picture == nullptr)
            continue;
        if (auto* burst = dynamic_cast<MultiFX*>(object)) {
            const int cx = object->GetLeft() + object->GetHalfWidth(), cy = object->GetTop() + object->GetHalfHeight();
            for (int i = 0; i < burst->GetParticleCount(); ++i) {
                const MultiFX::Particle& particle = burst->GetParticle(i);
                const int x = cx + int(particle.offset.x * zoom), y = cy + int(particle.offset.y * zoom);
                if (i & 1)
                    placed.push_back({nullptr, SDL_Rect{x, y, 1, 1}, 0xFF000000u | burst->GetParticleColor()});
                else
                    placed.push_back({spark, SDL_Rect{x - spark->w / 2, y - spark->h / 2, spark->w, spark->h}, 0});
            }
            continue;
        }
        if (dynamic_cast<GAsteroidBelt*>(object) != nullptr) {
            // Each asteroid it drew, at its whole place (an area cut by the view's edge keeps the far side).
            const int width = int(Brisk::RoundHalfAway(float(picture->Width()) * zoom)), height = int(Brisk::RoundHalfAway(float(picture->Height()) * zoom));
            areas.clear();
            object->AddDrawnAreas(areas, false);
            for (const Brisk::Rect& area : areas) {
                const int x = area.left > view.left || area.Width() == width ? area.left : area.right - width;
                const int y = area.top > view.top || area.Height() == height ? area.top : area.bottom - height;
                SDL_Rect at{x, y, width, height};
                SDL_Surface* part = atSize(*picture, at);
                placed.push_back({part, at, 0});
            }
            continue;
        }
        SDL_Rect at{object->GetLeft(), object->GetTop(), object->Brisk::DrawListElement::GetWidth(), object->Brisk::DrawListElement::GetHeight()};
        SDL_Surface* part = atSize(*picture, at);
        placed.push_back({part, at, 0});
    }
    const auto redraw = [&] {
        SDL_BlitSurface(backdrop, nullptr, screen, nullptr);
        for (Placed& item : placed) {
            SDL_Rect at = item.at;
            if (item.picture != nullptr)
                SDL_BlitSurface(item.picture, nullptr, screen, &at);
            else
                SDL_FillRect(screen, &at, item.dot);
        }
    };
    redraw();
    int64_t differing = 0, covered = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < kWidth; ++x)
            differing += row[x] != frame[size_t(y) * kWidth + x];
    }
    for (const Placed& item : placed) {
        SDL_Rect cut;
        const SDL_Rect whole{0, 0, kWidth, kHeight};
        if (SDL_IntersectRect(&item.at, &whole, &cut))
            covered += int64_t(cut.w) * cut.h;
    }
    state.counters["differing_pixels"] = double(differing);
    state.counters["object_pixels"] = double(covered);
    state.counters["sprites"] = double(placed.size());
    if (differing != 0)
        state.SkipWithError("the reference's pixels differ from the frame's");
    else
        for (auto _ : state) {
            redraw();
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations());
    for (auto& entry : scaled)
        SDL_FreeSurface(entry.second);
    for (SDL_Surface* part : parts)
        SDL_FreeSurface(part);
    SDL_FreeSurface(spark);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SdlRedrawSameSpritesAtZoom)->Unit(benchmark::kMicrosecond);

}  // namespace
