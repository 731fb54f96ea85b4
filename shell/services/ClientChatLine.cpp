/*
 * Turns catalogue entries and server text into a ChatMessage for the chat display, and passes the
 * client's own lines and commands on as plain strings. Each method looks its receiver up and tests
 * it for null before use, so no pointer is held between calls.
 */
#include "shell/services/ClientChatLine.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/text/ChatMessage.h"
#include "protocol/roles/ChatDisplay.h"
#include "screens/community/CommunityClient.h"

void ClientChatLine::AddLine(const std::string& text)
{
    if (CommunityClient* client = Brisk::ServiceSlot<CommunityClient>::Get())
        client->AddChatLine(text);
    else
        Brisk::LogNotHandled("CommunityClient", "AddChatLine");
}

void ClientChatLine::AddCatalogLine(int32_t index, const std::vector<std::string>& args)
{
    ChatDisplay* chat = Brisk::ServiceSlot<ChatDisplay>::Get();
    // The test comes first, so no message is built for a line that has nowhere to go.
    if (!chat) {
        Brisk::LogNotHandled("ChatDisplay", "AddMessage");
        return;
    }
    ChatMessage message;
    // The index alone is enough for an entry without arguments.
    if (args.empty())
        message.FromCatalog(index);
    else
        message.FromCatalogArgs(index, args);
    chat->AddMessage(message);
}

void ClientChatLine::SendCommand(const std::string& text)
{
    if (ChatLineSender* sender = Brisk::ServiceSlot<ChatLineSender>::Get())
        sender->SendChatLine(text);
    else
        Brisk::LogNotHandled("ChatLineSender", "SendChatLine");
}

void ClientChatLine::AddMessageText(const std::string& text)
{
    ChatDisplay* chat = Brisk::ServiceSlot<ChatDisplay>::Get();
    if (!chat) {
        Brisk::LogNotHandled("ChatDisplay", "AddMessage");
        return;
    }
    ChatMessage message;
    message.SetText(text);
    chat->AddMessage(message);
}
