/*
 * Turns the server's short notice codes and numbers into chat lines, sounds and small changes of
 * session state. Each handler reads its fields, applies side effects, and picks a numbered chat
 * entry, whose placeholders are filled from the list passed to ChatLines::AddEntry. Place names
 * come from LocationNames, which may be absent. The only state kept here is the time of the last
 * repeated catalogue notice.
 */
#include "protocol/messages/NoticeMessages.h"

#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "game/ShipDisplays.h"
#include "game/SoundEffects.h"
#include "game/WorldClient.h"
#include "game/tables/ItemNames.h"
#include "game/text/ChatMessage.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/messages/ChatLines.h"
#include "protocol/roles/ChatDisplay.h"
#include "protocol/roles/LocationNames.h"
#include "protocol/roles/NoticeClient.h"
#include "protocol/roles/SessionNotices.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr int64_t kRepeatNoticeMs = 15000;
constexpr uint8_t kFirstAugmentNotice = 65;
constexpr uint8_t kLastAugmentNotice = 84;
constexpr int kUnknownLocationSound = 54;
constexpr int kUnknownLocationLevel = 100;
// The word of a port notice holds this flag in bit 2 and the 16-bit key directly above it, in bits
// 3 to 18.
constexpr uint32_t kRekeyBit = 1u << 2;
// The most a notice's value shows, as the number formats show any larger amount.
constexpr int32_t kLargestShownValue = 2000000000;

std::string Text(int value)
{
    return std::to_string(value);
}

// A notice's value as the whole number its texts show.
int WholeValue(float value)
{
    // The limits lie inside the range of int, so even a value such as 3e9 gives a number that can
    // be shown, here 2000000000.
    return Brisk::SaturatingInt(value, -kLargestShownValue, kLargestShownValue);
}

void AddSystemNotice(uint32_t system, float value)
{
    const LocationNames* names = Brisk::ServiceSlot<LocationNames>::Get();
    const std::string name = names ? names->SystemName(static_cast<int32_t>(system)) : std::string();
    // The range around 1 gets an entry without a number, and a range is used because the value is
    // a float. So 1.0 gives entry 53, while 2.5 gives entry 54 with "2.5".
    if (value > 0.99f && value < 1.0999f) {
        ChatLines::AddEntry(53, {name}, "HandlePortData");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    ChatLines::AddEntry(54, {name, text}, "HandlePortData");
}

void AddPlanetNotice(float value)
{
    const LocationNames* names = Brisk::ServiceSlot<LocationNames>::Get();
    std::string typeName, locationName;
    if (!Brisk::ServiceSlot<SessionNotices>::Get() || !names || !names->CurrentPlanet(typeName, locationName))
        return;
    // Above 1.99 the line is entry 55, from there down to just above 0.01 it is entry 56, and
    // smaller values add no line.
    if (value > 0.01f)
        ChatLines::AddEntry(value > 1.99f ? 55 : 56, {typeName, locationName, Text(WholeValue(value))}, "HandlePortData");
}

void AddStationNotice(float value)
{
    const LocationNames* names = Brisk::ServiceSlot<LocationNames>::Get();
    std::string name;
    if (names && names->CurrentStationName(name))
        ChatLines::AddEntry(value > 1.9f ? 57 : 58, {name, Text(WholeValue(value))}, "HandlePortData");
}

// Picks the wording by amount. Kind 8 has one entry for exactly 1 and another for more; the other
// kind has separate entries for 1, for 2 to 4, and for 5 or more. Zero and negative counts add
// nothing.
void AddCountNotice(uint8_t kind, int count)
{
    const SessionNotices* session = Reach<SessionNotices>("SessionNotices", "HandlePortData");
    if (!session)
        return;
    if (kind == 8) {
        if (count > 1)
            ChatLines::AddEntry(60, {Text(count)}, "HandlePortData");
        else if (count == 1)
            ChatLines::AddEntry(59, {}, "HandlePortData");
        return;
    }
    if (count >= 5)
        ChatLines::AddEntry(61, {Text(count)}, "HandlePortData");
    else if (count >= 2)
        ChatLines::AddEntry(62, {Text(count)}, "HandlePortData");
    else if (count == 1)
        ChatLines::AddEntry(session->UsesSecondArrivalText() ? 64 : 63, {}, "HandlePortData");
}

void AddUnknownLocationNotice()
{
    if (World::IsBlitzkriegGalaxy())
        return;
    const NoticeClient* client = Brisk::ServiceSlot<NoticeClient>::Get();
    if (Brisk::ServiceSlot<ChatDisplay>::Get() && client && client->AllowsLocationNotice())
        ChatLines::AddEntry(65, {}, "HandlePortData");
    // The sound does not depend on the chat line: it plays even when the display is absent or the
    // client does not allow the line.
    PlayGameSound(kUnknownLocationSound, kUnknownLocationLevel);
}

}  // namespace

namespace NoticeMessages {

// The state changes for a code come first and the chat line last. Several steps can apply to one
// code, and the hardware bar is reset for every code.
void HandleServerNotice(PacketReader& message)
{
    SessionNotices* session = Reach<SessionNotices>("SessionNotices", "HandleServerNotice");
    uint8_t code = 0;
    if (!session || !message.ReadU8(code))
        return;
    if (code == 22)
        session->SetTravelState(0);
    if (code == 3 || code == 4 || code == 6)
        session->StartNoticeTimer(20.0);
    if (ShipDisplays* ship = Reach<ShipDisplays>("ShipDisplays", "HandleServerNotice"))
        ship->ResetHardwareBarItems();
    if (code == 15 && session->IsEnterModeOn())
        session->SetEnterMode(false);
    // When the session takes code 29 as a recruit result, no chat line follows.
    if (code == 29 && session->OfferRecruitResult(code))
        return;
    NoticeClient* client = Reach<NoticeClient>("NoticeClient", "HandleServerNotice");
    ChatMessage notice;
    if (client && client->MakeNoticeMessage(code, notice))
        ChatLines::Add(notice, "HandleServerNotice");
}

void HandleCatalogueNotice(PacketReader& message)
{
    // Repeats of the notice within the interval are dropped; the clock starts once.
    static std::optional<int64_t> lastRepeatedNotice;
    uint8_t code = 0;
    if (!message.ReadU8(code))
        return;
    if (code == 2) {
        const int64_t now = Brisk::GetTickMs();
        // The first notice passes because no time is stored yet. A dropped repeat does not move
        // the stored time, so notices at 0, 10 and 16 seconds show the first and the third.
        if (!lastRepeatedNotice || now - *lastRepeatedNotice >= kRepeatNoticeMs) {
            lastRepeatedNotice = now;
            ChatLines::AddEntry(51, {}, "HandleCatalogueNotice");
        }
    } else if (code >= kFirstAugmentNotice && code <= kLastAugmentNotice) {
        // The code's distance from 65 is the augment's index: 70 names augment 5, and the last
        // code, 84, names 19.
        ChatLines::AddEntry(52, {AugmentName(code - kFirstAugmentNotice, 0, 0)}, "HandleCatalogueNotice");
    }
    // Runs for every code that was read, including dropped repeats and codes without a line.
    if (NoticeClient* client = Reach<NoticeClient>("NoticeClient", "HandleCatalogueNotice"))
        client->SetStateTimer(0);
}

void HandlePortData(PacketReader& message)
{
    uint8_t kind = 0;
    float value = 0.0f;
    uint32_t word = 0;
    uint32_t system = 0;
    message.ReadU8(kind);
    message.ReadFloat(value);
    message.ReadU32(word);
    // Only kind 0 carries the system number, so the other kinds are complete without it and must
    // not fail for lacking it.
    if (kind == 0)
        message.ReadU32(system);
    if (message.Failed())
        return;

    switch (kind) {
    case 0:
        AddSystemNotice(system, value);
        break;
    case 1:
        AddPlanetNotice(value);
        break;
    case 5:
        AddStationNotice(value);
        break;
    case 6:
        ChatLines::AddEntry(444, {Text(WholeValue(value))}, "HandlePortData");
        break;
    case 8:
    case 9:
        AddCountNotice(kind, WholeValue(value));
        break;
    default:
        AddUnknownLocationNotice();
        break;
    }
    // Kind 2 has already passed through the default branch above, so its notice comes before the
    // new key. A word of 0x91A4 has bit 2 set and gives the key 0x1234.
    if (kind == 2 && (word & kRekeyBit)) {
        if (NoticeClient* client = Reach<NoticeClient>("NoticeClient", "HandlePortData"))
            client->RekeyFromPortNotice(static_cast<uint16_t>(word >> 3));
    }
}

void HandleNoticeText(PacketReader& message)
{
    uint32_t flag = 0;
    std::string text;
    message.ReadU32(flag);
    message.ReadStringList(text);
    // Both fields must be read in full, so a short message leaves the client's present notice text
    // in place.
    if (message.Failed())
        return;
    if (NoticeClient* client = Reach<NoticeClient>("NoticeClient", "HandleNoticeText"))
        client->SetNoticeText(text, flag);
}

void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::ServerNotice, HandleServerNotice);
    dispatcher.Attach(GameMessage::CatalogueNotice, HandleCatalogueNotice);
    dispatcher.Attach(GameMessage::PortData, HandlePortData);
    dispatcher.Attach(GameMessage::NoticeText, HandleNoticeText);
}

}  // namespace NoticeMessages
