#include "tools/servers/ScriptedServer.h"

#include "net/BuildPacket.h"
#include "net/CompressedBuildPacket.h"
#include "net/PacketReader.h"

#include <iterator>

namespace TestServers {

ScriptedConnection::ScriptedConnection(ScriptedServer& server, int id, int handle, const sockaddr_in& peer)
    : TCPServerSocket(handle, peer)
    , server_(server)
    , id_(id)
{
}

void ScriptedConnection::HandlePacket(uint8_t* message, size_t length, PacketPosition position)
{
    TCPServerSocket::HandlePacket(message, length, position);
    PacketReader& reader = CurrentPacket();
    uint16_t type = 0;
    reader.ReadU16(type);
    requests_.Add({ id_, type, std::vector<uint8_t>(reader.Data() + reader.Position(), reader.Data() + reader.Length()) });
    server_.OnMessage(*this, type, reader);
}

bool ScriptedConnection::WriteFrame(const uint8_t* data, size_t length)
{
    if (!server_.Trickles())
        return TCPServerSocket::WriteFrame(data, length);
    outbox_.insert(outbox_.end(), data, data + length);
    return true;
}

bool ScriptedConnection::SendTrickledByte()
{
    if (!outbox_.empty()) {
        const uint8_t byte = outbox_.front();
        outbox_.pop_front();
        TCPServerSocket::WriteFrame(&byte, 1);
    }
    return closeWhenDelivered_ && outbox_.empty();
}

ScriptedServer::ScriptedServer(ServerScript script)
    : script_(std::move(script))
{
}

std::unique_ptr<TCPPacketSocket> ScriptedServer::CreateConnection(int handle, const sockaddr_in& peer)
{
    return std::make_unique<ScriptedConnection>(*this, nextId_++, handle, peer);
}

void ScriptedServer::AddConnection(int handle, const sockaddr_in& peer)
{
    TCPListenSocket::AddConnection(handle, peer);
    OnConnected(static_cast<ScriptedConnection&>(*Connections().back()));
}

void ScriptedServer::OnConnected(ScriptedConnection& connection)
{
    Run(connection, script_.onConnect);
}

void ScriptedServer::Tick(double elapsedSeconds)
{
    TCPListenSocket::Tick(elapsedSeconds);
    std::vector<ScriptedConnection*> delivered;
    for (const auto& connection : Connections()) {
        auto* scripted = static_cast<ScriptedConnection*>(connection.get());
        if (scripted->IsConnected() && scripted->SendTrickledByte())
            delivered.push_back(scripted);
    }
    for (ScriptedConnection* connection : delivered)
        DropConnection(*connection);
}

std::vector<ReceivedMessage> ScriptedServer::Received() const
{
    std::vector<ReceivedMessage> received;
    for (const auto& connection : Connections()) {
        std::vector<ReceivedMessage> kept = static_cast<const ScriptedConnection&>(*connection).Requests().Items();
        received.insert(received.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    }
    return received;
}

size_t ScriptedServer::RequestCount() const
{
    size_t count = 0;
    for (const auto& connection : Connections())
        count += static_cast<const ScriptedConnection&>(*connection).Requests().Total();
    return count;
}

void ScriptedServer::OnMessage(ScriptedConnection& connection, uint16_t type, PacketReader&)
{
    auto actions = script_.onMessage.find(type);
    if (actions != script_.onMessage.end())
        Run(connection, actions->second);
}

ScriptedConnection* ScriptedServer::Find(int id) const
{
    for (const auto& connection : Connections()) {
        auto* scripted = static_cast<ScriptedConnection*>(connection.get());
        if (scripted->Id() == id && scripted->IsConnected())
            return scripted;
    }
    return nullptr;
}

bool ScriptedServer::Perform(int connection, const std::vector<ScriptAction>& actions)
{
    ScriptedConnection* target = Find(connection);
    if (target)
        Run(*target, actions);
    return target != nullptr;
}

void ScriptedServer::Run(ScriptedConnection& connection, const std::vector<ScriptAction>& actions)
{
    for (const ScriptAction& action : actions) {
        switch (action.kind) {
        case ScriptAction::Kind::Send: {
            BuildPacket packet(action.type, PacketForm::Plain);
            packet.AddBytes(action.body);
            connection.SendPacket(packet);
            break;
        }
        case ScriptAction::Kind::SendCompressed: {
            CompressedBuildPacket packet(action.type);
            packet.AddBytes(action.body);
            connection.SendPacket(packet);
            break;
        }
        case ScriptAction::Kind::ScrambleOut:
            connection.SetClientReceiveKey(action.key);
            break;
        case ScriptAction::Kind::UnscrambleIn:
            connection.SetClientSendKey(action.key);
            break;
        case ScriptAction::Kind::Close:
            if (connection.HasTrickledBytes())
                connection.CloseWhenDelivered();
            else
                DropConnection(connection);
            return;
        }
    }
}

}  // namespace TestServers
