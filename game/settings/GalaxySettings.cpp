/*
 * Owns one GameSetting per id and keeps the records in step with the server. Initialize fills them
 * from the built-in defaults, and the two packet readers then overwrite single records through
 * GameSetting::ReadFromPacket. A record's position in settings_ is its id, and GetSetting, with
 * the one range check, is the way the other methods reach a record. Every record points at the
 * same table_, so a manager set later is seen by all of them at once.
 */
#include "game/settings/GalaxySettings.h"

#include "game/settings/GameSettingDefaults.h"
#include "game/tables/SharedTexts.h"
#include "net/PacketReader.h"

#include <algorithm>

namespace {

// These ids are positions in the table of defaults: row 1 is Star Systems and row 2 is NPC Ships.
constexpr int kSystemsId = 1;
constexpr int kNpcsId = 2;

}  // namespace

GalaxySettings::GalaxySettings()
{
    Initialize();
}

// Calling this again destroys the old records, so pointers taken from GetSetting earlier must be
// fetched anew. The manager in table_ is kept.
void GalaxySettings::Initialize()
{
    settings_.clear();
    nameIndex_.clear();
    for (int id = 0; id < GameSettingCount; ++id) {
        settings_.push_back(std::make_unique<GameSetting>(id));
        settings_.back()->table = &table_;
    }
    for (int id = 0; id < GameSettingCount; ++id)
        nameIndex_[SettingLegacyName(id)] = id;
    // Added after the legacy names, which stay valid too: "NumSystems" and "systems" both lead to
    // id 1.
    nameIndex_["systems"] = kSystemsId;
    nameIndex_["npcs"] = kNpcsId;

    for (int id = 0; id < GameSettingCount; ++id) {
        // Needs no null test, since the loop stops at the same GameSettingCount that the lookup
        // checks against.
        const GameSettingDefault& entry = *FindGameSettingDefault(id);
        GameSetting& setting = *settings_[static_cast<size_t>(id)];
        setting.defaultInt = entry.defaultInt;
        // Rows that are not texts have a null here, which must not be assigned to a std::string.
        setting.defaultText = entry.defaultText ? entry.defaultText : "";
        setting.defaultFloat = entry.defaultFloat;
        setting.displayName = entry.displayName;
        setting.legacyName = entry.legacyName;
        setting.alias = id == kSystemsId ? "systems" : id == kNpcsId ? "npcs" : entry.legacyName;
        // The range has to be in place before SetInt and SetFloat below, which check the defaults
        // against it.
        setting.minimum = entry.minimum;
        setting.maximum = entry.maximum;
        setting.settingClass = entry.settingClass;
        setting.kind = entry.kind;
        // A default outside the range is refused and the value stays -1 ("off").
        setting.SetInt(setting.defaultInt, false);
        setting.textValue = setting.defaultText;
        // This changes only Prize Pool, whose 0.0 lies within 0..100. The other rows hold -1.0,
        // which is either refused or already the value.
        setting.SetFloat(setting.defaultFloat, false);
        setting.tooltip = entry.tooltip;
    }
}

GameSetting* GalaxySettings::GetSetting(int id)
{
    if (id < 0 || id >= static_cast<int>(settings_.size()))
        return nullptr;
    return settings_[static_cast<size_t>(id)].get();
}

const GameSetting* GalaxySettings::GetSetting(int id) const
{
    // The other overload changes nothing itself, so the cast only saves a second copy of the range
    // check.
    return const_cast<GalaxySettings*>(this)->GetSetting(id);
}

int32_t GalaxySettings::GetIntValue(int id) const
{
    const GameSetting* setting = GetSetting(id);
    // An unknown id gives 0, the same as a setting whose value is 0; use GetSetting where the
    // difference matters.
    return setting ? setting->IntValue() : 0;
}

bool GalaxySettings::IsUNProtectionFinite() const
{
    return GameSetting::IsUNProtectionFinite(GetIntValue(kUNProtectionSecondsId));
}

int GalaxySettings::FindId(const std::string& name) const
{
    auto found = nameIndex_.find(name);
    return found == nameIndex_.end() ? -1 : found->second;
}

void GalaxySettings::ReadSettingsBlock(PacketReader& reader)
{
    uint16_t count = 0;
    if (!reader.ReadU16(count))
        return;
    // GameSetting::ReadFromPacket returns nothing, so a failed read inside an entry is noticed
    // only by asking the reader.
    for (uint16_t i = 0; i < count && !reader.Failed(); ++i) {
        uint8_t id = 0;
        if (!reader.ReadU8(id))
            return;
        if (GameSetting* setting = GetSetting(id)) {
            setting->ReadFromPacket(reader);
        } else {
            // Entries carry no length, so the only way past one with an unknown id, say 200, is to
            // read all its fields.
            GameSetting scratch(id);
            scratch.ReadFromPacket(reader);
        }
    }
}

void GalaxySettings::ReadSingleSetting(PacketReader& reader)
{
    int32_t id = -1;
    if (!reader.ReadI32(id))
        return;
    // No other entry follows here, so the fields of an unknown id are simply left unread.
    if (GameSetting* setting = GetSetting(id))
        setting->ReadFromPacket(reader);
}

int32_t ClockOffsetForSpan(int32_t seconds)
{
    return SharedTexts::SettingsClockSpan + std::min(1, seconds / 86400 / 75 * 86400);
}
