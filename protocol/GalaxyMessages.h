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
void HandlePlanetDefences(PacketReader& message);
void HandleSurfaceObjects(PacketReader& message);
void HandleColonyData(PacketReader& message);
void HandleStationRecord(PacketReader& message);
void HandleStarSystemRecord(PacketReader& message);
void HandleSystemOwnership(PacketReader& message);
void HandleSystemNote(PacketReader& message);
void HandleClearSystemFlags(PacketReader& message);
void HandlePlanetSurface(PacketReader& message);
void HandleKeepFeaturedSystem(PacketReader& message);
void HandleStationCommodity(PacketReader& message);
void HandleStationPrice(PacketReader& message);
void HandleRouteTable(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace GalaxyMessages
