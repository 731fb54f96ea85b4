#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that fill the galaxy model: the galaxy's size and
// settings, star systems, planets and moons, colonies and the holdings list,
// stations and their commodities, and the galaxy map's data.
namespace GalaxyMessages {
void HandleGalaxyData(PacketReader& message);
void HandleStarSystemUpdate(PacketReader& message);
void HandlePlanetUpdate(PacketReader& message);
void HandleColonyInfo(PacketReader& message);
void HandleMessage42(PacketReader& message);
void HandleMessage43(PacketReader& message);
void HandleColonyData(PacketReader& message);
void HandleMessage61(PacketReader& message);
void HandleStarSystemRecord(PacketReader& message);
void HandleMessage77(PacketReader& message);
void HandleMessage78(PacketReader& message);
void HandleMessage85(PacketReader& message);
void HandleMessage87(PacketReader& message);
void HandleMessage93(PacketReader& message);
void HandleMessage103(PacketReader& message);
void HandleMessage105(PacketReader& message);
void HandleMessage120(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace GalaxyMessages
