#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Brisk {

class ByteCursor;
class SpriteRegistry;

// The sprite pack "sprites.bmm": the whole registry in one little-endian file, every
// sprite with its drawing state and the ready pixels of all its frames, so the client
// starts without decoding an image. Layout: u32 total size (the whole file), u8
// loaded flag, i32 entry count, the entry names, then one sprite record per entry.
// Strings are an i32 length counting their zero byte, the characters and the zero.
//
// Every size, count and length is checked against the bytes that remain, in 64-bit
// arithmetic, before anything is allocated for it; a damaged or cut-short image is
// refused with the reason, never read past.
class SpritePack {
public:
    // The longest sprite name, zero byte included.
    static constexpr uint32_t kLongestName = 256;
    // The smallest sprite and bitmap records, for bounding counts by what remains.
    static constexpr uint64_t kSmallestSpriteRecord = 127;
    static constexpr uint64_t kSmallestBitmapRecord = 61;

    // The pack image of a registry; false, with the reason, when a frame cannot be written.
    static bool Encode(const SpriteRegistry& registry, std::string& image, std::string& error);
    // Fills the registry from a pack image, calling onEntry(index) after each entry.
    // False, with the reason and the registry emptied, when the image is damaged.
    static bool Decode(const uint8_t* data, size_t size, SpriteRegistry& registry, const std::function<void(int32_t)>& onEntry,
                       std::string& error);
    // The same from a cursor at the image's start whose remaining bytes are the whole
    // image (over the open pack file, so the pictures' rows are read straight into
    // their surfaces).
    static bool Decode(ByteCursor& cursor, SpriteRegistry& registry, const std::function<void(int32_t)>& onEntry,
                       std::string& error);

    static void PutString(std::string& out, const std::string& text);
    // False when the length is negative or above `longest`, runs past the data, or
    // the characters lack their closing zero. A length of 0 reads as empty.
    static bool ReadString(ByteCursor& cursor, std::string& text, uint32_t longest);
};

}  // namespace Brisk
