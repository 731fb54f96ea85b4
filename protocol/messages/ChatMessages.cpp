/*
 * Turns the communication, combat-log and scan messages into chat lines or news-screen entries.
 * The handlers that Attach registers read the fields in wire order into locals, test the reader
 * for failure and then call the display, so a truncated message normally shows nothing. The scan
 * list differs: it shows the lines completed before the failure. Chat lines go out through
 * ChatLines, while news goes straight to the NewsScreen, and the player's own station events go to
 * the StationScreen.
 */
#include "protocol/messages/ChatMessages.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TimeText.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/text/ChatMessage.h"
#include "game/text/EventMessages.h"
#include "game/text/NumberFormat.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/messages/ChatLines.h"
#include "protocol/roles/ChatDisplay.h"
#include "protocol/roles/LocationNames.h"
#include "protocol/roles/NewsScreen.h"
#include "protocol/roles/StationScreen.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kListEnd = 255;
// Subtracted from a received scan value before it is shown: 250 on the wire reads as 50, and 150
// as -50.
constexpr int32_t kScanValueBase = 200;

// Shared by the single chat-line event and both news lists, so a change of field order here
// affects all three. It does not test for failure; the caller must do so before using the entry.
void ReadEvent(PacketReader& message, NewsEntry& entry)
{
    message.ReadU8(entry.eventKind);
    message.ReadU32(entry.time);
    message.ReadString(entry.captainName);
    message.ReadString(entry.targetName);
    message.ReadU32(entry.a);
    message.ReadU32(entry.b);
    message.ReadU32(entry.c);
    message.ReadU32(entry.d);
    message.ReadU32(entry.corporationId);
    message.ReadString(entry.corporationName);
    message.ReadFloat(entry.experienceChange);
}

// These kinds alone get the owner word and the experience-loss sentence in EventStrings.
bool IsKillEvent(int kind)
{
    return kind == 0 || kind == 20;
}

// The strings of an event's chat line, in the order its catalogue entries expect.
std::vector<std::string> EventStrings(const NewsEntry& event)
{
    const bool blitzkrieg = World::IsBlitzkriegGalaxy();
    std::vector<std::string> strings;
    // These two kinds carry the target's name in front as well as in its usual place: kind 24
    // gives target, time, captain, target, corporation.
    if (event.eventKind == 24 || event.eventKind == 25)
        strings.push_back(event.targetName);
    strings.push_back(Brisk::FormatTimeText(event.time, Brisk::TimeTextOptions {}));
    if (IsKillEvent(event.eventKind)) {
        const ClientCharacter* player = World::PlayerCharacter();
        // Without a player character the event counts as another corporation's.
        const bool ownCorporation = player && player->GetCorporationId() == static_cast<int32_t>(event.corporationId);
        // "The" appears only in a Blitzkrieg galaxy and for another corporation; everywhere else
        // the line says "Your".
        strings.push_back(blitzkrieg && !ownCorporation ? "The" : "~{red}~Your");
    }
    strings.push_back(event.captainName);
    strings.push_back(event.targetName);
    // This string is left out, not sent empty, so the corporation name moves: for kind 0 it is the
    // sixth string with a loss and the fifth without one.
    if (IsKillEvent(event.eventKind) && !blitzkrieg && event.experienceChange != 0.0f) {
        // The sign is dropped, so a change of -1250 is worded as a loss of 1250.
        const int lost = Brisk::SaturatingInt(std::fabs(event.experienceChange));
        strings.push_back("You lost ~{white}~" + FormatNumber(lost) + "~{red}~ experience.");
    }
    strings.push_back(event.corporationName);
    return strings;
}

// A robbery of the player's own station waits on the station screen instead of the
// chat bar, and is dropped when that screen is closed.
bool IsOwnStationEvent(const NewsEntry& event)
{
    const ClientCharacter* player = World::PlayerCharacter();
    // The player's name may stand anywhere inside the captain field. An empty name has to be ruled
    // out first, because find() reports an empty string as present in any text.
    return event.eventKind == 9 && player && !player->GetName().empty()
        && event.captainName.find(player->GetName()) != std::string::npos;
}

void ShowEvent(PacketReader& message)
{
    NewsEntry event;
    ReadEvent(message, event);
    if (message.Failed())
        return;
    std::vector<std::string> strings = EventStrings(event);
    const std::unique_ptr<ChatMessage> line = MakeEventMessage(event.eventKind, strings, false);
    if (!IsOwnStationEvent(event)) {
        ChatLines::Add(*line, "HandleCombatLog");
        return;
    }
    if (StationScreen* station = Brisk::ServiceSlot<StationScreen>::Get())
        station->SetPendingMessage(*line);
}

// Reads one news list; false once a trailer of 1 has ended the message's news. The
// count may promise more entries than such a trailer lets follow, so it is not
// checked against the bytes left: every entry reads at least one byte, and the
// first failed read ends the loop.
bool ReadNewsList(PacketReader& message, std::vector<NewsEntry>& entries)
{
    uint32_t count = 0;
    message.ReadU32(count);
    for (uint32_t i = 0; i < count; ++i) {
        NewsEntry entry;
        ReadEvent(message, entry);
        uint8_t trailer = 0;
        message.ReadU8(trailer);
        if (message.Failed())
            return false;
        // The entry is stored before its trailer is judged, so the one that carries the 1 is kept:
        // a count of 5 with a trailer of 1 after the second entry yields two entries and false.
        entries.push_back(std::move(entry));
        if (trailer == 1)
            return false;
    }
    // A count of 0 also ends here, so an empty personal list still lets the galactic one follow.
    return true;
}

// Reads the whole message into locals before it opens the screen, so a failed read leaves the
// screen as it was.
void ShowNews(PacketReader& message)
{
    NewsScreen* news = Reach<NewsScreen>("NewsScreen", "HandleCombatLog");
    if (!news)
        return;
    bool clear = false;
    std::string developerNews;
    std::vector<NewsEntry> personal;
    std::vector<NewsEntry> galactic;
    message.ReadBool(clear);
    message.ReadStringList(developerNews);
    const bool galacticFollows = ReadNewsList(message, personal);
    // The galactic list is read only when the personal one did not end the news; otherwise the
    // read would run past the message's end and mark it failed.
    const bool complete = galacticFollows && ReadNewsList(message, galactic);
    if (message.Failed())
        return;

    news->Open();
    if (clear)
        news->ClearText();
    news->AddDeveloperNews(developerNews);
    // The personal heading needs at least one entry, while the galactic heading below appears even
    // over an empty list.
    if (!personal.empty())
        news->BeginPersonalNews();
    for (const NewsEntry& entry : personal)
        news->AddNewsItem(entry);
    if (!galacticFollows)
        return;
    news->BeginGalacticNews();
    for (const NewsEntry& entry : galactic)
        news->AddNewsItem(entry);
    // Requested only when neither list was ended by a trailer of 1.
    if (complete)
        news->Redraw();
}

// Returns the filled text instead of adding a line, so that ShowScanList can join many entries
// into one chat message.
std::string ScanLine(int entry, std::vector<std::string> strings)
{
    ChatMessage line;
    line.FromCatalogArgs(entry, strings);
    return line.Text();
}

// The scan list: one block of lines, ended by its marker or by the message's end.
void ShowScanList(PacketReader& message)
{
    // May be null; the lines are then still shown, with an empty name.
    const LocationNames* names = Brisk::ServiceSlot<LocationNames>::Get();
    std::string block = ScanLine(84, {});
    for (uint8_t marker = 0; message.ReadU8(marker) && marker != kListEnd;) {
        uint32_t system = 0, planet = 0, moon = 0, value = 0;
        std::string line;
        if (marker == 0) {
            message.ReadU32(system);
            message.ReadU32(value);
            const std::string name = names ? names->SystemName(static_cast<int32_t>(system)) : std::string();
            // The value is taken as signed and widened to 64 bits before the subtraction, so even
            // the lowest 32-bit value cannot overflow. A received 350 shows as 150.
            line = ScanLine(85, {name, std::to_string(static_cast<int64_t>(static_cast<int32_t>(value)) - kScanValueBase)});
        } else if (marker == 3) {
            message.ReadU32(system);
            message.ReadU32(planet);
            message.ReadU32(moon);
            message.ReadU32(value);
            const std::string name = names ? names->PlanetName(static_cast<int32_t>(system), static_cast<int32_t>(planet),
                                                               static_cast<int32_t>(moon))
                                           : std::string();
            // Values of bodies are shown as received, without the offset that star systems use.
            line = ScanLine(86, {name, std::to_string(static_cast<int32_t>(value))});
        } else {
            // The length of an entry with another marker is not known, so nothing after it can be
            // read; the failure leads to the break below.
            message.MarkFailed();
        }
        // Drops only the half-read line; the block built so far is still shown.
        if (message.Failed())
            break;
        block += "\n" + line;
    }
    ChatLines::AddText(ChatMessage::kSystemFlags, block, "HandleScanResults");
}

}  // namespace

namespace ChatMessages {

void HandleCommunication(PacketReader& message)
{
    uint32_t flags = 0;
    std::string text;
    message.ReadU32(flags);
    message.ReadStringList(text);
    if (message.Failed())
        return;
    ChatLines::AddText(static_cast<int32_t>(flags), text, "HandleCommunication");
}

void HandleCombatLog(PacketReader& message)
{
    uint8_t kind = 0;
    message.ReadU8(kind);
    // The kind needs no failure test of its own, as both branches test the reader before they show
    // anything. Other kinds are ignored.
    if (kind == 1)
        ShowEvent(message);
    else if (kind == 0)
        ShowNews(message);
}

void HandleScanResults(PacketReader& message)
{
    // Tested before any read, so a missing chat bar is reported once here and not again for each
    // line below.
    if (!Reach<ChatDisplay>("ChatDisplay", "HandleScanResults"))
        return;
    uint8_t kind = 0;
    if (!message.ReadU8(kind))
        return;
    if (kind == 2) {
        ShowScanList(message);
        return;
    }
    uint32_t value = 0;
    // Both lines wait for this read, so they appear together or not at all.
    if (!message.ReadU32(value))
        return;
    // Every kind other than 1 and 2 is labelled "Short-Range".
    ChatLines::AddEntry(83, {kind == 1 ? "Broadband" : "Short-Range"}, "HandleScanResults");
    ChatLines::AddEntry(154, {std::to_string(static_cast<int64_t>(static_cast<int32_t>(value)) - kScanValueBase)},
                        "HandleScanResults");
}

void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::Communication, HandleCommunication);
    dispatcher.Attach(GameMessage::CombatLog, HandleCombatLog);
    dispatcher.Attach(GameMessage::ScanResults, HandleScanResults);
}

}  // namespace ChatMessages
