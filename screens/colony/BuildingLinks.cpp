/*
 * Builds the small widgets that the building screens have in common and carries out their two ways
 * of leaving: a jump to another screen and the sale of a building. The widget builders return
 * unattached parts that the caller owns until they are handed to a window. Jump goes through the
 * window commands, whereas ConfirmSale needs the colony surface as the screen's parent.
 */
#include "screens/colony/BuildingLinks.h"

#include "engine/core/ServiceSlot.h"
#include "screens/colony/ColonyWnd.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

namespace BuildingLinks {

bool Jump(WindowCommands& windows, InterfaceScreen& from, ScreenKind kind)
{
    // The starting screen closes before the target is requested, so it is gone even when the
    // answer is false.
    from.Close();
    return windows.HandleWindowCommand(ScreenHistoryEntry {.kind = NumberOf(kind)}, true);
}

void ConfirmSale(InterfaceScreen& from, int32_t kind)
{
    // The cast yields null both for a missing parent and for a parent of another type, and then no
    // sale is started.
    auto* surface = dynamic_cast<ColonyWnd*>(from.GetParentWnd());
    if (!surface) {
        Brisk::LogNotHandled("ColonyWnd", "ConfirmSellBuilding");
        return;
    }
    // The confirmation stands over the surface: every building screen goes first.
    surface->ConfirmSaleFromBuilding(kind);
}

std::unique_ptr<ButtonWnd> SmallButton(int32_t x, int32_t y, const std::string& label, bool icon, int32_t insetX, int32_t insetY, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, y, 36, 36,
        ButtonLook { .skinName = "BlueButtonSmall",
            .label = label,
            .skinKind = ButtonLook::kSkinSprite,
            .labelKind = icon ? ButtonLook::kLabelIcon : ButtonLook::kLabelText,
            .fontSize = 20,
            .labelInsetX = insetX,
            .labelInsetY = insetY,
            .fontName = "Courier" });
    button->SetID(id);
    return button;
}

std::unique_ptr<RichTextSprite> Text(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, int32_t fontSize,
                                     int32_t alignment, uint32_t color)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = text,
        .fontName = "Courier",
        .fontSize = fontSize,
        .charWidth = -1,
        .color = color,
        .alignment = alignment,
        .shadowDepth = 1 });
}

}  // namespace BuildingLinks
