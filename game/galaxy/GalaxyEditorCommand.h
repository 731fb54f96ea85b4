#pragma once

#include <string>

class ClientGalaxy;

// One action of the moderator galaxy editor, as the editor hands it over.
struct GalaxyEdit {
    int action = -1;
    int system = -1;        // S
    int targetSystem = -1;  // T
    int kind = 0;           // K
    float size = 0.0f;      // A
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int planet = -1;        // P
    int orbitSlot = -1;     // O
    int objectId = -1;      // D
};

// The chat-line command text of a galaxy edit ("" for actions that send nothing).
// Numbers are written in the C locale whatever LC_NUMERIC says, since the server
// parses them that way. shownSystem is the system the session shows and
// selectedSystem the galaxy map's selection (-1 when none).
std::string FormatEditorCommand(const ClientGalaxy& galaxy, const GalaxyEdit& edit, int shownSystem, int selectedSystem);

// Formats the command and, when it is longer than one character, sends it as a chat
// line; without a connection the line is logged as not handled.
void SendEditorCommand(const ClientGalaxy& galaxy, const GalaxyEdit& edit);
