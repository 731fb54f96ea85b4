#pragma once

#include <cstdint>

// The solar cannon screen's picture of its fire: the range ring, seven seconds of
// bursts at the cannon's pace (each burst's shots fanned as the burst style spreads
// them, farther out the later they were fired), the cannon at the centre and a
// marker at the top of the ring. Drawn into 32-bit pixels; every write outside the
// buffer is skipped, so any size and any figures are safe. Pure.
namespace BurstPreview {

struct Pixels {
    uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    // In pixels.
    int pitch = 0;
};

constexpr uint32_t kTransparent = 0xFF00FF;
constexpr uint32_t kRing = 0xFF00EBEB;
constexpr uint32_t kCannon = 0xE1E1E1;
constexpr uint32_t kMarker = 0xE10000;
constexpr int kSteps = 420;

// The colours of a shot's dot, written as the colour helper packs them (red in the
// lowest byte), so they show as yellows.
uint32_t BrightDot();
uint32_t DarkDot();

// Seconds between bursts for a military strength.
float BurstInterval(float militaryStrength);
// The number of bursts seven seconds of fire show.
int BurstCount(float interval);

void Draw(const Pixels& pixels, float interval, int shots, int style);

}  // namespace BurstPreview
