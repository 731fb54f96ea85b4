#pragma once

#include "screens/player/LogOutSession.h"

#include <cstdint>
#include <string>
#include <vector>

// The texts of the log-out window: what staying offline at the ship's place costs and
// risks, with the player's figures. Pure functions of their arguments; a kind without
// a text (or the station notice where the system has no station) answers "".
namespace LogOutNotices {

enum Kind : int32_t {
    kProtectedSpace = 0,
    kOpenSpace = 1,
    kStation = 2,
    kStarBase = 3,
    kColony = 4,
    kOpenPlanet = 5,
    kProtectedColony = 7,
    kTeamBattle = 8,
};

// What the notices are built from. The hourly tax is experience minus reputation,
// kept within 1..5,000,000.
struct Figures {
    float experience = 0.0f;
    float reputation = 0.0f;
    int32_t credits = 0;
    int32_t bank = 0;
    int32_t colonyCredits = 0;
    int32_t innRate = 0;
    bool hasStation = false;
    // The galaxy's colony protection time; negative means the default of 15 days.
    int32_t colonyProtectionSeconds = -1;
};

// The galaxy's rules as they bear on logging out.
struct GalaxyRules {
    bool teamBattle = false;
    bool unProtection = true;
};

int32_t HourlyTax(const Figures& figures);
// The notice of a kind with the figures filled in.
std::string LogOutNoticeText(int32_t kind, const Figures& figures);
// The lines the window shows, in order, for the ship's place.
std::vector<std::string> Lines(const GalaxyRules& rules, const ShipParking& parking, const Figures& figures);

}  // namespace LogOutNotices
