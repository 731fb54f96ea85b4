// Feeds arbitrary text to the sprite registry as "sprites.def" inside the sample
// installation, whose images the entries may name: the registry makes one entry per
// entry line the count pass finds, no frame beyond the grid bound, and the pack it
// writes loads back to the same entries and frame counts (portraits added to both).
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteDefs.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/BitmapCache.h"
#include "fuzz/WorkFolder.h"
#include "tests/engine/TestHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The sample installation, written once by the sample-data program; the registry
// reads from "data" below the current folder.
void WriteSampleInstallation()
{
    const std::string command = std::string(KV_SAMPLE_DATA) + " . >/dev/null";
    if (std::system(command.c_str()) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const WorkFolder inside(WriteSampleInstallation);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::FILE* file = std::fopen("data/fuzz.def", "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
        std::abort();

    // The client keeps an image cache, so a grid's frames decode its image once.
    KvTest::TestHost host;
    Brisk::Bitmap::Cache cache;
    Brisk::SpriteRegistry registry;
    registry.LoadDefs("fuzz.def", false);
    if (registry.Count() != Brisk::SpriteDefFile::CountEntries(text))
        std::abort();
    for (int32_t i = 0; i < registry.Count(); ++i)
        if (registry.At(i)->FrameCount() > 65536)
            std::abort();

    if (!registry.WritePack("fuzz.bmm"))
        return 0;
    // Loading a pack adds the portrait pictures to their entries; so here.
    registry.LoadPortraits();
    Brisk::SpriteRegistry again;
    if (!again.LoadPack("fuzz.bmm") || again.Count() != registry.Count())
        std::abort();
    for (int32_t i = 0; i < registry.Count(); ++i)
        if (again.At(i)->GetName() != registry.At(i)->GetName() || again.At(i)->FrameCount() != registry.At(i)->FrameCount())
            std::abort();
    return 0;
}
