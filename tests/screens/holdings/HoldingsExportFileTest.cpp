/*
 * Pins down the exact text of the holdings export's CSV, first cell by cell, then as a small
 * table.
 */
#include "screens/holdings/HoldingsExportFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileHoldingsExportFileTest {

TEST(HoldingsExportFileTest, CellsAreQuotedAndDefusedAsASpreadsheetNeeds)
{
    struct Case {
        const char* text;
        bool quoted;
        const char* cell;
    };
    // A leading =, +, -, @, tab or carriage return gains an apostrophe inside any quotes, unless
    // the text is a plain signed number: "+1+1" changes, "+7" does not.
    for (Case c : {Case {"plain", false, "plain"}, {"plain", true, "\"plain\""}, {"a,b", false, "\"a,b\""},
                   {"say \"hi\"", false, "\"say \"\"hi\"\"\""}, {"two\nlines", false, "\"two\nlines\""},
                   {"=HYPERLINK(\"x\")", false, "\"'=HYPERLINK(\"\"x\"\")\""}, {"+1+1", false, "'+1+1"}, {"@SUM(A1)", true, "\"'@SUM(A1)\""},
                   {"-A1", false, "'-A1"}, {"\tx", false, "'\tx"}, {"\rx", false, "\"'\rx\""}, {"-3", false, "-3"},
                   {"-12.500000", false, "-12.500000"}, {"+7", false, "+7"}, {"", true, "\"\""}, {"", false, ""}})
        EXPECT_EQ(HoldingsExportFile::Cell(c.text, c.quoted), c.cell) << c.text;

    // Every line ends with a comma before the line end; the header is never quoted.
    const std::vector<std::vector<std::string>> rows = {{"Name", "HopsAway"}, {"Haven", "-3"}, {}};
    // The {0} picks column 0 for forced quotes, so Haven is quoted and -3 stays bare; the empty
    // row gives only a line feed.
    EXPECT_EQ(HoldingsExportFile::TableText(rows, {0}), "Name,HopsAway,\n\"Haven\",-3,\n\n");
}

}  // namespace FileHoldingsExportFileTest
