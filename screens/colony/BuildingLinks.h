#pragma once

#include "ui/Wnd.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <memory>
#include <string>

class ButtonWnd;
class InterfaceScreen;
class RichTextSprite;
class WindowCommands;

// What the colony building screens share: their small jump buttons ("B", "R", "W",
// "$"), their plain text lines, and the jump from one building screen to another of
// the same colony. A jump closes the screen it starts from and re-opens the target
// through the client's screen host (the biodome, the refinery, the weapons factory),
// which knows the colony. The sale of a building is confirmed over the colony surface
// screen.
namespace BuildingLinks {

constexpr uint32_t kGrey = 0xC7C7C7;
constexpr uint32_t kInfoColor = 0xC0B4B0;
constexpr int32_t kLeft = 0;
constexpr int32_t kRight = 2;

// Closes `from` and opens the screen of `kind`, with a history step. Answers whether
// the host opened it.
bool Jump(WindowCommands& windows, InterfaceScreen& from, ScreenKind kind);
// Asks to sell building `kind` of the colony shown: over the colony's surface screen
// (the screen's parent) every building screen closes and the surface asks for the
// confirmation; a screen opened without the surface logs the sale as not handled.
void ConfirmSale(InterfaceScreen& from, int32_t kind);

// A 36 x 36 "BlueButtonSmall" button with a "Courier" 20 label (an icon sprite when
// `icon`), reporting `id` on release.
std::unique_ptr<ButtonWnd> SmallButton(int32_t x, int32_t y, const std::string& label, bool icon, int32_t insetX, int32_t insetY,
                                       int32_t id);
// A "Courier" text line with a 1-pixel shadow.
std::unique_ptr<RichTextSprite> Text(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, int32_t fontSize,
                                     int32_t alignment, uint32_t color = kGrey);

// Hands a part to its owner window's draw list and answers it (null when none).
template <typename Part>
Part* Attach(Wnd& owner, std::unique_ptr<Part>& part, int32_t offset = -77)
{
    Part* raw = part.get();
    if (raw)
        owner.AttachChild(part.release(), offset, nullptr, false);
    return raw;
}

}  // namespace BuildingLinks
