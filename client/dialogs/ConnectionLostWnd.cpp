/*
 * Turns both answers into a session log-out, differing only in the flag passed.
 */
#include "client/dialogs/ConnectionLostWnd.h"

#include "client/SessionExit.h"
#include "client/dialogs/SessionHud.h"

void ConnectionLostWnd::OnYes()
{
    RequestSessionLogOut(true);
}

void ConnectionLostWnd::OnNo()
{
    RequestSessionLogOut(false);
}

void ConnectionLostWnd::Close()
{
    // Keeps a second Close from redrawing again.
    if (IsClosed())
        return;
    RequestDialog::Close();
    SessionHud::Redraw();
}
