#pragma once

#include <cstdint>

// Where the player's ship stands when the player logs out, as the in-space session
// knows it. The place flags are read in this order, the first that holds wins: in
// space, the colony screen up, on a planet surface, the star dock screen up, the
// station's main screen up, the Earth screen up.
struct ShipParking {
    bool inSpace = false;
    bool colonyScreen = false;
    bool onSurface = false;
    bool starDock = false;
    bool stationScreen = false;
    bool earthScreen = false;
    // The shown star system is U.N.-protected space.
    bool systemProtected = false;
    // The colony at the ship's place: the colony screen's, else the one on the planet
    // under the ship. Its credits are its treasury.
    bool hasColony = false;
    bool colonyProtected = false;
    int32_t colonyCredits = 0;
    // The shown system's station and the inn rate it charges this player per hour.
    bool hasStation = false;
    int32_t innRate = 0;
};

// What the log-out window asks of the in-space session: where the ship will stay while
// the player is offline, and the chat bar's log. The session installs it through
// `Brisk::ServiceSlot<LogOutSession>` for its life. While none is installed there is no
// session: the window shows no notice of the ship's place, and a chat log that was
// asked for is logged as not handled.
class LogOutSession {
public:
    virtual ShipParking GetParking() const = 0;
    // Writes the chat bar's whole text to a new chat-log file; false when the session
    // has no chat bar.
    virtual bool WriteChatLog() = 0;

protected:
    ~LogOutSession() = default;
};
