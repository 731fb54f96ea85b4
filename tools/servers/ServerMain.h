#pragma once

#include <cstdint>

namespace TestServers {

class ScriptedServer;

// What a server program says about itself in its usage text.
struct ServerProgram {
    const char* name;
    const char* summary;  // one line: what the server answers
    uint16_t defaultPort;
    const char* moreOptions;  // the program's own option lines, each ending in "\n"
};

// The loop of a server program: reads "--port N", "--script FILE" and "--help" from
// the arguments, loads the script, listens and steps the server until SIGINT or
// SIGTERM. An unknown option, a missing or bad value and a script that cannot be
// read end it with a message on standard error. Answers the program's exit code:
// 0 (also after --help), 1 when it cannot run, 2 on a wrong command line.
int RunServerProgram(const ServerProgram& program, ScriptedServer& server, int argc, char** argv);

// The usage text on standard output, for --help.
void PrintUsage(const ServerProgram& program);

// The end of a wrong command line: the complaint and a pointer to --help on standard
// error. Answers the exit code for it, 2.
int RefuseCommandLine(const ServerProgram& program, const char* complaint, const char* argument);

// A whole decimal number within [min, max]; false for anything else.
bool ParseNumber(const char* text, long min, long max, long& value);

}  // namespace TestServers
