#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PacketReader;

// One reward of a mission: 0 credits, 1 experience, 2 reputation.
struct MissionReward {
    int32_t kind = 0;
    float amount = 0.0f;

    // "250.0 Experience"; a kind without a word gives the number alone.
    std::string Text() const;
};

// One goal of a mission, kept as the server sends it.
struct MissionGoal {
    int32_t kind = 8;
    std::array<int32_t, 12> values {};
    int32_t target = -1;
    std::string text;
    int32_t extra = -1;
    int32_t last = 0;
};

// One mission as the server offers or reports it: kind, name, three texts, goals,
// rewards and further pairs, and the texts the mission windows show. Reading stops
// at the first field the message does not hold; what was read before stays, and a
// goal, reward or pair read only in part is not added.
class Mission {
public:
    struct Pair {
        int32_t kind = 0;
        int32_t value = 0;
    };

    Mission() { Reset(); }

    void Reset();
    void ReadFromPacket(PacketReader& reader);

    // Replace the string's content.
    void OfferText(std::string& out) const;
    void BriefText(std::string& out) const;
    // Appends to the string.
    void CompletionText(std::string& out) const;

    int32_t GetKind() const { return kind_; }
    int32_t GetFirstValue() const { return firstValue_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetOfferText() const { return offer_; }
    const std::string& GetBriefText() const { return brief_; }
    const std::string& GetCompletionText() const { return completion_; }
    const std::vector<MissionGoal>& GetGoals() const { return goals_; }
    const std::vector<MissionReward>& GetRewards() const { return rewards_; }
    const std::vector<Pair>& GetPairs() const { return pairs_; }

private:
    void AppendRewardLines(std::string& out) const;

    std::string name_;
    std::string offer_;
    std::string brief_;
    std::string completion_;
    int32_t firstValue_ = -1;
    int32_t kind_ = -1;
    std::vector<MissionGoal> goals_;
    std::vector<MissionReward> rewards_;
    std::vector<Pair> pairs_;
};
