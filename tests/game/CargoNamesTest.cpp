/*
 * Checks the cargo name lookups on both sides of their valid range, 0 to 10. A plain request gives
 * the bare text, while a coloured one puts the kind's colour tag in front and a closing tag
 * behind.
 */
#include "game/tables/CargoNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CargoNamesTest, EveryKindPlainAndColoured)
{
    struct Row {
        const char* name;
        const char* abbreviation;
        const char* tag;
    };
    const std::vector<Row> rows = {
        {"Metal Ore", "Ore", "~{brown}~"}, {"Anaerobes", "Ana", "~{purple}~"}, {"Medicine", "Med", "~{white}~"},
        {"Organics", "Org", "~{green}~"},  {"Oil", "Oil", "~{blue}~"},         {"Uranium", "Ura", "~{yellow}~"},
        {"Equipment", "Equ", "~{red}~"},   {"Spice", "Spi", "~{cyan}~"},       {"Colonists", "Col", "~{peach}~"},
        {"Shields", "Shi", "~{lightblue}~"}, {"Cargo Holds", "Car", "~{gray}~"},
    };
    // The row order is the index order, so a row moved in the table above fails here even when its
    // texts are right.
    for (int index = 0; index < 11; ++index) {
        const Row& row = rows[static_cast<size_t>(index)];
        EXPECT_TRUE(IsValidCargoIndex(index));
        EXPECT_EQ(CargoName(index, false), row.name);
        EXPECT_EQ(CargoAbbreviation(index, false), row.abbreviation);
        EXPECT_EQ(CargoName(index, true), std::string(row.tag) + row.name + "~{prevcolor}~");
        EXPECT_EQ(CargoAbbreviation(index, true), std::string(row.tag) + row.abbreviation + "~{prevcolor}~");
    }
    EXPECT_EQ(CargoName(4, true), "~{blue}~Oil~{prevcolor}~");
}

TEST(CargoNamesTest, UnknownKinds)
{
    // These are the first index past the end, a negative one and a distant one. The fallback has
    // no colour tag of its own, yet a coloured request still appends the closing tag.
    for (int index : {11, -1, 1000}) {
        EXPECT_FALSE(IsValidCargoIndex(index));
        EXPECT_EQ(CargoName(index, false), "Unknown cargo");
        EXPECT_EQ(CargoName(index, true), "Unknown cargo~{prevcolor}~");
        EXPECT_EQ(CargoAbbreviation(index, false), "Unk");
        EXPECT_EQ(CargoAbbreviation(index, true), "Unk~{prevcolor}~");
    }
}

}  // namespace
