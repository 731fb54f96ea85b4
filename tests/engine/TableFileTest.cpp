/*
 * Covers finding a file's kind from its name, splitting bytes into lines, loading tables, and
 * writing tables and text. Loading builds on the other parts: the extension chooses the separator,
 * the bytes become lines and each line becomes a row. Tests that touch the disk work with relative
 * paths under a TempDir, which therefore has to be created before the first file call.
 */
#include "engine/core/TableFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace FileTableFileTest {
namespace {

using namespace Brisk;
using KvTest::ReadFile;
using KvTest::TempDir;
using KvTest::WriteFile;
using Lines = std::vector<std::string>;

TEST(TableFileTest, KindsByExtension)
{
    EXPECT_EQ(FileTypeByExtension("Data/colors.TSV"), kFileTsv);
    EXPECT_EQ(FileTypeByExtension("export/holdings.csv"), kFileCsv);
    EXPECT_EQ(FileTypeByExtension("a.Ssv"), kFileSsv);
    EXPECT_EQ(FileTypeByExtension("notes.txt"), kFileText);
    EXPECT_EQ(FileTypeByExtension("client.cfg"), kFileConfig);
    EXPECT_EQ(FileTypeByExtension("x.jsn"), kFileJson);
    EXPECT_EQ(FileTypeByExtension("README"), kFileUnknown);
    EXPECT_EQ(FileExtension("a.b.csv"), "csv");
    EXPECT_EQ(FileExtension("plain"), "");
    std::string path = "export/news.txt";
    // Returns the extension with its dot and cuts it from the path in place, whereas FileExtension
    // returns it without the dot and changes nothing.
    EXPECT_EQ(SplitExtension(path), ".txt");
    EXPECT_EQ(path, "export/news");
    path = "plain";
    EXPECT_EQ(SplitExtension(path), "");
    EXPECT_EQ(path, "plain");
}

TEST(TableFileTest, SplitLinesBreaks)
{
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A carriage return takes a following line feed or second carriage return with it, so "\r\r"
    // is one break, while "\n\r" is two and leaves an empty line. Zero bytes and vertical tabs
    // also break lines; the explicit length of 5 keeps the zero byte in the sample. A final break
    // adds no empty line.
    const Case cases[] = {
        {"a\r\nb\n\nc", {"a", "b", "", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\rb", {"a", "b"}},
        {std::string("a\0b\vc", 5), {"a", "b", "c"}},
        {"end\n", {"end"}},
        {"", {}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        Lines lines;
        EXPECT_TRUE(SplitLines(c.bytes.data(), static_cast<std::ptrdiff_t>(c.bytes.size()), lines));
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
    Lines lines;
    // A negative length is treated as empty input and still reports success.
    EXPECT_TRUE(SplitLines("abc", -1, lines));
    EXPECT_TRUE(lines.empty());
}

TEST(TableFileTest, LongLinesAreCut)
{
    std::string bytes = std::string(1023, 'a') + "XYZ\n" + std::string(1023, 'b') + "\r\nc";
    Lines lines;
    SplitLines(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()), lines);
    // The character at the limit is dropped, so X is lost and "YZ" starts a new line. A line of
    // exactly 1,023 characters followed by a normal break gives no extra empty line.
    EXPECT_EQ(lines, (Lines{std::string(1023, 'a'), "YZ", std::string(1023, 'b'), "c"}));
}

TEST(TableFileTest, ReadsSeparatedTables)
{
    TempDir dir(true);
    WriteFile("Data/colors.tsv", "name\tr\tg\tb\r\nred\t255\t0\t0\r\ngreen\t0\t255\t0\r\n");
    // The backslash and the capital C differ from the name written above, and the file must still
    // be found.
    TableFile colours("data\\Colors.tsv");
    EXPECT_TRUE(colours.loaded);
    EXPECT_FALSE(colours.unknownKind);
    EXPECT_EQ(colours.kind, kFileTsv);
    // The header line is kept as row 0, so the data starts at row 1.
    ASSERT_EQ(colours.rows.size(), 3u);
    EXPECT_EQ(colours.rows[1], (TableRow{"red", "255", "0", "0"}));

    WriteFile("list.csv", "x,,y\n\nz\n");
    TableFile csv("list.csv");
    ASSERT_TRUE(csv.loaded);
    // Rows follow the rules of Split, hence the ",y". A blank line stays as an empty row, which
    // keeps row numbers in step with line numbers.
    EXPECT_EQ(csv.rows, (TableRows{{"x", ",y"}, {}, {"z"}}));

    WriteFile("notes.txt", "a,b\n");
    // A text file is a known kind but has no separator to split by, so nothing is loaded.
    TableFile text("notes.txt");
    EXPECT_FALSE(text.loaded);
    EXPECT_TRUE(text.rows.empty());

    TableFile unknown("README");
    EXPECT_TRUE(unknown.unknownKind);
    TableFile missing("missing.csv");
    EXPECT_FALSE(missing.loaded);
    WriteFile("empty.csv", "");
    TableFile empty("empty.csv");
    // An empty file gives the same result as a missing one, so loaded alone cannot tell them
    // apart.
    EXPECT_FALSE(empty.loaded);
}

TEST(TableFileTest, WritesTablesWithTrailingSeparators)
{
    TempDir dir(true);
    ASSERT_TRUE(WriteTable("table.csv", {{"a", "b"}, {"c", "d"}}, ",", "\n", kOverwrite));
    // The separator follows every cell, including the last one in a row.
    EXPECT_EQ(ReadFile("table.csv"), "a,b,\nc,d,\n");
    ASSERT_TRUE(WriteTable("table.csv", {{"e"}}, ",", "\n", kAppend));
    EXPECT_EQ(ReadFile("table.csv"), "a,b,\nc,d,\ne,\n");
    EXPECT_FALSE(WriteTable("no-folder/table.csv", {{"a"}}, ",", "\n", kOverwrite));
}

TEST(TableFileTest, ExportCellsAreSafeForSpreadsheets)
{
    struct Case {
        const char* cell;
        const char* written;
    };
    // Two rules combine. A cell that a spreadsheet would read as a formula gets an apostrophe in
    // front, unless it is a plain signed number: "-42" stays, but "-" and "+1+2" do not. A cell
    // holding the separator, a quote or a line break is then quoted with inner quotes doubled, so
    // the apostrophe ends up inside the quotes.
    const Case cases[] = {
        {"Kappa Station", "Kappa Station"},
        {"12,500", "\"12,500\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1+2", "'+1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-cmd", "'-cmd"},
        {"-42", "-42"},
        {"+3.5", "+3.5"},
        {"-", "'-"},
        {"\tIMPORT()", "'\tIMPORT()"},
        {"\r=cmd", "\"'\r=cmd\""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportCell(c.cell, ","), c.written) << c.cell;
}

TEST(TableFileTest, KeepExistingModeChoosesNumberedNames)
{
    TempDir dir(true);
    WriteFile("export/news.txt", "first");
    WriteFile("export/news (1).txt", "second");
    // Both the plain name and (1) are taken, so the first free number is 2; it goes before the
    // extension.
    ASSERT_TRUE(WriteTextFile("export/news.txt", "third", kKeepExisting));
    EXPECT_EQ(ReadFile("export/news (2).txt"), "third");
    EXPECT_EQ(ReadFile("export/news.txt"), "first");

    // While the plain name is free it is used without a number; only the second write gets (1).
    ASSERT_TRUE(WriteTextFile("export/holdings.csv", "new", kKeepExisting));
    EXPECT_EQ(ReadFile("export/holdings.csv"), "new");
    ASSERT_TRUE(WriteTextFile("export/holdings.csv", "newer", kKeepExisting));
    EXPECT_EQ(ReadFile("export/holdings (1).csv"), "newer");

    ASSERT_TRUE(WriteTextFile("export/news.txt", "over", kOverwrite));
    EXPECT_EQ(ReadFile("export/news.txt"), "over");
}

}  // namespace

}  // namespace FileTableFileTest
