/*
 * Runs a scripted server as a command-line program. RunServerProgram takes the arguments from left
 * to right and applies each to the server as it is met, so listening starts only once the whole
 * command line has been accepted. From then on it steps the server until the signal handler sets
 * the shared stop flag.
 */
#include "tools/servers/ServerMain.h"

#include "engine/core/FileUtil.h"
#include "platform/system/Clock.h"
#include "platform/files/RegularFile.h"
#include "tools/servers/ScriptedServer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TestServers {

namespace {

// Written inside a signal handler, which limits it to a type the language lets a handler store to;
// volatile makes the loop read it afresh on each pass.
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

void PrintUsage(const ServerProgram& program)
{
    std::printf("usage: %s [options]\n"
                "%s\n"
                "  --port N             listen on port N (default %u; 0 picks a free one)\n"
                "  --script FILE        answer from the script in FILE (tools/servers/ServerScript.h)\n"
                "  --one-byte-writes    deliver every message one byte per write\n"
                "%s"
                "  --help               show this text\n"
                "It prints \"%s listening on port N\" once it listens, and runs until SIGINT or SIGTERM.\n",
                program.name, program.summary, program.defaultPort, program.moreOptions, program.name);
}

int RefuseCommandLine(const ServerProgram& program, const char* complaint, const char* argument)
{
    std::fprintf(stderr, "%s: %s: %s\nTry '%s --help'.\n", program.name, complaint, argument, program.name);
    return 2;
}

bool ParseNumber(const char* text, long min, long max, long& value)
{
    // Without this test "" would pass as 0, because strtol stops at once on the terminator and
    // reports no error.
    if (!text || *text == '\0')
        return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so an older error
    // would otherwise refuse a good number.
    errno = 0;
    long parsed = std::strtol(text, &end, 10);
    // A tail after the digits, as in "80x", leaves `end` short of the terminator. `value` keeps
    // its old content on every failure.
    if (errno != 0 || *end != '\0' || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

int RunServerProgram(const ServerProgram& program, ScriptedServer& server, int argc, char** argv)
{
    long port = program.defaultPort;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
            PrintUsage(program);
            return 0;
        }
        if (std::strcmp(option, "--one-byte-writes") == 0) {
            server.SetTrickle(true);
            continue;
        }
        bool takesValue = std::strcmp(option, "--port") == 0 || std::strcmp(option, "--script") == 0;
        if (!takesValue)
            return RefuseCommandLine(program, "unknown option", option);
        if (i + 1 >= argc)
            return RefuseCommandLine(program, "missing value after", option);
        const char* value = argv[++i];
        if (std::strcmp(option, "--port") == 0) {
            if (!ParseNumber(value, 0, 0xFFFF, port))
                return RefuseCommandLine(program, "not a port number", value);
        } else {
            // Parsed into a local first, so a script with a bad line does not reach the server.
            ServerScript script;
            if (!ReadScript(value, script))
                return 1;
            server.SetScript(std::move(script));
        }
    }
    if (!server.Listen(static_cast<uint16_t>(port))) {
        std::fprintf(stderr, "%s: cannot listen on port %ld\n", program.name, port);
        return 1;
    }
    std::printf("%s listening on port %u\n", program.name, server.LocalPort());
    // Output to a pipe is usually held back in a buffer; without the flush, a program waiting for
    // this line to learn the port would go on waiting.
    std::fflush(stdout);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // The flag is looked at between steps, so a signal lets the running Poll finish. The sleep
    // keeps an idle server from taking a whole processor core.
    while (!g_stop) {
        server.Poll();
        Platform::SleepMilliseconds(1);
    }
    return 0;
}

}  // namespace TestServers
