#pragma once

#include <cstdint>

class ChatLine;
class RequestChannel;
class WorldClient;

// What a station screen (the bank, the police) is handed by whoever opens it (its
// opener in the shell, or the star dock that takes it as a room): the requests to the
// server, the chat line and the player's records. Each lives as long as the client.
struct PortScreenSetup {
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
};

// The player's credits as the station screens show and cap them; 0 without a character.
int32_t PlayerCreditsOf(WorldClient& world);
