#pragma once

#include "net/LoginCoding.h"
#include "tools/servers/RecentItems.h"
#include "tools/servers/ScriptedServer.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace TestServers {

// The local login server (TCP port 7000 by default): speaks the log-in and update
// dialogues plainly, never scrambled; its script may send compressed messages. It
// decodes the client's log-in (type 0) and new-account (type 5) requests with the
// shared login codes and keeps the last kKeptRequests of each, with the length of the
// frame they came in, for tests to read (from any thread). A request it cannot
// decode is kept with `decoded` false. It never writes a password anywhere.
class LoginServer : public ScriptedServer {
public:
    static constexpr uint16_t kDefaultPort = 7000;
    static constexpr uint16_t kLoginRequest = 0;
    static constexpr uint16_t kNewAccountRequest = 5;
    static constexpr size_t kKeptRequests = 16;

    struct LoginRequest {
        size_t frameLength = 0;
        bool decoded = false;
        std::string name;
        std::string password;
        LoginCoding::LoginFields fields;
    };

    struct NewAccountRequest {
        size_t frameLength = 0;
        bool decoded = false;
        std::string name;
        std::string password;
        std::string email;
        LoginCoding::NewAccountFields fields;
    };

    using ScriptedServer::ScriptedServer;

    std::vector<LoginRequest> Logins() const;
    std::vector<NewAccountRequest> NewAccounts() const;

    void OnMessage(ScriptedConnection& connection, uint16_t type, PacketReader& body) override;

private:
    mutable std::mutex mutex_;
    RecentItems<LoginRequest> logins_{kKeptRequests};
    RecentItems<NewAccountRequest> newAccounts_{kKeptRequests};
};

}  // namespace TestServers
