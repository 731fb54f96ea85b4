#pragma once

#include <string>

class ClientColony;

// The ready-made status lines of a colony for its screens and the holdings export:
// build time, credit, population and morale change, government, building, founding
// date, pollution, protection, the weapons factory and the stockpiles, with the
// game's colour tags. Pure readers of the record; nothing fails.
class ColonyStatusTexts {
public:
    explicit ColonyStatusTexts(const ClientColony& colony)
        : colony(colony)
    {
    }

    std::string GetBuildTimeText() const;
    std::string GetCreditsChangeText() const;
    std::string GetPopulationChangeText() const;
    std::string GetMoraleChangeText() const;
    std::string GetGovernmentName() const;
    std::string GetCurrentBuildName() const;
    std::string GetFoundedText() const;
    std::string GetPollutionText() const;
    // countdownShown tells whether the text holds a countdown.
    std::string GetProtectionText(bool* countdownShown = nullptr) const;
    std::string GetWeaponFactoryText() const;
    std::string GetResourcesText() const;
    std::string GetResourcesTextForColonyScreen() const;
    std::string GetStockpileText() const;

private:
    const ClientColony& colony;
};
