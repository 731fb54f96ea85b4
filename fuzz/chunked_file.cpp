// Feeds arbitrary bytes to the chunked compressed file reader: it must refuse or
// answer a buffer no larger than the records could make, never read past the input.
#include "engine/core/FileUtil.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out;
    bool read = Brisk::ReadChunkedBuffer(data, size, out);
    if (read && (out.empty() || out.size() > size * 1032))
        std::abort();
    if (!read && !out.empty())
        std::abort();
    return 0;
}
