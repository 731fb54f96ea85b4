#pragma once

namespace Brisk {

// Start-up and shutdown of the library, called by the program's entry code:
// `LibraryInit` before any global singleton exists, `LibraryShutdown` last in the exit
// handler. Init first sets the heap up for the many large pictures of a start
// (`Platform::RawMemory::KeepHeapForPictures`), then builds, in this order, the blitters' byte-to-float tables, the
// square-root table, the clocks' start reading and the colour library; shutdown
// releases them in the reverse order. Neither can fail.
void LibraryInit();
void LibraryShutdown();

}  // namespace Brisk
