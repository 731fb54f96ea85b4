// Feeds arbitrary bytes, as received from the login server, to the launcher's
// connection: framing, the update dialogue and, for updates that arrive whole, the
// update file check and its application. Everything it writes stays in a work
// folder of its own, which the update's names must not leave.
#include "launcher/LauncherContext.h"
#include "launcher/LoginTCPSocket.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

char escapeFolder[] = "/tmp/fuzz-launcher-outside-XXXXXX";

class SilentUi : public LauncherUi {
public:
    void SetStatusText(std::string_view) override {}
    void SetProgress(int) override {}
    void ShowMessage(std::string_view, std::string_view, Platform::MessageBoxIcon, bool) override {}
};

// The connection with its received bytes handed in directly.
class FedSocket : public LoginTCPSocket {
public:
    using LoginTCPSocket::LoginTCPSocket;
    void Feed(const uint8_t* data, size_t size) { ProcessReceived(data, size); }
};

// The folder inside another, so that "..\x" would land where the check can see it.
const std::string& WorkFolder()
{
    static const std::string folder = [] {
        if (!mkdtemp(escapeFolder))
            std::abort();
        std::string inner = std::string(escapeFolder) + "/work";
        std::filesystem::create_directory(inner);
        std::atexit([] { std::filesystem::remove_all(escapeFolder); });
        return inner;
    }();
    return folder;
}

}  // namespace

// The socket reports its closing to standard output; keep the run quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The launcher works in its current folder; the fuzzer's own files stay where they are.
    int previous = ::open(".", O_RDONLY | O_DIRECTORY);
    if (previous < 0 || ::chdir(WorkFolder().c_str()) != 0)
        std::abort();
    SilentUi ui;
    LauncherContext context(ui);
    context.SetInstalledVersion(438);
    {
        FedSocket socket(context, ".");
        socket.Feed(data, size);
    }
    // Nothing may appear beside the work folder.
    for (const auto& entry : std::filesystem::directory_iterator(escapeFolder)) {
        if (entry.path().filename() != "work")
            std::abort();
    }
    if (::fchdir(previous) != 0)
        std::abort();
    ::close(previous);
    return 0;
}
