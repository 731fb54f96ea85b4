#include "tools/sample-data/SampleWriter.h"

#include "engine/core/Library.h"
#include "engine/draw/SpriteRegistry.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

namespace SampleData {
namespace {

// The sprite pack "data/sprites.bmm" that the client loads at start, built from the
// sample "sprites.def" (written before it) by the sprite registry itself.
bool WriteSpritePack(const std::string& root)
{
    const std::string previous = Platform::CurrentFolder();
    if (!Platform::EnterFolder(root))
        return false;
    Brisk::LibraryInit();
    bool written = false;
    {
        Brisk::SpriteRegistry registry;
        registry.LoadDefs("sprites.def", true);
        written = registry.Count() > 0 && Platform::IsNonEmptyFile(Platform::NativePath("data\\sprites.bmm"));
    }
    Brisk::LibraryShutdown();
    Platform::EnterFolder(previous);
    return written;
}

// Named after the definitions so it runs after them.
const SampleWriter registration("sprites.def.bmm", &WriteSpritePack);

}  // namespace
}  // namespace SampleData
