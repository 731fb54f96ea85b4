// Feeds arbitrary server values to the weapons of the space view: ball states,
// turret aims, mine levels, alien kinds, defence member lists and shots with any
// position, velocity and kinds, stepped in a crowded session. Whatever the values,
// nothing crashes, a ball keeps a position that is a number, a mine keeps a level of
// 0 to 4, and a member list stays within its bound.
#include "engine/core/ByteCursor.h"
#include "engine/core/ServiceSlot.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GBall.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GMissile.h"
#include "space/weapons/GTurret.h"
#include "tests/space/ShotFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr size_t kMaxShots = 64;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvTest::ShotWorld world;
    Brisk::ScopedService<const ObjectRoles> installed(world.roles);
    KvTest::CrowdedSystem system(world, 5, 40, 0);
    KvTest::RoundObject& player = world.Add(KvTest::KindObject::Ship, 0.0f, 0.0f, 20.0f, {ShotList::Ships, ShotList::Targets});
    world.playerShip = &player;

    // The world owns them all: a shot, the mine or a beam that ends leaves it.
    GBall& ball = world.Enter(new GBall, {});
    GTurret& turret = world.Enter(new GTurret(70, 5, 1, true), {});
    GAlien& alien = world.Enter(new GAlien(71, 5), {});
    GMine& mine = world.Enter(new GMine(72, 5), {});
    std::vector<GBullet*> shots;

    Brisk::ByteCursor in(data, size);
    while (in.Ok() && in.Remaining() > 0) {
        switch (in.U8() % 8) {
        case 0: {
            BallState state;
            state.position = {in.F32(), in.F32()};
            state.velocity = {in.F32(), in.F32()};
            state.holder = in.U8();
            state.heading = in.F32();
            state.lag = in.F32();
            if (!in.Ok())
                break;
            const bool taken = ball.ApplyServerState(state);
            Check(std::isfinite(ball.GetX()) && std::isfinite(ball.GetY()));
            Check(!taken || ball.GetHolder() == state.holder);
            break;
        }
        case 1:
            turret.SetAimValue(in.F32());
            Check(std::isfinite(turret.GetAimHeading()));
            break;
        case 2:
            mine.SetMineLevel(in.I32());
            mine.SetTriggered(in.U8() & 1);
            mine.Detonate();
            Check(mine.GetMineLevel() >= 0 && mine.GetMineLevel() <= GMine::kMaxLevel);
            break;
        case 3:
            alien.SetKind(in.I32());
            break;
        case 4: {
            // The count is bounded by the bytes that remain before anything is read.
            const uint32_t count = in.U32();
            const size_t available = in.Remaining() / 4;
            std::vector<int32_t> ids;
            for (size_t i = 0; i < count && i < available; ++i)
                ids.push_back(in.I32());
            turret.SetMemberIds(ids);
            Check(turret.GetMemberIds().size() <= GDeployedDefense::kMaxMembers);
            break;
        }
        case 5: {
            if (shots.size() >= kMaxShots)
                break;
            const uint8_t kind = in.U8();
            GBullet* shot = nullptr;
            if (kind & 1)
                shot = new GMissile((kind & 2) != 0, (kind & 4) != 0, 7, 0);
            else {
                const int32_t shotKind = in.I32();
                const int32_t slot = in.I32();
                shot = new GBullet(shotKind, 7, slot);
            }
            shot->SetPosition(in.F32(), in.F32());
            shot->SetVelocity(in.F32(), in.F32());
            shot->SetHitClass(in.I32());
            shot->SetSpecialKind(in.I32());
            shot->SetSplash(in.U8() & 1);
            shot->SetLifetime(in.F32());
            shots.push_back(&world.Enter(shot, {ShotList::Bullets}));
            break;
        }
        case 6: {
            const float dt = in.F32();
            if (!(dt >= 0.0f && dt <= 1.0f))
                break;
            if (in.U8() & 1)
                world.UseIndex();
            else
                world.UseIndex(false);
            for (GBullet* shot : shots)
                shot->Tick(dt);
            ball.Tick(dt);
            turret.Tick(dt);
            alien.Tick(dt);
            break;
        }
        default:
            turret.SetTargetId(in.I32());
            alien.SetTargetId(in.I32());
            break;
        }
    }
    return 0;
}
