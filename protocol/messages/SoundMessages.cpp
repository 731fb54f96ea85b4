/*
 * Plays server-chosen sounds, at once or through the SoundScheduler's queue. A single sound uses
 * the level and delay sent with it; a sound pair takes its levels, spacing and repeats from the
 * FollowUpOf table, keyed by the first sound.
 */
#include "protocol/messages/SoundMessages.h"

#include "engine/core/CRand.h"
#include "game/SoundEffects.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/roles/NoticeClient.h"
#include "protocol/roles/SoundScheduler.h"

#include <cstdint>

namespace {

constexpr float kLongestDelay = 1000.0f;
constexpr float kShortestDelay = 0.001f;

// How a first sound is followed: the second sound (0 means as sent), the step between
// its plays, whether the step is jittered, how many plays beyond the first, levels.
struct FollowUp {
    int sound;
    double step;
    bool jitter;
    int repeats;
    int firstLevel;
    int secondLevel;
};

FollowUp FollowUpOf(uint16_t first)
{
    switch (first) {
    case 70:
    case 71:
    case 75:
        return {0, 0.42, true, 0, 162, 180};
    case 72:
        return {0, 0.39, true, 0, 162, 180};
    case 74:
        return {0, 0.44, true, 0, 162, 180};
    case 76:
        return {0, 0.58, true, 0, 162, 180};
    case 77:
        return {0, 0.46, true, 0, 162, 180};
    // One play beyond the first follow-up: the sound is queued at 0.13 and 0.26 seconds.
    case 89:
        return {89, 0.13, false, 1, 175, 180};
    case 95: {
        // Four follow-ups, at 0.28, 0.56, 0.84 and 1.12 seconds, or only the first two with the
        // short alarm on. Without a client the long form is used.
        const NoticeClient* client = Brisk::ServiceSlot<NoticeClient>::Get();
        return {95, 0.28, false, client && client->IsShortAlarmOn() ? 1 : 3, 245, 254};
    }
    default:
        return {0, 0.40, true, 0, 162, 180};
    }
}

// -0.04 to +0.11 seconds, so that a follow-up does not sound mechanical.
double Jitter()
{
    return ((Brisk::SharedCRand().Next() & 15) - 4) * 0.01;
}

}  // namespace

namespace SoundMessages {

void HandlePlaySound(PacketReader& message)
{
    uint16_t sound = 0;
    uint16_t level = 0;
    message.ReadU16(sound);
    message.ReadU16(level);
    if (message.Failed())
        return;
    // Older servers end the message before the delay.
    float delay = 0.0f;
    message.ReadFloat(delay);
    // Written as a negation so that NaN is refused too. A negative delay passes and plays at once.
    if (!(delay <= kLongestDelay))
        return;
    SoundScheduler* scheduler = Brisk::ServiceSlot<SoundScheduler>::Get();
    // Level 0 asks for the scheduler's default for this sound; with no scheduler it stays 0.
    const int playLevel = level != 0 ? level : scheduler ? scheduler->DefaultLevel(sound) : 0;
    if (delay <= kShortestDelay) {
        PlayGameSound(sound, playLevel);
        return;
    }
    if (SoundScheduler* queue = Reach<SoundScheduler>("SoundScheduler", "HandlePlaySound"))
        queue->QueueSound(sound, playLevel, delay);
}

void HandleSoundQueue(PacketReader& message)
{
    uint16_t first = 0;
    uint16_t second = 0;
    message.ReadU16(first);
    message.ReadU16(second);
    if (message.Failed())
        return;
    const FollowUp follow = FollowUpOf(first);
    PlayGameSound(first, follow.firstLevel);
    // A sound fixed by the table wins over the one sent. If both are 0, only the first sound
    // plays.
    const int sound = follow.sound != 0 ? follow.sound : second;
    if (sound == 0)
        return;
    SoundScheduler* queue = Reach<SoundScheduler>("SoundScheduler", "HandleSoundQueue");
    if (!queue)
        return;
    // Jitter is drawn once, before the loop: a step of 0.42 becomes 0.38 to 0.53 seconds.
    const double step = follow.step + (follow.jitter ? Jitter() : 0.0);
    for (int i = 0; i <= follow.repeats; ++i)
        queue->QueueSound(sound, follow.secondLevel, step * (i + 1));
}

void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::PlaySound, HandlePlaySound);
    dispatcher.Attach(GameMessage::SoundQueue, HandleSoundQueue);
}

}  // namespace SoundMessages
