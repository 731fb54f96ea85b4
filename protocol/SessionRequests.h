#pragma once

#include <cstdint>
#include <string>

// The requests of the log-in and session exchange, each built with its fields in
// order and handed to the installed RequestChannel; without one the request is
// logged as not handled and nothing is sent (each then answers false).
namespace SessionRequests {

constexpr uint32_t kProtocolVersion = 1239;

// Type 0: the account, the client's protocol version and the socket buffer sizes.
bool SendGameLogin(const std::string& account, const std::string& password, uint32_t receiveBuffer, uint32_t sendBuffer);
// Type 1, no fields.
bool SendEnterGame();
// Type 12: the galaxy data from `a` on (the log-in asks with -1 and 0).
bool SendGalaxyDataRequest(int32_t a, int32_t b);
// Type 38 with random filler and values whose marker bits say that the log-in reply
// or a port notice sent it.
bool SendMarkedViewRequest();
// Type 82: the answer to a ping, the server's value and the client clock.
bool SendPingAnswer(uint32_t value);
// Type 101: the client clock and the time-reply marker.
bool SendTimeReply();
// Type 106: asks for a missing asset file. The name is remembered by the installed
// asset download, which takes only files that were asked for.
bool SendAssetLookup(const std::string& name, uint32_t value);

}  // namespace SessionRequests
