#pragma once

#include <string>

class ChatMessage;

// The texts of the server's numbered notices: most are entries of the message
// catalogue, four about a second dome are fixed system lines, and a code the table
// does not know shows the catalogue's catch-all entry. Pure; a catalogue that lacks an
// entry gives the chat message's own error line.
namespace ServerNotices {

// The catalogue entry of a code, or -1 for the codes with a fixed text.
int CatalogEntry(int code);
// The fixed text of a code; empty for the catalogue's codes.
std::string FixedText(int code);
// Fills `message` with the notice's text.
void Make(int code, ChatMessage& message);

}  // namespace ServerNotices
