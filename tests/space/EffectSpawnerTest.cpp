// The session's effect spawners in a real session with a real sprite registry: what
// each puts into the object list from the pool, the explosion's sound by distance,
// the particle bursts and debris, the impact ring, the fizzle, and that a full pool
// shows and plays nothing.
#include "space/arena/ArenaView.h"
#include "space/effects/EffectSpawner.h"
#include "space/weapons/WeaponFire.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "game/SoundEffects.h"
#include "space/GFX.h"
#include "space/effects/MultiFX.h"
#include "space/ships/GOtherShip.h"
#include "tests/engine/TestHost.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/BlitFixtures.h"
#include "space/session/PlayerShipLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FileEffectSpawnerTest {
namespace {

const char* const kSprites[] = {"Explosion", "Smoke",      "DamageRing",  "SmallExplosion", "BlueExplosion",
                                "SmallExplosionRedTiny",   "Particle0",   "Particle1",      "Particle2",
                                "Particle3", "Sparks"};

class RecordingSounds : public SoundEffects {
public:
    void PlaySound(int soundId, int level) override { played.emplace_back(soundId, level); }
    std::vector<std::pair<int, int>> played;

private:
    Brisk::ScopedService<SoundEffects> installed_{*this};
};

class EffectSpawnerTest : public ::testing::Test {
protected:
    EffectSpawnerTest()
    {
        const int32_t count = static_cast<int32_t>(std::size(kSprites));
        registry.Resize(count);
        for (int32_t i = 0; i < count; ++i) {
            registry.At(i)->SetName(kSprites[i]);
            registry.At(i)->AddFrame(KvTest::MakeBitmap(4, 4, [](int, int) { return 0xFFFFFFFFu; }).release(), false);
            registry.At(i)->AddFrame(KvTest::MakeBitmap(4, 4, [](int, int) { return 0xFF808080u; }).release(), false);
            registry.IndexName(kSprites[i], i);
        }
    }

    // The objects in the session's list, by sprite name.
    std::vector<GObj*> Named(const std::string& name) const
    {
        std::vector<GObj*> found;
        for (Brisk::DrawListElement* element : view->World().Objects().Elements())
            if (auto* object = dynamic_cast<GObj*>(element); object != nullptr && object->GetName() == name)
                found.push_back(object);
        return found;
    }
    std::vector<MultiFX*> Bursts() const
    {
        std::vector<MultiFX*> found;
        for (Brisk::DrawListElement* element : view->World().Objects().Elements())
            if (auto* burst = dynamic_cast<MultiFX*>(element))
                found.push_back(burst);
        return found;
    }
    GObj& AddPlayerShip(float x, float y)
    {
        auto* ship = new GObj;
        ship->SetId(7);
        ship->SetPosition(x, y);
        view->World().SetPlayerShip(ship);
        view->World().SetPlayerShipId(7);
        view->World().AddObject(ship);
        return *ship;
    }
    // Takes every free effect out of the pool; they go back with the session.
    std::vector<GFX*> DrainPool()
    {
        std::vector<GFX*> taken;
        while (GFX* effect = view->World().Effects().TakePooledEffect())
            taken.push_back(effect);
        return taken;
    }

    KvTest::TestHost host;
    Brisk::SpriteRegistry registry;
    Brisk::ScopedService<Brisk::SpriteRegistry> installedRegistry{registry};
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    RecordingSounds sounds;
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

// The explosion sits where its object will be after the delay, drifts at the
// factor of its velocity, and is heard by the player's distance: without a ship at
// the middle level (sound 28 at 112).
TEST_F(EffectSpawnerTest, AnExplosionIsPlacedAheadAndHeardByDistance)
{
    GObj source;
    source.SetPosition(100.0f, 0.0f);
    source.SetVelocity(50.0f, 0.0f);
    ASSERT_TRUE(view->Effects().SpawnExplosion(&source, 0.5f, 0.73f, true, nullptr, nullptr));
    const std::vector<GObj*> explosions = Named("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    auto* effect = static_cast<GFX*>(explosions[0]);
    EXPECT_FLOAT_EQ(effect->GetX(), 125.0f);
    EXPECT_FLOAT_EQ(effect->GetVelocity().x, 36.5f);
    EXPECT_FLOAT_EQ(effect->GetDragX(), 0.95f);
    EXPECT_FLOAT_EQ(effect->GetStartDelay(), 0.5f);
    EXPECT_EQ(effect->GetZ(), 2200);
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{28, 112}}));

    // A ship far away hears the distant rumble; one beside it the big explosion.
    AddPlayerShip(125.0f + 4000.0f, 0.0f);
    sounds.played.clear();
    view->Effects().SpawnExplosion(&source, 0.5f, 0.73f, true, nullptr, nullptr);
    view->World().PlayerShip()->SetPosition(125.0f, 0.0f);
    view->Effects().SpawnExplosion(&source, 0.5f, 0.73f, true, nullptr, nullptr);
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{26, 80}, {29, 160}}));
}

// With the pool exhausted every pooled spawner shows nothing and plays nothing.
TEST_F(EffectSpawnerTest, AFullPoolShowsAndPlaysNothing)
{
    GObj& ship = AddPlayerShip(0.0f, 0.0f);
    const std::vector<GFX*> taken = DrainPool();
    EXPECT_EQ(taken.size(), static_cast<size_t>(EffectStore::kPoolSize));
    const size_t listed = view->World().Objects().Elements().size();

    EXPECT_FALSE(view->Effects().SpawnExplosion(&ship, 0.0f, 1.0f, true, nullptr, nullptr));
    view->Effects().SpawnEffect(Brisk::Vector2(0.0f, 0.0f), Brisk::Vector2(0.0f, 0.0f), "Sparks", 0.0f, 0.013f, 0.025f, 1);
    view->Effects().SpawnSmokePuffs(ship, 8.0f);
    view->Effects().SpawnSmallExplosion(ship, EffectSpawner::PuffSpawn{});
    view->Effects().SpawnTwinExhaust(ship, 3, false);
    view->Effects().SpawnHitRingAndSmoke(ship, Brisk::Vector2(5.0f, 0.0f), Brisk::Vector2(0.0f, 5.0f), 0.0f);
    view->Fire().ShowWeaponFizzle();
    EXPECT_EQ(view->World().Objects().Elements().size(), listed);
    EXPECT_TRUE(sounds.played.empty());
    for (GFX* effect : taken)
        view->World().Effects().ReturnPooledEffect(*effect);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), static_cast<size_t>(EffectStore::kPoolSize));
}

// The impact ring needs two effects: with one left, that one goes back unused.
TEST_F(EffectSpawnerTest, TheImpactRingNeedsTwoEffectsAndSticksToTheHull)
{
    GObj target;
    target.SetPosition(1000.0f, 1000.0f);
    target.SetVelocity(40.0f, 0.0f);
    target.SetHeading(32.0f, true);
    target.SetZ(100, false);
    // A quarter turn since the hit: the offset (10, 0) turns with the hull.
    view->Effects().SpawnHitRingAndSmoke(target, Brisk::Vector2(0.0f, 0.0f), Brisk::Vector2(10.0f, 0.0f), 0.0f);
    const std::vector<GObj*> rings = Named("DamageRing");
    const std::vector<GObj*> smoke = Named("Smoke");
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_NEAR(rings[0]->GetX(), 1000.0f, 0.001f);
    EXPECT_NEAR(std::abs(rings[0]->GetY() - 1000.0f), 10.0f, 0.001f);
    EXPECT_EQ(rings[0]->GetZ(), 105);
    EXPECT_EQ(smoke[0]->GetZ(), 106);
    EXPECT_FLOAT_EQ(smoke[0]->GetVelocity().x, 10.0f);
    EXPECT_FLOAT_EQ(static_cast<GFX*>(smoke[0])->GetStartDelay(), 0.4f);

    std::vector<GFX*> taken = DrainPool();
    view->World().Effects().ReturnPooledEffect(*taken.back());
    taken.pop_back();
    view->Effects().SpawnHitRingAndSmoke(target, Brisk::Vector2(0.0f, 0.0f), Brisk::Vector2(10.0f, 0.0f), 0.0f);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), 1u);
    EXPECT_EQ(Named("DamageRing").size(), 1u);
    for (GFX* effect : taken)
        view->World().Effects().ReturnPooledEffect(*effect);
}

// A burst with an index outside 0..3 takes one of the four; a count of 0 makes
// nothing; a low frame rate holds back all but the forced ones.
TEST_F(EffectSpawnerTest, ParticleBurstsTakeAKnownPictureAndACount)
{
    GFX* burst = view->Effects().SpawnParticleBurst(EffectSpawner::BurstSpawn{.spread = 300.0f, .count = 40.0f, .particleIndex = 7});
    ASSERT_NE(burst, nullptr);
    const std::string name = burst->GetName();
    EXPECT_TRUE(name == "Particle0" || name == "Particle1" || name == "Particle2" || name == "Particle3") << name;
    EXPECT_EQ(static_cast<MultiFX*>(burst)->GetParticleCount(), 40);
    EXPECT_EQ(view->World().Effects().GetParticleCount(), 40);
    EXPECT_EQ(burst->GetZ(), 2160);
    EXPECT_EQ(view->Effects().SpawnParticleBurst(EffectSpawner::BurstSpawn{.count = 0.0f}), nullptr);

    client.frameRateLow = true;
    EXPECT_EQ(view->Effects().SpawnParticleBurst(EffectSpawner::BurstSpawn{.count = 10.0f, .particleIndex = 1}), nullptr);
    EXPECT_NE(view->Effects().SpawnParticleBurst(EffectSpawner::BurstSpawn{.count = 10.0f, .particleIndex = 1, .forced = true}), nullptr);
}

// However many bursts are asked for, at most 64 live at once.
TEST_F(EffectSpawnerTest, LiveBurstsAreCapped)
{
    for (int i = 0; i < 80; ++i)
        view->Effects().SpawnParticleBurst(EffectSpawner::BurstSpawn{.count = 1.0f, .particleIndex = 0, .forced = true});
    EXPECT_EQ(Bursts().size(), 64u);
}

// Debris of another ship of hull 14 is always the fourth picture, its count grows
// with the hull's price, and each burst but the first explodes silently.
TEST_F(EffectSpawnerTest, DebrisOfTheGoldHullUsesTheFourthParticle)
{
    GOtherShip other(Brisk::Vector2(10.0f, 20.0f), Brisk::Vector2(0.0f, 0.0f), 0.0f);
    other.SetHullType(14);
    view->Effects().SpawnDebrisBursts(&other, EffectSpawner::DebrisSpawn{.bursts = 3, .particleCount = 75.0f, .particleIndex = 0});
    const std::vector<MultiFX*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 3u);
    for (MultiFX* burst : bursts) {
        EXPECT_EQ(burst->GetName(), "Particle3");
        EXPECT_GT(burst->GetParticleCount(), 25);
    }
    EXPECT_EQ(Named("Explosion").size(), 3u);
    EXPECT_EQ(sounds.played.size(), 1u) << "only the first burst's explosion is heard";

    view->Effects().SpawnDebrisBursts(nullptr, EffectSpawner::DebrisSpawn{});
    view->Effects().SpawnDebrisBursts(&other, EffectSpawner::DebrisSpawn{.bursts = 0});
    EXPECT_EQ(Bursts().size(), 3u);
}

// The fizzle: four puffs ahead of the ship and its sound, once in two seconds.
TEST_F(EffectSpawnerTest, TheFizzleShowsOnceInTwoSeconds)
{
    AddPlayerShip(0.0f, 0.0f);
    view->Fire().ShowWeaponFizzle();
    EXPECT_EQ(Named("Particle3").size(), 4u);
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>>{{52, 115}}));
    view->Fire().ShowWeaponFizzle();
    EXPECT_EQ(Named("Particle3").size(), 4u);
    EXPECT_EQ(sounds.played.size(), 1u);
}

// What the weapons and ships ask for lands in the pool: a shot's sparks, a mine's
// burst, exhaust and smoke.
TEST_F(EffectSpawnerTest, TheWeaponsAndShipsEffectsComeFromThePool)
{
    // Posted outside a step, a request is carried out at once.
    SpaceWorld& shots = view->World();
    RemoteShipSession& ships = view->ShipLink();
    GObj source;
    source.SetPosition(50.0f, 50.0f);
    shots.Post(ShotEffect{.position = Brisk::Vector2(1.0f, 2.0f), .name = "Sparks"});
    ASSERT_EQ(Named("Sparks").size(), 1u);
    EXPECT_EQ(Named("Sparks")[0]->GetZ(), 2160);
    shots.Post(ExhaustPuff{.source = ObjectMotion::Of(source), .blue = true});
    EXPECT_EQ(Named("BlueExplosion").size(), 1u);
    shots.Post(ParticleBurstAt{.position = Brisk::Vector2(0.0f, 0.0f), .velocity = Brisk::Vector2(0.0f, 0.0f), .particle = 3, .drag = 0.013f});
    ASSERT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(Bursts()[0]->GetParticleCount(), 55);
    ships.SpawnExhaust(ShipExhaust{.ship = &source, .kind = 0, .forward = true, .marked = false});
    EXPECT_EQ(Named("SmallExplosion").size(), 1u);
    ships.SpawnExhaust(ShipExhaust{.ship = &source, .kind = 1, .forward = true});
    EXPECT_EQ(Named("SmallExplosionRedTiny").size(), 2u) << "the twin exhaust, one each side";
    ships.SpawnSmokePuffs(source, 8.0f);
    EXPECT_EQ(Named("Smoke").size() + Named("DamageRing").size(), 1u);
    EXPECT_EQ(view->World().Effects().GetFreeEffectCount(), static_cast<size_t>(EffectStore::kPoolSize - 6));
}

}  // namespace
}  // namespace FileEffectSpawnerTest
