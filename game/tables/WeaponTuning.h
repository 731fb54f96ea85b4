#pragma once

#include <array>

// WeaponTuningTable holds the balance numbers of every gun (gun index 0-5), special
// weapon (number 0-15) and special shot (shot kind 200-207): energy cost, time between
// shots, projectile speed, damage, shot lifetime, shot radius and fire sound. The
// in-space session makes one when it starts and only reads it. Every accessor takes any
// int: numbers outside a section answer that accessor's default instead of indexing.
class WeaponTuningTable {
public:
    WeaponTuningTable();

    // By item code: a gun code is turned into its gun index, a special weapon into its number.
    float EnergyCost(int code) const;
    float FireInterval(int code) const;
    float ShotLifetime(int code) const;
    // The radius of a shot by item code 0..203; 32 for any other code.
    float ItemShotRadius(int code) const;

    // By gun index (0-5) or shot kind (200-207).
    float GunShotLifetime(int gunOrShotKind) const;
    float ShotDamage(int gunOrShotKind) const;

    float GunSpeed(int gunIndex) const;
    float GunShotRadius(int gunIndex) const;
    int GunFireSound(int gunIndex) const;

    float SpecialDamage(int specialNumber) const;
    float SpecialSpeed(int specialNumber) const;
    float SpecialShotRadius(int specialNumber) const;
    // The sound id of the special's shot; -1 for none.
    int SpecialFireSound(int specialNumber) const;

private:
    std::array<float, 6> gunEnergy;
    std::array<float, 16> specialEnergy;
    std::array<float, 6> gunInterval;
    std::array<float, 16> specialInterval;
    std::array<float, 6> gunSpeed;
    std::array<float, 16> specialSpeed;
    std::array<float, 6> gunDamage;
    std::array<float, 16> specialDamage;
    std::array<float, 8> shotDamage;
    std::array<float, 6> gunLifetime;
    std::array<float, 16> specialLifetime;
    std::array<float, 8> shotLifetime;
    std::array<float, 6> gunRadius;
    std::array<float, 16> specialRadius;
    std::array<float, 204> itemRadius;
    std::array<int, 6> gunSound;
    std::array<int, 16> specialSound;
};

float AntiGravityPushDistance(int code);
float RepellerStrength(int code);
float RepellerRadius(int code);

// The fan of a multi-shot weapon: the angle of the first shot and the step between
// shots, in radians, for spread kinds 0..7 (others spread 9 degrees). Kind 7 is the
// full circle. With a single shot the step is 0.
void ShotSpreadSteps(int spreadKind, int shotCount, float& start, float& step);
