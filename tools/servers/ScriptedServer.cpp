/*
 * Plays a script against each client of a local server. An arriving message is split into type and
 * body, recorded on its connection and handed to the server, which finds the actions for that type
 * and runs them on the same connection. New connections and due timers feed their actions into the
 * same run loop. When trickling is on, sends land in an outbox on the connection, and each server
 * step moves one byte of it to the socket; a scripted close waits until that outbox is empty.
 */
#include "tools/servers/ScriptedServer.h"

#include "net/BuildPacket.h"
#include "net/CompressedBuildPacket.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <cmath>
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
    // Copied before the server gets the reader, because a handler that reads fields moves its
    // position, and the body-start rules in OnMessage need the bytes after the type as they came.
    currentBody_.assign(reader.Data() + reader.Position(), reader.Data() + reader.Length());
    requests_.Add({ id_, type, currentBody_ });
    ++typeTotals_[type];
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
        // The base version is named outright: while trickling, this class's own WriteFrame would
        // put the byte back in the outbox.
        TCPServerSocket::WriteFrame(&byte, 1);
    }
    return closeWhenDelivered_ && outbox_.empty();
}

void ScriptedConnection::AddTimer(const ScriptAction& every)
{
    // An empty repeat list has no front to copy, and a zero period would make the fmod in
    // TakeDueActions yield NaN.
    if (timers_.size() >= kMaxTimers || every.repeated.empty() || every.periodMs == 0)
        return;
    timers_.push_back({every.firstMs / 1000.0, every.periodMs / 1000.0, every.repeated.front()});
}

std::vector<ScriptAction> ScriptedConnection::TakeDueActions(double seconds)
{
    std::vector<ScriptAction> due;
    for (Timer& timer : timers_) {
        timer.due -= seconds;
        if (timer.due > 0)
            continue;
        due.push_back(timer.action);
        // The remainder keeps the timer on its original beat after a late step. With 0.5 s left, a
        // period of 1 s and a step of 3.2 s, due falls to -2.7, fmod gives -0.7 and the next run
        // is 0.3 s away, at 3.5 s.
        timer.due = std::fmod(timer.due, timer.period) + timer.period;
    }
    return due;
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
    // The base call has to come first, since the newcomer is taken from the back of the list.
    OnConnected(static_cast<ScriptedConnection&>(*Connections().back()));
}

void ScriptedServer::OnConnected(ScriptedConnection& connection)
{
    Run(connection, script_.onConnect);
}

void ScriptedServer::StepTimers(double seconds)
{
    for (const auto& connection : Connections()) {
        auto* scripted = static_cast<ScriptedConnection*>(connection.get());
        if (!scripted->IsConnected())
            continue;
        // These are copies, so an action that adds or stops timers does not disturb the list being
        // run.
        const std::vector<ScriptAction> due = scripted->TakeDueActions(seconds);
        if (!due.empty())
            Run(*scripted, due);
    }
}

void ScriptedServer::Tick(double elapsedSeconds)
{
    TCPListenSocket::Tick(elapsedSeconds);
    // Timers run before the trickle loop, so a timed message can have its first byte written in
    // the same step.
    StepTimers(elapsedSeconds);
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

size_t ScriptedConnection::RequestsOfType(uint16_t type) const
{
    const auto total = typeTotals_.find(type);
    return total == typeTotals_.end() ? 0 : total->second;
}

size_t ScriptedServer::RequestCount(uint16_t type) const
{
    size_t count = 0;
    for (const auto& connection : Connections())
        count += static_cast<const ScriptedConnection&>(*connection).RequestsOfType(type);
    return count;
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
    // Derived servers may have read the body already: the rules look at it as it came.
    const std::vector<uint8_t>& body = connection.CurrentBody();
    // Matching rules run in script order, after the plain actions for the type. The size test must
    // precede std::equal, which would read past the end of a shorter body: a start of {1, 2}
    // matches {1, 2, 9} but not {1}, and an empty start matches any body. The connection is tested
    // for each rule because earlier actions may have closed it.
    for (const ScriptRule& rule : script_.onMessageStarting) {
        if (rule.type == type && rule.bodyStart.size() <= body.size() && std::equal(rule.bodyStart.begin(), rule.bodyStart.end(), body.begin())
            && connection.IsConnected())
            Run(connection, rule.actions);
    }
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
        // What the server sends is what the client receives, so the outgoing key is set as the
        // client's receive key.
        case ScriptAction::Kind::ScrambleOut:
            connection.SetClientReceiveKey(action.key);
            break;
        case ScriptAction::Kind::UnscrambleIn:
            connection.SetClientSendKey(action.key);
            break;
        case ScriptAction::Kind::Every:
            connection.AddTimer(action);
            break;
        case ScriptAction::Kind::Stop:
            connection.StopTimers();
            break;
        case ScriptAction::Kind::Close:
            // With bytes still waiting, the close is only noted here, and Tick drops the
            // connection once the last byte has gone out. Either way the actions after a Close are
            // not run.
            if (connection.HasTrickledBytes())
                connection.CloseWhenDelivered();
            else
                DropConnection(connection);
            return;
        }
    }
}

}  // namespace TestServers
