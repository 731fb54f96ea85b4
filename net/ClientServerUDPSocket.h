#pragma once

#include "net/UDPSocket.h"

struct MovementReport;

#include <cstdint>

// The game's datagram socket beside the game connection: it says hello with the
// player id, answers the server's time-sync requests, records round trips, and
// hands turret aims and movement states to the in-space session. Kind 0 from the
// server, unknown time-sync sub-kinds, time syncs cut short and datagrams for an
// absent session are read and ignored.
class ClientServerUDPSocket : public UDPSocket {
public:
    enum Kind : uint8_t { Hello = 0, TurretAim = 1, Movement = 2, TimeSync = 3 };

    ClientServerUDPSocket();

    void SendHello(uint32_t playerId);
    // A kind-3 datagram with the value and the client clock; the sequence counts
    // 0 to 63 and wraps.
    void SendTimeSync(uint32_t value);
    // A kind-2 datagram with the client clock and the masked report; the sequence
    // is the caller's (cut to six bits). The clock sent is kept for the session.
    void SendMovement(const MovementReport& report, uint32_t sequence);

    uint32_t LastMovementClock() const { return lastMovementClock_; }

    bool HelloSent() const { return helloSent_; }
    int64_t LastDatagramTime() const { return lastDatagramTime_; }

protected:
    void HandleDatagram(const uint8_t* data, size_t length) override;

private:
    int64_t lastDatagramTime_;
    bool helloSent_ = false;
    uint32_t timeSyncSequence_ = 0;
    uint32_t lastMovementClock_ = 0;
};
