#include "engine/core/Library.h"

#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/gfx/BlitTables.h"
#include "engine/gfx/ColorOctree.h"

namespace Brisk {

void LibraryInit()
{
    BuildByteFloatTables();
    BuildSqrtTable();
    StartClocks();
    ColorLibraryInit();
}

void LibraryShutdown()
{
    ColorLibraryShutdown();
    FreeSqrtTable();
    FreeByteFloatTables();
}

}  // namespace Brisk
