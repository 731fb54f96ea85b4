/*
 * Reads, changes and formats one galaxy setting. A server message overwrites the fields directly,
 * while the setters check their input first and record real changes through NoteChange.
 * FormatValue picks the wording by kind and, for settings with a suffix, asks ShowsRawValue
 * whether the viewer may also see the number. The viewer's level comes through the shared table,
 * so a setting without a table or manager is formatted as for level 0.
 */
#include "game/settings/GameSetting.h"

#include "engine/core/MathUtil.h"
#include "game/settings/GameSettingsManager.h"
#include "game/tables/GameTables.h"
#include "game/tables/SharedTexts.h"
#include "game/text/NumberFormat.h"
#include "net/PacketReader.h"

#include <bit>
#include <cmath>

namespace {

// The position of Colony Difficulty in the table of defaults.
constexpr int32_t kDifficultyId = 14;
constexpr size_t kMaxTextLength = 250;
constexpr int kModeratorLevel = 10;
constexpr int kStaffLevel = 1000;

}  // namespace

GameSetting::GameSetting(int32_t settingId)
    : id(settingId)
{
}

// The message does not carry the kind, so the one from the defaults goes on deciding how these
// values are shown.
void GameSetting::ReadFromPacket(PacketReader& reader)
{
    uint8_t classByte = 0;
    // 255 matches no case in IsVisibleTo or ShowsRawValue, so a record without its class byte is
    // hidden at every access level.
    settingClass = reader.ReadU8(classByte) ? classByte : 255;
    std::string text;
    if (!reader.ReadString(text))
        return;
    displayName = text;
    if (!reader.ReadString(text))
        return;
    tooltip = text;
    if (!reader.ReadStringList(text))
        return;
    longTooltip = text;
    if (!reader.ReadStringList(text))
        return;
    textValue = text;
    int32_t number = 0;
    if (!reader.ReadI32(number))
        return;
    // Stored without a range check; the minimum and maximum that belong to it come only
    // afterwards.
    intValue = number;
    if (!reader.ReadI32(number))
        return;
    minimum = number;
    if (!reader.ReadI32(number))
        return;
    maximum = number;
    float decimal = 0.0f;
    if (reader.ReadFloat(decimal))
        floatValue = decimal;
}

void GameSetting::NoteChange(bool flag)
{
    changed = true;
    // Holds the flag of the latest change only.
    changedFlag = flag;
}

// True means the value is allowed, not that it changed. For the decimal kind this sets intValue,
// which IntValue and FormatValue do not use.
bool GameSetting::SetInt(int32_t value, bool flag)
{
    if (value < minimum || value > maximum)
        return false;
    if (value != intValue) {
        intValue = value;
        NoteChange(flag);
    }
    return true;
}

bool GameSetting::SetFloat(float value, bool flag)
{
    // NaN is unequal even to itself, so once stored it would count as a change on every later
    // call.
    if (std::isnan(value))
        return false;
    const int32_t whole = Brisk::SaturatingInt(value);
    // The whole part is compared: with a maximum of 100, 99.5 passes as 99 and 100.0 is refused.
    if (whole < minimum || whole >= maximum)
        return false;
    if (value != floatValue) {
        floatValue = value;
        NoteChange(flag);
    }
    return true;
}

bool GameSetting::SetText(const std::string& value, bool flag)
{
    // The limit counts bytes, not letters, so text in UTF-8 with accents reaches it sooner.
    if (value.size() > kMaxTextLength)
        return false;
    if (value != textValue) {
        textValue = value;
        NoteChange(flag);
    }
    return true;
}

void GameSetting::SetDisplayName(const std::string& value, bool flag)
{
    if (value != displayName) {
        displayName = value;
        NoteChange(flag);
    }
}

int32_t GameSetting::IntValue() const
{
    return kind == Decimal ? Brisk::SaturatingInt(floatValue) : intValue;
}

std::string GameSetting::FormatValue(bool showMinusOne) const
{
    // U.N. protection never shows as "off", because its -1 has a wording of its own, the PAX
    // suffix.
    const bool offShown = !showMinusOne && id != kUNProtectionSecondsId;
    switch (kind) {
    case Whole: {
        std::string text = intValue == -1 && offShown ? SharedTexts::OffGray : FormatNumber(intValue);
        const std::string suffix = SuffixText();
        if (suffix.empty())
            return text;
        // With a protection of -1 in a table, a viewer who may see raw values gets the number
        // followed by (PAX), others just PAX. At 259200 there is no suffix and everyone gets the
        // number.
        return ShowsRawValue(ViewerAccessLevel()) ? text + " (" + suffix + ")" : suffix;
    }
    case Decimal:
        // Compared with a small tolerance, so a value such as -1.0005 also counts as off.
        if (std::fabs(floatValue + 1.0f) < 0.001f && offShown)
            return SharedTexts::OffGray;
        return FormatDecimal(floatValue, 2);
    case YesNo:
        return YesNoText();
    default:
        return textValue;
    }
}

std::string GameSetting::YesNoText() const
{
    // Anything but 0 reads as yes, the initial -1 included.
    return intValue == 0 ? SharedTexts::No : SharedTexts::Yes;
}

std::string GameSetting::RangeText() const
{
    switch (kind) {
    case Whole:
    case Decimal: {
        // Built by appending: GCC 12's optimiser warns falsely about "literal" + string.
        std::string text = "(";
        text += FormatNumber(minimum);
        text += " - ";
        text += FormatNumber(maximum);
        text += ")";
        return text;
    }
    case YesNo:
        return SharedTexts::YesOrNoOnly;
    default:
        return "";
    }
}

std::string GameSetting::FullTooltip() const
{
    // A text setting has no range, so its tooltip ends with the separator.
    return tooltip + SharedTexts::Blank + RangeText();
}

std::string GameSetting::SuffixText() const
{
    // Without a table the suffix stays empty, even for an endless protection.
    if (id == kUNProtectionSecondsId)
        return table && !IsUNProtectionFinite(IntValue()) ? "PAX" : "";
    if (id == kDifficultyId)
        return DifficultyName(intValue);
    return "";
}

bool GameSetting::IsVisibleTo(int accessLevel) const
{
    switch (settingClass) {
    case 0:
    case 3:
        return true;
    case 1:
        return accessLevel >= kModeratorLevel;
    case 2:
        return accessLevel >= kStaffLevel;
    default:
        return false;
    }
}

// Stricter than IsVisibleTo for classes 0 and 3: everyone sees a class 3 setting, but its raw
// number beside a suffix takes level 1000.
bool GameSetting::ShowsRawValue(int accessLevel) const
{
    switch (settingClass) {
    case 0:
    case 1:
        return accessLevel >= kModeratorLevel;
    case 2:
    case 3:
        return accessLevel >= kStaffLevel;
    default:
        return false;
    }
}

int GameSetting::ViewerAccessLevel() const
{
    const GameSettingsManager* manager = table ? table->manager : nullptr;
    return manager ? manager->GetAccessLevel() : 0;
}
