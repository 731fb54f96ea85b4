/*
 * Turns the galaxy's settings table into display text and an edit back into a chat command. Build
 * walks the setting numbers in ascending order, drops those IsVisible refuses and stores
 * IsEditable's answer in the row, so these two switches decide the access to rows. The number kept
 * in a row is what SettingCommand later needs to name the setting. No state is kept between calls.
 */
#include "screens/galaxy/GalaxyInfoRows.h"

#include "game/settings/GalaxySettings.h"
#include "game/text/NumberFormat.h"
#include "hud/map/TypedCommandText.h"

namespace GalaxyInfoRows {

namespace {
constexpr int kModerator = 10;
constexpr int kGalaxyInfoRowsStaff = 1000;
}  // namespace

bool IsVisible(int accessClass, int level)
{
    switch (accessClass) {
    case 0:
    case 3:
        return true;
    case 1:
        return level >= kModerator;
    case 2:
        return level >= kGalaxyInfoRowsStaff;
    default:
        return false;
    }
}

// No threshold here is lower than the one in IsVisible, so an editable setting is also a visible
// one. At level 10 a class 1 setting can be edited, while class 3 is shown read-only.
bool IsEditable(int accessClass, int level)
{
    switch (accessClass) {
    case 0:
    case 1:
        return level >= kModerator;
    case 2:
    case 3:
        return level >= kGalaxyInfoRowsStaff;
    default:
        return false;
    }
}

Page Build(const GalaxySettings& settings, int level, int mapMode, int knownSystems)
{
    Page page;
    if (const GameSetting* title = settings.GetSetting(kTitleSetting))
        page.title = title->FormatValue(false);
    if (const GameSetting* description = settings.GetSetting(kDescriptionSetting))
        page.description = description->FormatValue(false);
    for (int id = 0; id <= kLastSetting; ++id) {
        const GameSetting* setting = settings.GetSetting(id);
        // The null test has to come first, because the class is read from the entry.
        if (!setting || id == kTitleSetting || id == kDescriptionSetting || !IsVisible(setting->settingClass, level))
            continue;
        Row row;
        row.setting = id;
        row.label = setting->displayName + ":";
        row.value = id == kSystemCountSetting && mapMode == kKnownSystemsMapMode ? FormatNumber(knownSystems)
                                                                                 : setting->FormatValue(false);
        row.editable = IsEditable(setting->settingClass, level);
        row.tooltip = setting->tooltip + (row.editable ? " Click to edit." : "");
        page.rows.push_back(std::move(row));
    }
    return page;
}

std::string SettingCommand(const GalaxySettings& settings, int setting, const std::string& typed)
{
    const GameSetting* entry = settings.GetSetting(setting);
    // -1 stands for a missing entry as well as for one that is not numeric.
    const int kind = entry && (entry->kind == GameSetting::Whole || entry->kind == GameSetting::Decimal) ? entry->kind : -1;
    return TypedCommandText::SettingCommand(setting, typed, kind);
}

}  // namespace GalaxyInfoRows
