/*
 * Adds a new screen to the client's root draw list, attaches it, records the history step on
 * request and returns it as a raw pointer.
 */
#include "shell/screens/ScreenContext.h"

#include "engine/draw/DrawList.h"
#include "shell/kvclient/KVClient.h"
#include "ui/ScreenHistory.h"
#include "ui/Wnd.h"

Brisk::DrawList* ScreenContext::RootList() const
{
    return client.RootDrawList();
}

Wnd* ScreenContext::Attach(std::unique_ptr<Wnd> screen, const ScreenHistoryEntry& entry, bool push) const
{
    Wnd* raw = screen.release();
    // The list is not checked for null here because Show calls Attach only after finding one.
    RootList()->Add(raw, false);
    raw->OnAttached();
    if (push)
        PushScreenHistory(entry.kind, entry.argument, 0.0f, -1);
    raw->Invalidate();
    return raw;
}
