#pragma once

#include "tools/servers/ScriptedServer.h"

namespace TestServers {

// The local login server (TCP port 7000 by default): speaks the log-in and update
// dialogues plainly, never masked, scrambled or compressed.
class LoginServer : public ScriptedServer {
public:
    static constexpr uint16_t kDefaultPort = 7000;

    using ScriptedServer::ScriptedServer;
};

}  // namespace TestServers
