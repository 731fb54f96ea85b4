#pragma once

#include <cstdint>

namespace TestServers {

class ScriptedServer;

// The loop of a server program: reads "--port N" and "--script FILE" from the
// arguments, loads the script, listens and steps the server until SIGINT or
// SIGTERM. Answers the program's exit code.
int RunServerProgram(const char* name, ScriptedServer& server, uint16_t defaultPort, int argc, char** argv);

}  // namespace TestServers
