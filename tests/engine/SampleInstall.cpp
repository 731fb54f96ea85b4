#include "tests/engine/SampleInstall.h"

#include <cstdlib>

namespace KvTest {

bool WriteSampleInstall()
{
    const char* binary = std::getenv("KV_BINARY_DIR");
    std::string command = binary ? binary : KV_BINARY_DIR;
    command.append("/tools/sample-data .");
    return std::system(command.c_str()) == 0;
}

}  // namespace KvTest
