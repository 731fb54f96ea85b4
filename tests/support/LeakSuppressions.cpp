// Linked into every test program (the leak checker asks each program once for its
// suppressions). SDL's X11 video keeps a D-Bus connection for the program's life; the
// tests that open a window on an X server would otherwise report it as a leak.
#include "tests/support/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions()
{
    return KvTest::kSdlX11LeakSuppressions;
}
