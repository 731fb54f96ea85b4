#pragma once

class ChatMessage;

// The station screen's pending message, which it shows when the player is back in
// front of it. The screens install it; with none installed (or the screen closed)
// the message is dropped.
class StationScreen {
public:
    // False when the station screen is not open.
    virtual bool SetPendingMessage(const ChatMessage& message) = 0;

protected:
    ~StationScreen() = default;
};
