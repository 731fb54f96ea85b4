/*
 * Checks the rules behind the colony picture: which building the pointer names, what a click
 * opens, what a building sells for and which title and description page a kind has. The rules take
 * the colony's buildings as a bit mask and the picture's hit test as a function, so the tests need
 * no window, picture or colony. Most tests run a table of cases through a rule and name the
 * failing row by its text or its population.
 */
#include "screens/colony/ColonySurfaceRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace FileColonySurfaceRulesTest {
namespace {

using namespace ColonySurfaceRules;

// Turns building kinds into the mask the rules read: {0, 3} gives 1 + 8 = 9. A kind given twice
// changes nothing, and a kind must lie between 0 and 31 for the shift to be defined.
uint32_t Bits(std::initializer_list<int> kinds)
{
    uint32_t bits = 0;
    for (int kind : kinds)
        bits |= 1u << kind;
    return bits;
}

// The point lies on the opaque pixels of these layers, drawn or not.
LayerHit Over(std::set<int> layers)
{
    // The set is captured by value because the returned function outlives the parameter.
    return [layers](int layer) { return layers.count(layer) != 0; };
}

}  // namespace

// Hover and click are asked with the same mask and layers, yet may answer differently. In the
// "specials" row the hover says "Deep Sea Explorer", while the click gives kind 15, which the
// "lava mill" row names "Lava Mill".
TEST(ColonySurfaceRulesTest, HoverAndClickNameTheBuildingUnderThePointer)
{
    struct Case {
        const char* what;
        uint32_t buildings;
        Relation relation;
        std::set<int> layers;
        std::string name;
        Target target;
        // Compared only for the Generic and AtomSmasher targets; the -1 in the other rows is a
        // filler.
        int kind;
    };
    // Kinds 0 to 2 are the refinery's levels and 3 to 5 the biodome's. A refinery's name follows
    // the picture that was hit: with all three levels built, layer 5 gives "Refinery Level 3" and
    // layer 3 just "Refinery".
    const Case cases[] = {
        // The bio2 picture is tested even while no upgrade draws it.
        {"undrawn bio2", Bits({3}), Relation::Own, {1}, "Biodome Level 1", Target::Biodome, -1},
        {"bio2", Bits({3, 4}), Relation::Own, {1}, "Biodome Level 2", Target::Biodome, -1},
        {"bio3", Bits({3, 4, 5}), Relation::Own, {2}, "Biodome Level 3", Target::Biodome, -1},
        {"bio3 picture without the level", Bits({3, 4}), Relation::Own, {2}, "", Target::None, -1},
        {"ref3 over the lower levels", Bits({0, 1, 2}), Relation::Own, {5}, "Refinery Level 3", Target::Refinery, -1},
        {"ref1 picture of a level-3 refinery", Bits({0, 1, 2}), Relation::Own, {3}, "Refinery", Target::Refinery, -1},
        {"refinery missing", Bits({3}), Relation::Own, {3}, "", Target::None, -1},
        {"factory", Bits({8}), Relation::Own, {6}, "Weapon Factory", Target::WeaponFactory, -1},
        {"broadcast receiver", Bits({6, 7}), Relation::Own, {8}, "Broadcast Receiver", Target::Radio, -1},
        {"radio", Bits({6}), Relation::Own, {8}, "Radio Receiver", Target::Radio, -1},
        {"solar cannon", Bits({9}), Relation::Own, {9}, "Solar Cannon", Target::SolarCannon, -1},
        {"lava mill", Bits({15}), Relation::Own, {7}, "Lava Mill", Target::Generic, 15},
        // Several specials: the hover and the click each keep their own order.
        {"specials", Bits({10, 11, 15}), Relation::Own, {7}, "Deep Sea Explorer", Target::Generic, 15},
        {"atom smasher first on click", Bits({12, 14}), Relation::Own, {7}, "Artesian Well", Target::AtomSmasher, 12},
        {"shrine", Bits({17}), Relation::Own, {7}, "Intergalactics' Shrine", Target::Generic, 17},
        // The special layer over a building picture renames it.
        {"special over the biodome", Bits({3, 13}), Relation::Own, {1, 7}, "Heater Core", Target::Biodome, -1},
        // An ally reaches only the refinery.
        {"allied refinery", Bits({0, 6}), Relation::Allied, {3}, "Refinery", Target::Refinery, -1},
        {"allied biodome", Bits({3}), Relation::Allied, {1}, "Biodome Level 1", Target::None, -1},
        {"allied radio", Bits({6}), Relation::Allied, {8}, "Radio Receiver", Target::None, -1},
        {"hostile", Bits({0, 3, 6}), Relation::Hostile, {1, 3, 8}, "", Target::None, -1},
        {"nothing", Bits({0, 3}), Relation::Own, {}, "", Target::None, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoverName(c.buildings, c.relation, Over(c.layers)), c.name) << c.what;
        const Click click = ClickTarget(c.buildings, c.relation, Over(c.layers));
        EXPECT_EQ(click.target, c.target) << c.what;
        if (c.target == Target::Generic || c.target == Target::AtomSmasher) {
            EXPECT_EQ(click.kind, c.kind) << c.what;
        }
    }
}

// The kind asked for stands for the whole building, while the kind in the offer is the level that
// would go: asking for 0 with levels 0, 1 and 2 built answers 2.
TEST(ColonySurfaceRulesTest, SaleOffersTheTopLevelAtFifteenPercentOfItsRushCost)
{
    // Refinery: 25,920,000 work x 0.02 to whole thousands, plus 1000 = 519,000; 15 % = 77,850.
    SaleOffer offer = MakeSaleOffer({.kind = 0, .buildings = Bits({0, 3})});
    ASSERT_TRUE(offer.offered);
    EXPECT_EQ(offer.kind, 0);
    EXPECT_EQ(offer.title, "Refinery");
    EXPECT_EQ(offer.value, 77850);
    EXPECT_EQ(offer.message, "This building can be sold for 77,850 credits. Sell this building?");
    // No cool-down is passed in, so the offer has to be open at once.
    EXPECT_FALSE(offer.coolingDown);

    // A refinery sells its top level.
    offer = MakeSaleOffer({.kind = 0, .buildings = Bits({0, 1, 2})});
    EXPECT_EQ(offer.kind, 2);
    EXPECT_EQ(offer.title, "Refinery Level 3");

    // What the colony lacks is not offered.
    EXPECT_FALSE(MakeSaleOffer({.kind = 9, .buildings = Bits({0, 3})}).offered);
    EXPECT_FALSE(MakeSaleOffer({.kind = 0, .buildings = Bits({3})}).offered);
}

// The loss is the population less what the remaining levels hold. The rows fit 1,000 for one level
// and 5,000 for two: 3,000 - 1,000 = 2,000 and 9,000 - 5,000 = 4,000. Populations of 900 and 4,000
// still fit, so no warning is given, and selling the only level gives none even at 90,000.
TEST(ColonySurfaceRulesTest, SellingABiodomeUpgradeWarnsOfTheColonistsItCannotHold)
{
    struct Case {
        uint32_t buildings;
        int32_t population;
        int kind;
        std::string warning;
    };
    const Case cases[] = {
        {Bits({3, 4}), 3000, 4, " You realize, madam, that selling this biodome upgrade will kill off 2,000 colonists!"},
        {Bits({3, 4, 5}), 4000, 5, ""},
        {Bits({3, 4, 5}), 9000, 5, " You realize, madam, that selling this biodome upgrade will kill off 4,000 colonists!"},
        {Bits({3, 4}), 900, 4, ""},
        {Bits({3}), 90000, 3, ""},
    };
    for (const Case& c : cases) {
        const SaleOffer offer = MakeSaleOffer({.kind = 3, .buildings = c.buildings, .population = c.population, .honorific = "madam"});
        // Fatal, so a row without an offer also ends the rows after it.
        ASSERT_TRUE(offer.offered);
        EXPECT_EQ(offer.kind, c.kind);
        // Cuts the message after the price sentence; " credits." is 9 characters long. The price
        // comes from the message itself, so this test fixes only the warning's text and its place
        // before the question.
        const std::string value = offer.message.substr(0, offer.message.find(" credits.") + 9);
        EXPECT_EQ(offer.message, value + c.warning + " Sell this building?") << c.population;
    }
}

TEST(ColonySurfaceRulesTest, DuringTheCoolDownTheOfferOnlySaysWhen)
{
    // 3725.9 seconds is 1 hour, 2 minutes and about 6 seconds, hence "about 1 hour" in the text.
    const SaleOffer offer = MakeSaleOffer({.kind = 9, .buildings = Bits({9}), .coolDown = 3725.9f});
    // A sale that has to wait still counts as offered; coolingDown is what tells it from an open
    // one.
    ASSERT_TRUE(offer.offered);
    EXPECT_TRUE(offer.coolingDown);
    EXPECT_NE(offer.message.find(" However, we cannot sell another building for about 1 hour"), std::string::npos) << offer.message;
    // Ending in a full stop shows that the closing question "Sell this building?" is left out.
    EXPECT_EQ(offer.message.back(), '.');
    // A cool-down that is not a number counts as none.
    EXPECT_FALSE(MakeSaleOffer({.kind = 9, .buildings = Bits({9}), .coolDown = std::nanf("")}).coolingDown);
}

TEST(ColonySurfaceRulesTest, BuildingScreensHaveTitlesAndPagesByKind)
{
    // The screen's title is not the hover name: pointing at kind 17 says "Intergalactics' Shrine".
    EXPECT_EQ(GenericTitle(17), "IG Graveyard");
    EXPECT_EQ(GenericTitle(15), "Lava Mill");
    // Kind 8 is the weapon factory, which a click sends to its own target instead of the generic
    // one, so it has an empty title here.
    EXPECT_EQ(GenericTitle(8), "");
    EXPECT_EQ(DescriptionPage(7), 82);
    EXPECT_EQ(DescriptionPage(18), 67);
    EXPECT_EQ(DescriptionPage(8), -1);
    // A kind below zero gets the same -1 as a kind without a page.
    EXPECT_EQ(DescriptionPage(-3), -1);
}

}  // namespace FileColonySurfaceRulesTest
