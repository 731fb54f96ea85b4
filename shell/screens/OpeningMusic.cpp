/*
 * Offers a track to the sound manager and removes the music gap if it is accepted.
 */
#include "shell/screens/OpeningMusic.h"

#include "client/sound/SoundManager.h"
#include "space/SessionTimers.h"

void OpeningMusic::Cue(int track, bool counted)
{
    // The old value is tested, so 1, 9 and 17 pass; an uncounted cue leaves the counter alone.
    if (counted && timers_.musicCueCounter++ % 8 != 1)
        return;
    if (sound_ != nullptr && sound_->PromoteMusicTrack(track))
        sound_->SetMusicGap(0.0f);
}
