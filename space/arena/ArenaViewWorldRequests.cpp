// What the world's objects ask the session for, carried out: sparks, explosions,
// exhaust puffs and particle bursts through the effect spawners, blast damage to the
// player's ship, the end of an object's looping sounds and the shots fired on the
// server's word through the weapon fire.
#include "space/arena/ArenaView.h"

#include "space/effects/EffectSpawner.h"
#include "space/session/PlayerCondition.h"
#include "space/weapons/WeaponFire.h"

#include <variant>

void ArenaView::WorldRequests::CarryOut(const WorldRecord& record)
{
    ArenaView& view = view_;
    struct Carry {
        ArenaView& view;
        void operator()(const ShotEffect& effect) const
        {
            view.Effects().SpawnEffect(effect.position, effect.velocity, effect.name, effect.startDelay, effect.drag,
                             effect.frameDuration, static_cast<uint8_t>(effect.flag));
        }
        void operator()(const ExplosionAt& at) const
        {
            view.Effects().SpawnExplosion(nullptr, at.explosion.startDelay, at.explosion.velocityFactor, at.explosion.withSound,
                                &at.source.position, &at.source.velocity);
        }
        void operator()(const ExhaustPuff& puff) const
        {
            // A missile's trail: behind it, steady.
            view.Effects().SpawnSmallExplosion(puff.source, EffectSpawner::PuffSpawn{.forward = false, .blue = puff.blue, .steady = true});
        }
        void operator()(const ParticleBurstAt& burst) const
        {
            // A mine going off.
            view.Effects().SpawnParticleBurst(EffectSpawner::BurstSpawn{.position = burst.position,
                                               .velocity = burst.velocity,
                                               .spread = 1050.0f,
                                               .count = 55.0f,
                                               .particleIndex = burst.particle,
                                               .leadTime = 0.0f,
                                               .drag = burst.drag,
                                               .forced = true});
        }
        void operator()(const ShotBlast& blast) const
        {
            view.Condition().ApplyBlastDamage(blast.weaponKind, blast.ownerId, blast.x, blast.y,
                                  PlayerCondition::BlastFlags{.small = blast.flags[0],
                                             .heavy = blast.flags[1],
                                             .medium = blast.flags[2],
                                             .huge = blast.flags[3],
                                             .light = blast.flags[4],
                                             .large = blast.flags[5]});
        }
        void operator()(const LoopSoundStop& stop) const { view.Fire().StopLoopSounds(stop.objectId); }
        void operator()(const ShotLaunch& launch) const { view.Fire().LaunchShot(launch); }
        // The world carries its removals out itself.
        void operator()(const RemovalRecord&) const {}
    };
    std::visit(Carry{view}, record);
}
