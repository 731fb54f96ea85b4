#pragma once

#include "screens/trading/BuySellSetup.h"

class ChatLine;
class GalaxySettings;
class PriceTable;
class RequestChannel;
class ShipClient;
class WindowCommands;
class WorldClient;

namespace Brisk {
class SpriteRegistry;
}  // namespace Brisk

// What the colony's building screens are handed by their opener, each living as long
// as the client: the requests to the server (sent through whatever game connection is
// up, logged and dropped without one), the chat line, the player's records (the own
// character, the galaxy's kind), the screen host, through which one building screen
// jumps to another of the same colony, the player's ship (the holds a transfer fills)
// and the sprites the item icons come from (null: none shown).
struct ColonyScreenSetup {
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
    WindowCommands& windows;
    ShipClient& ships;
    const Brisk::SpriteRegistry* sprites = nullptr;
    // The weapon factory's recipes (null: none shown) and the galaxy's settings, whose
    // population cap bounds a biodome's colonists (null: the server's cap alone).
    const PriceTable* prices = nullptr;
    const GalaxySettings* settings = nullptr;

    // What the screen's buy/sell panel is handed.
    BuySellSetup Panel() const { return {requests, world, ships, sprites}; }
};
