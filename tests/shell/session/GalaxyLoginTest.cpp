// The player's log-in to a galaxy on its own: what it tells of the galaxy chosen.
#include "shell/session/GalaxyLogin.h"

#include "client/frontend/ChosenGalaxy.h"
#include "engine/core/ServiceSlot.h"
#include "game/settings/GalaxySettingValues.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The galaxy's settings decide a team-battle galaxy; before they arrive, the length
// of the galaxy chosen from the list does (a day or less).
class TeamBattleSettings : public GalaxySettingValues {
public:
    explicit TeamBattleSettings(int blitz) : blitz_(blitz) {}
    bool FindWholeValue(int id, int& value) const override
    {
        value = blitz_;
        return id == 29 && blitz_ >= 0;
    }

private:
    int blitz_;
};

TEST(GalaxyLoginTest, ATeamBattleGalaxyIsKnownBySettingOrByTheChosenGalaxysLength)
{
    GalaxyLogin login {GalaxyLogin::Hooks {}};
    struct Case {
        int32_t length;
        int setting;  // -1: no settings yet; -2: settings without the value
        bool blitz;
    };
    const Case cases[] = {{-1, -1, false},    {0, -1, true},      {86400, -1, true}, {86401, -1, false},
                          {3600, 0, false},   {-1, 1, true},      {3600, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.setting));
        ChosenGalaxy galaxy;
        galaxy.length = c.length;
        login.SetChosenGalaxy(galaxy);
        std::unique_ptr<TeamBattleSettings> settings;
        if (c.setting != -1) {
            settings = std::make_unique<TeamBattleSettings>(c.setting);
            Brisk::ServiceSlot<GalaxySettingValues>::Install(settings.get());
        }
        EXPECT_EQ(login.IsBlitzkriegGalaxy(), c.blitz);
        if (settings)
            Brisk::ServiceSlot<GalaxySettingValues>::Remove(settings.get());
    }
}

}  // namespace
