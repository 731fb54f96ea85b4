/*
 * Turns building bits, a relation and the caller's layer test into names, screens and sale offers
 * by walking fixed lists in which the first match wins. HoverName and ClickTarget keep separate
 * orders over the same layers: a special building's name replaces one found earlier, while a click
 * tries the special layer last. MakeSaleOffer stands apart from the pointer rules and works from
 * the building bits, population and cool-down alone.
 */
#include "screens/colony/ColonySurfaceRules.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TimeText.h"
#include "game/colony/ColonyBuildings.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"

#include <algorithm>
#include <climits>

namespace ColonySurfaceRules {

namespace {

// The range test comes first because a shift by a negative count or by 32 and more is undefined;
// such kinds count as not built.
bool ColonySurfaceRulesHas(uint32_t buildings, int kind)
{
    return kind >= 0 && kind < 32 && (buildings >> kind & 1u) != 0;
}

// A kind of -1 asks for no building bit, so the first biodome level is matched by its layer alone.
// Within a building, higher levels must stand before lower ones, or the lower name would win where
// their images overlap.
struct Named {
    int kind;
    int layer;
    const char* name;
};

// The first match names the point.
constexpr Named kHoverNames[] = {
    {5, 2, "Biodome Level 3"}, {4, 1, "Biodome Level 2"}, {-1, 1, "Biodome Level 1"},
    {2, 5, "Refinery Level 3"}, {1, 4, "Refinery Level 2"}, {0, 3, "Refinery"},
    {8, 6, "Weapon Factory"},  {7, 8, "Broadcast Receiver"}, {6, 8, "Radio Receiver"},
    {9, 9, "Solar Cannon"},
};

struct Special {
    int kind;
    const char* name;
};
// The order decides the name when several special bits are set, as they share one layer: with 10
// and 11 built, 11 is named.
constexpr Special kSpecialNames[] = {{11, "Deep Sea Explorer"}, {14, "Artesian Well"}, {18, "Spice Mine"},
                                     {17, "Intergalactics' Shrine"}, {10, "Church of Earth"}, {16, "Ion Tower"},
                                     {15, "Lava Mill"},          {12, "Atom Smasher"},   {13, "Heater Core"}};
// Kind 12 is absent because ClickTarget tests it before reaching this list. The order differs from
// kSpecialNames: with 11 and 15 built, a click opens 15.
constexpr int kGenericOrder[] = {15, 10, 11, 13, 14, 16, 17, 18};

constexpr int kSpecialLayer = 7;

}  // namespace

std::string HoverName(uint32_t buildings, Relation relation, const LayerHit& hit)
{
    if (relation == Relation::Hostile || !hit)
        return {};
    std::string name;
    for (const Named& entry : kHoverNames) {
        // Both the bit and the pixel must match. With bits 0, 1 and 2 set, a point on layer 4 but
        // not on layer 5 is named "Refinery Level 2".
        if ((entry.kind < 0 || ColonySurfaceRulesHas(buildings, entry.kind)) && hit(entry.layer)) {
            name = entry.name;
            break;
        }
    }
    // Runs even when a name was found; without a special bit that name stays.
    if (hit(kSpecialLayer)) {
        for (const Special& special : kSpecialNames) {
            if (ColonySurfaceRulesHas(buildings, special.kind)) {
                name = special.name;
                break;
            }
        }
    }
    return name;
}

Click ClickTarget(uint32_t buildings, Relation relation, const LayerHit& hit)
{
    if (relation == Relation::Hostile || !hit)
        return {};
    // An ally skips this block and returns right after the refinery test, so the refinery is the
    // one building screen an ally can open.
    if (relation != Relation::Allied) {
        if ((ColonySurfaceRulesHas(buildings, 5) && hit(2)) || hit(1))
            return {Target::Biodome};
        if (ColonySurfaceRulesHas(buildings, 8) && hit(6))
            return {Target::WeaponFactory};
    }
    if ((ColonySurfaceRulesHas(buildings, 2) && hit(5)) || (ColonySurfaceRulesHas(buildings, 1) && hit(4)) || (ColonySurfaceRulesHas(buildings, 0) && hit(3)))
        return {Target::Refinery};
    if (relation == Relation::Allied)
        return {};
    if (ColonySurfaceRulesHas(buildings, 6) && hit(8))
        return {Target::Radio};
    if (ColonySurfaceRulesHas(buildings, 9) && hit(9))
        return {Target::SolarCannon};
    if (!hit(kSpecialLayer))
        return {};
    // Tested ahead of the generic kinds because it has a screen of its own.
    if (ColonySurfaceRulesHas(buildings, 12))
        return {Target::AtomSmasher, 12};
    for (int kind : kGenericOrder) {
        if (ColonySurfaceRulesHas(buildings, kind))
            return {Target::Generic, kind};
    }
    return {};
}

std::string GenericTitle(int kind)
{
    switch (kind) {
    case 6: return "Radio Tower";
    case 7: return "Broadcast Receiver";
    case 9: return "Solar Cannon";
    case 10: return "Church of Earth";
    case 11: return "Deep Sea Explorer";
    case 12: return "Atom Smasher";
    case 13: return "Heater Core";
    case 14: return "Artesian Well";
    case 15: return "Lava Mill";
    case 16: return "Ion Tower";
    case 17: return "IG Graveyard";
    case 18: return "Spice Mine";
    default: return {};
    }
}

int DescriptionPage(int kind)
{
    switch (kind) {
    case 6:
    case 7: return 82;
    case 9: return 81;
    case 10: return 83;
    case 11: return 84;
    case 12: return 85;
    case 13: return 86;
    case 14: return 87;
    case 15: return 88;
    case 16: return 89;
    case 17: return 79;
    case 18: return 67;
    default: return -1;
    }
}

SaleOffer MakeSaleOffer(const SaleInputs& in)
{
    SaleOffer offer;
    int kind = in.kind;
    std::string warning;
    if (kind == 3) {
        // Held in 64 bits so that subtracting from a very low population cannot overflow.
        int64_t lost = 0;
        if (ColonySurfaceRulesHas(in.buildings, 4)) {
            kind = 4;
            lost = int64_t(in.population) - 1000;
        }
        // Runs after the level 4 test and overwrites its result: with both bits and 7200
        // colonists, the kind is 5 and the loss 2200, not 6200. At 5000 or fewer the loss is not
        // positive and no warning is added.
        if (ColonySurfaceRulesHas(in.buildings, 5)) {
            kind = 5;
            lost = int64_t(in.population) - 5000;
        }
        if (lost > 0) {
            warning = " You realize, " + in.honorific + ", that selling this biodome upgrade will kill off "
                      + FormatNumber(static_cast<int>(std::min<int64_t>(lost, INT32_MAX))) + " colonists!";
        }
    } else if (kind == 0) {
        if (ColonySurfaceRulesHas(in.buildings, 1))
            kind = 1;
        if (ColonySurfaceRulesHas(in.buildings, 2))
            kind = 2;
    }
    // Checks the resolved kind, not the requested one. The offer returned here still has offered
    // false.
    if (!ColonySurfaceRulesHas(in.buildings, kind))
        return offer;
    offer.offered = true;
    offer.kind = kind;
    offer.title = BuildingName(kind);
    // The offer is 15 percent of the rush cost, so a cost of 10000 gives 1500 credits.
    offer.value = Brisk::SaturatingInt(0.15f * static_cast<float>(BuildingRushCost(kind, BuildingBuildTime(kind), 0.0f)));
    std::string question = "Sell this building?";
    // A NaN cool-down counts as none rather than as an endless one.
    if (in.coolDown > 0.0f) {
        // The offer stands during a cool-down; the flag lets the window disable the sell button
        // while the text gives the wait.
        offer.coolingDown = true;
        question = "However, we cannot sell another building for about "
                   + Brisk::FormatCountdown(Brisk::SaturatingInt(in.coolDown), true) + ".";
    }
    offer.message = "This building can be sold for " + FormatNumber(offer.value) + " credits." + warning + " " + question;
    return offer;
}

}  // namespace ColonySurfaceRules
