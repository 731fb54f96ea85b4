#pragma once

#include <array>
#include <cstdint>
#include <string>

class RequestChannel;

struct MovementReport;
class RequestChannel;

// The requests that log the client into a galaxy and carry the player's actions in
// space, one function per request. Each builds its request with the fields in
// order and sends it over the game connection; each answers whether it was sent
// (false without a connection, or when a text did not fit).
namespace SessionRequests {

// The protocol version the client speaks.
constexpr uint32_t kProtocolVersion = 1239;

bool SendGameLogin(const std::string& account, const std::string& password, uint32_t receiveBufferSize,
                   uint32_t sendBufferSize);
bool SendEnterGame();
bool SendCreateCharacter(RequestChannel& channel, const std::string& name, const std::array<uint32_t, 6>& attributes);
bool SendCreateCharacter(const std::string& name, const std::array<uint32_t, 6>& attributes);
// Asks for an object whose movement arrived before the object itself.
bool SendUnknownObjectRequest(uint32_t objectId);
// Marks a leave as pending with the client first.
bool SendLeaveLocation(uint8_t mode, uint32_t placeId, uint32_t secondId, uint8_t flag);
bool SendObjectQuery(uint32_t objectId);
bool SendGalaxyDataRequest(uint32_t a, uint32_t b);
// Asks for the planets of a star system the client arrives at before it has them.
bool SendStarSystemRequest(uint32_t systemId);
// The client clock, the item and five values of a hardware use.
bool SendUseHardware(uint8_t item, const std::array<float, 5>& values, uint32_t value);
// Keeps the send time as the client's last fire time.
bool SendShipCommand(uint8_t command, const std::array<float, 5>& values);
// A filler code and that many random bytes, the value, the second value encoded,
// the third and fourth values, and the connection's next request number.
bool SendViewRequest(float value, uint32_t second, uint32_t third, uint32_t fourth);
// A view request of random values whose third value carries the marker bits: what
// the log-in reply and a port notice's key change send.
bool SendMarkedViewRequest();
// Keeps the wall time of the action with the client.
bool SendCargoAction(uint8_t item, uint32_t amount, uint32_t a, uint32_t b);
bool SendBeaconText(uint32_t beaconId, const std::string& text);
// Takes back one of the player's own deployed objects.
bool SendRetrieveObject(uint32_t value);
// The player's ship touched a pick-up.
bool SendTouchPickup(uint32_t value);
// The session sends -2 to have the view's events sent again.
bool SendViewEventsRequest(uint32_t value);
bool SendClientReport(uint32_t code, const std::string& text);
bool SendMaskedShipState(const MovementReport& report);
// The answer to a ping: the server's value and the client clock.
bool SendPingAnswer(uint32_t value);
bool SendOptionFlag(RequestChannel& channel, bool on);
bool SendOptionFlag(bool on);
bool SendBeaconRequest(uint32_t objectId);
// The client clock and the fixed time-reply marker.
bool SendTimeReply();
bool SendSpectateVote(RequestChannel& channel, uint32_t characterId, int32_t vote);
bool SendSpectateVote(uint32_t characterId, int32_t vote);
// Asks for an asset file by name.
bool SendLookup(const std::string& assetName, uint32_t value);
// Tells the server the corporation screen opened.
bool SendCorpScreenOpened();
// Sends nothing for a character the client may not inspect.
bool SendPlayerInfoRequest(RequestChannel& channel, uint32_t characterId, uint8_t value);
bool SendPlayerInfoRequest(uint32_t characterId, uint8_t value);

}  // namespace SessionRequests
