/*
 * Sends hello, time-sync and movement datagrams and sorts incoming ones by the low two bits of
 * their first byte. A time sync either yields a ping sample for the client or is answered at once
 * with another time sync, while aims and movement go to the in-space session with the reader
 * already past the first byte. Times on the wire are the millisecond clock cut to 32 bits, so
 * differences between them must be taken in unsigned 32-bit arithmetic.
 */
#include "net/ClientServerUDPSocket.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/GameClient.h"
#include "net/InSpaceSession.h"
#include "net/RequestCoding.h"
#include "net/UDPBuildPacket.h"

#include <cstdio>

ClientServerUDPSocket::ClientServerUDPSocket()
    : lastDatagramTime_(Brisk::GetTickMs())
{
}

void ClientServerUDPSocket::SendHello(uint32_t playerId)
{
    UDPBuildPacket packet(Hello, 0);
    packet.AddU32(playerId);
    Send(packet.Data(), packet.Size());
    // Records that a hello was handed to Send, not that it arrived; a datagram carries no such
    // promise.
    helloSent_ = true;
}

void ClientServerUDPSocket::SendTimeSync(uint32_t value)
{
    UDPBuildPacket packet(TimeSync, timeSyncSequence_);
    // The mask keeps the counter in six bits: after 63 comes 64 & 63, which is 0.
    timeSyncSequence_ = (timeSyncSequence_ + 1) & 63;
    packet.AddU32(value);
    packet.AddU32(static_cast<uint32_t>(Brisk::GetTickMs()));
    Send(packet.Data(), packet.Size());
}

void ClientServerUDPSocket::SendMovement(const MovementReport& report, uint32_t sequence)
{
    // The caller's counter may run freely, since only its low six bits are sent: 70 goes out as 6.
    UDPBuildPacket packet(Movement, sequence & 63);
    // Stored before it is written, so LastMovementClock() returns exactly the value in the
    // datagram and not a second, later reading.
    lastMovementClock_ = static_cast<uint32_t>(Brisk::GetTickMs());
    packet.AddU32(lastMovementClock_);
    RequestCoding::AddMovement(packet, report, RequestCoding::MovementForm::Datagram);
    Send(packet.Data(), packet.Size());
}

void ClientServerUDPSocket::HandleDatagram(const uint8_t* data, size_t length)
{
    UDPSocket::HandleDatagram(data, length);
    lastDatagramTime_ = Brisk::GetTickMs();
    PacketReader& reader = CurrentDatagram();
    uint8_t first = 0;
    reader.ReadU8(first);
    // The upper six bits play no part in choosing the kind: a first byte of 0x0B (binary 001011)
    // gives 3, a time sync.
    int kind = first & 3;
    Brisk::DebugLine("Client Got UDP packet of type %d  (ptr %d)\n", kind, static_cast<int>(reader.Position()));

    GameClient* client = Brisk::ServiceSlot<GameClient>::Get();
    InSpaceSession* session = client ? client->GetInSpaceSession() : nullptr;
    // With no session, kinds 1 and 2 match no branch below and the datagram is dropped, though its
    // arrival time has already been recorded.
    if (kind == TurretAim && session) {
        session->HandleTurretAim(reader);
    } else if (kind == Movement && session) {
        session->HandleMovementDatagram(reader);
    } else if (kind == TimeSync) {
        uint8_t subKind = 0;
        uint32_t x = 0, y = 0;
        reader.ReadU8(subKind);
        reader.ReadU32(x);
        reader.ReadU32(y);
        // A time sync cut short would time a round trip from clock 0.
        if (reader.Failed())
            return;
        if (subKind == 0 && client) {
            uint32_t now = static_cast<uint32_t>(Brisk::GetTickMs());
            // x must be an earlier reading of this client's clock. The unsigned subtraction
            // happens before the division and so survives the clock's wrap: x = 4294967290 and now
            // = 10 give 16 ms, or 0.016 seconds.
            client->AddPingSample((now - x) / 1000.0, y);
        } else if (subKind == 1) {
            // Sends the server's y back as the value, with this client's clock beside it; x is not
            // used for this sub-kind.
            SendTimeSync(y);
        }
    }
}
