/*
 * Turns a mission message into a Mission and builds the coloured texts shown for it.
 * ReadFromPacket stores each field once it has been read whole, and the text builders then work
 * from the stored fields alone. OfferText and CompletionText share AppendRewardLines, which puts
 * one MissionReward::Text on each line, and both leave out the reward heading when there are no
 * rewards.
 */
#include "game/records/Mission.h"

#include "net/PacketReader.h"

#include <cstdio>

std::string MissionReward::Text() const
{
    // The largest float needs 39 digits, a sign, the point and one decimal, 42 characters in all,
    // so 64 hold any amount.
    char number[64];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(amount));
    switch (kind) {
    case 0:
        return std::string(number) + " Credits";
    case 1:
        return std::string(number) + " Experience";
    case 2:
        return std::string(number) + " Reputation";
    default:
        return number;
    }
}

void Mission::Reset()
{
    firstValue_ = -1;
    // A kind read from a message is a byte, 0 to 255, so -1 can only mean that none has been read.
    kind_ = -1;
    name_.clear();
    offer_.clear();
    completion_.clear();
    goals_.clear();
    rewards_.clear();
    pairs_.clear();
}

// The brief text comes before the offer text in the message, so these reads must keep their order.
void Mission::ReadFromPacket(PacketReader& reader)
{
    uint8_t byte = 0;
    if (!reader.ReadU8(byte))
        return;
    kind_ = byte;
    std::string text;
    if (!reader.ReadString(text))
        return;
    name_ = text;
    if (!reader.ReadStringList(text))
        return;
    brief_ = text;
    if (!reader.ReadStringList(text))
        return;
    offer_ = text;
    if (!reader.ReadU8(byte))
        return;
    // A zero byte means that no completion text follows; completion_ then keeps what it held
    // before.
    if (byte != 0) {
        if (!reader.ReadStringList(text))
            return;
        completion_ = text;
    }

    uint8_t count = 0;
    if (!reader.ReadU8(count))
        return;
    // Cleared only once the new count is known: a message ending before it leaves the old goals,
    // one ending later leaves the new goals read so far.
    goals_.clear();
    for (int i = 0; i < count; ++i) {
        MissionGoal goal;
        if (!reader.ReadU8(byte))
            return;
        goal.kind = byte;
        for (int32_t& value : goal.values) {
            if (!reader.ReadI32(value))
                return;
        }
        // These three follow the twelve values directly; the goal's text is not part of the
        // message.
        if (!reader.ReadI32(goal.target) || !reader.ReadI32(goal.extra) || !reader.ReadI32(goal.last))
            return;
        goals_.push_back(goal);
    }

    if (!reader.ReadU8(count))
        return;
    rewards_.clear();
    for (int i = 0; i < count; ++i) {
        MissionReward reward;
        if (!reader.ReadU8(byte) || !reader.ReadFloat(reward.amount))
            return;
        reward.kind = byte;
        rewards_.push_back(reward);
    }

    if (!reader.ReadU8(count))
        return;
    pairs_.clear();
    for (int i = 0; i < count; ++i) {
        Pair pair;
        if (!reader.ReadU8(byte) || !reader.ReadI32(pair.value))
            return;
        pair.kind = byte;
        pairs_.push_back(pair);
    }
}

void Mission::AppendRewardLines(std::string& out) const
{
    for (const MissionReward& reward : rewards_)
        out += reward.Text() + "\n";
}

void Mission::OfferText(std::string& out) const
{
    out = "~{green}~Mission: ~{white}~" + name_ + "\n" + offer_ + "\n";
    if (!rewards_.empty()) {
        out += "~{yellow}~Rewards:~{white}~\n";
        AppendRewardLines(out);
    }
}

void Mission::BriefText(std::string& out) const
{
    out = "~{green}~Brief description:~{white}~\n" + brief_;
}

void Mission::CompletionText(std::string& out) const
{
    out += "~{yellow}~Mission Complete!~{white}~\n\nMission: " + name_ + "\n" + completion_ + "\n";
    if (!rewards_.empty()) {
        out += "~{green}~You receive:~{white}~\n";
        AppendRewardLines(out);
    }
}
