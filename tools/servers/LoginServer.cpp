/*
 * Records log-in and new-account requests before the script answers them. OnMessage decodes the
 * body into a request, stores it under the mutex and then passes the message on to the base class.
 * Logins and NewAccounts copy the lists out under the same mutex.
 */
#include "tools/servers/LoginServer.h"

#include "net/PacketReader.h"

namespace TestServers {

std::vector<LoginServer::LoginRequest> LoginServer::Logins() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return logins_.Items();
}

std::vector<LoginServer::NewAccountRequest> LoginServer::NewAccounts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return newAccounts_.Items();
}

void LoginServer::OnMessage(ScriptedConnection& connection, uint16_t type, PacketReader& body)
{
    // The reader holds the type and the body; the frame adds its length field.
    const size_t frameLength = body.Length() + 2;
    if (type == kLoginRequest) {
        LoginRequest request;
        request.frameLength = frameLength;
        body.ReadString(request.name);
        body.ReadString(request.password);
        // Bytes left over after the fields also count as a failed decode.
        request.decoded = LoginCoding::ReadLoginFields(body, request.fields) && body.Remaining() == 0;
        // Held only for the store and released at the end of this block, before the base class
        // runs the script.
        std::lock_guard<std::mutex> lock(mutex_);
        logins_.Add(std::move(request));
    } else if (type == kNewAccountRequest) {
        NewAccountRequest request;
        request.frameLength = frameLength;
        body.ReadString(request.name);
        body.ReadString(request.password);
        body.ReadString(request.email);
        request.decoded = !body.Failed() && LoginCoding::ReadNewAccountBody(body, request.fields);
        std::lock_guard<std::mutex> lock(mutex_);
        newAccounts_.Add(std::move(request));
    }
    ScriptedServer::OnMessage(connection, type, body);
}

}  // namespace TestServers
