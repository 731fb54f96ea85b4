/*
 * Turns the dialog's two answers into a log-out request, yes with a reconnect and no without, and
 * has the session's HUD redrawn once the dialog closes.
 */
#include "client/ConnectionLostWnd.h"

#include "client/SessionExit.h"
#include "client/SessionHud.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"

namespace {

void RequestLogOut(bool reconnect)
{
    if (SessionExit* exit = Brisk::ServiceSlot<SessionExit>::Get())
        exit->RequestLogOut(reconnect);
    else
        Brisk::LogNotHandled("SessionExit", "RequestLogOut");
}

}  // namespace

void ConnectionLostWnd::OnYes()
{
    RequestLogOut(true);
}

void ConnectionLostWnd::OnNo()
{
    RequestLogOut(false);
}

void ConnectionLostWnd::Close()
{
    // A repeated close must not redraw again.
    if (IsClosed())
        return;
    RequestDialog::Close();
    SessionHud::Redraw();
}
