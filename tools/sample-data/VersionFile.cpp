#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The installed version the launcher reports to the login server.
bool WriteVersionFile(const std::string& root)
{
    return WriteBytes(root + "/version.dat", "438");
}

const SampleWriter registration("version.dat", &WriteVersionFile);

}  // namespace
}  // namespace SampleData
