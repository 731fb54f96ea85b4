#include "tools/servers/ServerMain.h"

#include "engine/core/FileUtil.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "tools/servers/ScriptedServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TestServers {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void RequestStop(int)
{
    g_stop = 1;
}

bool ReadScript(const char* path, ServerScript& script)
{
    std::string text;
    if (Platform::ReadRegularFile(path, Brisk::kMaxDataFileBytes, text) != Platform::FileRead::kRead) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    std::string error;
    if (!ServerScript::Parse(text, script, error)) {
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunServerProgram(const char* name, ScriptedServer& server, uint16_t defaultPort, int argc, char** argv)
{
    unsigned long port = defaultPort;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            port = std::strtoul(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--script") == 0 && hasValue) {
            ServerScript script;
            if (!ReadScript(argv[++i], script))
                return 1;
            server.SetScript(std::move(script));
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--script FILE]\n", name);
            return 2;
        }
    }
    if (port > 0xFFFF || !server.Listen(static_cast<uint16_t>(port))) {
        std::fprintf(stderr, "%s: cannot listen on port %lu\n", name, port);
        return 1;
    }
    std::printf("%s listening on port %u\n", name, server.LocalPort());
    std::fflush(stdout);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (!g_stop) {
        server.Poll();
        Platform::SleepMilliseconds(1);
    }
    return 0;
}

}  // namespace TestServers
