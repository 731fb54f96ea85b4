// One frame of the draw list: 500 moving 32 x 32 sprites, half colour-keyed and half
// with per-pixel alpha, over a 1024 x 768 background, drawn into a locked back buffer
// (milliseconds per frame and draw calls), also as the plain pass draws it, once per
// element and dirty cell; the same list when nothing changed; and
// reading the sprite pack, in MB/s, beside a plain read of the same file. Beside the
// moving frame, SDL drawing the same background and sprites whole every frame.
#include "engine/core/FileUtil.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/MergedCellDraw.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpritePack.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Both the draw-list scene and the SDL version are built from these, so they stay comparable.
// Places wrap modulo kWidth - kSize = 992 and kHeight - kSize = 736, so a 32-pixel sprite never
// crosses the screen's edge.
constexpr int kWidth = 1024, kHeight = 768, kSprites = 500, kSize = 32;

// A round sprite: keyed outside its circle, or with alpha 0 there and varied alpha inside.
uint32_t FramePixel(int x, int y, int width, int height, bool alpha, uint32_t seed)
{
    // Squared distance from the centre against a radius of width / 2. At width 32 the limit is
    // 256, so (0, 16) is outside and (1, 16), at 225, is inside.
    const bool inside = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < width * width / 4;
    uint32_t pixel = 0xFF000000u | ((seed * 2654435761u + uint32_t(x * 7 + y * 13)) & 0xFFFFFF);
    // Alpha outside the circle is 0 though the colour bits stay. Inside, it varies by column: in a
    // 32-pixel frame x = 1 gives 100 and x = 31 gives 220.
    if (alpha)
        pixel = (pixel & 0xFFFFFF) | uint32_t(inside ? 96 + (x * 4) % 160 : 0) << 24;
    else if (!inside)
        pixel = 0xFF00FF;
    return pixel;
}

Brisk::Bitmap* MakeFrame(int width, int height, bool alpha, uint32_t seed)
{
    // Returned as a raw pointer that nothing here deletes; the callers hand it on to a sprite
    // through AddFrame.
    auto* frame = new Brisk::Bitmap();
    frame->CreateSurface(width, height, Brisk::SurfaceOptions { .systemMemory = true, .perPixelAlpha = alpha, .fillAndKey = true });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame->GetSurface()->Row(y)[x] = FramePixel(x, y, width, height, alpha, seed);
    return frame;
}

// Where sprite i is on frame `frame`: the scene's moves, worked out directly.
void SpritePlace(int i, int frame, int& x, int& y)
{
    // The start places and steps must match those in Scene's constructor and Move, or the two
    // moving benchmarks draw different scenes.
    x = (i * 97) % (kWidth - kSize);
    y = (i * 53) % (kHeight - kSize);
    const int dx = i % 5 - 2, dy = i % 3 - 1;
    // Replays every move from the start, so frame 0 already has one move applied, as after
    // Scene::Move(0). Sprite 1 starts at (97, 53) and is at (96, 53) on frame 0 and (95, 54) on
    // frame 1. The cost grows with the frame number.
    for (int f = 0; f <= frame; ++f) {
        x = (x + dx + kWidth - kSize) % (kWidth - kSize);
        y = (y + dy + (f & 1) + kHeight - kSize) % (kHeight - kSize);
    }
}

// The screen: a locked back buffer, a background and the moving sprites.
class Scene {
public:
    Scene() : screen_(kWidth, kHeight), list_(kWidth, kHeight)
    {
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        layout.width = kWidth;
        layout.height = kHeight;
        layout.Update();
        Brisk::SetBlitBounds(kWidth, kHeight);
        Platform::Surface::Lock lock;
        screen_.LockPixels(lock);
        // Holds the locked pixels' address and pitch, so the lock taken above has to last until
        // the destructor's UnlockPixels.
        locked_ = Brisk::LockedSurface{lock.pixels, lock.pitch, kWidth, kHeight};
        // These globals now point into this object, so only one Scene may be alive at a time, and
        // it must not be copied or moved.
        Brisk::SetBackSurface(&screen_);
        Brisk::SetLockedBackBuffer(&locked_);

        auto* background = new Brisk::Sprite();
        background->AddFrame(MakeFrame(kWidth, kHeight, false, 1), false);
        // The background's corners lie outside its circle and hold the key colour; with keying off
        // they are drawn like any other pixel.
        background->SetColorKey(false);
        background->SetZ(0, false);
        list_.Add(background, false);
        for (int i = 0; i < kSprites; ++i) {
            auto* sprite = new Brisk::Sprite();
            sprite->AddFrame(MakeFrame(kSize, kSize, i % 2 == 1, uint32_t(i + 2)), false);
            sprite->MoveTo((i * 97) % (kWidth - kSize), (i * 53) % (kHeight - kSize), false);
            // Each sprite gets its own z, 100 to 599, apart from the background's 0, so no two
            // elements tie.
            sprite->SetZ(100 + i, false);
            list_.Add(sprite, false);
            sprites_.push_back(sprite);
        }
        // Drawn before any timing starts, so the first full paint is not counted in a benchmark's
        // frames.
        list_.Draw();
        list_.Draw();
    }
    ~Scene()
    {
        // The globals are cleared first, while the objects they point to still exist. The pointers
        // in sprites_ are not used again after DeleteAll.
        Brisk::SetLockedBackBuffer(nullptr);
        Brisk::SetBackSurface(nullptr);
        list_.DeleteAll();
        screen_.UnlockPixels();
    }

    void Move(int frame)
    {
        for (size_t i = 0; i < sprites_.size(); ++i) {
            Brisk::Sprite* sprite = sprites_[i];
            // The remainders are cast to int before subtracting, as size_t would wrap below zero.
            // Steps run from -2 to 2 across and -1 to 1 down; sprite 7 gets 0 and 0, so it moves
            // only on odd frames, by the extra pixel below.
            const int dx = int(i % 5) - 2, dy = int(i % 3) - 1;
            int x = sprite->GetX() + dx, y = sprite->GetY() + dy + (frame & 1);
            // Adding the range before the remainder keeps it from going negative: x = -2 becomes
            // 990.
            x = (x + kWidth - kSize) % (kWidth - kSize);
            y = (y + kHeight - kSize) % (kHeight - kSize);
            sprite->MoveTo(x, y, true);
        }
    }

    Brisk::DrawList& List() { return list_; }

private:
    Platform::Surface screen_;
    Brisk::LockedSurface locked_;
    Brisk::DrawList list_;
    std::vector<Brisk::Sprite*> sprites_;
};

void BM_DrawListMovingFrame(benchmark::State& state)
{
    Scene scene;
    int frame = 0;
    int64_t draws = 0;
    for (auto _ : state) {
        scene.Move(frame++);
        scene.List().Draw();
        draws += scene.List().LastDrawCalls();
    }
    // Divided by the iterations here, so the counter shows the average draw calls per frame and
    // not their sum.
    state.counters["draw_calls"] = benchmark::Counter(double(draws) / double(state.iterations()));
    state.SetLabel("500 sprites, colour key and alpha, 1024x768");
}
BENCHMARK(BM_DrawListMovingFrame)->Unit(benchmark::kMillisecond);

// The same frame drawn as the plain pass draws it: every element once per dirty cell.
void BM_DrawListMovingFramePerCell(benchmark::State& state)
{
    // The switch outlives this function, so it is set before the Scene, whose constructor already
    // draws, and turned off again after the loop for the benchmarks that follow.
    Brisk::MergedCellDraw::ForcePerCell(true);
    Scene scene;
    int frame = 0;
    int64_t draws = 0;
    for (auto _ : state) {
        scene.Move(frame++);
        scene.List().Draw();
        draws += scene.List().LastDrawCalls();
    }
    Brisk::MergedCellDraw::ForcePerCell(false);
    state.counters["draw_calls"] = benchmark::Counter(double(draws) / double(state.iterations()));
    state.SetLabel("500 sprites, colour key and alpha, 1024x768, drawn per cell");
}
BENCHMARK(BM_DrawListMovingFramePerCell)->Unit(benchmark::kMillisecond);

void BM_DrawListIdleFrame(benchmark::State& state)
{
    Scene scene;
    int64_t draws = 0;
    // Without a Move between draws, this times what Draw costs when no sprite has changed place.
    for (auto _ : state) {
        scene.List().Draw();
        draws += scene.List().LastDrawCalls();
    }
    state.counters["draw_calls"] = benchmark::Counter(double(draws) / double(state.iterations()));
}
BENCHMARK(BM_DrawListIdleFrame)->Unit(benchmark::kMillisecond);

SDL_Surface* MakeSdlFrame(int width, int height, bool alpha, uint32_t seed)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes, so the row is found through a byte pointer before the cast to
        // pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = FramePixel(x, y, width, height, alpha, seed);
    }
    SDL_SetSurfaceBlendMode(surface, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Only the small sprites are keyed; the background keeps its key-coloured corners, as in
    // Scene.
    if (!alpha && width == kSize)
        SDL_SetColorKey(surface, SDL_TRUE, 0x00FF00FF);
    return surface;
}

// The same frame with SDL and no draw list: the background and every sprite drawn
// whole, every frame.
void BM_SdlRedrawSameFrame(benchmark::State& state)
{
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* background = MakeSdlFrame(kWidth, kHeight, false, 1);
    std::vector<SDL_Surface*> sprites;
    for (int i = 0; i < kSprites; ++i)
        sprites.push_back(MakeSdlFrame(kSize, kSize, i % 2 == 1, uint32_t(i + 2)));
    constexpr int kFrames = 64;  // places worked out before timing
    // One flat table, frame after frame: sprite 5 on frame 2 is at 2 * 500 + 5 = 1005. After 64
    // frames the timed loop starts over from the first.
    std::vector<SDL_Rect> places(size_t(kFrames) * kSprites, SDL_Rect{0, 0, kSize, kSize});
    for (int f = 0; f < kFrames; ++f)
        for (int i = 0; i < kSprites; ++i)
            SpritePlace(i, f, places[size_t(f * kSprites + i)].x, places[size_t(f * kSprites + i)].y);
    int frame = 0;
    for (auto _ : state) {
        SDL_BlitSurface(background, nullptr, screen, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            // A copy, because SDL_BlitSurface writes the clipped rectangle back into the one it is
            // given, which would alter the table.
            SDL_Rect at = places[size_t((frame % kFrames) * kSprites + i)];
            SDL_BlitSurface(sprites[size_t(i)], nullptr, screen, &at);
        }
        ++frame;
    }
    for (SDL_Surface* sprite : sprites)
        SDL_FreeSurface(sprite);
    SDL_FreeSurface(background);
    SDL_FreeSurface(screen);
    state.SetLabel("500 sprites, colour key and alpha, 1024x768");
}
BENCHMARK(BM_SdlRedrawSameFrame)->Unit(benchmark::kMillisecond);

// A pack of 200 sprites of eight 64 x 64 frames with compressed backups.
class PackFile {
public:
    PackFile()
    {
        folder_ = std::filesystem::temp_directory_path() / "kv-bench-pack";
        std::filesystem::create_directories(folder_ / "data");
        previous_ = std::filesystem::current_path();
        // The working directory stays here for the object's whole life, so the pack is written and
        // later read under the same one. The folder's name is fixed, so two of these must not
        // exist at once.
        std::filesystem::current_path(folder_);
        Brisk::SpriteRegistry registry;
        registry.Resize(200);
        for (int i = 0; i < 200; ++i) {
            Brisk::Sprite& sprite = *registry.At(i);
            sprite.SetName("Sprite" + std::to_string(i));
            for (int f = 0; f < 8; ++f) {
                // Frames alternate between keyed and alpha, four of each per sprite, and the seed
                // i * 8 + f differs for all 1,600.
                Brisk::Bitmap* frame = MakeFrame(64, 64, f % 2 == 1, uint32_t(i * 8 + f));
                frame->SavePixelBackup(true);
                sprite.AddFrame(frame, false);
            }
        }
        registry.WritePack(nullptr);
        path_ = Brisk::SpriteRegistry::DataPath(Brisk::SpriteRegistry::kPackName);
    }
    ~PackFile()
    {
        // Leaves the folder before removing it, so the process is not left in a deleted working
        // directory.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path folder_, previous_;
    std::string path_;
};

void BM_PackRead(benchmark::State& state)
{
    PackFile pack;
    int64_t bytes = 0;
    for (auto _ : state) {
        std::string image;
        Brisk::ReadWholeFile(pack.Path(), image);
        // A new registry each time, so every iteration decodes into an empty one; building and
        // destroying it is part of the time.
        Brisk::SpriteRegistry registry;
        std::string error;
        if (!Brisk::SpritePack::Decode(reinterpret_cast<const uint8_t*>(image.data()), image.size(), registry, nullptr, error))
            state.SkipWithError(error.c_str());
        // Counts the file's size and not the decoded pixels, so the MB/s compares directly with
        // the plain read.
        bytes += int64_t(image.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PackRead)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfThePack(benchmark::State& state)
{
    PackFile pack;
    int64_t bytes = 0;
    for (auto _ : state) {
        std::string image;
        Brisk::ReadWholeFile(pack.Path(), image);
        // Keeps the compiler from treating the bytes read as unused.
        benchmark::DoNotOptimize(image.data());
        bytes += int64_t(image.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PlainReadOfThePack)->Unit(benchmark::kMillisecond);

}  // namespace
