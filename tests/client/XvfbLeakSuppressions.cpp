// The client tests that open a window on a private X server share the X libraries'
// known leaks with the other X server tests; one definition per test program.
#include "tests/support/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions()
{
    return KvTest::kSdlX11LeakSuppressions;
}
