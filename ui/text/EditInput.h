#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the edit fields share of the keyboard and the clipboard.
namespace EditInput {

// Whether a key is held now, as the installed key state says (none held without one).
bool IsKeyHeld(int32_t virtualKey);
// Ctrl with V, P, F1 or F7, or Shift with Insert: the keys that paste.
bool IsPasteChord(int32_t virtualKey);
// The clipboard's text as the game's Windows-1252 bytes with "\r\n" line ends, up to
// its first NUL and at most `most` characters; empty when the clipboard holds no
// text or cannot be read.
std::string ClipboardText(size_t most);

}  // namespace EditInput
