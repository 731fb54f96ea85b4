#pragma once

#include "client/frontend/NewUserWnd.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "tests/client/RecordingFrontEndClient.h"

#include <cstdint>
#include <string>

namespace ClientTest {

// The client object as far as the window and a real login connection need it: with a
// connection set, the request goes out over it and the refusal comes back to the window.
class ConnectedFrontEnd : public RecordingFrontEndClient {
public:
    ConnectedFrontEnd() { connected = true; }
    bool IsLoginServerConnected() const override { return socket ? socket->IsConnected() : connected; }
    bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email, uint32_t a, uint32_t b) override
    {
        RecordingFrontEndClient::SendNewAccount(name, password, email, a, b);
        return socket ? socket->SendNewAccount(name, password, email, a, b) : connected;
    }
    void OnNewAccountRefused(const std::string& text, uint32_t code) override
    {
        RecordingFrontEndClient::OnNewAccountRefused(text, code);
        if (window)
            window->ShowRefusal(text, static_cast<int32_t>(code));
    }

    WharfholdTCPSocket* socket = nullptr;
    NewUserWnd* window = nullptr;
};

} // namespace ClientTest
