#pragma once

#include "screens/trading/BuySellSetup.h"

#include <cstdint>

class ChatLine;
class LocationNames;
class RequestChannel;
class ShipClient;
class WorldClient;

namespace Brisk {
class SpriteRegistry;
}  // namespace Brisk

// What a station screen (the bank, the police) is handed by whoever opens it (its
// opener in the shell, or the star dock that takes it as a room): the requests to the
// server, the chat line, the player's records and ship, the sprites the item icons
// come from (null: none shown) and the place names. Each lives as long as the client.
struct PortScreenSetup {
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
    ShipClient& ships;
    const Brisk::SpriteRegistry* sprites = nullptr;
    // The names of the galaxy's systems and ports (the police's sighting reports); null:
    // none is named.
    const LocationNames* names = nullptr;

    // What the screen's buy/sell panel is handed.
    BuySellSetup Panel() const { return {requests, world, ships, sprites}; }
};

// The player's credits as the station screens show and cap them; 0 without a character.
int32_t PlayerCreditsOf(WorldClient& world);
