#pragma once

#include <cstdint>
#include <string>

class ChatMessage;

// What the notice and sound handlers ask of the client object: its notice table, its
// state timer and notice text, two of its options and the send-key change of a port
// notice. The client installs it for its life. With none installed the queries
// answer as each says and the other calls are logged as not handled.
class NoticeClient {
public:
    // Fills `message` with the text of a server notice code; false for codes without
    // one. None installed: false.
    virtual bool MakeNoticeMessage(int code, ChatMessage& message) = 0;
    virtual void SetStateTimer(int value) = 0;
    // Keeps the text as the client's notice; a flag of 0 clears it.
    virtual void SetNoticeText(const std::string& text, uint32_t flag) = 0;
    // The option that shortens the repeated alarm to one repeat. None installed: false.
    virtual bool IsShortAlarmOn() const = 0;
    // The client's check that lets the unknown-location notice through. None
    // installed: false.
    virtual bool AllowsLocationNotice() const = 0;
    // Sends a view request with its marker bits and then makes (seed XOR the port
    // notice constant) the send key, with send scrambling on.
    virtual void RekeyFromPortNotice(uint16_t seed) = 0;

protected:
    ~NoticeClient() = default;
};
