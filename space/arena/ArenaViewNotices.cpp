// The player's ship destroyed and the escape pod: the debris, the enter block and the
// pod's notice.
#include "space/arena/ArenaView.h"

#include "engine/core/Clock.h"
#include "space/GObj.h"

void ArenaView::OnPlayerShipDestroyed(int32_t, int32_t)
{
    if (world_.PlayerShip() == nullptr)
        return;
    const int64_t now = Brisk::GetUnixTime();
    if (now - enterBlockedTime_ < kDestructionGapSeconds || now - timers_->lastShipDestroyed < kDestructionGapSeconds)
        return;
    SpawnDebrisBursts(world_.PlayerShip(), DebrisSpawn{});
    timers_->lastShipDestroyed = now;
    enterBlockedTime_ = now;
    enterBlocked_ = true;
    // A second, silent display: one burst of 64 particles without explosions.
    ShowHitEffect(HitDisplay{.kind = 1,
                             .objectId = world_.PlayerShip()->GetId(),
                             .point = world_.PlayerShip()->GetPosition(),
                             .secondPoint = world_.PlayerShip()->GetVelocity(),
                             .debris = DebrisSpawn{.bursts = 1, .explosions = false, .timeSpread = 0.0f, .particleCount = 64.0f},
                             .soundId = kSilentHit});
    EscapePodNotice();
}

void ArenaView::EscapePodNotice()
{
    enterBlocked_ = false;
    if (ShipRecord() != nullptr && !IsDueling())
        ShowNotice("Escape Pod activated. Go to shipyards and trade in for a new ship.", 3.0f);
}
