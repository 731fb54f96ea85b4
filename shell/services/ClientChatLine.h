#pragma once

#include "hud/chat/ChatLine.h"

// The chat line the client hands the screens: it reaches what the client has
// installed at the time of each call, so it outlives the chat bar and the game
// connection. A line of the client's own goes through the client (`CommunityClient`),
// a catalogue line and a server's message text to the session's chat bar
// (`ChatDisplay`), a command over the game
// connection (`ChatLineSender`); with the one it needs missing, the line is logged as
// not handled and dropped. Holds nothing.
class ClientChatLine final : public ChatLine {
public:
    void AddLine(const std::string& text) override;
    void AddCatalogLine(int32_t index, const std::vector<std::string>& args = {}) override;
    void SendCommand(const std::string& text) override;
    void AddMessageText(const std::string& text) override;
};
