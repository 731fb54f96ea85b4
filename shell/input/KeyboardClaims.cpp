/*
 * Builds a fresh snapshot from the router and chat bar, keeping nothing between calls.
 */
#include "shell/input/KeyboardClaims.h"

#include "shell/input/ChatEntry.h"
#include "shell/input/InputRouter.h"

KeyboardClaims KeyboardClaims::Read(const InputRouter* router, ChatEntry* chat)
{
    KeyboardClaims claims;
    if (router == nullptr)
        return claims;
    if (chat == nullptr) {
        claims.keyboardTaken = router->IsKeyDown(InputRouter::kAltKey);
        return claims;
    }
    claims.keyboardTaken = chat->IsKeyboardTaken();
    const Wnd* focus = router->GetFocus();
    const Wnd* entry = chat->GetEntryLine();
    // Null focus is excluded explicitly, because it also differs from a non-null entry line and
    // would count as a field.
    claims.screenInputFocused = router->GetScreenFlag() && focus != nullptr && focus != entry;
    return claims;
}
