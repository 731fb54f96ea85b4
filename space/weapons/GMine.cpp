/*
 * Runs a mine's detonations and its look. Detonate checks the re-arm time, posts the explosion,
 * particles and blast to the world, then raises the level or takes the mine out. The level in turn
 * picks the sprite frame, or the building picture while the state flag is set.
 */
#include "space/weapons/GMine.h"

#include "engine/core/Clock.h"
#include "space/ObjectSurroundings.h"
#include "space/weapons/GroundPicture.h"
#include "space/world/SpaceWorld.h"

namespace {

constexpr int32_t kMineBlastKind = 2;
constexpr int32_t kMineObjectKind = 17;
constexpr float kSpaceDrag = 0.013f;

}  // namespace

GMine::GMine(int32_t objectId, int32_t ownerId)
{
    SetObjectKind(ObjectKind::Mine);
    SetId(objectId);
    MutableState().ownerId = ownerId;
    SetActive(1);
}

void GMine::DrawToScreen()
{
    const PlanetSurfaceImages* images = stateFlag_ != 0 ? GroundPicture::ImagesUnder(*this) : nullptr;
    if (images == nullptr) {
        GObj::DrawToScreen();
        return;
    }
    if (!IsHidden())
        images->DrawBuildingImage(Brisk::DrawListElement::GetX(), Brisk::DrawListElement::GetY(), level_,
                                  GroundPicture::TargetFor(*this));
}

bool GMine::HostileToPlayer() const
{
    const GObj* player = SessionPlayerShip();
    return player != nullptr && IsHostileTo(player);
}

float GMine::GetRadius() const
{
    // The larger radius needs both a hostile player ship and a surface; without a player ship the
    // mine counts as not hostile and keeps 60.
    return (HostileToPlayer() && SessionOnSurface(*this)) ? 96.0f : 60.0f;
}

void GMine::UpdateLighting()
{
    GObj::UpdateLighting();
    SetLightIntensity(GetLightFactor(2) * (HostileToPlayer() ? 1.55f : 0.75f));
}

void GMine::SetMineLevel(int32_t level)
{
    if (level > kMaxLevel || level < 0)
        return;
    level_ = level;
    // Frames start at 0 for level 1, so level 3 shows frame 2; level 0 leaves the frame as it was.
    if (stateFlag_ == 0 && level > 0)
        SetFrame(static_cast<uint32_t>(level - 1));
}

void GMine::Detonate()
{
    if (!IsActive())
        return;
    const bool triggered = triggered_ != 0;
    // The mark is used up even when the wait below turns this detonation down.
    triggered_ = 0;
    const int64_t now = Brisk::GetTickMs();
    // The limit is inclusive: exactly 1000 ms after the last detonation is still refused, 1001 ms
    // is not.
    if (detonated_ && now - lastDetonation_ <= (triggered ? kTriggeredRearmMs : kRearmMs))
        return;
    detonated_ = true;
    lastDetonation_ = now;
    if (Roles().world != nullptr) {
        PostToWorld(ExplosionAt{.source = ObjectMotion::Of(*this),
                                .explosion = ShotExplosion{.startDelay = 0.0f, .velocityFactor = 0.3f, .withSound = true}});
        const ObjectSurroundings* surroundings = Roles().surroundings;
        const bool onSurface = surroundings != nullptr && surroundings->IsOnSurface();
        const float drag = onSurface ? surroundings->SurfaceCoefficient(kMineObjectKind) : kSpaceDrag;
        PostToWorld(ParticleBurstAt{.position = GetPosition(), .velocity = GetVelocity(), .particle = level_ > 0 ? 3 : 1, .drag = drag});
        ShotBlast blast;
        blast.weaponKind = kMineBlastKind;
        blast.ownerId = State().ownerId;
        blast.x = GetX();
        blast.y = GetY();
        blast.flags[1] = true;
        PostToWorld(blast);
    }
    // A level 3 mine becomes level 4 here, and its next accepted detonation removes it.
    if (level_ >= 1 && level_ <= 3)
        SetMineLevel(level_ + 1);
    else
        LeaveWorld();
}
