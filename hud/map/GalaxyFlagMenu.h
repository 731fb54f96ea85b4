#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The galaxy map's "..." flag menu: its five entries and what choosing one does for
// the current marking colour, as a pure decision the map carries out (ask before
// clearing, toggle a colour, open the colour picker, send a chat-line command, or
// print a refusal in the chat bar). The picker's answers become the slash commands
// here too. Only a custom colour (8-15) can be changed or removed; the server keeps
// the colours and sends the new list back.
namespace GalaxyFlagMenu {

enum Entry : int { ClearAll = 0, ShowHideColor = 1, AddColor = 2, ChangeColor = 3, RemoveColor = 4 };

std::vector<std::string> Entries();

struct Outcome {
    enum Kind { Nothing, AskClear, ToggleFlags, ToggleRow, PickNewColor, PickChangedColor, SendCommand, Refuse };
    Kind kind = Nothing;
    // The question, the picker's hint, the command or the refusal.
    std::string text;
    // ToggleRow: the colour; SendCommand: the row the list selects afterwards;
    // PickChangedColor: the custom slot being changed.
    int row = -1;
    // PickChangedColor: the colour the picker starts at (opaque 0xAARRGGBB).
    std::optional<uint32_t> startColor;
};

// `color` is the marking colour, `custom` the custom colours, `systemsWithColor` how
// many systems carried the colour at the last render.
Outcome Choose(int entry, int color, const std::vector<uint32_t>& custom, int systemsWithColor);

// The picker's answer (0xRRGGBB) for a new colour, or for custom slot `slot`.
std::string AddColorCommand(uint32_t rgb);
std::string ChangeColorCommand(int slot, uint32_t rgb);

}  // namespace GalaxyFlagMenu
