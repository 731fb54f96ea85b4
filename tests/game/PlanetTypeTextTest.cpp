// The names planet types are shown by: tagged with their colour for a rich text, or
// plain, and "unknown type" for a number past either end of the table.
#include "game/colony/PlanetTypeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace FilePlanetTypeTextTest {

TEST(PlanetTypeTextTest, EachTypeHasItsNameAndColourAndAnUnknownOneSaysSo)
{
    struct Case {
        int32_t type;
        const char* tagged;
        const char* plain;
    };
    const Case cases[] = {
        {0, "~{green}~earthlike", "earthlike"},
        {3, "~{white}~arctic", "arctic"},
        {8, "~{pink}~Intergalactic paradise", "Intergalactic paradise"},
        {10, "~{gray}~tiny", "tiny"},
        {11, "~{white}~unknown type", "unknown type"},
        {-1, "~{white}~unknown type", "unknown type"},
        {INT32_MAX, "~{white}~unknown type", "unknown type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanetTypeText(c.type, false), c.tagged) << c.type;
        EXPECT_EQ(PlanetTypeText(c.type, true), c.plain) << c.type;
    }
}

}  // namespace FilePlanetTypeTextTest
