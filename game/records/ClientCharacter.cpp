/*
 * Keeps one captain's record, fills it from server packets and passes changes on to the session's
 * displays. A status update reads the account figures and then continues into the general record,
 * which can also be read by itself; both stop at the first failed read and keep what was stored
 * until then. Setters compare the old value with the new one to decide on sounds and notices, so
 * they store last where that matters. The queries at the end derive attributes, friendships and
 * scores from the stored fields. The record's id decides whether it is the player's own, so it
 * must be set before the setters run.
 */
#include "game/records/ClientCharacter.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TimeText.h"
#include "game/CharacterDisplays.h"
#include "game/SoundEffects.h"
#include "engine/core/MathUtil.h"
#include "game/WorldClient.h"
#include "game/records/CountFits.h"
#include "game/tables/RankTitles.h"
#include "net/PacketReader.h"

#include <algorithm>

namespace {

constexpr int kCreditSound = 49;
constexpr int kAugmentSound = 55;
constexpr int kAugmentLevel = 157;
constexpr int kFuelSound = 87;
constexpr int kFuelLevel = 210;
constexpr double kFuelWarningSeconds = 5.0;
constexpr double kCorporationNoticeSeconds = 5.0;
constexpr int32_t kFirstStoredPurchase = 114;
constexpr int32_t kLastStoredPurchase = 121;
constexpr int32_t kFlagColorsBuild = 1224;
constexpr int32_t kOnlineNow = -1;
// Ninety days in seconds.
constexpr int32_t kYearShownAfter = 7776000;
constexpr int kCreationPoints = 15;
constexpr int kMaxAttribute = 10;
// Smallest contract pair on the wire: a u32 id and an empty string.
constexpr size_t kMinContractBytes = 5;

// Null while no session is installed; the callers test for it and still store their values.
CharacterDisplays* Session()
{
    return Brisk::ServiceSlot<CharacterDisplays>::Get();
}

// The award code of an entry is its low byte; later-year entries carry more above it.
int AwardCode(int32_t entry)
{
    return entry & 0xFF;
}

}  // namespace

ClientCharacter::ClientCharacter()
{
    Clear();
}

void ClientCharacter::Clear()
{
    f_ = Fields {};
    f_.name = "--";
    f_.quote = "--";
    f_.corporationName = "--";
}

void ClientCharacter::Reset()
{
    // Clear changes the fields without telling anyone; the setters after it carry the emptied
    // values on to the displays.
    Clear();
    SetCorporation(0);
    SetCredits(kUnknownCredits);
}

bool ClientCharacter::IsOwnCharacter() const
{
    return f_.id == World::OwnCharacterId();
}

void ClientCharacter::ReadFromPacket(PacketReader& reader)
{
    f_.received = true;
    int32_t experience = 0;
    int32_t reputation = 0;
    bool haveStanding = false;
    ReadRecordFields(reader, experience, reputation, haveStanding);
    // Standing is applied last because the rank title it rebuilds also depends on the portrait and
    // the ranking, which are read on the way. A packet that ends before both numbers leaves the
    // old standing alone instead of setting zeros.
    if (haveStanding) {
        SetExperience(static_cast<float>(experience));
        SetReputation(static_cast<float>(reputation));
    }
}

// Reads in wire order and stores each value as it comes, so a packet that ends early leaves the
// later fields at their former values. Values with no use here must still be read, or all that
// follow would shift.
void ClientCharacter::ReadRecordFields(PacketReader& reader, int32_t& experience, int32_t& reputation, bool& haveStanding)
{
    std::string text;
    if (!reader.ReadString(text))
        return;
    SetName(text);
    if (!reader.ReadString(text))
        return;
    SetRankTitle(text);
    if (!reader.ReadStringList(text))
        return;
    f_.quote = text;
    uint8_t byte = 0;
    if (!reader.ReadU8(byte))
        return;
    f_.portrait = byte;
    if (!reader.ReadU8(byte))
        return;
    f_.secondPortrait = byte;
    if (!reader.ReadI32(experience) || !reader.ReadI32(reputation))
        return;
    haveStanding = true;
    for (int slot = 0; slot < kAugmentSlots; ++slot) {
        int32_t kind = 0;
        if (!reader.ReadI32(kind))
            return;
        SetAugment(slot, kind);
    }
    // Raised only after the slots are filled: SetAugment plays its sound only while this is set,
    // so a first filling with the flag down is silent.
    f_.augmentsActive = true;
    int32_t number = 0;
    if (!reader.ReadI32(number))
        return;
    SetCorporation(number);
    if (!reader.ReadString(text))
        return;
    f_.corporationName = text;
    // Both values are read only to step over them.
    if (!reader.ReadI32(number) || !reader.ReadString(text))
        return;
    // Collected first, so that a packet ending among the three leaves the old attributes together.
    uint8_t stats[3] = {};
    for (uint8_t& stat : stats) {
        if (!reader.ReadU8(stat))
            return;
    }
    SetStats(stats[0], stats[1], stats[2]);
    bool flag = false;
    if (!reader.ReadBool(flag))
        return;
    f_.unCommission = flag;
    uint8_t hidden = 0;
    if (!reader.ReadU8(hidden))
        return;
    // The player's own setting comes from the status update instead, and this byte must not
    // overwrite it.
    if (!IsOwnCharacter())
        f_.hiddenStats = hidden != 0;
    // A hidden profile carries neither these two numbers nor the award list further down, so the
    // former values stay.
    if (hidden == 0 && (!reader.ReadI32(f_.rebangPlacings) || !reader.ReadI32(f_.achievementPoints)))
        return;
    int32_t* const counters[] = {&f_.playerKills, &f_.npcKills, &f_.followers, &f_.controlledAmount, &f_.colonyCount,
                                 &f_.paradisesOwned};
    for (int32_t* counter : counters) {
        if (!reader.ReadI32(*counter))
            return;
    }
    if (!reader.ReadFloat(f_.profileValue) || !reader.ReadI32(f_.secondsSinceOnline) || !reader.ReadI32(f_.rankingPosition)
        || !reader.ReadI32(f_.rankingTier))
        return;
    if (!reader.ReadString(text))
        return;
    f_.extraText = text;
    if (hidden == 0) {
        uint32_t count = 0;
        if (!reader.ReadU32(count) || !CountFits(reader, count, 4))
            return;
        std::vector<int32_t> awards;
        // Awards past the limit are still read, which leaves the reader at the start of the
        // contracts.
        for (uint32_t i = 0; i < count; ++i) {
            int32_t award = 0;
            reader.ReadI32(award);
            if (awards.size() < kMaxListEntries)
                awards.push_back(award);
        }
        awards_ = std::move(awards);
    }
    uint32_t contracts = 0;
    if (!reader.ReadU32(contracts) || !CountFits(reader, contracts, kMinContractBytes))
        return;
    // Ids and names are paired by index, so they are built aside and moved in together; a read
    // failing midway leaves both old lists.
    std::vector<int32_t> ids;
    std::vector<std::string> names;
    for (uint32_t i = 0; i < contracts; ++i) {
        int32_t id = 0;
        if (!reader.ReadI32(id) || !reader.ReadString(text))
            return;
        ids.push_back(id);
        names.push_back(text);
    }
    // A list longer than any corporation can have is stepped over and not kept.
    if (contracts <= kMaxListEntries) {
        contractIds_ = std::move(ids);
        contractNames_ = std::move(names);
    }
    if (!reader.ReadI32(f_.furtherProfileValues[0]))
        return;
    // These fields are on the wire only in a Blitzkrieg galaxy, so the galaxy kind must be known
    // before the record is read.
    if (World::IsBlitzkriegGalaxy()) {
        if (!reader.ReadFloat(f_.teamBattleRating))
            return;
        for (int32_t& counter : f_.teamBattleCounters) {
            if (!reader.ReadI32(counter))
                return;
        }
        if (!reader.ReadBool(f_.provisionalRating))
            return;
    }
    if (reader.ReadI32(f_.badges))
        reader.ReadI32(f_.daysUntilErasable);
}

void ClientCharacter::ReadStatusUpdate(PacketReader& reader)
{
    f_.received = true;
    ReadStatusFields(reader);
    World::SetExtraText(f_.extraText);
}

void ClientCharacter::ReadStatusFields(PacketReader& reader)
{
    uint16_t fuel = 0;
    int32_t number = 0;
    // The id comes first because the setters called further down, here and in ReadFromPacket, use
    // it to tell whether this is the player's own character.
    if (!reader.ReadI32(f_.id) || !reader.ReadU16(fuel))
        return;
    SetWarpFuel(fuel);
    if (!reader.ReadI32(number))
        return;
    // The balance is kept before the credits are set: setting them tells the open
    // screens, and the bank shows both figures.
    int32_t balance = 0;
    const bool haveBalance = reader.ReadI32(balance);
    if (haveBalance)
        f_.bankBalance = balance;
    // The credits are set even when the balance could not be read; the reading ends just after.
    SetCredits(number);
    uint8_t byte = 0;
    if (!haveBalance || !reader.ReadU8(byte))
        return;
    World::SetStatusFlag(byte);
    if (!reader.ReadI32(f_.statusWord) || !reader.ReadBool(f_.hiddenStats) || !reader.ReadU8(byte))
        return;
    f_.statusByte = byte;
    for (int32_t& value : f_.statusValues) {
        if (!reader.ReadI32(value))
            return;
    }
    for (uint8_t& component : f_.nameColor) {
        if (!reader.ReadU8(component))
            return;
    }
    if (World::ConsumePendingNameColor(f_.nameColor[0], f_.nameColor[1], f_.nameColor[2])) {
        if (CharacterDisplays* session = Session())
            session->AddChatLine("Name color successfully changed.");
    }
    std::string text;
    if (!reader.ReadString(text))
        return;
    f_.statusText = text;
    std::vector<uint8_t> colonyBytes;
    if (!reader.ReadByteVector(colonyBytes))
        return;
    World::KeepColonyBytes(colonyBytes);
    // A server below this build sends no flag colours, and reading them anyway would take bytes of
    // the fields that follow.
    if (World::ServerBuild() >= kFlagColorsBuild) {
        std::vector<uint32_t> colors;
        if (!reader.ReadU32Vector(colors))
            return;
        customFlagColors_ = std::move(colors);
        if (CharacterDisplays* session = Session())
            session->RefreshGalaxyMarks();
    }
    // Stepped over so that the reader stands at the general record.
    uint8_t unusedByte = 0;
    uint32_t unusedWord = 0;
    if (!reader.ReadU8(unusedByte) || !reader.ReadU32(unusedWord))
        return;
    ReadFromPacket(reader);
}

void ClientCharacter::SetName(const std::string& name)
{
    if (name == f_.name)
        return;
    f_.name = name;
    if (CharacterDisplays* session = Session())
        session->UpdateNameDisplay();
}

void ClientCharacter::SetRankTitle(const std::string& title)
{
    if (title == f_.rankTitle)
        return;
    f_.rankTitle = title;
    if (CharacterDisplays* session = Session())
        session->UpdateNameDisplay();
}

// Stores the credits whatever the HUD state; only the sound and the HUD figure depend on it. The
// first known amount after kUnknownCredits is no gain and makes no sound.
void ClientCharacter::SetCredits(int32_t credits)
{
    const int32_t previous = f_.credits;
    CharacterDisplays* session = Session();
    const bool hudShown = session && !session->IsHudTextSuppressed();
    if (credits > previous && previous != kUnknownCredits && hudShown && !World::IsBlitzkriegGalaxy()) {
        // The difference is taken in double, as it could overflow an int32_t. The level grows with
        // the gain up to a million: 250000 gives 100 + 15 = 115, and a million or more gives 160.
        const double gain = static_cast<double>(credits) - previous;
        PlayGameSound(kCreditSound, 100 + Brisk::SaturatingInt(60.0 * std::min(1.0, gain / 1000000.0)));
    }
    if (hudShown)
        session->ShowCredits(credits);
    f_.credits = credits;
    // Comes after the store, so code that reads the credits from this record sees the new amount.
    if (credits != previous)
        World::OfferCredits();
}

void ClientCharacter::SetWarpFuel(float gallons)
{
    const float previous = f_.warpFuel;
    if (CharacterDisplays* session = Session()) {
        session->ShowWarpFuel(gallons);
        // Each warning is given on the way down through its mark, not again while the fuel stays
        // below: 120 to 80 warns once, 80 to 70 not at all, and 120 to 40 gives both messages.
        if (gallons < 100.0f && previous > 100.0f) {
            PlayGameSound(kFuelSound, kFuelLevel);
            session->ShowStatusMessage("Captain, we have less than 100 gallons of warp fuel remaining.", kFuelWarningSeconds);
        }
        if (gallons < 50.0f && previous > 50.0f) {
            PlayGameSound(kFuelSound, kFuelLevel);
            session->ShowStatusMessage("Fuel tank down to 50. Perhaps we should find a safe place to dock for the night.",
                                       kFuelWarningSeconds);
        }
    }
    f_.warpFuel = gallons;
}

void ClientCharacter::SetCorporation(int32_t id)
{
    CharacterDisplays* session = Session();
    if (session && IsOwnCharacter()) {
        session->SetPlayerShipTeam(id);
        // Going from no corporation (0) to one gives no notice. The new id is stored at the end
        // because this test needs the old one.
        if (f_.corporationId != 0 && f_.corporationId != id)
            session->ShowStatusMessage("Corporate affiliation changed.", kCorporationNoticeSeconds);
    }
    f_.corporationId = id;
}

// Only the player's own title is worked out here, replacing the one the server sent; other
// captains keep the server's title and just have their radar name refreshed. The title is written
// directly, not through SetRankTitle, so the displays are told here.
void ClientCharacter::RebuildRankTitle()
{
    if (IsOwnCharacter()) {
        f_.rankTitle = RankTitle(Brisk::SaturatingInt(f_.experience), Brisk::SaturatingInt(f_.reputation), IsFemale(), f_.rankingPosition,
                                 f_.rankingTier);
        if (CharacterDisplays* session = Session()) {
            session->UpdateExpRepDisplay();
            session->UpdateNameDisplay();
            session->SetCaptainRankTitle(f_.id, f_.rankTitle);
        }
    }
    if (CharacterDisplays* session = Session())
        session->RefreshRadarCaptainName(f_.id);
}

void ClientCharacter::SetExperience(float experience)
{
    // An unchanged value skips the rebuild; SetReputation has no such test, so reading a record's
    // standing rebuilds the title at least once.
    if (experience == f_.experience)
        return;
    f_.experience = experience;
    RebuildRankTitle();
}

void ClientCharacter::SetReputation(float reputation)
{
    f_.reputation = reputation;
    RebuildRankTitle();
}

void ClientCharacter::SetRanking(int32_t position, int32_t tier)
{
    f_.rankingPosition = position;
    f_.rankingTier = tier;
    RebuildRankTitle();
}

void ClientCharacter::SetStats(int32_t charisma, int32_t dexterity, int32_t wisdom)
{
    // Only the low byte is kept, which changes nothing for the bytes a packet brings; 300 would
    // become 44.
    f_.charisma = charisma & 0xFF;
    f_.dexterity = dexterity & 0xFF;
    f_.wisdom = wisdom & 0xFF;
}

void ClientCharacter::SetAugment(int slot, int32_t kind)
{
    if (slot < 0 || slot >= kAugmentSlots)
        return;
    // The sound marks an empty slot being filled, so the old kind must be looked at before the
    // store below.
    if (GetAugment(slot) == 0 && kind != 0 && f_.augmentsActive && IsOwnCharacter())
        PlayGameSound(kAugmentSound, kAugmentLevel);
    // Kinds are stored XORed with the mask and GetAugment applies it again to get them back, so
    // the array must not be read or written directly without it.
    f_.augments[static_cast<size_t>(slot)] = static_cast<uint32_t>(kind) ^ kAugmentMask;
}

void ClientCharacter::SetLastPurchase(int32_t code)
{
    // Other codes leave the last stored purchase as it was.
    if (code >= kFirstStoredPurchase && code <= kLastStoredPurchase)
        f_.lastPurchase = code;
}

std::string ClientCharacter::GetTitledName() const
{
    return f_.rankTitle + " " + f_.name;
}

void ClientCharacter::GetNameColor(uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    red = f_.nameColor[0];
    green = f_.nameColor[1];
    blue = f_.nameColor[2];
}

int32_t ClientCharacter::GetPersonalHoldings(int32_t& colonyCount) const
{
    colonyCount = f_.colonyCount;
    return f_.controlledAmount;
}

int32_t ClientCharacter::GetAugment(int slot) const
{
    // A slot out of range reads as 0, the same as an empty one.
    if (slot < 0 || slot >= kAugmentSlots)
        return 0;
    return static_cast<int32_t>(f_.augments[static_cast<size_t>(slot)] ^ kAugmentMask);
}

int ClientCharacter::CountActiveAugments() const
{
    // Inactive augments count as none here, while CountAugments goes by kind alone and does not
    // look at the flag.
    if (!f_.augmentsActive)
        return 0;
    int count = 0;
    for (int slot = 0; slot < kAugmentSlots; ++slot)
        count += GetAugment(slot) != 0;
    return count;
}

int ClientCharacter::CountAugments(int32_t kind) const
{
    int count = 0;
    // Asked for kind 0, this counts the empty slots.
    for (int slot = 0; slot < kAugmentSlots; ++slot)
        count += GetAugment(slot) == kind;
    return count;
}

bool ClientCharacter::BaseAttributesPlausible() const
{
    // The sum and each value have their own limit: 10, 5 and 0 pass, 10, 6 and 0 fail on the sum,
    // and 11, 2 and 2 fail on the single value.
    return f_.charisma + f_.dexterity + f_.wisdom <= kCreationPoints && f_.charisma <= kMaxAttribute
        && f_.dexterity <= kMaxAttribute && f_.wisdom <= kMaxAttribute;
}

int32_t ClientCharacter::WithAugmentBonus(int32_t base, int32_t augmentKind, bool& bonusUsed, bool withBonus) const
{
    if (!withBonus)
        return base;
    const int augments = CountAugments(augmentKind);
    // The flag is only ever raised, so the caller must set it to false first and can gather
    // several attributes in one flag.
    if (augments > 0)
        bonusUsed = true;
    // Each matching augment adds two: a base of 5 with two of them gives 9.
    return base + 2 * augments;
}

int32_t ClientCharacter::GetCharisma(bool& bonusUsed, bool withBonus) const
{
    const int32_t value = WithAugmentBonus(f_.charisma, AugmentCharisma, bonusUsed, withBonus);
    // Implausible base attributes bring the value with bonuses down to 1; without bonuses the
    // stored base is returned as it is.
    return withBonus && !BaseAttributesPlausible() ? 1 : value;
}

int32_t ClientCharacter::GetWisdom(bool& bonusUsed, bool withBonus) const
{
    const int32_t value = WithAugmentBonus(f_.wisdom, AugmentWisdom, bonusUsed, withBonus);
    return withBonus && !BaseAttributesPlausible() ? 1 : value;
}

int32_t ClientCharacter::GetDexterity(bool& bonusUsed, bool withBonus) const
{
    int32_t value = WithAugmentBonus(f_.dexterity, AugmentDexterity, bonusUsed, withBonus);
    // Either of the two badge bits gives the bonus, and both together still add 2, not 4.
    if (withBonus && (f_.badges & 0x6) != 0) {
        bonusUsed = true;
        value += 2;
    }
    return value;
}

float ClientCharacter::ShieldEmanatorFactor() const
{
    // Each emanator takes a tenth off the factor, so two give 0.8 and none gives 1.
    return 1.0f - 0.1f * static_cast<float>(CountAugments(AugmentShieldEmanator));
}

float ClientCharacter::SuperconductorBonus() const
{
    return 14.0f * static_cast<float>(CountAugments(AugmentSuperconductor));
}

float ClientCharacter::MapAugmentBonus() const
{
    return 0.75f * static_cast<float>(CountAugments(AugmentMap));
}

bool ClientCharacter::IsFemale() const
{
    return IsFemalePortrait(f_.portrait);
}

std::string ClientCharacter::GetHonorific(bool capitalised) const
{
    if (IsFemale())
        return capitalised ? "Madam" : "madam";
    return capitalised ? "Sir" : "sir";
}

bool ClientCharacter::IsUnaffiliated() const
{
    // In a Blitzkrieg galaxy nobody counts as unaffiliated, whatever the id.
    return f_.corporationId <= 0 && !World::IsBlitzkriegGalaxy();
}

bool ClientCharacter::IsAlliedCorporation(int32_t id) const
{
    // Id 0 stands for no corporation and is never allied, even if the contract list held it.
    return id != 0 && std::find(contractIds_.begin(), contractIds_.end(), id) != contractIds_.end();
}

bool ClientCharacter::IsFriendlyCorporation(int32_t id) const
{
    return id != 0 && f_.corporationId != 0 && (id == f_.corporationId || IsAlliedCorporation(id));
}

// Friendly means the same corporation, a contract held by either side with the other's
// corporation, or a contract both hold with a third one: lists {7, 9} and {9} are friendly through
// 9. A null argument compares with the player's character, and without one the answer is false.
bool ClientCharacter::IsFriendlyWith(const ClientCharacter* other) const
{
    if (!other)
        other = World::PlayerCharacter();
    if (!other)
        return false;
    if (f_.corporationId != 0 && f_.corporationId == other->f_.corporationId)
        return true;
    if (IsAlliedCorporation(other->f_.corporationId) || other->IsAlliedCorporation(f_.corporationId))
        return true;
    for (int32_t id : contractIds_) {
        if (other->IsAlliedCorporation(id))
            return true;
    }
    return false;
}

bool ClientCharacter::HasAward(int32_t code) const
{
    return std::find(awards_.begin(), awards_.end(), code) != awards_.end();
}

void ClientCharacter::CountAwardPlaces(int& first, int& second, int& topTen) const
{
    first = second = topTen = 0;
    for (int32_t entry : awards_) {
        const int code = AwardCode(entry);
        if (code < 1 || code > 42)
            continue;
        // The codes run in threes from 1 in the order first, second, top ten, so the remainder
        // tells the place: 34 and 40 leave 1 and are firsts, 41 leaves 2, 42 leaves 0.
        switch (code % 3) {
        case 1:
            ++first;
            break;
        case 2:
            ++second;
            break;
        default:
            ++topTen;
            break;
        }
    }
}

int32_t ClientCharacter::Score() const
{
    int first = 0;
    int second = 0;
    int topTen = 0;
    CountAwardPlaces(first, second, topTen);
    // One first place, two top tens and one re-bang second place make 500 + 300 + 50 = 850.
    return 500 * first + 250 * second + 150 * topTen + 100 * GetRebangFirstPlaces() + 50 * GetRebangSecondPlaces()
        + 25 * GetRebangTopTenFinishes();
}

std::string ClientCharacter::LastSeenText() const
{
    // Tested first because the marker is -1, which the subtraction below would turn into a time
    // one second ahead.
    if (f_.secondsSinceOnline == kOnlineNow)
        return "Online now";
    Brisk::TimeTextOptions options;
    options.numericDate = true;
    options.utc = true;
    options.withYear = f_.secondsSinceOnline > kYearShownAfter;
    return Brisk::FormatTimeText(Brisk::GetUnixTime() - f_.secondsSinceOnline, options);
}
