#pragma once

#include "hud/chat/ChatCommands.h"

#include <functional>
#include <string>

class ArenaView;
class ChatMessage;
class ClientGalaxy;

// What the chat's travel commands act on: the session and the galaxy, the places the
// player was at, and the chat bar's and galaxy map's parts they report through.
struct ChatTravelSetup {
    ArenaView* session = nullptr;
    ClientGalaxy* galaxy = nullptr;
    // Packed locations (-1: none) of the last own colony, the last planet and the
    // last hostile colony planet the player was at.
    int lastColony = -1;
    int lastPlanet = -1;
    int lastHostile = -1;
    // The option "Go-to Mode Always On": a port or planet is flown to as if clicked.
    bool goToModeAlwaysOn = false;
    // Opens the galaxy map (the system to select and centre on, -1: none).
    std::function<void(int systemId)> openMap;
    // Whether the holdings screen is shown: a destination command without a place
    // then names none; empty: it is not.
    std::function<bool()> holdingsShown;
    std::function<void(const ChatMessage&)> addMessage;
    std::function<void(const std::string&)> showStatus;
};

// The chat's travel commands carried out on the session: "/map" and "/go" with a
// place (the map opened at it, or the autopilot set for it), "/port" (the shown
// system's port, else the nearest one), "/land" and "/invade" (the planet of a
// designation, or the last colony or hostile planet the player was at). A place that
// cannot be found is told in the chat with the catalogue's entries and nothing moves;
// a missing port or body falls back to a course to its system. Without a session or
// a galaxy nothing happens.
class ChatTravel {
public:
    static constexpr int kUnknownPlaceMessage = 5;
    static constexpr int kNoPlaceMessage = 6;
    // A packed location with every field "none"; real ones may be negative numbers.
    static constexpr int kNoLocation = -1;

    explicit ChatTravel(ChatTravelSetup setup);

    // False when the command is none of the travel commands.
    bool Run(const ChatCommands::Command& command);

private:
    void GoToDestination(const ChatCommands::Command& command);
    void HeadForPort();
    void FlyToLocation(int location);
    // The location of "/land" with its argument, kNoLocation when none.
    int LandingLocation(const std::string& argument) const;
    void FlyToPointHere(float x, float y);
    void TellUnknownPlace(const std::string& argument);
    void ShowStatus(const std::string& text);

    ChatTravelSetup setup_;
};
