/*
 * Answers yes by sending a chat command through the chat service, and redraws the heads-up display
 * after closing.
 */
#include "client/YouAreSpectatingWnd.h"

#include "client/SessionHud.h"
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
    // A repeated Close stops here, without a second redraw.
    if (IsClosed())
        return;
    RequestDialog::Close();
    SessionHud::Redraw();
}
