#pragma once

#include "game/settings/GalaxySettingValues.h"
#include "game/settings/GameSettingsManager.h"

class GalaxySettings;

// The galaxy's settings table as the world model and the settings' own formatting
// reach it while the galaxy map or the galaxy information screen exists: one whole
// value by id, the table, and the access level of the player looking at it (1000 for
// a staff account, 10 for a character with the moderator badge, else 0). It reads the
// installed `GalaxySettings` at each call, so a table replaced at log-in is followed;
// without one no setting exists. Only the access level is decided here; the server
// still decides what a change may do.
//
// Each window that needs it keeps a `Hold`: one shared instance is installed as both
// roles, and as the table's manager, while at least one hold lives, so windows may
// close in any order.
class GalaxySettingsAccess final : public GalaxySettingValues, public GameSettingsManager {
public:
    static constexpr int kStaffLevel = 1000;
    static constexpr int kModeratorLevel = 10;
    static constexpr int kModeratorBadge = 8;

    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    bool FindWholeValue(int id, int& value) const override;
    GalaxySettings* GetSettings() override;
    int GetAccessLevel() const override;

    // The player's level from the account and the character: what the rows show.
    static int PlayerAccessLevel();

private:
    GalaxySettingsAccess() = default;
    static GalaxySettingsAccess& Shared();

    static int holds_;
    GalaxySettings* managed_ = nullptr;
};
