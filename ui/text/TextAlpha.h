#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The alpha a transparent rich-text surface gives each pixel its text drew (the
// surface's clear pixels stay clear): a shadow pixel takes the shadow's alpha, any
// other the run's colour with an alpha from how bright the pixel came out against
// that colour, so antialiased edges fade. The answer depends on the pixel and the
// run's colour alone, and a run's text repeats few pixel values (its glyphs' coverage
// blended over a clear pixel or over its own shadow), so each colour keeps the
// answers it worked out in a small table shared by every pane: a pixel found there
// takes the answer it got before, any other is worked out by the rule and kept.
// Main thread only, one at a time: a newer one may take over an older one's table.
class TextAlpha {
public:
    static constexpr uint32_t kShadowPixel = 0x000001;

    // The rule itself, worked out every time (`runLength`: `UnitLength` of `rgb`).
    static uint32_t Plain(uint32_t pixel, uint32_t rgb, float runLength);
    static float UnitLength(uint32_t rgb);

    // The answers for runs of `rgb` (0xRRGGBB), its table found or made.
    explicit TextAlpha(uint32_t rgb);
    // `pixel` (drawn: its colour not clear, its alpha byte clear) with its alpha set.
    uint32_t Of(uint32_t pixel, uint32_t shadowAlpha)
    {
        if (pixel == kShadowPixel)
            return pixel | shadowAlpha << 24;
        Entry& entry = table_->entries[Slot(pixel)];
        if (entry.pixel != pixel) {
            entry.pixel = pixel;
            entry.answer = Plain(pixel, table_->rgb, table_->runLength);
        }
        return entry.answer;
    }

private:
    struct Entry {
        uint32_t pixel = 0;  // 0 is never asked for: an empty entry
        uint32_t answer = 0;
    };
    static constexpr int kSlotBits = 9;
    struct Table {
        uint32_t rgb = 0;
        float runLength = 0.0f;
        std::array<Entry, std::size_t{1} << kSlotBits> entries;
    };
    static std::size_t Slot(uint32_t pixel) { return (pixel * 0x9E3779B1u) >> (32 - kSlotBits); }

    Table* table_;
};
