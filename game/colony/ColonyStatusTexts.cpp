/*
 * Turns a colony's record and the figures of ColonyProduction into short lines of text for the
 * player. A getter makes a temporary ColonyProduction where it needs derived figures, chooses its
 * wording by thresholds and prints through the shared Format helper, so nothing is kept between
 * calls. In a blitzkrieg galaxy the morale, credit and population rates are worded per minute
 * instead of per hour, while the number stays as ColonyProduction gives it. The two texts about
 * building costs share one layout, GoodsLines, which asks its caller for each value and whether it
 * is red.
 */
#include "game/colony/ColonyStatusTexts.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TimeText.h"
#include "game/PlayerStanding.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyBuildings.h"
#include "game/colony/ColonyProduction.h"
#include "game/tables/GameTables.h"
#include "game/tables/ItemNames.h"
#include "game/text/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// The attribute lets the compiler check literal formats against their arguments. Formats taken
// from a table get no such check, so their argument order has to be kept by hand.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Cuts the text at 511 characters, as the last byte of the buffer holds the terminator.
std::string Format(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// The factory items the status lines list, in order.
constexpr std::array<int, 7> kFactoryItems = {1, 2, 3, 4, 7, 8, 9};

const char* const kGoodsLines[4] = {
    "~{white}~Metal Ore: %s%3d   ~{white}~Anaerobes: %s%3d\n",
    "~{white}~Medicine:  %s%3d   ~{white}~Organics:  %s%3d\n",
    "~{white}~Oil:       %s%3d   ~{white}~Uranium:   %s%3d\n",
    "~{white}~Equipment: %s%3d   ~{white}~Spice:     %s%3d\n",
};

// The four goods lines, each value red when `red` says so for its goods.
template <typename Value, typename Red>
std::string GoodsLines(Value value, Red red)
{
    std::string text;
    for (int line = 0; line < 4; ++line) {
        const int a = 2 * line, b = a + 1;
        text += Format(kGoodsLines[line], red(a) ? "~{red}~" : "~{white}~", value(a), red(b) ? "~{red}~" : "~{white}~",
                       value(b));
    }
    return text;
}

}  // namespace

// Names at most the two largest units, so 1 day, 3 hours and 20 minutes reads "1 day, 3 hours."
// without the minutes. The entertainment building is answered first because it reports a morale
// rate, not a completion time.
std::string ColonyStatusTexts::GetBuildTimeText() const
{
    const ColonyProduction production(colony);
    const ColonyData& d = colony.Data();
    if (d.currentBuild == EntertainmentBuilding)
        return Format(ColonyProduction::IsBlitzkrieg() ? "Increasing morale %.1f per minute."
                                                       : "Increasing morale %.1f per hour.",
                      production.GetMoraleBuildRate());
    if (d.currentBuild < 0)
        return "Time to Complete: --";
    int days = 0, hours = 0, minutes = 0;
    production.GetBuildEta(days, hours, minutes);
    auto unit = [](int n, const char* one, const char* many) { return n == 1 ? one : many; };
    if (days > 0)
        return Format("Time to Complete: %d %s, %d %s.", days, unit(days, "day", "days"), hours, unit(hours, "hour", "hours"));
    if (hours > 0)
        return Format("Time to Complete: %d %s, %d %s.", hours, unit(hours, "hour", "hours"), minutes,
                      unit(minutes, "minute", "minutes"));
    if (minutes > 0)
        return Format("Time to Complete: %d %s.", minutes, unit(minutes, "minute", "minutes"));
    // Reached when no unit is positive. Days of -1 mean there is no estimate, which counts as
    // stopped work unless progress is within 1 of the build time: with a build time of 40,
    // progress 39.5 reads as complete and 38 as stopped.
    if (days == -1 && !(d.constructionProgress + 1.0f > production.GetBuildTime()))
        return "Work stopped, no colonists constructing.";
    return "Work complete, waiting on resources.";
}

std::string ColonyStatusTexts::GetCreditsChangeText() const
{
    const ColonyData& d = colony.Data();
    const float change = ColonyProduction(colony).GetCreditsChange();
    // A change of up to 0.5 either way counts as none. Beyond that the sign goes into the word and
    // 0.49 is added to the size before it becomes an int, so -2.6 is "shrinking" with 3.09 going
    // into the conversion.
    if (change > 0.5f || change < -0.5f) {
        const std::string amount = FormatNumber(Brisk::SaturatingInt(std::fabs(change) + 0.49f));
        return Format(ColonyProduction::IsBlitzkrieg() ? "(%s %s per minute)" : "(%s %s per hour)",
                      change > 0.5f ? "growing" : "shrinking", amount.c_str());
    }
    // Explains a standstill only where interest could be expected: 100 credits with no tax give
    // this text, 99 give the plain one.
    if (d.isProtected && d.treasury >= 100 && (d.taxRate <= 0 || d.population < 5))
        return "(no interest while protected)";
    return "(not changing)";
}

std::string ColonyStatusTexts::GetPopulationChangeText() const
{
    const float change = ColonyProduction(colony).GetPopulationChange();
    const char* word = change >= 0.0f ? "growing" : "shrinking";
    const float size = std::fabs(change);
    if (size < 0.01f)
        return "(not changing)";
    if (ColonyProduction::IsBlitzkrieg())
        return Format("(%s %d per minute)", word, Brisk::SaturatingInt(size + 0.49f));
    // Decimals shrink as the size grows: 0.25 prints as 0.25, 2.5 as 2.5 and 25 as 25. The band is
    // chosen before rounding, so 9.96 prints as 10.0.
    if (size < 1.0f)
        return Format("(%s %.2f per hour)", word, size);
    if (size < 10.0f)
        return Format("(%s %.1f per hour)", word, size);
    return Format("(%s %.0f per hour)", word, size);
}

std::string ColonyStatusTexts::GetMoraleChangeText() const
{
    std::string text = Format("%d ", Brisk::SaturatingInt(colony.Data().morale));
    const float change = ColonyProduction(colony).GetMoraleChangePerHour();
    if (change > 0.1f || change < -0.1f)
        text += Format(ColonyProduction::IsBlitzkrieg() ? "(%s %.1f per minute)" : "(%s %.1f/hr)",
                       change > 0.1f ? "rising" : "falling", std::fabs(change));
    else
        text += "(not changing)";
    return text;
}

std::string ColonyStatusTexts::GetGovernmentName() const
{
    return GovernmentName(colony.Data().government);
}

std::string ColonyStatusTexts::GetCurrentBuildName() const
{
    return BuildingName(colony.Data().currentBuild);
}

std::string ColonyStatusTexts::GetFoundedText() const
{
    Brisk::TimeTextOptions options;
    options.numericDate = true;
    options.withYear = true;
    // UTC keeps the date the same whatever the player's time zone.
    options.utc = true;
    return Brisk::FormatTimeText(colony.Data().founded, options);
}

std::string ColonyStatusTexts::GetPollutionText() const
{
    const ColonyProduction production(colony);
    const int percent = production.GetPollutionPercent();
    const char* colour = percent >= 90 ? "~{red}~" : percent >= 50 ? "~{yellow}~" : "~{white}~";
    const int disasters = colony.Data().disasters;
    const std::string disasterPart =
        disasters == 0 ? "~{gray}~" : Format("~{gray}~(%s%d~{gray}~)", disasters == 1 ? "~{yellow}~" : "~{red}~", disasters);
    const float daily = production.GetPollutionDailyPercent();
    // The sign is printed apart from the size, which is capped at 99.99 to bound the width: -120
    // reads -99.99%.
    return Format("Pollution:     %s%d~{white}~%% %s (%c%.2f%% / day)", colour, percent, disasterPart.c_str(),
                  daily < 0.0f ? '-' : '+', std::fmin(std::fabs(daily), 99.99f));
}

std::string ColonyStatusTexts::GetProtectionText(bool* countdownShown) const
{
    // Cleared before the first return, so only the countdown branch at the end leaves it true.
    if (countdownShown)
        *countdownShown = false;
    const ColonyData& d = colony.Data();
    if (!d.isProtected)
        return "Not under UN Protection";
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    // Without a PlayerStanding service the protection is taken as timed and the time left decides.
    if (player && !player->HasTimedProtection())
        return "UN Protection: Yes, permanent";
    if (!(d.protectionLeft > 0.0f))
        return "Not under UN Protection";
    if (countdownShown)
        *countdownShown = true;
    return "UN Protection: " + Brisk::FormatCountdown(Brisk::SaturatingInt(d.protectionLeft), false);
}

std::string ColonyStatusTexts::GetWeaponFactoryText() const
{
    if (!colony.HasWeaponFactory())
        return "No weapons factory present.";
    std::string text;
    for (int item : kFactoryItems) {
        const std::string name = ItemName(item, 0, ItemNameGeneric);
        // Pads names to 15 characters. The size is tested first because 15 minus a longer size
        // would wrap around as an unsigned number and ask for a huge string.
        text += name + ": " + std::string(name.size() < 15 ? 15 - name.size() : 0, ' ');
        text += Format("%5d\n", colony.GetItemStock(item));
    }
    const int factoryItem = colony.Data().factoryItem;
    const float perDay = ColonyProduction(colony).GetFactoryOutputPerHour(factoryItem) * 24.0f;
    text += "Currently building: ";
    text += Format("%d %s(s) per day.\n", Brisk::SaturatingInt(perDay), ItemName(factoryItem, 0, ItemNameGeneric).c_str());
    return text;
}

std::string ColonyStatusTexts::GetResourcesText() const
{
    // Shows what is still lacking: a cost of 50 with 20 in stock gives a red 30, and with 80 in
    // stock a white 0.
    const ColonyGoods costs = BuildingCosts(colony.Data().currentBuild);
    auto missing = [&](int i) { return std::max(0, costs[static_cast<size_t>(i)] - colony.GetStockEntry(i)); };
    return GoodsLines(missing, [&](int i) { return missing(i) > 0; });
}

std::string ColonyStatusTexts::GetResourcesTextForColonyScreen() const
{
    // Shows the full cost and lets the colour tell the shortage: a cost of 50 with 20 in stock is
    // a red 50.
    const ColonyGoods costs = BuildingCosts(colony.Data().currentBuild);
    auto cost = [&](int i) { return costs[static_cast<size_t>(i)]; };
    return GoodsLines(cost, [&](int i) { return colony.GetStockEntry(i) < cost(i); });
}

std::string ColonyStatusTexts::GetStockpileText() const
{
    static const char* const kLines[4] = {
        "~{white}~Metal Ore: %5d   ~{white}~Anaerobes: %5d\n",
        "~{white}~Medicine:  %5d   ~{white}~Organics:  %5d\n",
        "~{white}~Oil:       %5d   ~{white}~Uranium:   %5d\n",
        "~{white}~Equipment: %5d   ~{white}~Spice:     %5d\n",
    };
    std::string text;
    for (int line = 0; line < 4; ++line)
        text += Format(kLines[line], colony.GetStockEntry(2 * line), colony.GetStockEntry(2 * line + 1));
    return text;
}
