#pragma once

#include "protocol/requests/RequestChannel.h"

// The request channel the client hands the screens and the HUD: it lives as long as
// the client and sends through the channel of whatever game connection the client
// holds at the time, so a screen open across a reconnect never holds a dead channel.
// Without a connection a request is not sent, answers false and is logged as not
// handled.
class RequestSender final : public RequestChannel {
public:
    // The channel of the connection just made; null, or Detach, when it goes.
    void Attach(RequestChannel* channel) { current_ = channel; }
    void Detach(const RequestChannel* channel)
    {
        if (current_ == channel)
            current_ = nullptr;
    }
    bool IsAttached() const { return current_ != nullptr; }

    bool Send(BuildPacket& packet) override;
    // 0 without a connection (no view request is sent then).
    uint32_t NextViewRequestNumber() override;
    bool IsConnected() const override { return current_ != nullptr; }

private:
    RequestChannel* current_ = nullptr;
};
