#pragma once

#include <span>

// The built-in description of each of the 63 galaxy settings: names, kind, who may see
// it, range, default and tooltip. A galaxy's own values come from the server later;
// these are what a table starts with. Ids outside the table have no entry.

struct GameSettingDefault {
    const char* displayName;
    const char* legacyName;
    int kind;  // GameSetting::Kind
    int settingClass;
    int minimum;
    int maximum;
    int defaultInt;
    const char* defaultText;  // null for all but the text settings
    float defaultFloat;
    const char* tooltip;
};

constexpr int GameSettingCount = 63;

std::span<const GameSettingDefault> GameSettingDefaults();
// The entry of an id 0..62, or null.
const GameSettingDefault* FindGameSettingDefault(int id);

// The names and tooltip of an id, with fixed texts for an id outside the table.
const char* SettingDisplayName(int id);
const char* SettingLegacyName(int id);
const char* SettingTooltip(int id);
