/*
 * Forwards each focus or key question to whichever router `Router()` returns at that moment,
 * storing no focus or key state here. The pointer is fetched once per call, tested and dropped,
 * because the next call may find another router or none.
 */
#include "shell/input/ClientKeyboard.h"

#include "shell/input/InputRouter.h"

void ClientKeyboard::SetFocus(Wnd* wnd)
{
    if (InputRouter* router = Router())
        router->SetFocus(wnd);
}

Wnd* ClientKeyboard::GetFocus() const
{
    const InputRouter* router = Router();
    // Null has two causes here: no router, or a router with no focused window.
    return router ? router->GetFocus() : nullptr;
}

void ClientKeyboard::StoreFocus(Wnd* wnd)
{
    if (InputRouter* router = Router())
        router->StoreFocus(wnd);
}

void ClientKeyboard::ReleaseFocus(Wnd* wnd)
{
    if (InputRouter* router = Router())
        router->ReleaseFocus(wnd);
}

void ClientKeyboard::ClearFocus()
{
    if (InputRouter* router = Router())
        router->ClearFocus();
}

void ClientKeyboard::SetFocusClaimed(bool claimed)
{
    if (InputRouter* router = Router())
        router->SetFocusClaimed(claimed);
}

bool ClientKeyboard::IsFocusClaimed() const
{
    const InputRouter* router = Router();
    return router && router->IsFocusClaimed();
}

bool ClientKeyboard::IsChatEntryPinned() const
{
    const InputRouter* router = Router();
    return router && router->IsChatEntryPinned();
}

bool ClientKeyboard::IsKeyDown(int32_t virtualKey) const
{
    const InputRouter* router = Router();
    // The router asks the key state service, so false can also mean that service is absent.
    return router && router->IsKeyDown(virtualKey);
}
