#pragma once

#include <cstdint>
#include <string>

class GameSettingsManager;
class PacketReader;

// One galaxy setting: its names, kind, who may see it, range, current and default
// values and tooltips. The setters refuse values outside the range (and texts over
// 250 characters) and leave the record as it was; reading from a message stores the
// server's fields as they come, and a field the message no longer holds stays as it
// was. Formatting follows the viewer's access level, taken from the manager of the
// table the setting belongs to (a player's view without one). The setting knows its
// table only through the small `Table` record the table hands it, so the table
// depends on its settings and never the other way round.
class GameSetting {
public:
    enum Kind : int32_t { Whole = 0, Decimal = 1, YesNo = 2, Text = 3 };

    // How long a new colony stays under U.N. protection; outside 0..99,999,999 the
    // galaxy has no U.N. protection at all (a "PAX" galaxy).
    static constexpr int kUNProtectionSecondsId = 10;
    static constexpr int32_t kLongestFiniteProtection = 99999999;
    static constexpr bool IsUNProtectionFinite(int32_t seconds)
    {
        return seconds >= 0 && seconds <= kLongestFiniteProtection;
    }

    // What a setting in a table shares with the table: the manager that knows who is
    // looking.
    struct Table {
        GameSettingsManager* manager = nullptr;
    };

    explicit GameSetting(int32_t id);

    // The server's fields in order: byte class (255 when missing), display name and
    // tooltip, long tooltip and text value as long texts, whole value, minimum,
    // maximum and the decimal value's bits. Stops at the first field it cannot read.
    void ReadFromPacket(PacketReader& reader);

    bool SetInt(int32_t value, bool flag);
    // The maximum is excluded here, unlike SetInt.
    bool SetFloat(float value, bool flag);
    bool SetText(const std::string& value, bool flag);
    void SetDisplayName(const std::string& value, bool flag);

    // The whole value; the decimal kind's value truncated toward zero.
    int32_t IntValue() const;

    std::string FormatValue(bool showMinusOne) const;
    std::string YesNoText() const;
    std::string RangeText() const;
    std::string FullTooltip() const;
    std::string SuffixText() const;
    bool IsVisibleTo(int accessLevel) const;
    bool ShowsRawValue(int accessLevel) const;
    // The access level of whoever looks at the table's galaxy, 0 without one.
    int ViewerAccessLevel() const;

    int32_t id;
    int32_t kind = Whole;
    int32_t settingClass = 2;
    std::string displayName = "UnknownSetting";
    std::string alias;
    std::string legacyName = "UnknownLegacyName";
    std::string tooltip = "This is for the tooltip.";
    std::string longTooltip = "Maybe there's a class called expandableTooltip.";
    std::string textValue;
    int32_t intValue = -1;
    float floatValue = -1.0f;
    int32_t minimum = -1;
    int32_t maximum = 100000000;
    int32_t defaultInt = -1;
    std::string defaultText;
    float defaultFloat = -1.0f;
    bool changed = false;
    bool changedFlag = false;
    // The table the setting belongs to; null for a setting on its own.
    const Table* table = nullptr;

private:
    void NoteChange(bool flag);
};
