#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that fill the galaxy model: the galaxy's size and
// settings, star systems, planets and moons, colonies and the holdings list,
// stations and their commodities, and the galaxy map's data.
namespace GalaxyMessages {
// u8 sub-kind, then by sub-kind: the galaxy header (u32 star-system count, u32 featured system, u32 recession, u32 map
// mode, u8 flag, u8 option, the settings block), a run of star systems (u32 count, u32 first id, the records), the
// special item names, one star system replaced (u32 id, u32 x, u32 y, u32, u32 star type, f32 star size), or one
// setting.
void HandleGalaxyData(PacketReader& message);
// u32 star-system id, then that system's planets.
void HandleStarSystemUpdate(PacketReader& message);
// u32 star-system id, u32 planet index, u32 moon index (-1 the planet), then the planet or moon record.
void HandlePlanetUpdate(PacketReader& message);
// u32 star-system id, u32 place, bool detailed, then the colony record (its details when detailed).
void HandleColonyInfo(PacketReader& message);
// u32 star-system id, u32 planet index, u32 moon index (0 to 4 a moon, any other value the planet), then the body's
// ownership and defences.
void HandlePlanetDefences(PacketReader& message);
// the surface objects of the planet the player is at.
void HandleSurfaceObjects(PacketReader& message);
// u8 sub-kind, then by sub-kind: the holdings list's start (u32 unused, u32 total, bool append), holdings rows (each
// after a non-zero u8), one colony's details (u32 star-system id, u32 slot, u8 flag, the colony record), or the
// holding locations (u32 count and that many u32 ids).
void HandleColonyData(PacketReader& message);
// u32 star-system id, then the system's station record.
void HandleStationRecord(PacketReader& message);
// u32 count, u32 first star-system id; per system a u8 flags byte, then by the flags a u32 value and the system's
// planets.
void HandleStarSystemRecord(PacketReader& message);
// u16 star-system number, u8 A, u8 B, bool has-planets; with planets: u8 planet count, per planet u32 owner, u32 owner
// corporation, u8 moon count, per moon u32 owner and u32 owner corporation.
void HandleSystemOwnership(PacketReader& message);
// u16 star-system number, string note.
void HandleSystemNote(PacketReader& message);
// u32 flag colour whose galaxy-map flags are cleared.
void HandleClearSystemFlags(PacketReader& message);
// u32 star-system id, u32 planet index, u32 moon index (-1 the planet), blob surface data, u32 landing column, u32
// landing row.
void HandlePlanetSurface(PacketReader& message);
// no body: the galaxy keeps only its featured star system.
void HandleKeepFeaturedSystem(PacketReader& message);
// one commodity entry of the shown station.
void HandleStationCommodity(PacketReader& message);
// u32 commodity index, u32 price.
void HandleStationPrice(PacketReader& message);
// u32 star-system id, then the system's route table.
void HandleRouteTable(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace GalaxyMessages
