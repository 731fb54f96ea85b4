/*
 * Sets up a game server and the description of its program, then hands both to RunServerProgram,
 * whose result becomes the exit code.
 */
#include "tools/servers/GameServer.h"
#include "tools/servers/ServerMain.h"

int main(int argc, char** argv)
{
    TestServers::GameServer server;
    const TestServers::ServerProgram program{"game-server", "A local game (galaxy) server on loopback that answers from a script.",
                                             TestServers::GameServer::kDefaultPort, ""};
    return TestServers::RunServerProgram(program, server, argc, argv);
}
