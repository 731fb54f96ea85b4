/*
 * Checks the sentences the bar shows: passenger kinds, patrons' offers, the bartender's answers
 * and the dice game. Each test hands plain values to a formatting function and compares the full
 * sentence. For offers and answers an empty optional means there is nothing to say, which differs
 * from an empty text. Many rows exist to reach a fallback, such as an unknown hop count or a
 * system without a name.
 */
#include "screens/bar/BarTexts.h"

#include "protocol/roles/PortScreens.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace FileBarTextsTest {
namespace {

using BarTexts::PatronOffer;

// A complete offer with fixed place and distance, so a case varies just the kind, the parameter
// and the destination id. Tests of missing data start from it and spoil one field.
PatronOffer Known(int32_t kind, int32_t parameter, int32_t destination)
{
    return PatronOffer {.kind = kind, .parameter = parameter, .destinationId = destination, .destinationKnown = true, .systemName = "Vega", .x = 12, .y = 34, .hops = 3};
}

}  // namespace

TEST(BarTextsTest, PassengerKindsAreBoundedByTheTable)
{
    EXPECT_EQ(BarTexts::PassengerKind(0), "An insurance salesman");
    EXPECT_EQ(BarTexts::PassengerKind(4), "A tipsy mechanic");
    // The table holds kinds 0 to 4, so 5 is the first one past it. The -1 checks that a negative
    // kind is caught too and not used as an index.
    for (int32_t outside : {5, 200, 255, -1})
        EXPECT_EQ(BarTexts::PassengerKind(outside), "A stranger") << outside;
}

TEST(BarTextsTest, PatronOffersNameTheDestinationAndTheirWordsFollowTheDestinationsParity)
{
    struct Case {
        PatronOffer offer;
        std::optional<std::string> text;
    };
    // Destination 7 is odd, so this case covers the odd wording, "here needs", along with the
    // unknown distance.
    PatronOffer unknownHops = Known(1, 1, 7);
    unknownHops.hops = -1;
    PatronOffer unknownSystem = Known(1, 1, 8);
    unknownSystem.destinationKnown = false;
    // For kind 1 the parameter picks the passenger; for kind 5 it sets the pay at 35,000 a step,
    // so 2 gives $70,000. An even destination id reads "at the bar" or "merchant ship", an odd one
    // "here" or "trading vessel". An unknown destination yields no text even for a valid kind, and
    // neither do kinds 0 and 3.
    const Case cases[] = {
        {Known(1, 0, 8), "An insurance salesman at the bar needs a ride to Vega. It's located at (12,34) and is 3 hops away. He offers to "
                         "pay cab fare. Will you take him?"},
        {unknownHops, "A drunken tourist here needs a ride to Vega. It's located at (12,34) and is an unknown number of hops away. He "
                      "offers to pay cab fare. Will you take him?"},
        {Known(1, 200, 8), "A stranger at the bar needs a ride to Vega. It's located at (12,34) and is 3 hops away. He offers to pay cab "
                           "fare. Will you take him?"},
        {Known(5, 2, 8), "The captain of a merchant ship is going to Vega (12,34). He suspects there may be hostile ships on the way, "
                         "and is willing to pay $70,000 for an escort. Accept?"},
        {Known(5, 1, 9), "The captain of a trading vessel is going to Vega (12,34). He suspects there may be hostile ships on the way, "
                         "and is willing to pay $35,000 for an escort. Accept?"},
        {unknownSystem, std::nullopt},
        {Known(3, 1, 8), std::nullopt},
        {Known(0, 0, 0), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarTexts::FormatPatronOffer(c.offer), c.text) << c.offer.kind << " " << c.offer.parameter;
}

TEST(BarTextsTest, TheBartendersAnswersByCode)
{
    struct Case {
        BarAnswer answer;
        BarTexts::AnswerContext context;
        std::optional<std::string> text;
    };
    // The answer carries the code and its data, the context what had to be looked up. Code 5 keeps
    // its "%s", so the text must not be used as a format string. Code 6 names the context's
    // planet, code 7 the answer's place. Code 9 needs both ride coordinates; with y at -1 it says
    // "there". For code 13, second picks the goods, and a system in the galaxy without a name is
    // called uncharted. The last code does not fit a signed 32-bit integer and must still give no
    // text.
    const Case cases[] = {
        {{.code = 0}, {}, "The bartender growls \"You can't afford to buy a drink, cheapskate!\""},
        {{.code = 2}, {.choice = 1}, "The bartender looks vacant as he serves you your drink."},
        {{.code = 3}, {.choice = 0}, "The bartender hands you a drink and says, \"thanks for your patronage.\""},
        {{.code = 4, .text = "Zed"}, {}, "Zed was in here recently."},
        {{.code = 5, .text = "As it stands %s"}, {}, "As it stands %s"},
        {{.code = 6, .system = 3, .placeName = "Ab"}, {.planetName = "Vega II"}, "\"I heard there's a strange shipwreck on Vega II.\""},
        {{.code = 6}, {}, "\"I've heard that all the artifacts in the entire galaxy have been found.\""},
        {{.code = 7, .system = 3, .placeName = "Paradiso"}, {.planetName = "Vega II"}, "\"Paradiso is an intergalactic paradise world.\""},
        {{.code = 8}, {.female = true}, "\"Always nice getting a drink for you. Tell you what, I know the owner of the Inn here. I can get him to "
                                        "give you a discount rate from now on when you sleep at this port.\""},
        {{.code = 9}, {.rideX = 12, .rideY = -1}, "\"Great, let's go! Fare is per hop, but I'll throw in something extra if you get me there fast.\""},
        {{.code = 9}, {.rideX = 12, .rideY = 34}, "\"Great, let's go! Fare is per hop, but I'll throw in something extra if you get me to (12,34) fast.\""},
        {{.code = 13, .system = 4, .second = 0}, {.systemInGalaxy = true, .systemName = "Vega"}, "\"The center of organics production in the galaxy is Vega.\""},
        {{.code = 13, .system = 4, .second = 1}, {.systemInGalaxy = true}, "\"The center of oil production in the galaxy is an uncharted system.\""},
        {{.code = 13, .system = 400, .second = 1}, {}, "\"There is no center of oil production.\""},
        {{.code = 14}, {}, std::nullopt},
        {{.code = 4000000000u}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarTexts::AnswerText(c.answer, c.context), c.text) << c.answer.code;
}

TEST(BarTextsTest, DiceFacesAndOutcomes)
{
    // -1 stands for a die not yet thrown and has its own word; 4 is the last named face, and 5
    // falls to "unknown".
    EXPECT_EQ(BarTexts::DieFaceName(-1), "Unrolled");
    EXPECT_EQ(BarTexts::DieFaceName(4), "Whale");
    EXPECT_EQ(BarTexts::DieFaceName(5), "unknown");
    // Every row is given the same 12,500, yet it shows just where the sentence speaks of a
    // payment: the jackpot, the push and the loss leave it out. Outcomes without a sentence, here
    // 19, 0 and -10, still return the opening colour markup, so callers cannot test for an empty
    // string to detect them.
    const std::pair<int32_t, std::string> outcomes[] = {
        {1, "~{lightgreen}~7 Fortunes, JACKPOT!!!"},
        {5, "~{lightgreen}~7 Friends, $12,500 paid!"},
        {12, "~{lightgreen}~5 Rides, $12,500 paid!"},
        {13, "~{lightgreen}~4 Fortunes, push."},
        {18, "~{lightgreen}~~{yellow}~Lose, thanks for playing."},
        {19, "~{lightgreen}~"},
        {0, "~{lightgreen}~"},
        {-10, "~{lightgreen}~"},
    };
    for (const auto& [outcome, text] : outcomes)
        EXPECT_EQ(BarTexts::OutcomeText(outcome, 12500), text) << outcome;
}

}  // namespace FileBarTextsTest
