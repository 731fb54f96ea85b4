/*
 * Checks the rules of ShipControls on plain values: what Clear leaves standing, which differences
 * DiffersFrom counts, and when SetStampedFlag writes its time. Each test fills the public fields
 * directly and needs no view or session.
 */
#include "space/ShipControls.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ShipControlsTest, ClearingKeepsEnterModeAndTheSlotMemory)
{
    ShipControls controls;
    // Every bit is set, so Clear has to drop all of them except kEnterMode.
    controls.flags = 0xFF;
    controls.use1 = controls.use2 = controls.use3 = 1;
    controls.previous2 = 1;
    controls.latch3 = 1;
    controls.enterModeStamp = 77;
    controls.Clear();
    EXPECT_EQ(controls.flags, ShipControls::kEnterMode);
    EXPECT_EQ(controls.use1 + controls.use2 + controls.use3, 0);
    EXPECT_EQ(controls.previous2, 1);
    EXPECT_EQ(controls.latch3, 1);
    EXPECT_EQ(controls.enterModeStamp, 77);
}

TEST(ShipControlsTest, OnlyTheMovementFlagsMakeADifference)
{
    struct Case {
        uint8_t flags;
        bool useChanged;
        bool differs;
    };
    // The bits 0x02 and 0x20 and the three use fields may change without counting as a difference.
    const std::vector<Case> cases = {
        {ShipControls::kThrust, false, true},     {ShipControls::kReverse, false, true},
        {ShipControls::kEnterMode, false, true},  {ShipControls::kTurbo, false, true},
        {ShipControls::kTurnRight, false, true},  {ShipControls::kTurnLeft, false, true},
        {0x02, false, false},                     {0x20, false, false},
        {0x00, true, false},
    };
    for (const Case& c : cases) {
        ShipControls a, b;
        b.flags = c.flags;
        if (c.useChanged)
            b.use1 = b.use2 = b.use3 = 1;
        EXPECT_EQ(a.DiffersFrom(b), c.differs) << int(c.flags);
        // Asked both ways round, because the answer must not depend on which side holds the flag.
        EXPECT_EQ(b.DiffersFrom(a), c.differs) << int(c.flags);
    }
}

TEST(ShipControlsTest, EnterModeIsStampedOnlyWhenSwitchedOn)
{
    ShipControls controls;
    controls.SetStampedFlag(1000);
    EXPECT_TRUE(controls.Has(ShipControls::kEnterMode));
    EXPECT_EQ(controls.enterModeStamp, 1000);
    // The flag is already on, so the time stays 1000 instead of moving to 5000.
    controls.SetStampedFlag(5000);
    EXPECT_EQ(controls.enterModeStamp, 1000);
}
