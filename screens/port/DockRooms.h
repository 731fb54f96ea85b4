#pragma once

#include "ui/ScreenKind.h"
#include "ui/WindowCommands.h"

#include "screens/port/PortScreenSetup.h"

#include <functional>
#include <optional>

class ChatLine;
class CurrentScreenSession;
class RequestChannel;
class Wnd;
class LocationNames;
class ShipClient;
class WorldClient;

namespace Brisk {
class SpriteRegistry;
}  // namespace Brisk

// What a dock's picture menu (a trading port's, a star dock's) is handed by the shell's
// screen host: the window commands that open a screen by its kind, the way to make a
// room the menu opened as its own child known as the open screen of its kind (so the
// server's answers for that kind reach it), and the open screen of a kind (the bar's
// spot closes the open bar), and what its rooms are handed in turn (the requests, the
// chat line, the player's records and ship, the sprites, the place names). A member left empty (a test's menu) makes nothing
// known and finds nothing; without window commands an opening is logged as not
// handled and nothing opens, and without the rooms' collaborators no room opens.
struct DockRooms {
    WindowCommands* commands = nullptr;
    std::function<void(ScreenKind kind, Wnd& room)> track;
    std::function<Wnd*(ScreenKind kind)> find;
    RequestChannel* requests = nullptr;
    ChatLine* chat = nullptr;
    WorldClient* world = nullptr;
    ShipClient* ships = nullptr;
    const Brisk::SpriteRegistry* sprites = nullptr;
    const LocationNames* names = nullptr;
    // The screen frame's session: a star dock's quick-action column shows only while
    // there is one, and the HUD's side bars step aside for a room the dock opens.
    CurrentScreenSession* screenSession = nullptr;
    // Whether a key is one of the Enter Mode action's (the quick actions let its first
    // key-up pass), and whether the options screen's key boxes have the keyboard (a
    // function key typed there is a binding, not a quick action); empty: never.
    std::function<bool(int32_t key)> isEnterModeKey;
    std::function<bool()> isBindingKeys;

    // The window commands, or one that logs each command as not handled.
    WindowCommands& Commands() const;
    bool Open(ScreenKind kind) const;
    void Track(ScreenKind kind, Wnd& room) const;
    Wnd* Find(ScreenKind kind) const;
    // What a room is handed; none (logged as not handled) while a collaborator is missing.
    std::optional<PortScreenSetup> RoomSetup(const char* room) const;
};

// Opens the screen of `kind` through `commands` as a new history step.
bool OpenScreenOfKind(WindowCommands& commands, ScreenKind kind);
