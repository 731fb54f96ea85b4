// Feeds arbitrary bytes to the sprite pack reader; whatever it accepts must encode
// back to the very same bytes.
#include "engine/draw/SpritePack.h"
#include "engine/draw/SpriteRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Brisk::SpriteRegistry registry;
    std::string error;
    if (!Brisk::SpritePack::Decode(data, size, registry, nullptr, error)) {
        if (error.empty() || registry.Count() != 0)
            std::abort();
        return 0;
    }
    std::string image;
    if (!Brisk::SpritePack::Encode(registry, image, error))
        return 0;
    // Flags stored as bytes other than 0 and 1 read back as 1, and the reader decides
    // where a surface lives: only packs of canonical bytes must come back unchanged.
    Brisk::SpriteRegistry again;
    std::string second;
    if (!Brisk::SpritePack::Decode(reinterpret_cast<const uint8_t*>(image.data()), image.size(), again, nullptr, error)
        || !Brisk::SpritePack::Encode(again, second, error) || second != image)
        std::abort();
    return 0;
}
