/*
 * Checks how a system, planet, moon and a four-bit extra are packed into one int, in a full 32-bit
 * form and a one-byte compact form, and how the full form converts to a 16-bit orbit slot. Known
 * values pin the exact bits, a sweep then shows that packing and reading back agree, and further
 * tests cover oversized fields, port indexes and label text. A last test checks that one integer
 * list can be copied into another without the two sharing contents.
 */
#include "game/galaxy/IntArray.h"
#include "game/galaxy/LocationId.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LocationIdTest, KnownExamples)
{
    // The low 16 bits hold the system, the next eight the planet, the next four the moon and the
    // top four the extra: 5, 2, 1 and 0 give 0x01020005.
    EXPECT_EQ(MakeLocation(5, 2, 1, 0, false), 0x01020005);
    int system, planet, moon;
    SplitLocation(0x01020005, system, planet, moon);
    EXPECT_EQ(system, 5);
    EXPECT_EQ(planet, 2);
    EXPECT_EQ(moon, 1);
    SplitLocation(MakeLocation(5, 255, 15, 15, false), system, planet, moon);
    EXPECT_EQ(system, 5);
    EXPECT_EQ(planet, -1);
    EXPECT_EQ(moon, -1);
    // The compact form keeps three bits of system, three of planet and two of moon. 9 & 7 is 1, so
    // the sum is 32 + 12 + 2 = 46, or 0x2E.
    EXPECT_EQ(MakeLocation(9, 3, 2, 0, true), 0x2E);
    EXPECT_EQ(MakeLocation(-1, -1, -1, -1, false), -1);
    EXPECT_EQ(LocationSystem(-1), -1);
    EXPECT_EQ(MakeLocation(0, 0, 0, 15, false), static_cast<int>(0xF0000000u));
}

// Every field packs into its own bits and comes back unchanged, the "none" values as -1.
TEST(LocationIdTest, PackAndUnpackSweep)
{
    for (int system : {0, 1, 7, 8, 255, 1000, 0xFFFE, 0xFFFF}) {
        for (int planet = 0; planet <= 255; planet += 3) {
            for (int moon = 0; moon <= 15; ++moon) {
                for (int extra : {0, 6, 15}) {
                    const int location = MakeLocation(system, planet, moon, extra, false);
                    EXPECT_EQ(static_cast<uint32_t>(location) >> 28, static_cast<uint32_t>(extra));
                    EXPECT_EQ(LocationSystem(location), system == 0xFFFF ? -1 : system);
                    EXPECT_EQ(LocationPlanet(location), planet == 255 ? -1 : planet);
                    EXPECT_EQ(LocationMoon(location), moon == 15 ? -1 : moon);

                    const int slot = LocationToOrbitSlot(location);
                    EXPECT_EQ(OrbitSlotPlanet(slot), planet == 255 ? -1 : planet);
                    EXPECT_EQ(OrbitSlotMoon(slot), moon == 15 ? -1 : moon);

                    const int compact = MakeLocation(system, planet, moon, extra, true);
                    EXPECT_EQ(compact, (system & 7) << 5 | (planet & 7) << 2 | (moon & 3));
                    EXPECT_LT(compact, 256);
                }
            }
        }
    }
}

TEST(LocationIdTest, FieldsAreMaskedToTheirWidth)
{
    // Excess high bits are dropped instead of spilling into the neighbouring field: 0x12345 keeps
    // 0x2345, and the other three fields become all ones.
    EXPECT_EQ(MakeLocation(0x12345, 0x1FF, 0x1F, 0x1F, false), static_cast<int>(0xFFFF2345u));
    EXPECT_EQ(MakeLocation(-1, -1, -1, -1, true), 0xFF);
}

TEST(LocationIdTest, OrbitSlots)
{
    EXPECT_EQ(PackOrbitSlot(3, 1), 0x103);
    EXPECT_EQ(PackOrbitSlot(-1, -1), 0xFFFF);
    // An orbit slot gives the moon a whole byte, unlike the four bits of a location, so 0x456
    // keeps 0x56.
    EXPECT_EQ(PackOrbitSlot(0x123, 0x456), 0x5623);
    // Port indexes count from planet value 10. Lower values and 255 give -1, and the moon byte is
    // ignored, so 0x0F0C reads 12 and gives 2.
    EXPECT_EQ(OrbitSlotPortIndex(12), 2);
    EXPECT_EQ(OrbitSlotPortIndex(10), 0);
    EXPECT_EQ(OrbitSlotPortIndex(9), -1);
    EXPECT_EQ(OrbitSlotPortIndex(3), -1);
    EXPECT_EQ(OrbitSlotPortIndex(254), 244);
    EXPECT_EQ(OrbitSlotPortIndex(255), -1);
    EXPECT_EQ(OrbitSlotPortIndex(0x0F0C), 2);
    // A moon byte of 0x0F means none as well as 0xFF does.
    EXPECT_EQ(OrbitSlotPlanet(0x0FFF), -1);
    EXPECT_EQ(OrbitSlotMoon(0x0FFF), -1);
    EXPECT_EQ(OrbitSlotMoon(0x0405), 4);
    // A location whose planet and moon are "none" gives an orbit slot with both none.
    EXPECT_EQ(LocationToOrbitSlot(MakeLocation(4, 255, 15, 0, false)), 0xFFFF);
}

TEST(LocationIdTest, PlanetLabels)
{
    // Both numbers count from zero, so 3 is IV and 1 is b. A number out of range leaves its part
    // empty, but the comma and system name remain.
    EXPECT_EQ(PlanetLabel("Vega", 3, 1), "Planet: IVb, Vega");
    EXPECT_EQ(PlanetLabel("Vega", 0, 7), "Planet: I, Vega");
    EXPECT_EQ(PlanetLabel("Sol", 10, 4), "Planet: XIe, Sol");
    EXPECT_EQ(PlanetLabel("Sol", 8, 0), "Planet: IXa, Sol");
    EXPECT_EQ(PlanetLabel("Sol", 11, 5), "Planet: , Sol");
    EXPECT_EQ(PlanetLabel("Sol", -1, -1), "Planet: , Sol");
    EXPECT_EQ(PlanetLabel("", 1, -1), "Planet: II, ");
}

TEST(IntArrayTest, AssignMakesAnIndependentCopy)
{
    IntArray route;
    route.Append(4);
    route.Append(9);
    route.SetExtra(1);
    IntArray copy;
    // The old element shows that Assign replaces the contents and does not append to them.
    copy.Append(77);
    copy.Assign(route);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.At(1), 9);
    EXPECT_EQ(copy.GetExtra(), 1);
    // Clear empties the list but keeps the extra value, whereas assigning from an empty list, as
    // below, overwrites it with 0.
    route.Clear();
    EXPECT_EQ(route.Count(), 0);
    EXPECT_EQ(route.GetExtra(), 1);
    EXPECT_EQ(copy.At(0), 4);
    EXPECT_EQ(copy.At(2), 0);
    EXPECT_EQ(copy.At(-1), 0);
    IntArray empty;
    copy.Assign(empty);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.GetExtra(), 0);
}

}  // namespace
