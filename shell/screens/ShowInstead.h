#pragma once

#include "shell/screens/ScreenHost.h"

// Shows a new screen of a kind that is open at most once (the who list, the mail, the
// rankings, the corporation screens, the summary): `show` shows it and answers it, or
// null when it could not, and the screen of that kind open before gives way to it once
// it is shown. Nothing closes when the new one was not shown.
template <typename Screen, typename Show> Wnd* ShowInstead(const ScreenHost& host, ScreenKind kind, Show&& show)
{
    Screen* older = host.OpenScreen<Screen>(kind);
    Wnd* shown = show();
    if (shown && older && older != shown)
        older->Close();
    return shown;
}
