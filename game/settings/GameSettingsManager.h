#pragma once

class GalaxySettings;

// What a galaxy settings table asks of the galaxy that owns it: the table itself and
// the access level of whoever is looking at it (1000 staff, 10 moderators, 0 players,
// -1 without a client). The galaxy model implements it; a table without a manager
// formats for a player.
class GameSettingsManager {
public:
    virtual GalaxySettings* GetSettings() = 0;
    virtual int GetAccessLevel() const = 0;

protected:
    ~GameSettingsManager() = default;
};
