/*
 * Forwards each call to whichever session the stored function yields at that moment, looking it up
 * afresh and keeping no pointer between calls. When the lookup gives null, queries answer neutral
 * values and commands are dropped, not queued for a later session.
 */
#include "ui/CurrentScreenSession.h"

bool CurrentScreenSession::IsScreenOpen() const
{
    const ScreenSession* session = Session();
    return session && session->IsScreenOpen();
}

void CurrentScreenSession::GetScreenPosition(int32_t& x, int32_t& y) const
{
    // Zeroed before the lookup, so the caller's variables are defined even when no session stands
    // to fill them.
    x = 0;
    y = 0;
    if (const ScreenSession* session = Session())
        session->GetScreenPosition(x, y);
}

void CurrentScreenSession::SetScreenOpen(int32_t open)
{
    if (ScreenSession* session = Session())
        session->SetScreenOpen(open);
}

void CurrentScreenSession::SetHudLayout(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (ScreenSession* session = Session())
        session->SetHudLayout(x, y, width, height);
}

ScreenSession::HudRects CurrentScreenSession::GetHudRects() const
{
    // One lookup serves both the test and the call, so the pointer checked is the pointer used.
    const ScreenSession* session = Session();
    return session ? session->GetHudRects() : HudRects {};
}

void CurrentScreenSession::RedrawHud()
{
    if (ScreenSession* session = Session())
        session->RedrawHud();
}

bool CurrentScreenSession::IsChatEntryFocused() const
{
    const ScreenSession* session = Session();
    return session && session->IsChatEntryFocused();
}

bool CurrentScreenSession::IsInTransition() const
{
    const ScreenSession* session = Session();
    return session && session->IsInTransition();
}

void CurrentScreenSession::DeferScreenClose()
{
    if (ScreenSession* session = Session())
        session->DeferScreenClose();
}

bool CurrentScreenSession::IsBiodomeModal() const
{
    const ScreenSession* session = Session();
    return session && session->IsBiodomeModal();
}
