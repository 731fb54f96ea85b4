#pragma once

class RequestChannel;
class ShipClient;
class WorldClient;

namespace Brisk {
class SpriteRegistry;
}  // namespace Brisk

// What a buy/sell panel is handed by the screen that holds it, each living as long as
// the client: the requests to the server (the port's trade and haggle), the player's
// records (the credits a purchase is capped by and a deal sets, the last purchase),
// the player's ship (its free holds cap a purchase; none while no record is held) and
// the sprites the item icons come from (null: the icon box stays empty).
struct BuySellSetup {
    RequestChannel& requests;
    WorldClient& world;
    ShipClient& ships;
    const Brisk::SpriteRegistry* sprites = nullptr;
};
