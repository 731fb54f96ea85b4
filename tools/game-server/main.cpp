#include "tools/servers/GameServer.h"
#include "tools/servers/ServerMain.h"

int main(int argc, char** argv)
{
    TestServers::GameServer server;
    return TestServers::RunServerProgram("game-server", server, TestServers::GameServer::kDefaultPort, argc, argv);
}
