/*
 * Chooses and fills in the notices a player reads before logging out. Lines decides by the
 * galaxy's rules: a team battle has one fixed notice, a galaxy with U.N. protection gets the
 * notice for the ship's place from ProtectedGalaxyKind, and other galaxies get one of two pax
 * texts. LogOutNoticeText then puts the figures into the template through Fill, with the tax from
 * HourlyTax and the affordable stay from Hours. The "~{...}~" marks in the templates pass through
 * unchanged. Nothing is kept between calls.
 */
#include "screens/player/LogOutNotices.h"

#include "engine/core/MathUtil.h"
#include "game/text/NumberFormat.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace LogOutNotices {
namespace {

constexpr int32_t kMostTax = 5000000;
// 1,296,000 / 86,400 = 15 days, used when the galaxy gives a negative protection time.
constexpr int32_t kDefaultProtectionSeconds = 1296000;
constexpr int32_t kSecondsPerDay = 86400;

// The placeholders of this and the other templates are filled by position. Rewording one so that
// the figures change places means reordering the argument list in LogOutNoticeText too, and the
// compiler will not notice a mismatch.
constexpr const char* kProtectedSpaceText
    = "   You are about to park in U.N.-Protected space. Your ship will be safe from harm while here, but you will be taxed "
      "~{green}~%s~{normal}~ credits per hour (your experience minus reputation in credits). If you run out of credits you will be "
      "kicked out of U.N.-Protected space and your ship will be in danger. Since you have ~{green}~%s~{normal}~ credits on your person "
      "and ~{green}~%s~{normal}~ credits in your galactic bank account, you can afford to remain in U.N.-Protected space for "
      "~{green}~%s~{normal}~ hours.";
constexpr const char* kOpenSpaceText
    = "   ~{yellow}~Danger! ~{white}~You are about to log off in open space. Your ship will remain parked here while you are offline and "
      "will be in danger of being destroyed by passers-by. It is safer to park in U.N.-Protected space or a Wharfhold.";
constexpr const char* kStationText
    = "   You are about to log off while in a Wharf Hold. Your character will check in to this port's Deep Space Inn and be charged "
      "~{green}~%s~{normal}~ credits every hour your character stays here. If you run out of credits you will be kicked out to nearby "
      "space and your ship will be in danger. Since you have ~{green}~%s~{normal}~ credits on your person and ~{green}~%s~{normal}~ "
      "credits in your galactic bank account, you can afford to stay at the Inn for ~{green}~%s~{normal}~ hours.";
constexpr const char* kStarBaseText
    = "   You are about to park in a Star Base, which is considered U.N.-Protected space. Your ship will be safe from harm while here, "
      "but you will be taxed ~{green}~%s~{normal}~ credits per hour (your experience minus your rep in credits). If you run out of "
      "credits you will be kicked out of U.N.-Protected space and your ship will be in danger. Since you have ~{green}~%s~{normal}~ "
      "credits on your person and ~{green}~%s~{normal}~ credits in your galactic bank account, you can afford to remain in "
      "U.N.-Protected space for ~{green}~%s~{normal}~ hours.";
constexpr const char* kColonyText
    = "   You are about to log off while in a colony. Your character can stay in the colony for free, but if the colony is successfully "
      "invaded by another player, your ship will be ejected into nearby space and will be in danger.";
constexpr const char* kOpenPlanetText
    = "   ~{yellow}~Danger! ~{white}~You are about to log off on a planet in open space.  Your ship will remain parked here while you "
      "are offline and will be in danger of being destroyed by passers-by. It is safer to park in U.N.-Protected space or a Wharfhold.";
// The "%d" is filled just like a "%s": the day count arrives already turned into text.
constexpr const char* kProtectedColonyText
    = "   You are about to park in a U.N.-Protected colony. All colonies are protected by the U.N. for ~{yellow}~%d~{normal}~ days after "
      "they are started. If you log out here, your ship will be safe from harm, but you will be taxed ~{green}~%s~{normal}~ credits per "
      "hour (your experience minus reputation in credits). If you run out of credits you will be kicked out of the colony into open "
      "space and your ship will be in danger. Since you have ~{green}~%s~{normal}~ credits on your person, ~{green}~%s~{normal}~ "
      "credits in your colony, and ~{green}~%s~{normal}~ credits in your galactic bank account, you can afford to remain on this "
      "U.N.-Protected colony for ~{green}~%s~{normal}~ hours.";
constexpr const char* kTeamBattleText
    = "\t~{yellow}~Thanks for playing Blitzkrieg! ~{white}~Your character will not be affected by logging out. \n\n\tInactivity can "
      "result in rating loss if you go for a long time without playing any games. The minimum suggested rate is about 10 games per week.";
constexpr const char* kPaxDangerText
    = "  ~{yellow}~Danger! ~{white}~Although this is PAX server (no player-killing allowed), you are about to park in a PK-allowed zone "
      "where you can be damaged while offline (a planet surface with a colony not under UN protection). Your ship is at risk here.";
constexpr const char* kPaxText
    = "You are now logging off of a pax server (no player-killing allowed). Therefore taxes are not charged and you will be safe from "
      "harm while you are gone. Have a nice day!";
constexpr const char* kBlankLine = "   ";
constexpr const char* kWarpFuelLine = "   Your ship will continue to generate warp fuel while you are offline.";

// The text with each "%s" or "%d" replaced by the next argument, in order.
std::string Fill(const char* text, std::initializer_list<std::string> arguments)
{
    std::string out;
    auto next = arguments.begin();
    for (const char* c = text; *c; ++c) {
        // At the last character c[1] is the terminating zero, so the look-ahead stays within the
        // string. A percent sign followed by another character is copied as it stands.
        if (c[0] == '%' && (c[1] == 's' || c[1] == 'd') && next != arguments.end()) {
            out += *next++;
            // Skips the letter of the placeholder; the loop's own step then moves past it.
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

// Whole hours that `money` pays at `rate` per hour, towards zero; the rate is at least 1
// (a regular customer's halved inn rate of 1 is 0: the stay then costs nothing, and
// the hours are counted as at 1 credit).
std::string Hours(int64_t money, int32_t rate)
{
    // 1,000 credits at 300 an hour give 3 hours; the remainder is dropped. The lower bound of 1
    // also keeps a zero rate from dividing by zero.
    const int64_t hours = money / std::max<int64_t>(rate, 1);
    // The sum of several 32-bit balances can exceed 32 bits: 4,000,000,000 credits at a rate of 1
    // are shown as 2,147,483,647 hours instead of wrapping in the cast below.
    const int64_t shown = std::clamp<int64_t>(hours, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return FormatNumber(static_cast<int32_t>(shown));
}

std::string LogOutNoticesNumber(int32_t value)
{
    return FormatNumber(value);
}

// The notice for the ship's place in a galaxy with U.N. protection; -1 for none.
int32_t ProtectedGalaxyKind(const ShipParking& parking)
{
    if (parking.inSpace)
        return parking.systemProtected ? kProtectedSpace : kOpenSpace;
    // On the colony screen the system's own protection is not looked at, so an unprotected colony
    // in a protected system still gets the colony notice.
    if (parking.colonyScreen)
        return parking.hasColony && parking.colonyProtected ? kProtectedColony : kColony;
    if (parking.onSurface) {
        // On the surface the system's protection comes before the colony's: a protected colony in
        // a protected system gives the protected-space notice, which leaves out the colony's
        // treasury and days.
        if (parking.systemProtected)
            return kProtectedSpace;
        return parking.hasColony && parking.colonyProtected ? kProtectedColony : kOpenPlanet;
    }
    if (parking.starDock)
        return kStarBase;
    if (parking.stationScreen)
        return kStation;
    // The Earth screen counts as protected space whatever systemProtected says.
    if (parking.earthScreen)
        return kProtectedSpace;
    return -1;
}

}  // namespace

// Experience 1,000 and reputation 400 give 600. A reputation of -500 raises that to 1,500, while
// one above the experience gives the minimum of 1.
int32_t HourlyTax(const Figures& figures)
{
    // A figure that is not a number gives the least tax.
    return Brisk::SaturatingInt(figures.experience - figures.reputation, 1, kMostTax);
}

std::string LogOutNoticeText(int32_t kind, const Figures& figures)
{
    // Widened to 64 bits before adding, since two large 32-bit balances could overflow as int32_t.
    const int64_t person = figures.credits;
    const int64_t bank = figures.bank;
    const int32_t tax = HourlyTax(figures);
    switch (kind) {
    case kProtectedSpace:
        return Fill(kProtectedSpaceText, {LogOutNoticesNumber(tax), LogOutNoticesNumber(figures.credits), LogOutNoticesNumber(figures.bank), Hours(person + bank, tax)});
    case kOpenSpace:
        return kOpenSpaceText;
    case kStation:
        if (!figures.hasStation)
            return "";
        // The inn's rate takes the place of the tax here, both in the text and in the division for
        // the hours.
        return Fill(kStationText,
                    {LogOutNoticesNumber(figures.innRate), LogOutNoticesNumber(figures.credits), LogOutNoticesNumber(figures.bank), Hours(bank + person, figures.innRate)});
    case kStarBase:
        return Fill(kStarBaseText, {LogOutNoticesNumber(tax), LogOutNoticesNumber(figures.credits), LogOutNoticesNumber(figures.bank), Hours(person + bank, tax)});
    case kColony:
        return kColonyText;
    case kOpenPlanet:
        return kOpenPlanetText;
    case kProtectedColony: {
        // Zero is a real setting and shows 0 days; only a negative value means the default. Part
        // days are dropped, so 100,000 seconds show as 1 day.
        const int32_t seconds = figures.colonyProtectionSeconds < 0 ? kDefaultProtectionSeconds : figures.colonyProtectionSeconds;
        // This is the one notice that counts the colony's treasury towards the hours the player
        // can afford.
        return Fill(kProtectedColonyText, {std::to_string(seconds / kSecondsPerDay), LogOutNoticesNumber(tax), LogOutNoticesNumber(figures.credits),
                                           LogOutNoticesNumber(figures.colonyCredits), LogOutNoticesNumber(figures.bank),
                                           Hours(person + bank + figures.colonyCredits, tax)});
    }
    case kTeamBattle:
        return kTeamBattleText;
    default:
        return "";
    }
}

std::vector<std::string> Lines(const GalaxyRules& rules, const ShipParking& parking, const Figures& figures)
{
    // A team battle returns before the place is looked at, and without the warp fuel line.
    if (rules.teamBattle)
        return {LogOutNoticeText(kTeamBattle, figures)};
    std::vector<std::string> lines;
    if (rules.unProtection) {
        const int32_t kind = ProtectedGalaxyKind(parking);
        // Without a known place there is no notice, but the blank and warp fuel lines still
        // follow. An empty text for a known kind, such as the station notice without a station, is
        // still added as a line.
        if (kind >= 0)
            lines.push_back(LogOutNoticeText(kind, figures));
    } else {
        // The danger text needs all three conditions; anywhere else in such a galaxy the player
        // gets the general pax text.
        const bool unprotectedColony = parking.onSurface && parking.hasColony && !parking.colonyProtected;
        lines.push_back(unprotectedColony ? kPaxDangerText : kPaxText);
    }
    lines.push_back(kBlankLine);
    lines.push_back(kWarpFuelLine);
    return lines;
}

}  // namespace LogOutNotices
