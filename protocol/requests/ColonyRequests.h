#pragma once

#include <cstdint>
#include <span>
#include <string>

class ClientColony;
class RequestChannel;

// The requests of the colony screens and the galaxy map. One function per request;
// each answers whether it was sent.
// Each comes twice: through the channel the caller holds, and through the installed
// one (without one the call is logged as not handled and nothing is sent).
namespace ColonyRequests {

// The value, the command and the colony's settings block.
bool SendColonyRequest(RequestChannel& channel, uint32_t value, uint8_t command, const ClientColony& colony);
bool SendColonyRequest(uint32_t value, uint8_t command, const ClientColony& colony);
// Actions 10 and 11 carry a byte list after the fields, counted in one byte: a list
// of more than 255 bytes cannot be counted and is not sent. Other actions carry none.
bool SendGameAction(RequestChannel& channel, uint8_t action, uint32_t a, uint32_t b, bool c, uint32_t d, std::span<const uint8_t> list = {});
bool SendGameAction(uint8_t action, uint32_t a, uint32_t b, bool c, uint32_t d, std::span<const uint8_t> list = {});
bool SendSystemFlag(RequestChannel& channel, uint32_t systemNumber, uint8_t flagColor);
bool SendSystemFlag(uint32_t systemNumber, uint8_t flagColor);
bool SendSystemInfoRequest(RequestChannel& channel, uint16_t systemNumber);
bool SendSystemInfoRequest(uint16_t systemNumber);
bool SendSystemNoteRequest(RequestChannel& channel, uint16_t systemNumber);
bool SendSystemNoteRequest(uint16_t systemNumber);
bool SendSystemNote(RequestChannel& channel, uint16_t systemNumber, const std::string& note);
bool SendSystemNote(uint16_t systemNumber, const std::string& note);
bool SendClearAllMarks(RequestChannel& channel, uint32_t flagColor);
bool SendClearAllMarks(uint32_t flagColor);

}  // namespace ColonyRequests
