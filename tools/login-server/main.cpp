#include "tools/servers/LoginServer.h"
#include "tools/servers/ServerMain.h"

int main(int argc, char** argv)
{
    TestServers::LoginServer server;
    return TestServers::RunServerProgram("login-server", server, TestServers::LoginServer::kDefaultPort, argc, argv);
}
