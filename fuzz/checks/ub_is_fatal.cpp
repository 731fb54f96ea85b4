#include <cstddef>
#include <cstdint>
#include <cstring>

// Not a fuzz target: the fuzz script runs it once, on an input that overflows a
// signed addition, to show that the fuzz build stops at undefined behaviour rather
// than printing a report and going on (a fuzzer would then never keep the input).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t addend = 0;
    std::memcpy(&addend, data, size < sizeof addend ? size : sizeof addend);
    volatile int32_t base = INT32_MAX;
    volatile int32_t sum = base + addend;
    (void)sum;
    return 0;
}
