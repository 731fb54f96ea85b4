#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class PacketReader;

// The client's record of a player character: the player's own (held by the client
// object) or another whose profile is open. Filled from the server's character
// record and the player's status update; its setters keep the in-space session's
// displays, the status bar and the radar in step and play the credit, fuel and
// augment sounds, but only while a session is installed. Reading stops at the first
// field the message does not hold; what was read before stays. Counts from the
// message are bounded by the bytes left, so a bad count stops the reading instead of
// misaligning the fields after it.
class ClientCharacter {
public:
    static constexpr int32_t kUnknownCredits = -5000;
    static constexpr int kAugmentSlots = 3;
    static constexpr uint32_t kMaxListEntries = 256;
    // Augment slots never hold a plain kind in memory; an empty slot holds the mask.
    static constexpr uint32_t kAugmentMask = 0x5A3C96E1u;

    // Augment kinds the record gives effects to.
    enum AugmentKind : int32_t {
        AugmentWisdom = 1,
        AugmentDexterity = 2,
        AugmentCharisma = 3,
        AugmentMap = 6,
        AugmentShieldEmanator = 7,
        AugmentSuperconductor = 8,
    };

    ClientCharacter();

    // The character record message.
    void ReadFromPacket(PacketReader& reader);
    // The player's own status message, which ends with a character record.
    void ReadStatusUpdate(PacketReader& reader);

    void Clear();
    void Reset();
    void SetId(int32_t id) { f_.id = id; }
    void SetName(const std::string& name);
    void SetRankTitle(const std::string& title);
    void SetCredits(int32_t credits);
    void SetWarpFuel(float gallons);
    void SetCorporation(int32_t id);
    void SetExperience(float experience);
    void SetReputation(float reputation);
    // The place in the rankings, which the rank title reads.
    void SetRanking(int32_t position, int32_t tier);
    void SetStats(int32_t charisma, int32_t dexterity, int32_t wisdom);
    void SetAugment(int slot, int32_t kind);
    void SetLastPurchase(int32_t code);
    void SetPortrait(int32_t portrait) { f_.portrait = portrait & 0xFF; }
    void SetBadges(int32_t badges) { f_.badges = badges; }

    int32_t GetId() const { return f_.id; }
    const std::string& GetName() const { return f_.name; }
    const std::string& GetRankTitle() const { return f_.rankTitle; }
    // The rank title, a blank and the name, as plain text.
    std::string GetTitledName() const;
    const std::string& GetQuote() const { return f_.quote; }
    const std::string& GetCorporationName() const { return f_.corporationName; }
    int32_t GetCorporationId() const { return f_.corporationId; }
    const std::string& GetStatusText() const { return f_.statusText; }
    const std::string& GetExtraText() const { return f_.extraText; }
    int32_t GetCredits() const { return f_.credits; }
    // The player's Admiral Tokens as the premium store last heard them from the server
    // (no other message tells them); 0 until then. A value that is not finite counts as 0.
    float GetTokenBalance() const { return f_.tokenBalance; }
    void SetTokenBalance(float tokens) { f_.tokenBalance = std::isfinite(tokens) ? tokens : 0.0f; }
    int32_t GetBankBalance() const { return f_.bankBalance; }
    float GetWarpFuel() const { return f_.warpFuel; }
    float GetExperience() const { return f_.experience; }
    float GetReputation() const { return f_.reputation; }
    int32_t GetPortrait() const { return f_.portrait; }
    int32_t GetBadges() const { return f_.badges; }
    // The portrait's overlay layers, one bit a layer.
    int32_t GetPortraitLayers() const { return f_.secondPortrait; }
    // Above zero while the character may choose a name colour (the status message's
    // last counter).
    int32_t GetNameColorGate() const { return f_.statusValues[4]; }
    void SetHiddenStats(bool hidden) { f_.hiddenStats = hidden; }
    int32_t GetAchievementPoints() const { return f_.achievementPoints; }
    int32_t GetLastPurchase() const { return f_.lastPurchase; }
    void GetNameColor(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // The personally controlled amount; writes the personal colony count.
    int32_t GetPersonalHoldings(int32_t& colonyCount) const;
    int32_t GetPlayerKills() const { return f_.playerKills; }
    int32_t GetNpcKills() const { return f_.npcKills; }
    int32_t GetFollowers() const { return f_.followers; }
    int32_t GetParadisesOwned() const { return f_.paradisesOwned; }
    float GetProfileValue() const { return f_.profileValue; }
    int32_t GetRankingPosition() const { return f_.rankingPosition; }
    int32_t GetRankingTier() const { return f_.rankingTier; }
    int32_t GetSecondsSinceOnline() const { return f_.secondsSinceOnline; }
    int32_t GetDaysUntilErasable() const { return f_.daysUntilErasable; }
    bool HasUNCommission() const { return f_.unCommission; }
    bool HasHiddenStats() const { return f_.hiddenStats; }
    bool WasReceived() const { return f_.received; }
    float GetTeamBattleRating() const { return f_.teamBattleRating; }
    const std::array<int32_t, 4>& GetTeamBattleCounters() const { return f_.teamBattleCounters; }
    bool IsRatingProvisional() const { return f_.provisionalRating; }
    const std::vector<int32_t>& GetAwards() const { return awards_; }
    const std::vector<int32_t>& GetContractCorporations() const { return contractIds_; }
    const std::vector<std::string>& GetContractCorporationNames() const { return contractNames_; }
    // The player's custom galaxy-map flag colours (0xRRGGBB), as the server keeps them.
    const std::vector<uint32_t>& GetCustomFlagColors() const { return customFlagColors_; }
    int32_t GetRebangFirstPlaces() const { return static_cast<int16_t>(f_.rebangPlacings >> 16); }
    int32_t GetRebangSecondPlaces() const { return (f_.rebangPlacings >> 8) & 0xFF; }
    int32_t GetRebangTopTenFinishes() const { return f_.rebangPlacings & 0xFF; }

    int32_t GetAugment(int slot) const;
    int CountActiveAugments() const;
    int32_t GetCharisma(bool& bonusUsed, bool withBonus) const;
    int32_t GetDexterity(bool& bonusUsed, bool withBonus) const;
    int32_t GetWisdom(bool& bonusUsed, bool withBonus) const;
    float ShieldEmanatorFactor() const;
    float SuperconductorBonus() const;
    float MapAugmentBonus() const;
    bool IsFemale() const;
    std::string GetHonorific(bool capitalised) const;
    bool IsUnaffiliated() const;
    bool IsAlliedCorporation(int32_t id) const;
    bool IsFriendlyCorporation(int32_t id) const;
    // Null stands for the player's own character.
    bool IsFriendlyWith(const ClientCharacter* other) const;
    bool HasAward(int32_t code) const;
    void CountAwardPlaces(int& first, int& second, int& topTen) const;
    int32_t Score() const;
    std::string LastSeenText() const;

private:
    bool IsOwnCharacter() const;
    int CountAugments(int32_t kind) const;
    // Charisma and wisdom with bonus answer 1 for base attributes no character can be
    // made with: more than 15 points in all or more than 10 in one.
    bool BaseAttributesPlausible() const;
    int32_t WithAugmentBonus(int32_t base, int32_t augmentKind, bool& bonusUsed, bool withBonus) const;
    // Reads the record's fields; experience and reputation are handed out rather than
    // set, so that they are applied once whatever was read.
    void ReadRecordFields(PacketReader& reader, int32_t& experience, int32_t& reputation, bool& haveStanding);
    void ReadStatusFields(PacketReader& reader);
    void RebuildRankTitle();

    // Everything Clear resets; the lists stay as they are.
    struct Fields {
        int32_t id = 0;
        int32_t portrait = 0;
        int32_t secondPortrait = 0;
        std::string name;
        std::string rankTitle;
        std::string quote;
        std::string corporationName;
        std::string statusText;
        float warpFuel = 0.0f;
        int32_t credits = kUnknownCredits;
        int32_t bankBalance = 0;
        float tokenBalance = 0.0f;
        float experience = 0.0f;
        float reputation = 0.0f;
        int32_t corporationId = 0;
        int32_t charisma = 0;
        int32_t dexterity = 0;
        int32_t wisdom = 0;
        int32_t rebangPlacings = 0;
        int32_t rankingPosition = 0;
        int32_t rankingTier = 0;
        int32_t statusByte = 0;
        int32_t statusWord = 0;
        int32_t achievementPoints = 0;
        int32_t playerKills = 0;
        int32_t npcKills = 0;
        int32_t followers = 0;
        int32_t controlledAmount = 0;
        int32_t colonyCount = 0;
        int32_t paradisesOwned = 0;
        float profileValue = 0.0f;
        int32_t secondsSinceOnline = 0;
        std::array<int32_t, 2> furtherProfileValues {};
        int32_t badges = 0;
        std::array<int32_t, 5> statusValues {};
        std::array<uint8_t, 3> nameColor {199, 199, 199};
        std::array<uint32_t, kAugmentSlots> augments {kAugmentMask, kAugmentMask, kAugmentMask};
        bool augmentsActive = false;
        bool unCommission = false;
        bool hiddenStats = false;
        bool received = false;
        int32_t daysUntilErasable = -1;
        int32_t lastPurchase = 114;
        std::string extraText;
        float teamBattleRating = 1000.0f;
        std::array<int32_t, 4> teamBattleCounters {};
        bool provisionalRating = false;
    };
    Fields f_;
    std::vector<int32_t> awards_;
    std::vector<int32_t> contractIds_;
    std::vector<std::string> contractNames_;
    std::vector<uint32_t> customFlagColors_;
};
