#pragma once

#include "engine/core/ServiceSlot.h"

// The galaxy's settings as the world model reads them: one whole value by setting
// id. The settings table implements it and is installed once the galaxy has one.
// Without it no setting exists, and each caller takes its documented fallback.
class GalaxySettingValues {
public:
    virtual ~GalaxySettingValues() = default;

    // False when the galaxy has no such setting.
    virtual bool FindWholeValue(int id, int& value) const = 0;
};

// Setting ids the world model reads.
constexpr int SettingRaiding = 37;
constexpr int SettingColonySpeed = 52;
constexpr int SettingMaxColonists = 53;
constexpr int SettingSolarBulletBonus = 54;
constexpr int SettingMilitaryStrength = 55;
constexpr int SettingSolarAim = 56;
constexpr int SettingSoloInvading = 61;

// The whole value of a setting, or fallback when there is none.
int GalaxySettingOr(int id, int fallback);
