/*
 * Answers which keys are held and which combinations paste, and fetches the clipboard's text cut
 * to a caller's limit. It holds no state of its own.
 */
#include "ui/text/EditInput.h"

#include "engine/core/ServiceSlot.h"
#include "platform/input/Clipboard.h"
#include "platform/input/VirtualKeys.h"
#include "ui/UiKeyState.h"

namespace EditInput {

namespace VK = Platform::VirtualKey;

bool IsKeyHeld(int32_t virtualKey)
{
    const UiKeyState* keys = Brisk::ServiceSlot<UiKeyState>::Get();
    return keys && keys->IsKeyDown(virtualKey);
}

bool IsPasteChord(int32_t virtualKey)
{
    // A letter's virtual key code is its uppercase ASCII code, so 'V' matches whether or not the
    // letter typed is a capital.
    if (IsKeyHeld(VK::Control) && (virtualKey == 'V' || virtualKey == 'P' || virtualKey == VK::F1 || virtualKey == VK::F1 + 6))
        return true;
    return IsKeyHeld(VK::Shift) && virtualKey == VK::Insert;
}

std::string ClipboardText(size_t most)
{
    std::string text = Platform::GetClipboardText();
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (text.size() > most)
        text.resize(most);
    return text;
}

}  // namespace EditInput
