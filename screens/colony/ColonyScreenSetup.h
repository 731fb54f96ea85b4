#pragma once

class ChatLine;
class RequestChannel;
class WindowCommands;
class WorldClient;

// What the colony's building screens are handed by their opener, each living as long
// as the client: the requests to the server (sent through whatever game connection is
// up, logged and dropped without one), the chat line, the player's records (the own
// character, the galaxy's kind) and the screen host, through which one building screen
// jumps to another of the same colony.
struct ColonyScreenSetup {
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
    WindowCommands& windows;
};
