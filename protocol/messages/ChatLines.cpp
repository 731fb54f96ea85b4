/*
 * Hands chat lines to the installed ChatDisplay, looked up anew on each call; a catalogue entry is
 * first filled into a ChatMessage and then goes through Add, and without a display the line is
 * dropped.
 */
#include "protocol/messages/ChatLines.h"

#include "game/text/ChatMessage.h"
#include "protocol/Reach.h"
#include "protocol/roles/ChatDisplay.h"

namespace ChatLines {

void Add(const ChatMessage& message, const char* call)
{
    if (ChatDisplay* bar = Reach<ChatDisplay>("ChatDisplay", call))
        bar->AddMessage(message);
}

void AddText(int32_t flags, const std::string& text, const char* call)
{
    if (ChatDisplay* bar = Reach<ChatDisplay>("ChatDisplay", call))
        bar->AddText(flags, text);
}

void AddEntry(int entry, const std::vector<std::string>& strings, const char* call)
{
    ChatMessage message;
    message.FromCatalogArgs(entry, strings);
    Add(message, call);
}

}  // namespace ChatLines
