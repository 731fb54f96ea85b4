// Feeds arbitrary text to the sprite definitions reader: entries stay within the
// text, and every entry line found by the count pass starts at most one entry.
#include "engine/draw/SpriteDefs.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t count = Brisk::SpriteDefFile::CountEntries(text);
    const std::vector<Brisk::SpriteDef> defs = Brisk::SpriteDefFile::Parse(text);
    if (defs.size() > size_t(count))
        std::abort();
    for (const Brisk::SpriteDef& def : defs) {
        if (def.frames.size() > size / 2 + 1 || def.name.size() > size)
            std::abort();
        for (const Brisk::SpriteDef::Frame& frame : def.frames)
            if (frame.path.size() > size || frame.position > size)
                std::abort();
        if (def.FrameTotal() < 0)
            std::abort();
    }
    return 0;
}
