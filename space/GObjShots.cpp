/*
 * Fires a fan of shots from one object and plays a single launch sound for the whole volley.
 * SpawnShotToward splits the velocity into a direction and a speed, turns the direction for each
 * shot and posts a ShotLaunch to the shooter's world. The sound's level then follows from the
 * distance to the player's ship, or is fixed when there is none.
 */
#include "space/GObj.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/SoundEffects.h"
#include "game/tables/WeaponTuning.h"
#include "space/PlayerViewpoint.h"
#include "space/world/SpaceWorld.h"
#include "space/ShotLaunch.h"

#include <algorithm>
#include <cmath>

// Shots an object fires on the server's word (a biodome's), spread around one
// direction, with their launch sound.

namespace {

// Shots start this far ahead of the shooter's centre.
constexpr float kMuzzleDistance = 33.0f;
constexpr int kLaunchSound = 91;
constexpr int kLaunchLevelWithoutShip = 127;
constexpr int kLaunchLevelCap = 180;

}  // namespace

void SpawnShotToward(GObj& shooter, const Brisk::Vector2& velocity, const float* lag, int shotKind, int count,
                     int spreadKind)
{
    // A count below two skips ShotSpreadSteps, so a lone shot flies exactly along the velocity.
    float angle = 0.0f;
    float step = 0.0f;
    if (count >= 2)
        ShotSpreadSteps(spreadKind, count, angle, step);
    Brisk::Vector2 dir = velocity;
    dir.Normalize();
    const float speed = velocity.Length();
    SpaceWorld* world = shooter.Roles().world;
    for (int i = 0; i < count; ++i) {
        Brisk::Vector2 d = dir;
        d.Rotate(angle);
        angle += step;
        ShotLaunch shot;
        shot.shooter = &shooter;
        shot.shotKind = shotKind;
        shot.ownerId = shooter.GetId();
        shot.team = shooter.State().team;
        shot.start = shooter.GetPosition() + d * kMuzzleDistance;
        shot.velocity = d;
        shot.velocity.SetLength(speed);
        shot.heading = static_cast<float>(VectorToFacing128(shot.velocity.x, shot.velocity.y));
        shot.catchUpTime = lag ? *lag : 0.0f;
        // Without a world each shot is logged instead of posted, and the launch sound below still
        // plays.
        if (world == nullptr) {
            Brisk::LogNotHandled("SpaceWorld", "LaunchShot");
            continue;
        }
        world->Post(shot);
    }
    int level = kLaunchLevelWithoutShip;
    const PlayerViewpoint* viewpoint = shooter.Roles().viewpoint;
    if (const GObj* ship = viewpoint ? viewpoint->PlayerShip() : nullptr) {
        const float distance = shooter.GetPosition().DistanceTo(ship->GetPosition());
        // A larger volley is heard as if nearer, since this divides the distance: 4 shots give 2 *
        // 0.5 + 2 = 3, so 900 units count as 300.
        const float spreadShare = std::max(1.0f, std::sqrt(static_cast<float>(count)) * 0.5f + 2.0f);
        level = std::min(kLaunchLevelCap, SoundManager::DistanceVolume(50, 200, distance / spreadShare, 32.0f, 4000.0f));
    }
    PlayGameSound(kLaunchSound, level);
}
