#pragma once

#include "tools/servers/ScriptedServer.h"

namespace TestServers {

// The local game server of one galaxy (TCP port 7001 by default): its messages may
// be compressed and, once the session keys are given, scrambled both ways.
class GameServer : public ScriptedServer {
public:
    static constexpr uint16_t kDefaultPort = 7001;

    using ScriptedServer::ScriptedServer;
};

}  // namespace TestServers
