// Megapixels per second of the software blitters at sprite, large-sprite and full
// screen sizes, each next to SDL2's own blit and pixman's composite of the same job
// where they have one, and to memcpy of the same bytes, the ceiling of any 32-bit
// copy. The alpha pictures hold every alpha; a quarter of every picture is the key.
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightState.h"
#include "platform/system/SimdLevel.h"
#include "platform/video/Surface.h"
#include "space/PlanetTables.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <pixman.h>
#include <vector>

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;

// Sizes: a 32 x 32 sprite, a 128 x 128 sprite and the whole default screen.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({32, 32})->Args({128, 128})->Args({kScreenWidth, kScreenHeight});
}

uint32_t PatternPixel(int x, int y, bool withAlpha)
{
    if ((x * 7 + y * 3) % 4 == 0)
        return 0x00FF00FFu;  // a quarter transparent
    const uint32_t alpha = withAlpha ? uint32_t((x * 13 + y * 5) & 255) : 255u;
    return alpha << 24 | uint32_t(x * 5 & 255) << 16 | uint32_t(y * 3 & 255) << 8 | uint32_t((x ^ y) & 255);
}

// The graphics host of the benchmarks: a shared light map of normals facing the
// viewer, large enough for every size, and the client's planet tables.
class BenchHost : public Brisk::GraphicsHost {
public:
    BenchHost() : lightMap_(size_t(kScreenWidth) * kScreenHeight, 0xA4808CF0u) { Brisk::ServiceSlot<Brisk::GraphicsHost>::Install(this); }
    void ShowErrorMessage(const std::string&, const std::string&) override {}
    bool IsDownloadableAsset(const std::string&) const override { return false; }
    bool IsBuildingPack() const override { return false; }
    bool UseSystemMemorySurfaces() const override { return true; }
    Brisk::LightMapView GetSharedLightMap() const override { return {lightMap_.data(), kScreenWidth, kScreenHeight}; }
    uint32_t GetStartTime() const override { return 0; }

private:
    std::vector<uint32_t> lightMap_;
    std::unique_ptr<PlanetTables> planetTables_ = PlanetTables::Build();
};

BenchHost& Host()
{
    static BenchHost host;
    return host;
}

std::unique_ptr<Brisk::Bitmap> MakeBitmap(int width, int height, bool withAlpha)
{
    Host();
    Brisk::SetBlitBounds(kScreenWidth, kScreenHeight);
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(width, height, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->GetSurface()->Row(y)[x] = PatternPixel(x, y, withAlpha);
    return bitmap;
}

SDL_Surface* MakeSdlSurface(int width, int height, bool withAlpha)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = PatternPixel(x, y, withAlpha);
    }
    return surface;
}

void CountPixels(benchmark::State& state, int64_t pixelsPerCall)
{
    state.counters["MP/s"] = benchmark::Counter(double(pixelsPerCall) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

// SDL2's own blit of a job onto a screen-sized target: the keyed or the blended
// picture of the size, or the keyed one of half the size scaled up to it.
enum class SdlJob { kKeyed, kAlpha, kScaled };

void SdlBlit(benchmark::State& state, SdlJob job)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool alpha = job == SdlJob::kAlpha, scaled = job == SdlJob::kScaled;
    SDL_Surface* source = scaled ? MakeSdlSurface(w / 2, h / 2, false) : MakeSdlSurface(w, h, alpha);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!alpha)
        SDL_SetColorKey(source, SDL_TRUE, 0x00FF00FF);
    // SDL_BlitScaled and SDL_BlitSurface stand for these two.
    const auto blit = scaled ? &SDL_UpperBlitScaled : &SDL_UpperBlit;
    for (auto _ : state) {
        SDL_Rect at{0, 0, w, h};
        blit(source, nullptr, target, &at);
    }
    CountPixels(state, int64_t(w) * h);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}

// The same pictures for pixman, premultiplied: the key becomes alpha 0.
pixman_image_t* MakePixmanImage(int width, int height, bool withAlpha)
{
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, width * 4);
    auto* bits = pixman_image_get_data(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = PatternPixel(x, y, withAlpha);
            const uint32_t a = p == 0x00FF00FFu ? 0 : p >> 24;
            uint32_t out = a << 24;
            for (int shift = 0; shift <= 16; shift += 8)
                out |= ((p >> shift & 255) * a + 127) / 255 << shift;
            bits[y * width + x] = out;
        }
    return image;
}

// pixman's OVER of the picture onto a screen-sized target, 1:1 or scaled 2x nearest.
void PixmanOverJob(benchmark::State& state, bool scaled)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    pixman_image_t* source = scaled ? MakePixmanImage(w / 2, h / 2, false) : MakePixmanImage(w, h, true);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kScreenWidth, kScreenHeight, nullptr, kScreenWidth * 4);
    if (scaled) {
        pixman_transform_t half;
        pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        pixman_image_set_transform(source, &half);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0, w, h);
    CountPixels(state, int64_t(w) * h);
    pixman_image_unref(source);
    pixman_image_unref(target);
}

void PixmanOver(benchmark::State& state)
{
    PixmanOverJob(state, false);
}

void PixmanScaledOver(benchmark::State& state)
{
    PixmanOverJob(state, true);
}

void Keyed(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    auto bitmap = MakeBitmap(w, h, false);
    Platform::Surface target(kScreenWidth, kScreenHeight);
    for (auto _ : state)
        bitmap->Blit(0, 0, &target, nullptr, true);
    CountPixels(state, int64_t(w) * h);
}

void SdlKeyed(benchmark::State& state)
{
    SdlBlit(state, SdlJob::kKeyed);
}

void Alpha(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    auto bitmap = MakeBitmap(w, h, true);
    Platform::Surface target(kScreenWidth, kScreenHeight);
    for (auto _ : state)
        bitmap->BlitAlpha(0, 0, &target, nullptr, true);
    CountPixels(state, int64_t(w) * h);
}

// The same blit with the rows held to their AVX2 form, on a processor that has
// AVX-512: the rows the wider form replaced, measured beside it.
void AlphaAvx2(benchmark::State& state)
{
    Platform::ForceSimdLevel(Platform::SimdLevel::kAvx2);
    Alpha(state);
    Platform::ClearForcedSimdLevel();
}

void SdlAlpha(benchmark::State& state)
{
    SdlBlit(state, SdlJob::kAlpha);
}

// A bitmap of half the size stretched to the full size; pixels counted at the destination.
void Stretched(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    auto bitmap = MakeBitmap(w / 2, h / 2, false);
    Platform::Surface target(kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        Brisk::Rect destination{0, 0, w, h};
        bitmap->BlitStretched(destination, &target, nullptr, nullptr, true, 0xFF00FF);
    }
    CountPixels(state, int64_t(w) * h);
}

void SdlScaled(benchmark::State& state)
{
    SdlBlit(state, SdlJob::kScaled);
}

void TintedMultiply(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    auto bitmap = MakeBitmap(w, h, false);
    Platform::Surface target(kScreenWidth, kScreenHeight);
    for (auto _ : state)
        bitmap->BlitTinted({ .target = &target, .blendMode = Brisk::ModeNumber(Brisk::BlendMode::Multiply), .tint = Brisk::PackARGB(200, 120, 40, 255), .strength = 200 });
    CountPixels(state, int64_t(w) * h);
}

void Lit(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    auto bitmap = MakeBitmap(w, h, false);
    bitmap->SetUseGlobalLight(true);
    Brisk::SetDrawColorFloats(1.0f, 0.9f, 0.8f);
    Platform::Surface target(kScreenWidth, kScreenHeight);
    for (auto _ : state)
        bitmap->BlitLit({ .target = &target }, 0.3f, -0.4f, 0.86f, 1.0f);
    CountPixels(state, int64_t(w) * h);
}

// The planet texture (64 x 64) drawn as a sphere scaled to the size.
void Sphere(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    auto texture = MakeBitmap(64, 64, false);
    Platform::Surface target(kScreenWidth, kScreenHeight);
    int phase = 0;
    for (auto _ : state)
        texture->BlitSphereScaled({ .width = w, .height = h, .target = &target }, phase++ & 127);
    CountPixels(state, int64_t(w) * h);
}

void Memcpy(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    CountPixels(state, int64_t(state.range(0)) * state.range(1));
}

BENCHMARK(Memcpy)->Apply(Sizes);
BENCHMARK(Keyed)->Apply(Sizes);
BENCHMARK(SdlKeyed)->Apply(Sizes);
BENCHMARK(Alpha)->Apply(Sizes);
BENCHMARK(AlphaAvx2)->Apply(Sizes);
BENCHMARK(SdlAlpha)->Apply(Sizes);
BENCHMARK(PixmanOver)->Apply(Sizes);
BENCHMARK(Stretched)->Apply(Sizes);
BENCHMARK(SdlScaled)->Apply(Sizes);
BENCHMARK(PixmanScaledOver)->Apply(Sizes);
BENCHMARK(TintedMultiply)->Apply(Sizes);
BENCHMARK(Lit)->Apply(Sizes);
BENCHMARK(Sphere)->Apply(Sizes);

}  // namespace
