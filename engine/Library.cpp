#include "engine/Library.h"

#include "engine/Clock.h"
#include "engine/MathUtil.h"

namespace Brisk {

void LibraryInit()
{
    // First: the blitters' byte-to-float tables (built with the blitters).
    BuildSqrtTable();
    StartClocks();
    // Last: the colour library (HSV tables, "Data/colors.tsv", nearest-colour search).
}

void LibraryShutdown()
{
    // First: the colour library's release.
    FreeSqrtTable();
    // Last: the blitters' byte-to-float tables' release.
}

}  // namespace Brisk
