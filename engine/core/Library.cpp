/*
 * Brings the process-wide tables, clocks and colour library up, and takes the tables and the
 * library down in reverse; the heap setting and the clocks have no step in shutdown.
 */
#include "engine/core/Library.h"

#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/gfx/ColorOctree.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/system/RawMemory.h"

namespace Brisk {

void LibraryInit()
{
    Platform::RawMemory::KeepHeapForPictures();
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
