#pragma once

#include "game/galaxy/GalaxyEditorCommand.h"

#include <string>
#include <vector>

class ClientStarSystem;

// The moderator's galaxy editor on the map: the entries of its two pop-up menus and
// the edit record each chosen kind sends. The map knows the star under a right click
// (the editor target) and the selection; the command texts themselves are the galaxy
// model's (FormatEditorCommand), which prints numbers the same under any locale.
namespace GalaxyMapEditor {

enum Kind : int {
    CreateStar = 0,
    CreateLinkedStar = 1,
    DeleteStar = 2,
    Link = 3,
    Unlink = 4,
    MoveStar = 5,
    SetDestination = 9,
    ToggleUNSpace = 28,
};

struct MenuEntry {
    std::string text;
    int kind = 0;
    bool operator==(const MenuEntry&) const = default;
};

// A right click on empty space.
std::vector<MenuEntry> SpaceMenu();
// A right click on star `star`; `selected` is the selected system's record (null
// when none is selected).
std::vector<MenuEntry> StarMenu(const ClientStarSystem& star, const ClientStarSystem* selected);

// The record a kind sends: the target is the editor target, else the selection; the
// position is the pop-up's corner in galaxy units (the right-click point).
GalaxyEdit MakeEdit(int kind, int editorTarget, int selectedSystem, float popupX, float popupY);

}  // namespace GalaxyMapEditor
