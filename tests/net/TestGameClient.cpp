/*
 * Stores the object number from each datagram in a list tests can compare.
 */
#include "tests/net/TestGameClient.h"

#include "net/PacketReader.h"

void TestSession::HandleTurretAim(PacketReader& datagram)
{
    uint32_t object = 0;
    datagram.ReadU32(object);
    turretObjects.push_back(object);
}

void TestSession::HandleMovementDatagram(PacketReader& datagram)
{
    uint32_t stamp = 0, location = 0, object = 0;
    // Stamp and location precede the object, so reading them moves to it.
    datagram.ReadU32(stamp);
    datagram.ReadU32(location);
    datagram.ReadU32(object);
    movedObjects.push_back(object);
}
