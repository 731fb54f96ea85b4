// The player's ship destroyed and the escape pod: the debris, the enter block and the
// pod's notice.
#include "space/arena/ArenaView.h"

#include "engine/core/Clock.h"
#include "space/GObj.h"
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

void ArenaView::OnPlayerShipDestroyed(int32_t, int32_t)
{
    if (world_.PlayerShip() == nullptr)
        return;
    const int64_t now = Brisk::GetUnixTime();
    if (now - flight_->GetEnterBlockedTime() < kDestructionGapSeconds || now - timers_->lastShipDestroyed < kDestructionGapSeconds)
        return;
    SpawnDebrisBursts(world_.PlayerShip(), DebrisSpawn{});
    timers_->lastShipDestroyed = now;
    flight_->BlockEnter(now);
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
    flight_->SetEnterBlocked(false);
    if (ShipRecord() != nullptr && !condition_->IsDueling())
        flight_->ShowNotice("Escape Pod activated. Go to shipyards and trade in for a new ship.", 3.0f);
}
