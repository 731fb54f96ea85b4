/*
 * Runs an alien through its two lives, a wobbling turret and then a drifting pickup. The pickup_
 * flag, set by TurnIntoPickup and not cleared again, switches Tick, DrawToScreen and GetRadius
 * from the turret's behaviour to the plain object's. While alive, Tick lets Wobble move a small
 * offset that DrawToScreen applies to the picture and takes back.
 */
#include "space/weapons/GAlien.h"

#include "engine/core/CRand.h"
#include "space/weapons/GroundPicture.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>

namespace {

constexpr float kAlienFireInterval = 0.35f;

}  // namespace

GAlien::GAlien(int32_t objectId, int32_t ownerId)
    : GTurret(objectId, ownerId, 0, true, WithoutTurretPictures{})
{
    SetObjectKind(ObjectKind::Alien);
    wobbleCounter_ = Brisk::SharedCRand().Next() & 7;
    SetFireInterval(kAlienFireInterval);
}

void GAlien::TurnIntoPickup(bool withEffect)
{
    // Posted before the changes below, so the motion is read from the alien while it still has its
    // old heading and type.
    if (withEffect)
        PostToWorld(ExplosionAt{.source = ObjectMotion::Of(*this),
                                .explosion = ShotExplosion{.startDelay = 0.0f, .velocityFactor = 0.3f, .withSound = true}});
    MutableState().objectType = kPickupType;
    ClearFrames();
    SetSpriteName("Pickups");
    // The frame is taken from the kind at this moment, so SetKind must come first; a later call
    // does not change the picture.
    SetFrame(static_cast<uint32_t>(kind_));
    SetLighting(false, false);
    SetHeading(0.0f, false);
    pickup_ = 1;
    SetObjectKind(ObjectKind::AlienVariant);
    if (SpaceWorld* targets = Roles().world)
        targets->Registry().UnlistTarget(this);
}

void GAlien::SetKind(int32_t kind)
{
    kind_ = std::clamp(kind, 0, kMaxKind);
}

float GAlien::GetRadius() const
{
    if (pickup_ != 0)
        return 26.0f;
    return kind_ > 4 ? 31.0f : 27.0f;
}

void GAlien::Tick(double seconds)
{
    if (pickup_ != 0) {
        GObj::Tick(seconds);
        return;
    }
    Wobble(static_cast<float>(seconds));
    GTurret::Tick(seconds);
}

void GAlien::DrawToScreen()
{
    if (pickup_ != 0) {
        GObj::DrawToScreen();
        return;
    }
    if (!IsHidden()) {
        if (const PlanetSurfaceImages* images = GroundPicture::ImagesUnder(*this))
            images->DrawSurfaceLayer(kind_ > 4 ? 4 : 3, Brisk::DrawListElement::GetX(), Brisk::DrawListElement::GetY(),
                                     GroundPicture::TargetFor(*this));
    }
    // The ground above is drawn at the unshifted place. The shift must be undone exactly after
    // drawing, or the offsets would add up from frame to frame.
    Brisk::DrawListElement::MoveBy(wobbleX_, wobbleY_, false);
    GObj::DrawToScreen();
    Brisk::DrawListElement::MoveBy(-wobbleX_, -wobbleY_, false);
}

void GAlien::Wobble(float dt)
{
    // The timer is never reset: once it has run past the start, the alien wobbles
    // every step.
    wobbleTimer_ += dt;
    if (!(wobbleTimer_ > kWobbleStart))
        return;
    if ((Brisk::SharedCRand().Next() & 3) == 0)
        ++wobbleCounter_;
    // The mask sets the odds of a move: 3 is about one step in 4, 7 one in 8, 15 one in 16. Later
    // tests override earlier ones.
    int mask = 7;
    if (wobbleCounter_ > 10) {
        wobbleCounter_ = 0;
    } else if (wobbleCounter_ >= 7) {
        mask = 15;
    }
    if ((Brisk::SharedCRand().Next() & 1) != 0 && wobbleCounter_ >= 2)
        mask = 15;
    // Higher kinds pass more often: kind 0 fails, kind 4 passes about half the time, kind 8 and up
    // pass on every draw. The second draw is made only after a pass, so reordering these tests
    // changes the shared random sequence.
    if ((Brisk::SharedCRand().Next() & 7) < kind_ && (Brisk::SharedCRand().Next() & 1) == 0)
        mask = 7;
    if ((Brisk::SharedCRand().Next() & 7) < kind_ && (Brisk::SharedCRand().Next() & 3) == 0)
        mask = 3;
    if ((mask & Brisk::SharedCRand().Next()) == 0) {
        wobbleX_ = std::clamp(wobbleX_ + Brisk::SharedCRand().Next() % 3 - 1, -kWobbleLimit, kWobbleLimit);
        wobbleY_ = std::clamp(wobbleY_ + Brisk::SharedCRand().Next() % 3 - 1, -kWobbleLimit, kWobbleLimit);
    }
}
