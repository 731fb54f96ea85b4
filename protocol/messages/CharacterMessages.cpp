/*
 * Decodes the server's messages about characters, corporations and ships and passes the results to
 * the player's records and to whichever screens are installed. Most handlers read the fields into
 * locals, check message.Failed() once, and only then change anything, so a truncated message
 * leaves the old state alone; a few hand the reader straight to a ClientCharacter or ClientShip.
 * Screens and session roles are reached through service lookups that may find nothing, so their
 * pointers are tested before use. Fields must be read in message order, even those that are not
 * used.
 */
#include "protocol/messages/CharacterMessages.h"

#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/records/CountFits.h"
#include "game/tables/RankTitles.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/roles/CaptainsInSystem.h"
#include "protocol/roles/CharacterScreens.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/CorporationScreens.h"
#include "protocol/roles/SessionNotices.h"
#include "protocol/roles/ShipClient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sizes here are the fewest bytes one list entry can take, for checking a count before
// reading. A member has two u32, a bool and at least one byte of name: 4 + 4 + 1 + 1 = 10. A
// change to the fields read for an entry must be matched here.
constexpr size_t kMemberBytes = 10;
constexpr size_t kCorporationBytes = 9;
// Six u32 and one i32 make 28 bytes, the two bools 2 and the name at least 1. ReadCaptain reads
// exactly these fields.
constexpr size_t kCaptainBytes = 31;
constexpr uint32_t kMaxModules = 8;
constexpr uint32_t kHostileLabel = 0x0000B0;
constexpr uint32_t kFriendlyLabel = 0xB0B000;
constexpr double kMillion = 1000000.0;
// Kept below the int64_t maximum of about 9.22e18, so a value clamped to it can be converted.
constexpr double kLargestValue = 9.0e18;

CharacterScreens* Screens(const char* call)
{
    return Reach<CharacterScreens>("CharacterScreens", call);
}

CaptainsInSystem* Captains(const char* call)
{
    return Reach<CaptainsInSystem>("CaptainsInSystem", call);
}

bool IsStaff()
{
    // Looked up directly in the slot; without an installed client the account counts as ordinary.
    const ClientModes* client = Brisk::ServiceSlot<ClientModes>::Get();
    return client && client->IsStaffAccount();
}

bool ReadMembers(PacketReader& message, uint32_t count, std::vector<CorporationMember>& members)
{
    // The count comes from the server, so it is checked against the bytes left before the list
    // grows.
    if (message.Failed() || !CountFits(message, count, kMemberBytes))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        CorporationMember& member = members.emplace_back();
        message.ReadString(member.name);
        message.ReadU32(member.number);
        message.ReadU32(member.characterId);
        message.ReadBool(member.highlighted);
    }
    return !message.Failed();
}

// A value in millions as a whole number; out-of-range values are clamped rather than
// converted with undefined results.
int64_t Millions(float value)
{
    // Widened to double before multiplying, since a large float times a million could overflow the
    // float range. An input of 2.5 gives 2500000.
    const double scaled = static_cast<double>(value) * kMillion;
    // The negated comparison also catches NaN, for which both tests are false, so the result is 0.
    // An input of -1e13 scales to -1e19 and gives -9e18; an input of 1e13 is cut to 9e18 by the
    // min below.
    if (!(scaled > -kLargestValue))
        return scaled < 0.0 ? static_cast<int64_t>(-kLargestValue) : 0;
    return std::llround(std::min(scaled, kLargestValue));
}

bool IsNewCadet(const std::string& name)
{
    return Brisk::EqualsNoCase(name, "new cadet");
}

void ReadCaptain(PacketReader& message, CaptainEntry& captain)
{
    // Failures are not checked here; HandleCaptainsInSystem tests the reader once after the last
    // entry. The rank title is not part of the message and is worked out there.
    message.ReadU32(captain.characterId);
    message.ReadU32(captain.objectId);
    message.ReadU32(captain.experience);
    message.ReadI32(captain.reputation);
    message.ReadString(captain.name);
    message.ReadBool(captain.female);
    message.ReadBool(captain.active);
    message.ReadU32(captain.rankingPosition);
    message.ReadU32(captain.rankingTier);
    message.ReadU32(captain.value);
}

std::string TitleOf(uint32_t experience, int32_t reputation, bool female, uint32_t position, uint32_t tier)
{
    // Shared by the affiliation and captain-list handlers, so a captain's title is worded the same
    // way whichever message brings it.
    return RankTitle(Brisk::CountToInt(experience), reputation, female, Brisk::CountToInt(position), Brisk::CountToInt(tier));
}

bool ReadPairs(PacketReader& message, uint32_t count, std::vector<std::pair<uint32_t, uint8_t>>& pairs)
{
    // The 5 is the size of one pair: a u32 and a u8.
    if (message.Failed() || !CountFits(message, count, 5))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto& pair = pairs.emplace_back();
        message.ReadU32(pair.first);
        message.ReadU8(pair.second);
    }
    return !message.Failed();
}

void ReadShipInfo(PacketReader& message, ShipStatusInfo& info)
{
    // Reads in message order without checking for failure, which is left to HandleShipStatus. The
    // loops run over the whole arrays of ShipStatusInfo, so the lengths of those arrays are part
    // of the message layout; changing one shifts every field after it.
    message.ReadString(info.text1);
    message.ReadString(info.text2);
    message.ReadU8(info.hullType);
    message.ReadU32(info.value1);
    message.ReadU32(info.value2);
    for (uint32_t& item : info.items)
        message.ReadU32(item);
    for (uint8_t& grade : info.grades)
        message.ReadU8(grade);
    for (uint32_t& value : info.values)
        message.ReadU32(value);
    // The eighth value counts the pairs.
    ReadPairs(message, info.values[7], info.pairs);
    for (uint8_t& paint : info.paint)
        message.ReadU8(paint);
    message.ReadU32(info.value3);
    message.ReadU32(info.itemW);
    message.ReadU8(info.gradeW);
}

}  // namespace

namespace CharacterMessages {

void HandlePlayerStats(PacketReader& message)
{
    // Despite the handler's name, the message carries a corporation's details.
    CorporationScreens* screens = Reach<CorporationScreens>("CorporationScreens", "HandlePlayerStats");
    uint32_t mode = 0, id = 0;
    message.ReadU32(mode);
    message.ReadU32(id);
    if (!screens || message.Failed())
        return;
    // Opening comes before the rest is read so that the IsMyCorporationOpen test below can already
    // find the screen and fill it with this same message. If a later field fails, the screen stays
    // open without the new details.
    if (mode == 1)
        screens->OpenMyCorporation(static_cast<int32_t>(id));

    CorporationInfo info;
    info.id = static_cast<int32_t>(id);
    uint8_t ignored = 0, firstCount = 0;
    uint32_t secondCount = 0;
    std::vector<CorporationMember> first, second;
    message.ReadString(info.name);
    // Not used, but it must be read so that the next byte is taken as the count.
    message.ReadU8(ignored);
    message.ReadU8(firstCount);
    ReadMembers(message, firstCount, first);
    message.ReadFloat(info.experience);
    message.ReadFloat(info.worth);
    message.ReadU32(secondCount);
    ReadMembers(message, secondCount, second);
    message.ReadU32(info.logo);
    message.ReadU32(info.primaryColor);
    message.ReadU32(info.secondaryColor);
    message.ReadFloat(info.followers);
    message.ReadStringList(info.motto);
    message.ReadStringList(info.quote);
    if (message.Failed())
        return;
    // The first entry of the first list is taken as the CEO; an empty list gives id 0.
    info.ceoId = first.empty() ? 0 : first[0].characterId;

    if (screens->IsMyCorporationOpen()) {
        // The old rows are cleared first, since AddMember is called for the whole of both lists.
        // The last argument tells the lists apart, 0 for the first and 1 for the second, and the
        // index starts from 0 again in each.
        screens->ClearMembers();
        for (size_t i = 0; i < first.size(); ++i)
            screens->AddMember(static_cast<int>(i), first[i], 0);
        for (size_t i = 0; i < second.size(); ++i)
            screens->AddMember(static_cast<int>(i), second[i], 1);
        screens->SetCorporationInfo(info);
    }
    // Not an alternative to the block above: when both screens are open, both receive the details.
    if (screens->IsRegisterOpen())
        screens->SetCorporationDetails(info);
}

void HandleCharacterUpdate(PacketReader& message)
{
    ClientCharacter* player = World::PlayerCharacter();
    // The id is read from a copy, leaving the message at its start, because ReadStatusUpdate is
    // given the id along with the rest.
    PacketReader peek = message;
    uint32_t id = 0;
    if (!player || !peek.ReadU32(id))
        return;
    const int32_t own = World::OwnCharacterId();
    CharacterScreens* screens = Brisk::ServiceSlot<CharacterScreens>::Get();
    const int32_t shown = screens ? screens->ShownCharacterId() : -1;
    const bool staff = IsStaff();
    // Until the player's own id and name are known, any record counts as the player's own, so the
    // first update can fill the empty character.
    const bool ownRecord = static_cast<int32_t>(id) == own || own <= 0 || player->GetName().empty();
    // A staff account reads its own record only while its character screen shows it,
    // and the status of any other character too.
    const bool accept = staff ? (!ownRecord || shown == own) : ownRecord;
    // Example with own id 7, a named player and character 9 on the screen: an ordinary account
    // accepts an update for 7 and drops one for 9, while a staff account accepts 9 and drops 7.
    if (!accept)
        return;
    // Copied before ReadStatusUpdate advances the message, so that ReadProfile can go through the
    // same bytes from the id on.
    PacketReader profile = message;
    player->ReadStatusUpdate(message);
    // The player's status is stored by now, so a client without character screens still gets the
    // update and only the screen work is skipped.
    if (message.Failed() || !Reach<CharacterScreens>("CharacterScreens", "HandleCharacterUpdate"))
        return;
    screens->PlayerStatusRead();
    // The shown id is -1 when there are no screens, and a negative id gets no profile.
    if (shown >= 0 && (staff || shown == own))
        screens->ReadProfile(profile);
}

void HandleCharacterList(PacketReader& message)
{
    CharacterScreens* screens = Screens("HandleCharacterList");
    bool open = false;
    uint32_t id = 0;
    message.ReadBool(open);
    message.ReadU32(id);
    if (!screens || message.Failed())
        return;
    const int32_t characterId = static_cast<int32_t>(id);
    // The record is read only into a character already on the screen. Otherwise the message can at
    // most open the screen for that id, and its record is left unread.
    ClientCharacter* shown = screens->ShownCharacterId() == characterId ? screens->ShownCharacter() : nullptr;
    if (!shown) {
        if (open)
            screens->OpenCharacterScreen(characterId);
        return;
    }
    shown->SetId(characterId);
    shown->ReadFromPacket(message);
    const int32_t own = World::OwnCharacterId();
    // While the own id is not known (0 or below), the shown character counts as another player.
    // The mark is set only if it is not there yet.
    if (!screens->IsShowingOtherPlayer() && !(own > 0 && characterId == own))
        screens->MarkShowingOtherPlayer();
    screens->RedrawCharacterScreen();
}

void HandleCorpAffiliation(PacketReader& message)
{
    CharacterScreens* screens = Screens("HandleCorpAffiliation");
    CaptainsInSystem* captains = Captains("HandleCorpAffiliation");
    uint32_t id = 0, experience = 0, corporation = 0, position = 0, tier = 0;
    int32_t reputation = 0;
    bool female = false;
    message.ReadU32(id);
    message.ReadU32(experience);
    message.ReadI32(reputation);
    message.ReadBool(female);
    message.ReadU32(corporation);
    message.ReadU32(position);
    message.ReadU32(tier);
    // Either role is enough to go on: the captains part and the character screen part below work
    // independently.
    if ((!screens && !captains) || message.Failed())
        return;
    const std::string title = TitleOf(experience, reputation, female, position, tier);
    // The radar name and ship label are updated only when the title was set for this id.
    if (captains && captains->SetCaptainRankTitle(id, title)) {
        captains->RefreshRadarCaptainName(id);
        // Left empty in a Blitzkrieg galaxy, so the label call receives no colour there. Elsewhere
        // a reputation of -1 gives the hostile colour, while 0 already gives the friendly one.
        std::optional<uint32_t> color;
        if (!World::IsBlitzkriegGalaxy())
            color = reputation < 0 ? kHostileLabel : kFriendlyLabel;
        captains->LabelCaptainShip(id, title, color, static_cast<int32_t>(corporation));
    }
    ClientCharacter* shown =
        screens && screens->ShownCharacterId() == static_cast<int32_t>(id) ? screens->ShownCharacter() : nullptr;
    if (!shown)
        return;
    // The shown character is changed field by field, as this message carries no full record, and
    // the redraw follows once all of them are set.
    shown->SetExperience(static_cast<float>(experience));
    shown->SetReputation(static_cast<float>(reputation));
    shown->SetCorporation(static_cast<int32_t>(corporation));
    shown->SetRanking(static_cast<int32_t>(position), static_cast<int32_t>(tier));
    screens->RedrawCharacterScreen();
}

void HandleCorpResult(PacketReader& message)
{
    CorporationScreens* screens = Reach<CorporationScreens>("CorporationScreens", "HandleCorpResult");
    uint8_t result = 0;
    uint32_t value = 0;
    message.ReadU8(result);
    message.ReadU32(value);
    if (!screens || message.Failed())
        return;
    // The reply does not say which screen asked, so the open screen decides, with the register
    // screen ahead of the player's corporation screen. If neither is open, only the result code is
    // passed on and the value is dropped.
    if (screens->IsRegisterOpen())
        screens->HandleRegisterResult(result, value);
    else if (screens->IsMyCorporationOpen())
        screens->HandleMyCorporationResult(result, value);
    else
        screens->HandleCorporationResult(result);
}

void HandleEmployers(PacketReader& message)
{
    // The list is of use only to an open register screen, so otherwise the message is dropped
    // unread and without going through Reach.
    CorporationScreens* screens = Brisk::ServiceSlot<CorporationScreens>::Get();
    if (!screens || !screens->IsRegisterOpen())
        return;
    struct Entry {
        uint32_t id = 0;
        float value = 0.0f;
        std::string name;
    };
    uint16_t count = 0;
    message.ReadU16(count);
    if (message.Failed() || !CountFits(message, count, kCorporationBytes))
        return;
    // Allocated only after the count has passed the check, and read whole before the old list is
    // cleared, so a broken message leaves the rows on screen as they were.
    std::vector<Entry> entries(count);
    for (Entry& entry : entries) {
        message.ReadU32(entry.id);
        message.ReadFloat(entry.value);
        message.ReadString(entry.name);
    }
    if (message.Failed())
        return;
    screens->ClearCorporations();
    for (const Entry& entry : entries)
        screens->AddCorporation(static_cast<int32_t>(entry.id), entry.name, Millions(entry.value));
    screens->RefreshRegister();
}

void HandleShipRecord(PacketReader& message)
{
    ShipClient* client = Reach<ShipClient>("ShipClient", "HandleShipRecord");
    ClientShip* ship = client ? client->PlayerShip() : nullptr;
    // Without a player ship there is nothing to read the record into, and the message is left
    // unread.
    if (!ship)
        return;
    // The ship takes its fields straight from the reader; the view is refreshed afterwards so that
    // it shows the new record.
    ship->ReadFromPacket(message);
    client->RefreshShipView();
}

void HandlePaintJob(PacketReader& message)
{
    ShipAppearance appearance;
    uint32_t equipmentCount = 0, moduleCount = 0;
    message.ReadU32(appearance.objectId);
    message.ReadU8(appearance.hullType);
    message.ReadFloat(appearance.shields);
    message.ReadU32(appearance.a);
    message.ReadU32(appearance.b);
    message.ReadU32(equipmentCount);
    // Checked before the resize below, so a count the message cannot hold does not cause a large
    // allocation. Each code takes 4 bytes: 100 codes need 400.
    if (message.Failed() || !CountFits(message, equipmentCount, 4))
        return;
    appearance.equipment.resize(equipmentCount);
    for (uint32_t& code : appearance.equipment)
        message.ReadU32(code);
    message.ReadU32(moduleCount);
    // More module values than a ship has slots: nothing further is read or applied.
    if (message.Failed() || moduleCount > kMaxModules)
        return;
    ReadPairs(message, moduleCount, appearance.modules);
    // The number of values read is the length of the special array, which makes that length part
    // of the message layout.
    for (uint32_t& value : appearance.special)
        message.ReadU32(value);
    appearance.paint.Read(message);
    if (message.Failed())
        return;
    // The ship client is looked up last, after the whole appearance has been read, so it never
    // receives a partial one.
    if (ShipClient* client = Reach<ShipClient>("ShipClient", "HandlePaintJob"))
        client->ApplyShipAppearance(appearance);
}

void HandleShipModules(PacketReader& message)
{
    ShipClient* client = Reach<ShipClient>("ShipClient", "HandleShipModules");
    // The modules are read directly into the player's ship; without a client or ship the message
    // is left unread.
    if (ClientShip* ship = client ? client->PlayerShip() : nullptr)
        ship->ReadModules(message);
}

void HandleReputationChange(PacketReader& message)
{
    StatChange change;
    message.ReadU32(change.kind);
    message.ReadFloat(change.experience);
    message.ReadFloat(change.reputation);
    message.ReadU32(change.subject);
    message.ReadFloat(change.amount);
    message.ReadFloat(change.change);
    if (message.Failed())
        return;
    // The session words the change before the totals are stored: its music cue
    // compares the new experience with the stored one.
    if (SessionNotices* session = Reach<SessionNotices>("SessionNotices", "HandleReputationChange"))
        session->ReportStatChange(change);
    // The experience and reputation in the message are new totals, so they replace the stored
    // values instead of being added. They are stored even when no session is there to report the
    // change.
    if (ClientCharacter* player = World::PlayerCharacter()) {
        player->SetExperience(change.experience);
        player->SetReputation(change.reputation);
    }
}

void HandleCaptainsInSystem(PacketReader& message)
{
    uint8_t mode = 0;
    uint32_t count = 0;
    message.ReadU8(mode);
    // Mode 0 brings a full list with its count, mode 1 a single captain with no count in the
    // message. Any other mode leaves the count at 0, so no captain is read and only the rows are
    // rebuilt.
    if (mode == 0)
        message.ReadU32(count);
    else if (mode == 1)
        count = 1;
    if (message.Failed() || !CountFits(message, count, kCaptainBytes))
        return;
    std::vector<CaptainEntry> captains(count);
    for (CaptainEntry& captain : captains)
        ReadCaptain(message, captain);
    CaptainsInSystem* screens = Captains("HandleCaptainsInSystem");
    if (message.Failed() || !screens)
        return;
    // Only a full list replaces the old one; a single captain is handed over without clearing the
    // others.
    if (mode == 0)
        screens->ClearCaptains();
    for (CaptainEntry& captain : captains) {
        // Characters still named "new cadet", in any letter case, are left out. The test comes
        // after all entries have been read, so skipping one does not shift the fields of the next.
        if (IsNewCadet(captain.name))
            continue;
        captain.rankTitle =
            TitleOf(captain.experience, captain.reputation, captain.female, captain.rankingPosition, captain.rankingTier);
        screens->AddCaptain(captain);
    }
    // Called once after the loop, so the rows are rebuilt a single time however many captains
    // arrived.
    screens->RebuildCaptainRows();
}

void HandleLowFuelWarning(PacketReader& message)
{
    uint32_t fuel = 0;
    if (!message.ReadU32(fuel))
        return;
    if (ClientCharacter* player = World::PlayerCharacter())
        player->SetWarpFuel(static_cast<float>(Brisk::CountToInt(fuel)));
}

void HandleShipStatus(PacketReader& message)
{
    ShipClient* client = Reach<ShipClient>("ShipClient", "HandleShipStatus");
    bool open = false;
    uint32_t id = 0;
    ShipStatusInfo info;
    message.ReadBool(open);
    message.ReadU32(id);
    ReadShipInfo(message, info);
    if (!client || message.Failed())
        return;
    const int32_t characterId = static_cast<int32_t>(id);
    const int32_t shown = client->ShipStatusShownId();
    // An update that does not ask to open the screen counts only for the ship already shown. With
    // 7 on screen, a message for 9 is dropped when open is false; when it is true, the screen is
    // opened for 9 and then filled.
    if (!open && shown != characterId)
        return;
    // Opening comes before ShowShipInfo so that the screen is set to this character when the
    // information arrives.
    if (shown != characterId)
        client->OpenShipStatus(characterId);
    client->ShowShipInfo(characterId, info, open);
}

void Attach(MessageDispatcher& dispatcher)
{
    // The dispatcher learns of the handlers through these calls, so a new handler needs a line
    // here besides its declaration.
    dispatcher.Attach(GameMessage::PlayerStats, HandlePlayerStats);
    dispatcher.Attach(GameMessage::CharacterUpdate, HandleCharacterUpdate);
    dispatcher.Attach(GameMessage::CharacterList, HandleCharacterList);
    dispatcher.Attach(GameMessage::CorpAffiliation, HandleCorpAffiliation);
    dispatcher.Attach(GameMessage::CorpResult, HandleCorpResult);
    dispatcher.Attach(GameMessage::Employers, HandleEmployers);
    dispatcher.Attach(GameMessage::ShipRecord, HandleShipRecord);
    dispatcher.Attach(GameMessage::PaintJob, HandlePaintJob);
    dispatcher.Attach(GameMessage::ShipModules, HandleShipModules);
    dispatcher.Attach(GameMessage::ReputationChange, HandleReputationChange);
    dispatcher.Attach(GameMessage::CaptainsInSystem, HandleCaptainsInSystem);
    dispatcher.Attach(GameMessage::LowFuelWarning, HandleLowFuelWarning);
    dispatcher.Attach(GameMessage::ShipStatus, HandleShipStatus);
}

}  // namespace CharacterMessages
