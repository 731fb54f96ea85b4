/*
 * Sends the chat command that leaves spectating on a yes, and redraws the heads-up display once
 * the dialog has closed.
 */
#include "client/dialogs/YouAreSpectatingWnd.h"

#include "client/dialogs/SessionHud.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"

void YouAreSpectatingWnd::OnYes()
{
    if (ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get())
        chat->SendChatLine("/spectate 0");
    else
        Brisk::LogNotHandled("ChatLineSender", "SendChatLine");
}

void YouAreSpectatingWnd::Close()
{
    // Without this check a repeated Close would redraw again.
    if (IsClosed())
        return;
    RequestDialog::Close();
    SessionHud::Redraw();
}
