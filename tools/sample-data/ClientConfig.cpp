#include "tools/sample-data/SampleWriter.h"

namespace SampleData {
namespace {

// The settings both programs read, pointing at the local test servers.
bool WriteClientConfig(const std::string& root)
{
    return WriteBytes(root + "/client.cfg",
                      "; sample settings for a local test installation\n"
                      "LoginServer=127.0.0.1\n"
                      "Fullscreen=false\n"
                      "logging=true\n"
                      "screenwidth=1024\n"
                      "screenheight=768\n");
}

const SampleWriter registration("client.cfg", &WriteClientConfig);

}  // namespace
}  // namespace SampleData
