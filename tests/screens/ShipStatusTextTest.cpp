/*
 * Checks the text and lookup helpers behind the ship status screen without opening a window. One
 * sample ship feeds the line tests, which compare whole strings, markup and column padding
 * included, so a change of spacing fails them. The remaining tests probe the icon frame, slot
 * point, tint and picture lookups, with indexes outside the tables among them.
 */
#include "screens/player/ShipStatusText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileShipStatusTextTest {
namespace {

using ShipStatusText::InfoLines;
using ShipStatusText::LineOptions;
using ShipStatusText::ShipFigures;

// The special and auxiliary weapons are left unset on purpose of the expected lines, where they
// read "--". The three values at the end add up to the trade-in total: 10,000 + 2,500 + 1,200 =
// 13,700.
ShipFigures Ship()
{
    ShipFigures ship;
    ship.modelName = "Vulture";
    ship.shields = 1500;
    ship.maxShields = 2000;
    ship.primaryWeapon = "Laser";
    ship.cargoInUse = 3;
    ship.cargoHolds = 10;
    ship.maxSpeed = 250;
    ship.turnSpeed = 90;
    ship.thrustPower = 40;
    ship.energyRegen = 12;
    // 1.25 is exact in binary, so one decimal is a tie; the expected "1.2" is the tie going to the
    // even digit.
    ship.warpFuelEfficiency = 1.25f;
    ship.moduleCount = 0;
    ship.maxModules = 8;
    ship.modelValue = 10000;
    ship.shieldsValue = 2500;
    ship.cargoValue = 1200;
    return ship;
}

}  // namespace

// The information lines in order, for another player's ship and the own ship.
TEST(ShipStatusTextTest, TheLinesOfAShip)
{
    const std::vector<std::string> other = InfoLines(Ship(), LineOptions{});
    const std::vector<std::string> expected = {
        "~{white}~Model:                 ~{green}~Vulture",
        "~{white}~Shields:               (~{green}~1,500~{white}~ / 2,000)",
        "~{white}~Primary Weapon:        ~{green}~Laser",
        "~{white}~Special Weapon:        ~{green}~--",
        "~{white}~Auxiliary Weapon:      ~{green}~--",
        "~{white}~Cargo Holds:           (~{green}~3~{white}~ / 10)",
        "~{white}~Maximum Speed:         ~{green}~250 ~{white}~kps",
        "~{white}~Turn Speed:            ~{green}~90 ~{white}~dps",
        std::string("~{white}~Thrust Power:          ~{green}~40 ~{white}~kps") + char(0xB2),
        "~{white}~Energy Regen:          ~{green}~12 ~{white}~twps",
        "~{white}~Warp Fuel Efficiency:  ~{green}~1.2 ~{white}~gpw",
        "~{white}~Modules (~{green}~0 ~{white}~/ 8):",
    };
    EXPECT_EQ(other, expected);

    const std::vector<std::string> own = InfoLines(Ship(), LineOptions{.ownShip = true});
    // Stops the test before own[12] to own[15] are read from a list that is too short. The own
    // ship adds four lines to the twelve above.
    ASSERT_EQ(own.size(), expected.size() + 4);
    EXPECT_EQ(own[12], "~{white}~Trade-In Value:        ~{green}~13,700 ~{white}~credits");
    EXPECT_EQ(own[13], "                       ~{white}~(~{green}~10,000 ~{white}~ship model,");
    EXPECT_EQ(own[14], "                       ~{green}~ 2,500 ~{white}~from shields,");
    EXPECT_EQ(own[15], "                       ~{green}~ 1,200 ~{white}~from cargo holds)");
}

// Unknown shields read "<unknown>" and add nothing; the relic hull shows its token base.
TEST(ShipStatusTextTest, UnknownValuesAndTheRelicHull)
{
    ShipFigures ship = Ship();
    // A value of -1 marks both the shield strength and the shield worth as unknown.
    ship.shields = -1;
    ship.shieldsValue = -1;
    const std::vector<std::string> lines = InfoLines(ship, LineOptions{.ownShip = true, .relicHull = true});
    EXPECT_EQ(lines[1], "~{white}~Shields:               (~{green}~<unknown>~{white}~ / 2,000)");
    // The unknown worth is left out, not added as -1: 10,000 + 1,200 = 11,200. The relic hull
    // changes the wording and figure of the next line, not this sum.
    EXPECT_EQ(lines[12], "~{white}~Trade-In Value:        ~{green}~11,200 ~{white}~credits");
    EXPECT_EQ(lines[13], "                       ~{white}~(~{green}~9,500 ~{white}~admiral tokens base,");
    EXPECT_EQ(lines[14], "                       ~{green}~ <unknown> ~{white}~from shields,");
}

TEST(ShipStatusTextTest, ModuleIconFrames)
{
    // An even position takes the frame one above the odd one: kind 11 gives 31 at position 0 and
    // 30 at position 1. Variant 1 moves kind 68 to another pair, 72 and 73. Kinds without an icon,
    // such as 5 and -1, give frame 0, which is also a real frame of kind 66.
    const struct {
        int32_t kind, position, variant, frame;
    } cases[] = {
        {11, 0, 0, 31}, {11, 1, 0, 30}, {17, 2, 0, 15}, {66, 7, 0, 0}, {66, 6, 0, 1},
        {68, 0, 0, 25}, {68, 0, 1, 73}, {68, 3, 1, 72}, {92, 5, 0, 68}, {5, 0, 0, 0}, {-1, 1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShipStatusText::ShipModIconFrame(c.kind, c.position, c.variant), c.frame) << c.kind << " " << c.position;
}

TEST(ShipStatusTextTest, SlotPointsTintsAndPictures)
{
    int32_t x = 0, y = 0;
    // The first argument is the hull, 0 to 15, and the second the slot, 0 to 7. Both corners of
    // that range are asserted, since x and y are read straight after; one step outside on either
    // side returns false.
    ASSERT_TRUE(ShipStatusText::IconSlotPoint(0, 0, x, y));
    EXPECT_EQ(x, 88);
    EXPECT_EQ(y, 74);
    ASSERT_TRUE(ShipStatusText::IconSlotPoint(15, 7, x, y));
    EXPECT_EQ(x, 147);
    EXPECT_EQ(y, 189);
    EXPECT_FALSE(ShipStatusText::IconSlotPoint(16, 0, x, y));
    EXPECT_FALSE(ShipStatusText::IconSlotPoint(3, 8, x, y));
    EXPECT_FALSE(ShipStatusText::IconSlotPoint(-1, 0, x, y));
    // Hull 14 has a tint of its own, while hull 3 gets black.
    EXPECT_EQ(ShipStatusText::DefaultIconTint(14), (std::array<uint8_t, 3>{87, 42, 95}));
    EXPECT_EQ(ShipStatusText::DefaultIconTint(3), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_STREQ(ShipStatusText::HullImage(9), "data\\Ships\\dreamsower256.png");
    EXPECT_STREQ(ShipStatusText::HullImage(16), "");
}

}  // namespace FileShipStatusTextTest
