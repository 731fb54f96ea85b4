/*
 * Checks how many of an item a player may buy and why a ship hull is refused. The fixture builds
 * one ship and one character, State() points a PurchaseState at them, and the tests change flags
 * or pointers in that state before asking PurchaseLimits. TestShipCapacity answers with refusal
 * bits, where 0 means allowed, and GetMaxPurchase answers with a count and two replacement flags.
 * The last test takes the state from the installed world client instead of building it by hand.
 */
#include "game/PurchaseLimits.h"

#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace FilePurchaseLimitsTest {
namespace {

constexpr int kOwnHull = 5;
constexpr int kFlak = 6;
constexpr int kMine = 3;
constexpr int kLaser = 13;
constexpr int kScanner = 17;
constexpr int kModule = 62;
// Has to equal the trade-in value the fixture's ship yields. With 10,000 credits it puts the
// payable limit at 11,230, and the hull cases test that price and one credit above it.
constexpr int32_t kTradeIn = 1230;

// TestShipCapacity takes a bare hull number, while GetMaxPurchase takes an item code in which
// hulls start at FirstHull. This converts the first into the second.
int HullItem(int hull)
{
    return ItemCode::FirstHull + hull;
}

// A hull-5 ship read from a real record: 25 of 40 holds free, a trade-in value of
// 1,230, two of its bays filled, one gun and one other module mounted, and 40 shield
// points short of full.
class PurchaseLimitsTest : public ::testing::Test {
protected:
    // The record is read first, and the modules and shields are set on the ship it filled. The
    // shield line depends on that order, because it subtracts 40 from the maximum of the loaded
    // ship.
    PurchaseLimitsTest()
    {
        GameTest::ShipFields fields;
        fields.model = kOwnHull;
        fields.holds = 40;
        fields.bays[0].kind = kFlak;
        fields.bays[1].kind = kMine;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteShipRecord(packet, fields); });
        PacketReader reader(body.data(), body.size());
        ship_.ReadFromPacket(reader);
        ship_.SetModules({{kLaser, 0}, {kModule, 0}});
        ship_.SetShields(static_cast<float>(ship_.GetMaxShields() - 40));
        player_.SetCredits(10000);
        player_.SetCorporation(31);
    }

    // The state holds pointers to the fixture's own ship and character, not copies, so changes
    // made to them later in a test show through it. Flags not named here keep their defaults, and
    // tests switch them on in the returned copy.
    PurchaseState State() const { return PurchaseState { .character = &player_, .ship = &ship_ }; }

    ClientShip ship_;
    ClientCharacter player_;
};

}  // namespace

// The expected values are compared as a whole, so an extra bit fails a case just as a missing one
// does. The corporate hull needs both the corporation and the lock, and lacking both still gives
// the single kNoCorporation bit. Separate reasons add up: at 11,231 credits the same hull also
// gets kTooDear. A NaN price must count as too dear, although a plain "price > funds" comparison
// is false for NaN.
TEST_F(PurchaseLimitsTest, AHullIsRefusedForEachReasonWithItsOwnBit)
{
    struct Case {
        std::string what;
        float price;
        int hull;
        bool corporation;
        bool lock;
        bool blitzkrieg;
        int expected;
    };
    const float payable = 10000 + kTradeIn;
    const std::vector<Case> cases = {
        {"an ordinary hull the credits pay", 9000, 7, true, false, false, 0},
        {"the trade-in makes up the difference", payable, 7, true, false, false, 0},
        {"one credit more than credits and trade-in", payable + 1, 7, true, false, false, PurchaseLimits::kTooDear},
        {"a price that is not a number", std::numeric_limits<float>::quiet_NaN(), 7, true, false, false, PurchaseLimits::kTooDear},
        {"the corporate hull with corporation and lock", 100, 3, true, true, false, 0},
        {"the corporate hull with the lock off", 100, 3, true, false, false, PurchaseLimits::kNoCorporation},
        {"the corporate hull without a corporation", 100, 3, false, true, false, PurchaseLimits::kNoCorporation},
        {"the corporate hull, too dear as well", payable + 1, 3, false, false, false,
         PurchaseLimits::kNoCorporation | PurchaseLimits::kTooDear},
        {"the starcruiser without a commission", 100, 4, true, false, false, PurchaseLimits::kNoCommission},
        {"the starcruiser in a Blitzkrieg galaxy", 100, 4, true, false, true, 0},
        {"the hull the player flies", 100, kOwnHull, true, false, false, PurchaseLimits::kCurrentHull},
    };
    for (const Case& c : cases) {
        // Corporation 0 means the player belongs to none. It is set anew for every case because
        // player_ is shared by the whole loop.
        player_.SetCorporation(c.corporation ? 31 : 0);
        PurchaseState state = State();
        state.corporationLock = c.lock;
        state.blitzkrieg = c.blitzkrieg;
        EXPECT_EQ(PurchaseLimits(state).TestShipCapacity(c.price, c.hull), c.expected) << c.what;
    }

    // No session: refused before anything else.
    PurchaseState noShip = State();
    noShip.ship = nullptr;
    // Price 0 and hull 7 give no other reason to refuse, so the missing ship alone accounts for
    // the bit.
    EXPECT_EQ(PurchaseLimits(noShip).TestShipCapacity(0, 7), PurchaseLimits::kNoSession);
}

TEST_F(PurchaseLimitsTest, TheCommissionLetsTheStarcruiserBeBought)
{
    // The commission is a byte of the character record.
    GameTest::CharacterFields fields;
    const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteCharacterRecord(packet, fields); });
    PacketReader reader(body.data(), body.size());
    ClientCharacter commissioned;
    commissioned.ReadFromPacket(reader);
    // The default character fields are expected to carry the commission. If they stopped doing so,
    // the check below would fail for an unrelated reason, so the test ends here instead.
    ASSERT_TRUE(commissioned.HasUNCommission());
    commissioned.SetCredits(10000);
    PurchaseState state = State();
    state.character = &commissioned;
    EXPECT_EQ(PurchaseLimits(state).TestShipCapacity(100, 4), 0);
    state.character = nullptr;
    // Without a character there is no commission to find. The price of 100 is below the ship's
    // 1,230 trade-in, so no kTooDear bit joins the answer.
    EXPECT_EQ(PurchaseLimits(state).TestShipCapacity(100, 4), PurchaseLimits::kNoCommission);
}

// The amount is the smallest of three limits: what the credits pay for, what is wanted, and what
// the kind of item leaves room for. At price 1 and 500 wanted the kind decides, so a resource
// stops at the 25 free holds; at price 1000 the credits stop it at 10,000 / 1000 = 10. A price of
// zero or below sets no credit limit, and a wanted amount below zero gives 0.
TEST_F(PurchaseLimitsTest, EachKindOfItemHasItsOwnLimit)
{
    struct Case {
        std::string what;
        int item;
        int32_t price;
        int32_t wanted;
        bool singleWeapon;
        PurchaseMaximum expected;
    };
    const int32_t emptyBays = ship_.GetSlotCount() - 2;
    // Both guards keep the bay and cargo hold rows meaningful: with no room left their expected
    // count would be zero or less.
    ASSERT_GT(emptyBays, 0);
    ASSERT_GT(ship_.GetMaxCargoHolds(), 40);
    const std::vector<Case> cases = {
        {"hardware: the empty bays", kFlak, 1, 500, false, {emptyBays}},
        {"a resource: the free cargo space", ItemCode::FirstResource, 1, 500, false, {25}},
        {"a weapon: two less the one mounted", kLaser, 1, 500, false, {1}},
        {"a weapon under the one-weapon rule replaces the mounted one", kLaser, 1, 500, true, {1, true, false}},
        {"a scanner under the one-weapon rule, none mounted", kScanner, 1, 500, true, {1, false, false}},
        {"a scanner otherwise: the free module slots", kScanner, 1, 500, false, {6}},
        {"shields: what is missing from full", ItemCode::Shield, 1, 500, false, {40}},
        {"cargo holds: the maximum less the holds", ItemCode::CargoHold, 1, 500, false, {ship_.GetMaxCargoHolds() - 40}},
        {"a module: eight less the two mounted", kModule, 1, 500, false, {6}},
        {"the credits limit first", ItemCode::FirstResource, 1000, 500, false, {10}},
        {"the wanted amount limits first", ItemCode::FirstResource, 1, 3, false, {3}},
        {"a free item is limited by its kind", ItemCode::FirstResource, 0, 500, false, {25}},
        {"a negative price buys no negative count", ItemCode::FirstResource, -5, 500, false, {25}},
        {"nothing wanted", kFlak, 1, 0, false, {0}},
        {"less than nothing wanted", kFlak, 1, -4, false, {0}},
        {"a hull that may be bought: one", HullItem(7), 9000, 2, false, {1}},
        {"a hull that is refused: none", HullItem(kOwnHull), 9000, 2, false, {0}},
    };
    for (const Case& c : cases) {
        PurchaseState state = State();
        state.singlePrimaryWeapon = c.singleWeapon;
        const PurchaseMaximum most = PurchaseLimits(state).GetMaxPurchase(c.item, c.price, c.wanted);
        EXPECT_EQ(most.amount, c.expected.amount) << c.what;
        EXPECT_EQ(most.replaceWeapon, c.expected.replaceWeapon) << c.what;
        EXPECT_EQ(most.replaceScanner, c.expected.replaceScanner) << c.what;
    }

    // A mounted scanner is replaced under the rule.
    ship_.SetModules({{kScanner, 0}});
    PurchaseState single = State();
    single.singlePrimaryWeapon = true;
    const PurchaseMaximum scanner = PurchaseLimits(single).GetMaxPurchase(kScanner, 1, 5);
    EXPECT_EQ(scanner.amount, 1);
    EXPECT_TRUE(scanner.replaceScanner);
    // Two guns mounted and no rule: no room for a third.
    ship_.SetModules({{11, 0}, {12, 0}});
    // The two guns use up the weapon limit, even though the credits would pay for a third and the
    // eight module slots are not full.
    EXPECT_EQ(PurchaseLimits(State()).GetMaxPurchase(kLaser, 1, 5).amount, 0);

    PurchaseState noShip = State();
    noShip.ship = nullptr;
    EXPECT_EQ(PurchaseLimits(noShip).GetMaxPurchase(kFlak, 1, 5).amount, 0);
}

// Constructing the recording client installs it, and ForPlayer then reads the character and the
// rules from it. ForPlayer is called again after each flag change, so the test does not depend on
// whether an existing PurchaseLimits follows the client.
TEST_F(PurchaseLimitsTest, ThePlayersLimitsComeThroughTheInstalledClient)
{
    GameTest::RecordingClient client;
    client.character = &player_;
    client.corporationLock = true;
    EXPECT_EQ(PurchaseLimits::ForPlayer(&ship_).TestShipCapacity(100, 3), 0);
    client.corporationLock = false;
    EXPECT_EQ(PurchaseLimits::ForPlayer(&ship_).TestShipCapacity(100, 3), PurchaseLimits::kNoCorporation);
    client.singlePrimaryWeapon = true;
    EXPECT_TRUE(PurchaseLimits::ForPlayer(&ship_).GetMaxPurchase(kLaser, 1, 5).replaceWeapon);
    EXPECT_EQ(PurchaseLimits::ForPlayer(nullptr).GetMaxPurchase(kLaser, 1, 5).amount, 0);
}

}  // namespace FilePurchaseLimitsTest
