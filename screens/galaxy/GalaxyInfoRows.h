#pragma once

#include <string>
#include <vector>

class GalaxySettings;

// What the galaxy information screen shows: the galaxy's title (setting 0), its
// description (setting 45) and one row per other setting the player may see, with
// its label, value, tool tip and whether the player may edit it in place. Visibility
// and editing follow the setting's access class and the player's access level (1000
// staff, 10 moderator, 0 player); the server still decides whether a change is made.
// A setting number without an entry makes no row.
namespace GalaxyInfoRows {

constexpr int kTitleSetting = 0;
constexpr int kDescriptionSetting = 45;
constexpr int kSystemCountSetting = 1;
constexpr int kLastSetting = 62;
// The galaxy's map mode in which setting 1 shows the systems the player knows.
constexpr int kKnownSystemsMapMode = 2;

struct Row {
    int setting = 0;
    std::string label;
    std::string value;
    std::string tooltip;
    bool editable = false;
};

struct Page {
    std::string title;
    std::string description;
    std::vector<Row> rows;
};

bool IsVisible(int accessClass, int level);
bool IsEditable(int accessClass, int level);

// `knownSystems` replaces setting 1's value when the galaxy's map mode is 2.
Page Build(const GalaxySettings& settings, int level, int mapMode, int knownSystems);

// The change of a setting as the chat command the screen sends: typed text without
// control characters and '~', a numeric setting's digits only.
std::string SettingCommand(const GalaxySettings& settings, int setting, const std::string& typed);

}  // namespace GalaxyInfoRows
