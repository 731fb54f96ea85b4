/*
 * Sets up a login server and its program's name, summary and default port; RunServerProgram takes
 * the command line and supplies the exit code.
 */
#include "tools/servers/LoginServer.h"
#include "tools/servers/ServerMain.h"

int main(int argc, char** argv)
{
    TestServers::LoginServer server;
    const TestServers::ServerProgram program{"login-server", "A local login server on loopback that answers from a script.",
                                             TestServers::LoginServer::kDefaultPort, ""};
    return TestServers::RunServerProgram(program, server, argc, argv);
}
