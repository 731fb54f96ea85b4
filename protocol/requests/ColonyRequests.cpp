/*
 * Builds the colony and galaxy-map requests, writing the fields in the order of the Add calls, so
 * reordering those calls changes the message. The overloads without a channel only look up the
 * installed one and pass it on, so each packet layout is written once. Field errors are not
 * checked after each Add call: SendRequest refuses a bad packet at the end, and its answer is
 * handed back unchanged.
 */
#include "protocol/requests/ColonyRequests.h"

#include "game/colony/ClientColony.h"
#include "net/BuildPacket.h"
#include "protocol/requests/RequestChannel.h"

namespace {

constexpr size_t kMaxActionList = 255;

bool CarriesList(uint8_t action)
{
    // Decides both the size check and the writing of the list in SendGameAction, so an action
    // added here gets the two together.
    return action == 10 || action == 11;
}

}  // namespace

namespace ColonyRequests {

bool SendColonyRequest(RequestChannel& channel, uint32_t value, uint8_t command, const ClientColony& colony)
{
    BuildPacket packet(GameRequest::Colony);
    packet.AddU32(value);
    packet.AddU8(command);
    // The colony writes its own block behind the two fields, so that part of the layout is changed
    // in ClientColony.
    colony.WriteSettings(packet);
    return SendRequest(channel, packet);
}

bool SendColonyRequest(uint32_t value, uint8_t command, const ClientColony& colony)
{
    RequestChannel* channel = InstalledChannel("SendColonyRequest");
    // The && stops at a null channel, so the dereference is reached only with a channel installed.
    return channel && SendColonyRequest(*channel, value, command, colony);
}

bool SendGameAction(RequestChannel& channel, uint8_t action, uint32_t a, uint32_t b, bool c, uint32_t d, std::span<const uint8_t> list)
{
    // Must come before the cast to one byte below: 256 entries would be counted as 0 with 256
    // bytes following. A list given with another action is not checked but dropped, so action 9
    // with 300 bytes is still sent, without them.
    if (CarriesList(action) && list.size() > kMaxActionList)
        return false;
    BuildPacket packet(GameRequest::GameAction);
    packet.AddU8(action);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddBool(c);
    packet.AddU32(d);
    if (CarriesList(action)) {
        // The count is written for an empty list too: action 10 with the default list ends in a
        // single 0 byte.
        packet.AddU8(static_cast<uint8_t>(list.size()));
        packet.AddBytes(list);
    }
    return SendRequest(channel, packet);
}

bool SendGameAction(uint8_t action, uint32_t a, uint32_t b, bool c, uint32_t d, std::span<const uint8_t> list)
{
    RequestChannel* channel = InstalledChannel("SendGameAction");
    return channel && SendGameAction(*channel, action, a, b, c, d, list);
}

bool SendSystemFlag(RequestChannel& channel, uint32_t systemNumber, uint8_t flagColor)
{
    BuildPacket packet(GameRequest::SystemFlag);
    packet.AddU32(systemNumber);
    packet.AddU8(flagColor);
    return SendRequest(channel, packet);
}

bool SendSystemFlag(uint32_t systemNumber, uint8_t flagColor)
{
    RequestChannel* channel = InstalledChannel("SendSystemFlag");
    return channel && SendSystemFlag(*channel, systemNumber, flagColor);
}

bool SendSystemInfoRequest(RequestChannel& channel, uint16_t systemNumber)
{
    BuildPacket packet(GameRequest::SystemInfo);
    packet.AddU16(systemNumber);
    return SendRequest(channel, packet);
}

bool SendSystemInfoRequest(uint16_t systemNumber)
{
    RequestChannel* channel = InstalledChannel("SendSystemInfoRequest");
    return channel && SendSystemInfoRequest(*channel, systemNumber);
}

bool SendSystemNoteRequest(RequestChannel& channel, uint16_t systemNumber)
{
    BuildPacket packet(GameRequest::SystemNote);
    // This byte tells the two uses of the SystemNote type apart: 0 here with no text, 1 in
    // SendSystemNote with the text after the number.
    packet.AddU8(0);
    packet.AddU16(systemNumber);
    return SendRequest(channel, packet);
}

bool SendSystemNoteRequest(uint16_t systemNumber)
{
    RequestChannel* channel = InstalledChannel("SendSystemNoteRequest");
    return channel && SendSystemNoteRequest(*channel, systemNumber);
}

bool SendSystemNote(RequestChannel& channel, uint16_t systemNumber, const std::string& note)
{
    BuildPacket packet(GameRequest::SystemNote);
    packet.AddU8(1);
    packet.AddU16(systemNumber);
    packet.AddString(note);
    return SendRequest(channel, packet);
}

bool SendSystemNote(uint16_t systemNumber, const std::string& note)
{
    RequestChannel* channel = InstalledChannel("SendSystemNote");
    return channel && SendSystemNote(*channel, systemNumber, note);
}

bool SendClearAllMarks(RequestChannel& channel, uint32_t flagColor)
{
    return SendU32Request(channel, GameRequest::ClearAllMarks, flagColor);
}

bool SendClearAllMarks(uint32_t flagColor)
{
    RequestChannel* channel = InstalledChannel("SendClearAllMarks");
    return channel && SendClearAllMarks(*channel, flagColor);
}

}  // namespace ColonyRequests
