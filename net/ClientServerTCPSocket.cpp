/*
 * Adds session scrambling, a time limit on parsing and message dispatch to a framed TCP
 * connection. Outgoing frames are copied, scrambled and passed to the base class; incoming
 * messages are descrambled in place, unwrapped to a type and a body, then offered to the attached
 * dispatcher before the built-in slot. Both directions look up the registered client's session
 * keys per call, so a changed key or flag applies from the next frame or message. A lost
 * connection ends with the client destroying this object.
 */
#include "net/ClientServerTCPSocket.h"

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "net/GameClient.h"
#include "net/InSpaceSession.h"
#include "net/Scrambling.h"

#include <cstring>

// The receive time starts at the moment of creation, so an age computed before the first message
// counts from there and not from clock 0.
ClientServerTCPSocket::ClientServerTCPSocket(const PacketSocketOptions& options)
    : TCPPacketSocket(options)
    , lastReceiveTime_(Brisk::GetCoarseTickMs())
    , positions_(Scrambling::PositionTable())
    , positionRow_(Scrambling::PositionTableRow())
{
}

bool ClientServerTCPSocket::SendData(const uint8_t* data, size_t length)
{
    GameClient* client = Brisk::ServiceSlot<GameClient>::Get();
    // Without a registered client there are no keys, so the frame goes out unchanged and no copy
    // is made.
    if (!client || !client->GetSessionKeys().sendScrambling)
        return TCPPacketSocket::SendData(data, length);
    // Scrambling works in place and the caller's bytes are const, so it runs on a copy. The member
    // buffer keeps its capacity, which spares an allocation when a later frame is no longer than
    // an earlier one.
    scratch_.assign(data, data + length);
    Scrambling::ScrambleRequestFrame(scratch_.data(), length, client->GetSessionKeys().sendKey);
    return TCPPacketSocket::SendData(scratch_.data(), length);
}

size_t ClientServerTCPSocket::ParseBytes(uint8_t* data, size_t length)
{
    bool force = TakeForceParse();
    // The test is strict: a pass that has used exactly kParseBudgetMs still parses. Past that, 0
    // is returned without calling the base parser, so this call handles no message unless parsing
    // was forced.
    if (!force && StepClockMs() - ParseStamp() > kParseBudgetMs)
        return 0;
    return TCPPacketSocket::ParseBytes(data, length);
}

void ClientServerTCPSocket::HandlePacket(uint8_t* message, size_t length, PacketPosition position)
{
    TCPPacketSocket::HandlePacket(message, length, position);
    // The parse pass's own reading: a message's time needs no finer grain than the pass.
    lastReceiveTime_ = ParseStamp();

    if (GameClient* client = Brisk::ServiceSlot<GameClient>::Get()) {
        const SessionKeys& keys = client->GetSessionKeys();
        // Must run before Unwrap, which takes the type out of the packet and would read a
        // meaningless one from scrambled bytes.
        if (keys.receiveScrambling)
            Scrambling::ScrambleMessageWithRow(message, length, keys.receiveKey, positions_, positionRow_);
    }

    uint16_t type = 0;
    if (!unwrapper_.Unwrap(CurrentPacket(), type))
        return;
    // A handler may drop the connection, so nothing of this object is touched after it.
    if (dispatcher_.Dispatch(type, CurrentPacket()))
        return;
    // Reached only when Dispatch returned false. The pointer names a virtual function, so an
    // override in this class runs in place of the empty default; a type without a slot gives null
    // and is ignored.
    if (Handler slot = SlotFor(type))
        (this->*slot)(CurrentPacket());
}

void ClientServerTCPSocket::OnDisconnect()
{
    TCPPacketSocket::OnDisconnect();
    // The player sees only that the connection is gone; why is kept for the record.
    Brisk::DebugLine("The game connection ended: %s.", EndReason().empty() ? "no reason known" : EndReason().c_str());
    GameClient* client = Brisk::ServiceSlot<GameClient>::Get();
    if (!client)
        return;
    // The session is null while the player is outside the game world; then only the galaxy list is
    // told.
    if (InSpaceSession* session = client->GetInSpaceSession()) {
        session->ShowStatusText("CONNECTION LOST!", 1000.0);
        session->ShowReconnectDialog();
    }
    client->ShowConnectionFailed();
    // Has to stay the last step, because the client destroys this object inside the call. The
    // session and the galaxy list are told while the connection still exists.
    client->DropGameConnection();
}
