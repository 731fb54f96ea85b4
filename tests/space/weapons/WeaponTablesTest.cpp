// The shots' fixed tables: the sprites of bullets and special weapons' shots, the
// frame intervals, the fire sounds' bonus and the kinds that splash, blast, hit an
// area or are beams.
#include "space/weapons/WeaponTables.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(WeaponTablesTest, ShotSprites)
{
    struct Case {
        int32_t kind;
        const char* bullet;
        const char* effect;
    };
    const Case cases[] = {
        {0, "PeaShooter", "WarpAnim"},        {1, "FusionBlast", "EMPBlast"},
        {3, "PeaShooter", "PeaShooter"},      {5, "DeathRay", "PulseRifle"},
        {6, "PeaShooter", "PeaShooter"},      {200, "SolarCannonBullet", "PeaShooter"},
        {204, "SolarCannonBulletUpgraded", "PeaShooter"}, {207, "SolarCannonBullet", "PeaShooter"},
        {202, "TurretLaserBullet", "PeaShooter"},         {15, "PeaShooter", "SmallExplosionRed"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(WeaponTables::GetBulletSpriteName(c.kind), c.bullet) << c.kind;
        EXPECT_STREQ(WeaponTables::GetEffectSpriteName(c.kind), c.effect) << c.kind;
    }
    EXPECT_FLOAT_EQ(WeaponTables::GetShotInterval(93), 0.21f);
    EXPECT_FLOAT_EQ(WeaponTables::GetShotInterval(14), -1.0f);
    EXPECT_EQ(WeaponTables::GetItemShotBonus(113), 55);
    EXPECT_EQ(WeaponTables::GetItemShotBonus(84), 0);
    EXPECT_TRUE(WeaponTables::IsSplashShot(206));
    EXPECT_FALSE(WeaponTables::IsSplashShot(202));
    EXPECT_TRUE(WeaponTables::IsBlastShot(202));
    EXPECT_FALSE(WeaponTables::IsBlastShot(203));
    EXPECT_TRUE(WeaponTables::IsAreaHitCode(86));
    EXPECT_FALSE(WeaponTables::IsAreaHitCode(3));
    EXPECT_TRUE(WeaponTables::IsBeamKind(5));
    EXPECT_FALSE(WeaponTables::IsBeamKind(4));
}

}  // namespace
