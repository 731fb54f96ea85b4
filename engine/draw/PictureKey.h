#pragma once

#include "engine/core/Geometry.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brisk {

// Everything a picture's drawing reads, folded into one 64-bit number: a frame that
// finds the same key as the frame before draws the same pixels, so it may be left
// out. The parts are added in drawing order; two different inputs give the same key
// only by a hash collision (one in 2^64). Floats count by their bits, so -0 and +0,
// or two NaNs of different payload, differ: that only ever draws a frame too many.
class PictureKey {
public:
    void Add(uint64_t value)
    {
        // A 64-bit multiply-xorshift mix per word: every input bit reaches every key bit.
        value_ ^= value + 0x9E3779B97F4A7C15ull + (value_ << 6) + (value_ >> 2);
        value_ *= 0xBF58476D1CE4E5B9ull;
        value_ ^= value_ >> 31;
    }
    void AddSigned(int64_t value) { Add(static_cast<uint64_t>(value)); }
    void AddFloat(float value) { Add(std::bit_cast<uint32_t>(value)); }
    void AddPointer(const void* pointer) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer))); }
    void AddRect(const Rect& r)
    {
        AddSigned(r.left);
        AddSigned(r.top);
        AddSigned(r.right);
        AddSigned(r.bottom);
    }
    void AddBytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        Add(size);
        uint64_t word = 0;
        size_t filled = 0;
        for (size_t i = 0; i < size; ++i) {
            word |= uint64_t(bytes[i]) << (8 * filled);
            if (++filled == 8) {
                Add(word);
                word = 0;
                filled = 0;
            }
        }
        if (filled > 0)
            Add(word);
    }
    void AddText(std::string_view text) { AddBytes(text.data(), text.size()); }

    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0x243F6A8885A308D3ull;
};

}  // namespace Brisk
