/*
 * Checks the token store's arithmetic and wording without a window or a connection. Balances and
 * player figures go through Configure to give each offer's limits and description, while Rows,
 * Bonus and ResultText are checked against fixed lists. The last test follows a token order from
 * amount to dollars to charged amount, then through refusals and request texts to the wiping of
 * the card fields.
 */
#include "screens/store/StoreOffers.h"
#include "screens/store/TokenOrder.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>

namespace FileStoreOffersTest {
namespace {

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; the offer
// number is printed if Configure fails.
int32_t Maximum(int32_t offer, const StoreFigures& figures)
{
    StoreOffer configured;
    EXPECT_TRUE(StoreOffers::Configure(offer, figures, configured)) << offer;
    return configured.maximum;
}

StoreFigures WithTokens(float tokens)
{
    StoreFigures figures;
    figures.tokens = tokens;
    return figures;
}

}  // namespace

TEST(StoreOffersTest, EachOfferIsLimitedByTheBalanceAndTheFiguresWithoutOverflow)
{
    struct Case {
        int32_t offer;
        float tokens;
        int32_t maximum;
        const char* what;
    };
    // The exact prices test float precision: 9998.1f is really about 9998.0996, so comparing it
    // with a double 9998.1 would refuse the ship. Partial units are dropped, as 14,999 / 5,000
    // gives 2. NAN and 1.0e30 must be handled before the conversion to int32_t, which is undefined
    // for values out of range.
    const Case cases[] = {
        {3, 9998.0f, 0, "the ship needs 9,998.1 tokens"},
        {3, 9998.1f, 1, "the ship at 9,998.1"},
        {4, 2998.0f, 0, "re-creation below 2,998.1"},
        {4, 2998.1f, 1, "re-creation at 2,998.1"},
        {0, 15.0f, 10, "fuel at 1.5 a gallon"},
        {0, 1.0e9f, 5000, "fuel up to a full tank"},
        {2, 1.0e9f, 200000000, "credits never pass 200,000,000"},
        {5, 14999.0f, 2, "tourney points at 5,000"},
        {15, -50.0f, 0, "a negative balance buys nothing"},
        {15, NAN, 0, "a balance that is not a number buys nothing"},
        {15, 1.0e30f, std::numeric_limits<int32_t>::max(), "a huge balance saturates"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Maximum(c.offer, WithTokens(c.tokens)), c.maximum) << c.what;

    // With a million tokens the player's figures set the limits instead: 200,000,000 - 199,999,500
    // leaves 500 credits, and 5,000 - 4,990 leaves 10 gallons. Negative figures must give 0, not a
    // negative maximum.
    StoreFigures figures = WithTokens(1.0e6f);
    figures.credits = 199999500;
    figures.fuel = 4990;
    figures.emptyHolds = 3;
    figures.activeAugments = 5;
    figures.freeModuleSlots = -2;
    figures.tourneyPoints = -7;
    EXPECT_EQ(Maximum(2, figures), 500);
    EXPECT_EQ(Maximum(0, figures), 10);
    EXPECT_EQ(Maximum(1, figures), 3);
    EXPECT_EQ(Maximum(10, figures), 0);
    EXPECT_EQ(Maximum(16, figures), 0);
    EXPECT_EQ(Maximum(6, figures), 0);

    StoreOffer credits;
    ASSERT_TRUE(StoreOffers::Configure(2, figures, credits));
    // The minimum stays at 1,000 even though the maximum here is only 500.
    EXPECT_EQ(credits.minimum, 1000);
    StoreOffer none;
    EXPECT_FALSE(StoreOffers::Configure(23, figures, none));
    EXPECT_FALSE(StoreOffers::Configure(-1, figures, none));

    StoreOffer modules;
    // One free slot brings out the singular "slot" in the description.
    figures.freeModuleSlots = 1;
    ASSERT_TRUE(StoreOffers::Configure(18, figures, modules));
    EXPECT_NE(modules.description.find("You currently have 1 module slot available."), std::string::npos);
    StoreOffer planets;
    ASSERT_TRUE(StoreOffers::Configure(7, figures, planets));
    EXPECT_NE(planets.description.find(" You don't own any colonies yet."), std::string::npos);
}

TEST(StoreOffersTest, TheRowsOfAGalaxyAndTheBonusOfAPromotion)
{
    auto offers = [](bool blitz) {
        std::vector<int32_t> list;
        for (const StoreRow& row : StoreOffers::Rows(blitz))
            list.push_back(row.offer);
        return list;
    };
    // The order is the display order, not numeric. Both lists share the run from 1 to 20 in the
    // same order; offers 9 to 14 take the place of 0 at the front, and 7, 15, 21 and 22 drop out.
    EXPECT_EQ(offers(false), (std::vector<int32_t> {0, 1, 3, 2, 4, 5, 6, 8, 18, 16, 19, 20, 7, 15, 21, 22}));
    EXPECT_EQ(offers(true), (std::vector<int32_t> {9, 10, 11, 12, 13, 14, 1, 3, 2, 4, 5, 6, 8, 18, 16, 19, 20}));

    struct Case {
        int32_t amount, used, bonus;
    };
    // The bonus is 250 tokens per dollar, at 1,000 tokens a dollar, for the promotion dollars
    // still left of 50. With 48 used, 2 remain and give 500; with -80 used, 130 remain, so all 100
    // dollars count and give 25,000.
    for (Case c : {Case {10000, 0, 2500}, {100000, 0, 12500}, {100000, 48, 500}, {100000, 50, 0}, {100000, 120, 0}, {100000, -80, 25000},
                   {-5, 0, 0}})
        EXPECT_EQ(StoreOffers::Bonus(c.amount, c.used), c.bonus) << c.amount << " " << c.used;
    EXPECT_EQ(StoreOffers::PromoDollarsLeft(48), 2);
    EXPECT_EQ(StoreOffers::PromoDollarsLeft(60), 0);
}

TEST(StoreOffersTest, TheServersAnswersAreWordedByCode)
{
    const std::string unknown = "Unrecognized server response, contact help@kv.test";
    struct Case {
        int32_t code;
        bool tournament;
        const char* text;
    };
    // Code 0 cuts 12345.6 to 12,345 and groups the digits, while code 16 rounds it to 12346
    // without grouping.
    const Case cases[] = {
        {0, false, "You have spent ~{yellow}~1,500~{normal}~ tokens. You now have ~{green}~12,345~{normal}~ tokens remaining."},
        {1, false, "You do not have enough tokens to make that purchase."},
        {3, false, "You already have the Intergalactics' Ship."},
        {16, false,
         "You have converted ~{yellow}~0~{normal}~ tourney points to ~{green}~-1500~{normal}~ admiral tokens. You now have "
         "~{green}~12346~{normal}~ tokens remaining."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreOffers::ResultText(c.code, 12345.6f, 1500.0f, c.tournament, "help@kv.test"), c.text) << c.code;
    for (int32_t code : {10, 12, 13, 15, 19, 255, -1})
        EXPECT_EQ(StoreOffers::ResultText(code, 0.0f, 0.0f, false, "help@kv.test"), unknown) << code;
    // A tournament has no wording for code 0, so the same code falls back to the unknown answer.
    EXPECT_EQ(StoreOffers::ResultText(0, 1.0f, 1.0f, true, "help@kv.test"), unknown);
    // For code 16 the spent amount is negative and its sign is flipped: -8000 becomes 8000 tokens,
    // or 2 points at 4,000 each.
    EXPECT_EQ(StoreOffers::ResultText(16, 8000.0f, -8000.0f, false, "x"),
              "You have converted ~{yellow}~2~{normal}~ tourney points to ~{green}~8000~{normal}~ admiral tokens. You now have "
              "~{green}~8000~{normal}~ tokens remaining.");
}

TEST(TokenOrderTest, DollarsMinimumsExpiryAndTheRequestsTexts)
{
    struct Case {
        int32_t amount;
        bool tournament;
        int32_t dollars, charged;
    };
    // Ordinary tokens cost a dollar per thousand, rounded down, so 10,999 gives 10 dollars and
    // charges 10,000. Tournament units cost 5 dollars each, and the largest amount saturates
    // instead of overflowing.
    for (Case c : {Case {10000, false, 10, 10000}, {100000, false, 100, 100000}, {10999, false, 10, 10000}, {9999, false, 9, 9000},
                   {1, true, 5, 1}, {2, true, 10, 2}, {20, true, 100, 20}, {-4, false, 0, 0}, {std::numeric_limits<int32_t>::max(), true,
                   std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() / 5}}) {
        EXPECT_EQ(TokenOrder::Dollars(c.amount, c.tournament), c.dollars) << c.amount;
        EXPECT_EQ(TokenOrder::Charged(c.dollars, c.tournament), c.charged) << c.amount;
    }
    EXPECT_EQ(TokenOrder::Refusal(9, 0), "~{yellow}~Sorry, the minimum purchase is $10.00");
    // The minimum is checked before the payment kind, so 5 dollars with kind 2 gets the minimum
    // message, not the PayPal one.
    EXPECT_EQ(TokenOrder::Refusal(5, 2), "~{yellow}~Sorry, the minimum purchase is $10.00");
    EXPECT_EQ(TokenOrder::Refusal(10, 2), TokenOrder::kPayPalRefusal);
    EXPECT_EQ(TokenOrder::Refusal(10, -1), "");
    EXPECT_EQ(TokenOrder::Refusal(100, 1), "");

    struct Expiry {
        const char *month, *year, *text;
    };
    // Each part is padded to two digits, but an empty part stays empty.
    for (Expiry e : {Expiry {"3", "7", "0307"}, {"12", "29", "1229"}, {"", "", ""}, {"1", "", "01"}})
        EXPECT_EQ(TokenOrder::Expiry(e.month, e.year), e.text);

    PurchaseFields fields;
    fields.text = {"4111111111111111", "3", "7", "1234", "Ann Halvorsen Of The Long Name", "1 Main St", "Kestrel", "KS", "66044"};
    // Nine fields become eight texts: the name moves to the front, and month and year join into
    // "0307".
    const std::array<std::string, 8> texts = TokenOrder::RequestTexts(fields);
    EXPECT_EQ(texts, (std::array<std::string, 8> {"Ann Halvorsen Of The Long Name", "4111111111111111", "0307", "1234", "1 Main St",
                                                   "Kestrel", "KS", "66044"}));
    // WipeCard clears the number and the CVV but leaves the name, which only WipeAll removes.
    fields.WipeCard();
    EXPECT_EQ(fields.text[PurchaseFields::kNumber], "");
    EXPECT_EQ(fields.text[PurchaseFields::kCvv], "");
    EXPECT_EQ(fields.text[PurchaseFields::kName], "Ann Halvorsen Of The Long Name");
    fields.WipeAll();
    for (const std::string& text : fields.text)
        EXPECT_EQ(text, "");
}

}  // namespace FileStoreOffersTest
