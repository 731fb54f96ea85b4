#include "tests/launcher/PatchFixtures.h"

#include "platform/system/Process.h"
#include "tests/support/TempDir.h"

namespace KvTest {

std::string PseudoRandomBytes(size_t size, uint32_t seed)
{
    std::string bytes(size, '\0');
    uint32_t x = seed;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

std::string MakeXdeltaPatch(const std::string& from, const std::string& to)
{
    TempDir scratch;
    WriteFile(scratch / "from", from);
    WriteFile(scratch / "to", to);
    int error = 0;
    // xdelta answers 1 when the files differ and it wrote a patch, 0 when they are equal.
    int exitCode = Platform::RunProcess("xdelta", {"delta", scratch / "from", scratch / "to", scratch / "patch"}, error);
    if (exitCode != 0 && exitCode != 1)
        return {};
    return ReadFile(scratch / "patch");
}

}  // namespace KvTest
