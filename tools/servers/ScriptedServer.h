#pragma once

#include "net/TCPListenSocket.h"
#include "net/TCPServerSocket.h"
#include "tools/servers/RecentItems.h"
#include "tools/servers/ServerScript.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PacketReader;

namespace TestServers {

class ScriptedServer;

// A request as the server received it, unscrambled.
struct ReceivedMessage {
    int connection = 0;
    uint16_t type = 0;
    std::vector<uint8_t> body;
};

// One client's connection to a scripted server: hands every request, unscrambled
// once its key is set, to the server, and keeps the last kKeptRequests of them and
// their count, which go with the connection. When the server trickles, what it sends
// waits in an outbox of its own that each server step writes one byte of, so the
// client sees its messages arrive one byte per write.
class ScriptedConnection : public TCPServerSocket {
public:
    static constexpr size_t kKeptRequests = 256;
    // Timed actions one connection may hold; a script that sets up more per request
    // costs nothing past these.
    static constexpr size_t kMaxTimers = 64;

    ScriptedConnection(ScriptedServer& server, int id, int handle, const sockaddr_in& peer);

    int Id() const { return id_; }
    const RecentItems<ReceivedMessage>& Requests() const { return requests_; }
    // How many requests of the type the connection received in all, however many of
    // them the kept window of the last requests has let go.
    size_t RequestsOfType(uint16_t type) const;
    // The body of the request being handled, as it came.
    const std::vector<uint8_t>& CurrentBody() const { return currentBody_; }

    // Writes the next byte waiting in the outbox, if any; answers whether the
    // connection asked to be closed once its outbox is empty and it now is.
    bool SendTrickledByte();
    bool HasTrickledBytes() const { return !outbox_.empty(); }
    void CloseWhenDelivered() { closeWhenDelivered_ = true; }

    // A timed action of the script: runs after firstMs, then every periodMs.
    void AddTimer(const ScriptAction& every);
    void StopTimers() { timers_.clear(); }
    // Advances the timers by the seconds; answers the actions that fell due, each
    // once however many periods the step spanned (a late server skips what it missed).
    std::vector<ScriptAction> TakeDueActions(double seconds);

protected:
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override;
    bool WriteFrame(const uint8_t* data, size_t length) override;

private:
    ScriptedServer& server_;
    int id_;
    RecentItems<ReceivedMessage> requests_{kKeptRequests};
    std::map<uint16_t, size_t> typeTotals_;
    struct Timer {
        double due = 0;
        double period = 0;
        ScriptAction action;
    };

    std::vector<uint8_t> currentBody_;
    std::deque<uint8_t> outbox_;
    bool closeWhenDelivered_ = false;
    std::vector<Timer> timers_;
};

// A local server for tests and the run command, speaking the framed protocol on
// loopback from a script: it answers each connection and each request type with
// the script's actions, and its connections keep their last requests for the tests
// to read (bounded, so a peer flooding it costs no memory that stays). Runs on the
// caller's thread: the
// caller steps it with Poll (TCPListenSocket) between its own work. Protocol
// servers derive from it and add their message kinds by overriding OnConnected and
// OnMessage.
class ScriptedServer : public TCPListenSocket {
public:
    explicit ScriptedServer(ServerScript script = {});

    void SetScript(ServerScript script) { script_ = std::move(script); }
    // Runs the actions on the connection with the given id (ids count accepted
    // connections from 0); false when that connection is gone.
    bool Perform(int connection, const std::vector<ScriptAction>& actions);
    // The last requests of every connection still held, connection by connection in
    // the order they came; a connection's go when it is dropped.
    std::vector<ReceivedMessage> Received() const;
    // How many requests the connections still held have received in all.
    size_t RequestCount() const;
    // How many requests of the type those connections received in all.
    size_t RequestCount(uint16_t type) const;
    size_t ConnectionCount() const { return Connections().size(); }
    // Delivers every message one byte per write, one byte per connection each step
    // (off by default). A scripted close waits until the outbox is empty.
    void SetTrickle(bool on) { trickle_ = on; }
    bool Trickles() const { return trickle_; }
    // Advances the connections' timed actions by the seconds and runs those due;
    // each server step does it with the time that passed.
    void StepTimers(double seconds);

    // Called by the connections.
    virtual void OnMessage(ScriptedConnection& connection, uint16_t type, PacketReader& body);

protected:
    virtual void OnConnected(ScriptedConnection& connection);
    void Run(ScriptedConnection& connection, const std::vector<ScriptAction>& actions);
    void AddConnection(int handle, const sockaddr_in& peer) override;
    std::unique_ptr<TCPPacketSocket> CreateConnection(int handle, const sockaddr_in& peer) override;
    void Tick(double elapsedSeconds) override;

private:
    ScriptedConnection* Find(int id) const;

    ServerScript script_;
    int nextId_ = 0;
    bool trickle_ = false;
};

}  // namespace TestServers
