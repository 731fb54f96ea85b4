/*
 * Decodes the messages behind the community and mission screens and hands each one over as a
 * finished record. Lists follow one pattern: read the count, compare it with the bytes left, read
 * the rows, and show them only if no read failed. The screens are looked up through Reach and may
 * be absent, in which case the data is dropped. Season messages serve two receivers, the clock on
 * the community screens and the SeasonClient, and mission messages go to the MissionScreens.
 */
#include "protocol/messages/CommunityMessages.h"

#include "game/WorldClient.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/CountFits.h"
#include "game/records/Mission.h"
#include "game/records/MissionProgress.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/roles/CommunityScreens.h"
#include "protocol/roles/MissionScreens.h"
#include "protocol/roles/SeasonClient.h"

#include <vector>

namespace {

// A captain the who-is-online list never shows.
const char* const kNewCadet = "New Cadet";
// A larger count is not an error: HandleBlitzSummary then shows the summary without rows.
constexpr uint32_t kMaxBlitzRows = 999999;
// Limit handed to the reader for the pieces of one mail body.
constexpr int kMaxMailChunks = 100;
constexpr int kSeasonIndicator = 7;
// Fewest bytes of one row of each list (all strings empty).
constexpr size_t kWhoBytes = 40;
// The date takes four bytes and the two empty strings one each, which leaves two for the body.
constexpr size_t kMailBytes = 8;
// Eleven four-byte fields, one byte of flags and two empty strings of one byte each: 44 + 1 + 2. A
// field added to ReadBlitzRow must be counted here too.
constexpr size_t kBlitzRowBytes = 47;

// HandleMail ignores other codes.
enum MailCode : uint8_t { InboxChanged = 0, Inbox = 1, SendResult = 4 };
// Another state still updates the season clock, but it starts, alerts or clears nothing.
enum SeasonState : uint32_t { Started = 1, Ended = 2, Alert = 3 };

CommunityScreens* CommunityScreensReached(const char* call)
{
    return Reach<CommunityScreens>("CommunityScreens", call);
}

// An absent row is the byte 0 alone.
void ReadRankingEntry(PacketReader& message, RankingEntry& entry)
{
    message.ReadBool(entry.present);
    // Reading on would take the next row's bytes for this one; the remaining fields keep their
    // initial values.
    if (!entry.present)
        return;
    message.ReadU32(entry.experience);
    message.ReadString(entry.name);
    message.ReadU8(entry.portrait);
    message.ReadU8(entry.layers);
    message.ReadU32(entry.characterId);
    message.ReadU8(entry.flags);
    message.ReadU32(entry.tier);
    message.ReadFloat(entry.rating);
    message.ReadU32(entry.qualification);
}

// Two strings make the length vary, so kWhoBytes is only the lower bound and the caller must still
// test for failure after the rows.
void ReadWhoEntry(PacketReader& message, WhoEntry& entry)
{
    message.ReadU32(entry.characterId);
    message.ReadU32(entry.teamId);
    message.ReadFloat(entry.reputation);
    message.ReadString(entry.name);
    message.ReadU32(entry.portrait);
    message.ReadU32(entry.layers);
    message.ReadU32(entry.rankingPosition);
    message.ReadU32(entry.tier);
    message.ReadFloat(entry.experience);
    message.ReadString(entry.profile);
    message.ReadBool(entry.nearby);
    message.ReadU32(entry.value);
    message.ReadBool(entry.flag);
}

void ReadBlitzRow(PacketReader& message, BlitzRow& row)
{
    message.ReadString(row.name);
    message.ReadU32(row.value1);
    message.ReadU32(row.rating);
    message.ReadU32(row.captures);
    message.ReadU32(row.playerKills);
    message.ReadU32(row.defenceKills);
    message.ReadU32(row.timePlayed);
    message.ReadU32(row.value7);
    message.ReadU32(row.value8);
    message.ReadFloat(row.score);
    message.ReadU32(row.credits);
    message.ReadU8(row.colorFlags);
    message.ReadU32(row.teamId);
    message.ReadString(row.teamName);
}

void ShowInbox(PacketReader& message, CommunityScreens& screens)
{
    uint32_t count = 0;
    message.ReadU32(count);
    // Tested before the vector is sized, so the count cannot ask for more mails than the remaining
    // bytes could hold.
    if (message.Failed() || !CountFits(message, count, kMailBytes))
        return;
    std::vector<Mail> mails(count);
    for (Mail& mail : mails) {
        message.ReadString(mail.sender);
        message.ReadU32(mail.date);
        message.ReadString(mail.subject);
        message.ReadStringList(mail.body, kMaxMailChunks);
    }
    // One failed read discards the whole inbox, while a count of 0 is shown as an empty one.
    if (!message.Failed())
        screens.ShowInbox(mails);
}

}  // namespace

namespace CommunityMessages {

void HandleRankings(PacketReader& message)
{
    Rankings rankings;
    uint16_t count = 0;
    message.ReadU16(count);
    // Every row takes at least its present byte.
    if (!CountFits(message, count, 1) || message.Failed())
        return;
    const int32_t ownId = World::OwnCharacterId();
    // Ranks count present rows only: present, absent, present gives 1, no rank, 2. The absent row
    // still keeps its place in the entries.
    int rank = 1;
    rankings.entries.resize(count);
    for (RankingEntry& entry : rankings.entries) {
        ReadRankingEntry(message, entry);
        if (!entry.present)
            continue;
        entry.rank = rank++;
        // The ids are compared as signed numbers. If the player is not among the rows, playerRank
        // keeps its initial value.
        if (static_cast<int32_t>(entry.characterId) == ownId)
            rankings.playerRank = entry.rank;
    }
    uint8_t ownFlag = 0;
    message.ReadU8(ownFlag);
    // Only the value 1 announces an own row; with anything else the prize fields follow at once.
    rankings.hasOwnRow = ownFlag == 1;
    if (rankings.hasOwnRow) {
        message.ReadU32(rankings.ownRank);
        ReadRankingEntry(message, rankings.ownRow);
        // The own row takes its rank from the message, not from the counter above.
        rankings.ownRow.rank = static_cast<int>(rankings.ownRank);
    }
    message.ReadString(rankings.prizeLabel);
    message.ReadFloat(rankings.prizePool);
    message.ReadBool(rankings.bigBang);
    // Covers the rows, the own row and the prize fields together, so rankings are shown complete
    // or not at all.
    if (message.Failed())
        return;
    if (CommunityScreens* screens = CommunityScreensReached("HandleRankings"))
        screens->ShowRankings(rankings);
}

void HandleWhoIsOnline(PacketReader& message)
{
    uint16_t count = 0;
    message.ReadU16(count);
    if (message.Failed() || !CountFits(message, count, kWhoBytes))
        return;
    std::vector<WhoEntry> entries;
    for (uint16_t i = 0; i < count; ++i) {
        WhoEntry entry;
        ReadWhoEntry(message, entry);
        // The filter runs after the entry is read in full, because the reader must reach the next
        // row even when this one is left out. The list shown can therefore be shorter than the
        // count.
        if (entry.name != kNewCadet)
            entries.push_back(std::move(entry));
    }
    if (message.Failed())
        return;
    if (CommunityScreens* screens = CommunityScreensReached("HandleWhoIsOnline"))
        screens->ShowWhoList(entries);
}

void HandleSeasonStandings(PacketReader& message)
{
    SeasonClock clock;
    uint32_t state = 0;
    message.ReadU8(clock.flag);
    message.ReadU32(clock.a);
    message.ReadString(clock.text);
    message.ReadU32(state);
    message.ReadU32(clock.b);
    message.ReadBool(clock.c);
    message.ReadBool(clock.d);
    if (message.Failed())
        return;
    // The clock is updated for every state and does not depend on the SeasonClient; a missing
    // screen does not stop the steps below.
    if (CommunityScreens* screens = CommunityScreensReached("HandleSeasonStandings"))
        screens->UpdateSeasonClock(clock);
    const bool blitzkrieg = World::IsBlitzkriegGalaxy();
    // Outside a Blitzkrieg galaxy another state has nothing for the SeasonClient, so it is not
    // even looked up. In a Blitzkrieg galaxy every message goes on, as the indicator takes its
    // text.
    if (!blitzkrieg && state != Started && state != Ended && state != Alert)
        return;
    SeasonClient* client = Reach<SeasonClient>("SeasonClient", "HandleSeasonStandings");
    if (!client)
        return;
    if (blitzkrieg)
        client->ShowModeIndicator(kSeasonIndicator, clock.text);
    if (state == Started)
        client->MarkSeasonStart();
    // A start both marks the season and plays the alert, an alert only plays it, and an end only
    // clears the flags.
    if (state == Started || state == Alert)
        client->PlaySeasonAlert();
    if (state == Ended)
        client->ClearSeasonFlags();
}

void HandleMail(PacketReader& message)
{
    uint8_t code = 0;
    if (!message.ReadU8(code))
        return;
    // Looked up before the body is read, since every code handled below needs the screens.
    CommunityScreens* screens = CommunityScreensReached("HandleMail");
    if (!screens)
        return;
    if (code == InboxChanged) {
        // This code brings no mails, so the inbox has to be requested; the mails themselves come
        // with the Inbox code.
        screens->RequestInbox();
    } else if (code == Inbox) {
        ShowInbox(message, *screens);
    } else if (code == SendResult) {
        uint8_t result = 0;
        if (message.ReadU8(result))
            screens->ShowMailSendResult(result);
    }
}

void HandleMissionData(PacketReader& message)
{
    uint8_t kind = 0;
    if (!message.ReadU8(kind))
        return;
    // May be null; each branch tests it before showing anything.
    MissionScreens* screens = Reach<MissionScreens>("MissionScreens", "HandleMissionData");
    // These three kinds carry the same mission record and differ only in the screen they open.
    if (kind == 0 || kind == 2 || kind == 3) {
        Mission mission;
        mission.ReadFromPacket(message);
        if (message.Failed() || !screens)
            return;
        if (kind == 0)
            screens->OpenAvailableMissions(mission);
        else if (kind == 2)
            screens->OpenMissionOffer(mission);
        else
            screens->OpenMissionComplete(mission);
    } else if (kind == 1) {
        uint8_t flag = 0;
        message.ReadU8(flag);
        // With a flag of 1 no progress record follows, so reading one would fail.
        if (message.Failed() || flag == 1)
            return;
        MissionProgress progress;
        progress.ReadFromPacket(message);
        if (!message.Failed() && screens)
            screens->OpenActiveMissions(progress);
    } else if (kind == 4) {
        uint32_t sequence = 0;
        if (message.ReadU32(sequence) && screens)
            screens->StartTutorialSequence(sequence);
    } else if (kind == 5) {
        std::string placeholder;
        uint16_t systemId = 0;
        message.ReadString(placeholder);
        message.ReadU16(systemId);
        const ClientGalaxy* galaxy = GetClientGalaxy();
        // Null when there is no galaxy or it does not know the number; the tutorial name is then
        // left alone. The look-up comes before the failure test, but its result is used only after
        // it.
        const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(systemId) : nullptr;
        if (!message.Failed() && system && screens)
            screens->SetTutorialName(placeholder, system->GetName());
    }
}

void HandleBlitzSummary(PacketReader& message)
{
    bool open = false;
    BlitzSummary summary;
    uint32_t count = 0;
    message.ReadBool(open);
    message.ReadU32(summary.secondsLeft);
    message.ReadString(summary.title);
    message.ReadU32(count);
    if (message.Failed())
        return;
    // A count past the limit reads no rows; one the bytes cannot hold is refused.
    if (count <= kMaxBlitzRows) {
        if (!CountFits(message, count, kBlitzRowBytes))
            return;
        // Sized only after the check above, then filled in wire order; a failed row discards the
        // summary.
        summary.rows.resize(count);
        for (BlitzRow& row : summary.rows)
            ReadBlitzRow(message, row);
        if (message.Failed())
            return;
    }
    if (CommunityScreens* screens = CommunityScreensReached("HandleBlitzSummary"))
        screens->ShowBlitzSummary(open, summary);
}

// Must run before messages of these types arrive, since the dispatcher learns of the handlers only
// here.
void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::Rankings, HandleRankings);
    dispatcher.Attach(GameMessage::WhoIsOnline, HandleWhoIsOnline);
    dispatcher.Attach(GameMessage::SeasonStandings, HandleSeasonStandings);
    dispatcher.Attach(GameMessage::Mail, HandleMail);
    dispatcher.Attach(GameMessage::MissionData, HandleMissionData);
    dispatcher.Attach(GameMessage::BlitzSummary, HandleBlitzSummary);
}

}  // namespace CommunityMessages
