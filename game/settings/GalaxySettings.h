#pragma once

#include "game/settings/GameSetting.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameSettingsManager;
class PacketReader;

// The 63 settings a galaxy runs with, one record per id, starting from the built-in
// defaults and overwritten by the server's galaxy data. Lookups of an id outside
// 0..62 answer null or 0. Records are made once and never added or removed, so
// pointers to them stay valid for the table's life.
class GalaxySettings {
public:
    static constexpr int kUNProtectionSecondsId = GameSetting::kUNProtectionSecondsId;

    GalaxySettings();
    GalaxySettings(const GalaxySettings&) = delete;
    GalaxySettings& operator=(const GalaxySettings&) = delete;

    // Rebuilds every record from the built-in table.
    void Initialize();

    GameSetting* GetSetting(int id);
    const GameSetting* GetSetting(int id) const;
    int32_t GetIntValue(int id) const;
    bool IsUNProtectionFinite() const;
    // The id of a legacy name or the aliases "systems" and "npcs" (exact bytes), or -1.
    int FindId(const std::string& name) const;

    // A u16 count, then per entry a byte id and that setting's fields. An entry with an
    // id the table does not have is read into a scratch record, so the entries after it
    // stay aligned. Stops at the first field it cannot read.
    void ReadSettingsBlock(PacketReader& reader);
    // One setting: a u32 id, then its fields when the table has that id.
    void ReadSingleSetting(PacketReader& reader);

    GameSettingsManager* GetManager() const { return table_.manager; }
    void SetManager(GameSettingsManager* manager) { table_.manager = manager; }

private:
    std::vector<std::unique_ptr<GameSetting>> settings_;
    std::map<std::string, int> nameIndex_;
    // Shared with every record; the table is neither copied nor moved, so it stays put.
    GameSetting::Table table_;
};

// What the galaxy list adds to the time since a galaxy was last visited.
int32_t ClockOffsetForSpan(int32_t seconds);
