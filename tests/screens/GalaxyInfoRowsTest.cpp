/*
 * Checks how galaxy settings become rows of the information page and how an edited value becomes a
 * chat command. Build takes the settings, the viewer's access level, the map mode and a count of
 * known systems, and each row says whether it may be edited. SettingCommand works on its own: it
 * cleans typed text according to the setting's kind.
 */
#include "game/settings/GalaxySettings.h"
#include "screens/galaxy/GalaxyInfoRows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace FileGalaxyInfoRowsTest {
namespace {

// Four settings of the four access classes, the rest hidden from everyone.
void OneSettingPerClass(GalaxySettings& settings)
{
    // Class 9 keeps a setting hidden even at level 1000, so the tests see just the settings they
    // open themselves.
    for (int id = 0; id <= 62; ++id)
        settings.GetSetting(id)->settingClass = 9;
    for (auto [id, accessClass] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{4, 2}, std::pair{5, 3}})
        settings.GetSetting(id)->settingClass = accessClass;
    // Settings 0 and 45 are open to everyone and still must not appear as rows, since they are the
    // title and the description.
    settings.GetSetting(0)->settingClass = 0;
    settings.GetSetting(45)->settingClass = 0;
}

std::vector<std::pair<int, bool>> Shown(const GalaxyInfoRows::Page& page)
{
    std::vector<std::pair<int, bool>> rows;
    for (const GalaxyInfoRows::Row& row : page.rows)
        rows.emplace_back(row.setting, row.editable);
    return rows;
}

TEST(GalaxyInfoRowsTest, AccessLevelsDecideTheRowsAndWhichMayBeEdited)
{
    GalaxySettings settings;
    OneSettingPerClass(settings);
    using Rows = std::vector<std::pair<int, bool>>;
    // Level 0 sees classes 0 and 3 and edits neither. Level 10 adds class 1 and edits classes 0
    // and 1, but class 3 stays read-only. Level 1000 sees and edits all four.
    EXPECT_EQ(Shown(GalaxyInfoRows::Build(settings, 0, 1, 0)), (Rows{{2, false}, {5, false}}));
    EXPECT_EQ(Shown(GalaxyInfoRows::Build(settings, 10, 1, 0)), (Rows{{2, true}, {3, true}, {5, false}}));
    EXPECT_EQ(Shown(GalaxyInfoRows::Build(settings, 1000, 1, 0)), (Rows{{2, true}, {3, true}, {4, true}, {5, true}}));
}

TEST(GalaxyInfoRowsTest, TitleAndDescriptionAreNoRowsAndRowsCarryTheirTexts)
{
    GalaxySettings settings;
    OneSettingPerClass(settings);
    settings.GetSetting(1)->settingClass = 0;
    settings.GetSetting(0)->textValue = "Sample Reach";
    settings.GetSetting(0)->kind = GameSetting::Text;
    settings.GetSetting(2)->displayName = "Colonies";
    settings.GetSetting(2)->tooltip = "How many colonies.";
    // Level 10 may edit setting 2, which is why its tooltip gains "Click to edit."
    const GalaxyInfoRows::Page page = GalaxyInfoRows::Build(settings, 10, 2, 12345);
    EXPECT_EQ(page.title, "Sample Reach");
    for (const GalaxyInfoRows::Row& row : page.rows)
        EXPECT_TRUE(row.setting != 0 && row.setting != 45) << row.setting;
    ASSERT_GE(page.rows.size(), 2u);
    EXPECT_EQ(page.rows[0].setting, 1);
    EXPECT_EQ(page.rows[0].value, "12,345") << "the systems the player knows, in map mode 2";
    EXPECT_EQ(page.rows[1].label, "Colonies:");
    EXPECT_EQ(page.rows[1].tooltip, "How many colonies. Click to edit.");
}

// Typed text joins the command cleaned: numeric settings lose the commas of grouped
// numbers (a sign stays), and every text loses control characters and '~'.
TEST(GalaxyInfoRowsTest, ChangesAreSentInTheirSafeForm)
{
    GalaxySettings settings;
    settings.GetSetting(7)->kind = GameSetting::Whole;
    settings.GetSetting(8)->kind = GameSetting::Decimal;
    settings.GetSetting(9)->kind = GameSetting::Text;
    struct Case {
        int setting;
        std::string typed, sent;
    };
    // Dropping the line break keeps the whole text in one command. Setting 63 is past the ids 0 to
    // 62 and loses its tab like any text.
    for (const Case& c : {Case{7, "1,250,000", ".setting 7 1250000"}, Case{7, "-1,250", ".setting 7 -1250"},
                          Case{7, "12\n.bang oneSystem 3", ".setting 7 12.bang oneSystem 3"},
                          Case{8, "-1,5.25", ".setting 8 -15.25"}, Case{9, "A, fine ~{red}~galaxy\r\n", ".setting 9 A, fine {red}galaxy"},
                          Case{63, "x\ty", ".setting 63 xy"}})
        EXPECT_EQ(GalaxyInfoRows::SettingCommand(settings, c.setting, c.typed), c.sent) << c.typed;
}

}  // namespace
}  // namespace FileGalaxyInfoRowsTest
