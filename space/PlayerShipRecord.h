#pragma once

class ClientShip;
class GObj;

// The player's ship record as space objects and the autopilot reach it: only while
// the player is in the game world (a session is installed) and the client holds a
// record; null otherwise.
namespace PlayerShipRecord {

ClientShip* GetPlayerShipRecord();
// The record carries the afterburners (item 80) as its special weapon or an
// installed module. The object
// asked about does not matter: the answer is the player's.
bool HasAfterburners(const GObj* object);

}  // namespace PlayerShipRecord
