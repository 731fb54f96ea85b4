// The small questions the rest of the client asks of the session: the names of shot
// sprites and the weapon handlers' kind tables.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/ArenaHud.h"
#include "space/session/SessionModes.h"
#include "space/session/SessionStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "space/session/PlayerFlight.h"

namespace {

// Translates numeric codes of shots, effects and items into sprite names, intervals, bonuses and
// yes or no answers. Apart from CanShowWeaponEffects, the methods depend on their argument alone,
// and a code without a case gets a default instead of an error. The tables do not share one
// numbering: 5 is DeathRay as a bullet and PulseRifle as an effect.
bool IsShotKind200Group(int32_t kind)
{
    return kind == 200 || (kind >= 204 && kind <= 207);
}

}  // namespace

// The names are string literals, so they stay valid for the whole run and must not be freed.
const char* ArenaView::GetBulletSpriteName(int32_t kind)
{
    switch (kind) {
    case 1:
        return "FusionBlast";
    case 2:
        return "ExplosiveCharge";
    case 5:
        return "DeathRay";
    case 204:
        return "SolarCannonBulletUpgraded";
    case 205:
        return "SolarCannonBulletSuper";
    case 200:
    case 206:
    case 207:
        return "SolarCannonBullet";
    case 201:
        return "TurretBullet";
    case 202:
        return "TurretLaserBullet";
    default:
        return "PeaShooter";
    }
}

const char* ArenaView::GetEffectSpriteName(int32_t kind)
{
    switch (kind) {
    case 0:
    case 7:
    case 10:
    case 11:
        return "WarpAnim";
    case 1:
        return "EMPBlast";
    case 4:
        return "PhotonTorpedo";
    case 5:
        return "PulseRifle";
    case 9:
        return "Sparkly";
    case 12:
        return "ReverseGuns";
    case 13:
        return "AntiGravityBomb";
    case 14:
        return "SupernovaWeapon";
    case 15:
        return "SmallExplosionRed";
    default:
        return "PeaShooter";
    }
}

// The result -1 means that the code has no interval of its own, so it has to be tested for before
// it is used as a time.
float ArenaView::GetShotInterval(int32_t shotCode)
{
    switch (shotCode) {
    case 13:
        return 0.0333f;
    case 79:
    case 92:
        return 0.03125f;
    case 82:
        return 0.025f;
    case 93:
        return 0.21f;
    case 200:
    case 203:
        return 0.04f;
    case 201:
        return 0.03f;
    default:
        return -1.0f;
    }
}

int32_t ArenaView::GetItemShotBonus(int32_t itemCode)
{
    switch (itemCode) {
    case 83:
        return 25;
    case 87:
        return 35;
    case 113:
        return 55;
    case 85:
    case 93:
        return 15;
    default:
        return 0;
    }
}

bool ArenaView::IsSplashShot(int32_t kind)
{
    return kind == 2 || kind == 201 || IsShotKind200Group(kind);
}

// Splash and blast overlap without being the same: 2 only splashes, 1 and 202 are only blasts, and
// 201 and the group around 200 are both.
bool ArenaView::IsBlastShot(int32_t kind)
{
    return kind == 1 || kind == 201 || kind == 202 || IsShotKind200Group(kind);
}

bool ArenaView::IsAreaHitCode(int32_t code)
{
    switch (code) {
    case 1:
    case 2:
    case 12:
    case 16:
    case 22:
    case 83:
    case 86:
    case 200:
    case 202:
        return true;
    default:
        return false;
    }
}

bool ArenaView::IsBeamKind(int32_t kind)
{
    return kind == 2 || kind == 3 || kind == 5;
}

bool ArenaView::CanShowWeaponEffects() const
{
    // Only travel state 0 allows effects, which is stricter than IsSettled: states 3 and 4 pass
    // there but not here.
    return step_->GetTravelState() == 0 && !modes_->IsEditorOrObserver();
}

