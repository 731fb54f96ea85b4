#pragma once

#include "client/StarFieldBackground.h"
#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>

// Eight stars of the field looked at in one step: which of them are plain stars, and
// where their pixel goes. Nearly every star is either one pixel (a far class) in the
// flying area, not dimmed, a pixel or more inside every edge of the clip, whose
// drawing is one store of its colour, or in the flying area and placed where none of
// its pixels meets the clip, whose drawing writes nothing. The star field's drawing
// asks this for a block of stars, stores the plain ones' pixels, passes over the
// unseen ones and draws every other star its own way, in the stars' order, so that
// where stars overlap the later one still stays (StarFieldBackground::PlotStars). A
// plain star gets exactly the pixel the drawing of one star gives it, which
// tests/client/StarFieldBackgroundTest compares.
//
// Only where the processor has AVX2 (and no lower level is forced, see
// Platform::ForceSimdLevel); otherwise Available says no and the caller draws each
// star its own way.
namespace StarLanes {

constexpr size_t kBlock = 256;

struct Block {
    // Bit i of plain[i / 32]: star i is plain, and then its pixel's offset from the
    // first pixel (in pixels) and its colour as stored are below; of unseen: star i
    // draws nothing.
    uint32_t plain[kBlock / 32] = {};
    uint32_t unseen[kBlock / 32] = {};
    int32_t offsets[kBlock] = {};
    uint32_t colours[kBlock] = {};
};

bool Available();
// Marks the plain and unseen stars of `stars[0, count)`, count at most kBlock, for a
// surface whose rows are `stride` pixels apart and a clip inside it; stars past the
// last whole eight are left to the caller.
void MarkAvx2(const StarFieldBackground::Star* stars, size_t count, const Brisk::Rect& clip, int32_t stride, Block& out);

}  // namespace StarLanes
