/*
 * Brings the shared tables, clocks and colour library up, and takes them down in reverse; clocks
 * need no stopping.
 */
#include "engine/Library.h"

#include "engine/BlitTables.h"
#include "engine/Clock.h"
#include "engine/ColorOctree.h"
#include "engine/MathUtil.h"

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
