/*
 * Checks that typed text becomes a single clean chat command, and that galaxy settings can be read
 * only while a hold exists. The first test compares whole command strings; the second overlaps two
 * holds and ends the older one first.
 */
#include "hud/map/GalaxySettingsAccess.h"
#include "hud/map/TypedCommandText.h"
#include "game/settings/GalaxySettings.h"
#include "tests/protocol/SessionRoles.h"

#include <gtest/gtest.h>

#include <memory>

namespace FileTypedCommandTextTest {
namespace {

TEST(TypedCommandTextTest, TypedTextLosesControlCharactersAndMarkup)
{
    struct Case {
        std::string typed, name;
    };
    // The NUL case passes its length, 3, because a plain literal would end at the NUL and never
    // test the Y after it.
    for (const Case& c : {Case{"Kestrel", ".namesystem 3 Kestrel"}, Case{"Kes~{red}~trel", ".namesystem 3 Kes{red}trel"},
                          Case{"A\nB\r\x7F\tC", ".namesystem 3 ABC"}, Case{std::string("Z\0Y", 3), ".namesystem 3 ZY"},
                          Case{"\xC4rger", ".namesystem 3 \xC4rger"}})
        EXPECT_EQ(TypedCommandText::NameSystemCommand(3, c.typed), c.name);
    // A number loses only the commas of its groups; its sign stays.
    EXPECT_EQ(TypedCommandText::SettingCommand(12, "-1,000", 0), ".setting 12 -1000");
    EXPECT_EQ(TypedCommandText::SettingCommand(12, "-0.5,5", 1), ".setting 12 -0.55");
    // With the line break dropped, ".kick" stays in the setting's value instead of starting a line
    // of its own.
    EXPECT_EQ(TypedCommandText::SettingCommand(12, "1,000\n.kick", 0), ".setting 12 1000.kick");
    EXPECT_EQ(TypedCommandText::SettingCommand(12, "yes~", -1), ".setting 12 yes");
}

// The settings' access level: staff 1000, else 0 here; the values come from the
// installed table while a window holds the access, and two holds may end in any order.
TEST(GalaxySettingsAccessTest, TheAccessLevelAndValuesFollowTheInstalledParts)
{
    ProtocolTest::Log log;
    GalaxySettings settings;
    Brisk::ScopedService<GalaxySettings> table(settings);
    settings.GetSetting(37)->intValue = 4;
    // On the heap so that it can end before the inner hold, which plain scoping would not allow.
    auto first = std::make_unique<GalaxySettingsAccess::Hold>();
    {
        GalaxySettingsAccess::Hold second;
        GameSettingsManager* manager = Brisk::ServiceSlot<GameSettingsManager>::Get();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(settings.GetManager(), manager);
        EXPECT_EQ(GalaxySettingOr(37, -5), 4);
        EXPECT_EQ(GalaxySettingOr(99, -5), -5);
        EXPECT_EQ(manager->GetAccessLevel(), 0);
        ProtocolTest::RecordingSessionClient client(log);
        client.staff = true;
        // The same manager answered 0 before the client existed, so the level is worked out at
        // each call.
        EXPECT_EQ(manager->GetAccessLevel(), 1000);
        first.reset();
        EXPECT_EQ(GalaxySettingOr(37, -5), 4) << "the second hold keeps it";
    }
    EXPECT_EQ(settings.GetManager(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<GameSettingsManager>::Get(), nullptr);
    // The table is still installed with 4 in setting 37; the fallback comes back because no hold
    // is left.
    EXPECT_EQ(GalaxySettingOr(37, -5), -5);
}

}  // namespace
}  // namespace FileTypedCommandTextTest
