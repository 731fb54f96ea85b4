#include "screens/holdings/HoldingsExportFile.h"

#include "platform/FolderFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace FileHoldingsExportFileTest {
namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

unsigned Mode(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST(HoldingsExportFileTest, TheNameComesFromTheGalaxyWithEveryUnsafeByteReplaced)
{
    struct Case {
        const char* galaxy;
        const char* name;
    };
    for (Case c : {Case {"", "holdings.csv"}, {"Alpha Centauri", "holdings_Alpha_Centauri.csv"},
                   {"../../etc/passwd", "holdings_.._.._etc_passwd.csv"}, {"a/b\\c:d", "holdings_a_b_c_d.csv"},
                   {"Tab\there\nline", "holdings_Tab_here_line.csv"}, {"\xC3\xA9t\xC3\xA9", "holdings___t__.csv"}}) {
        const std::string name = HoldingsExportFile::FileNameFor(c.galaxy);
        EXPECT_EQ(name, c.name) << c.galaxy;
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    EXPECT_EQ(HoldingsExportFile::FileNameFor(std::string(500, 'x')).size(), std::string("holdings_.csv").size() + 96);
}

TEST(HoldingsExportFileTest, CellsAreQuotedAndDefusedAsASpreadsheetNeeds)
{
    struct Case {
        const char* text;
        bool quoted;
        const char* cell;
    };
    for (Case c : {Case {"plain", false, "plain"}, {"plain", true, "\"plain\""}, {"a,b", false, "\"a,b\""},
                   {"say \"hi\"", false, "\"say \"\"hi\"\"\""}, {"two\nlines", false, "\"two\nlines\""},
                   {"=HYPERLINK(\"x\")", false, "\"'=HYPERLINK(\"\"x\"\")\""}, {"+1+1", false, "'+1+1"}, {"@SUM(A1)", true, "\"'@SUM(A1)\""},
                   {"-A1", false, "'-A1"}, {"\tx", false, "'\tx"}, {"\rx", false, "\"'\rx\""}, {"-3", false, "-3"},
                   {"-12.500000", false, "-12.500000"}, {"+7", false, "+7"}, {"", true, "\"\""}, {"", false, ""}})
        EXPECT_EQ(HoldingsExportFile::Cell(c.text, c.quoted), c.cell) << c.text;

    // Every line ends with a comma before the line end; the header is never quoted.
    const std::vector<std::vector<std::string>> rows = {{"Name", "HopsAway"}, {"Haven", "-3"}, {}};
    EXPECT_EQ(HoldingsExportFile::TableText(rows, {0}), "Name,HopsAway,\n\"Haven\",-3,\n\n");
}

TEST(HoldingsExportFileTest, AnExistingFileIsNeverReplacedUnlessAsked)
{
    KvTest::TempDir dir(true);
    const std::string folder = "export";
    // The first export takes the galaxy's name and is copied to the plain name.
    EXPECT_EQ(HoldingsExportFile::Write(folder, "Deep Six", "one,\n", false), "holdings_Deep_Six.csv");
    EXPECT_EQ(Read("export/holdings_Deep_Six.csv"), "one,\n");
    EXPECT_EQ(Read("export/holdings.csv"), "one,\n");
    EXPECT_EQ(Mode("export"), 0700u);
    EXPECT_EQ(Mode("export/holdings_Deep_Six.csv"), 0600u);

    // Later ones take the first free numbered name; the earlier files stay whole.
    EXPECT_EQ(HoldingsExportFile::Write(folder, "Deep Six", "two,\n", false), "holdings_Deep_Six (1).csv");
    EXPECT_EQ(HoldingsExportFile::Write(folder, "Deep Six", "three,\n", false), "holdings_Deep_Six (2).csv");
    EXPECT_EQ(Read("export/holdings_Deep_Six.csv"), "one,\n");
    EXPECT_EQ(Read("export/holdings_Deep_Six (1).csv"), "two,\n");
    EXPECT_EQ(Read("export/holdings.csv"), "three,\n");

    // Without a galaxy name: the numbered name, then the copy over the plain one.
    EXPECT_EQ(HoldingsExportFile::Write(folder, "", "four,\n", false), "holdings (1).csv");
    EXPECT_EQ(Read("export/holdings.csv"), "four,\n");

    // With the overwrite setting the file is replaced in one step.
    EXPECT_EQ(HoldingsExportFile::Write(folder, "Deep Six", "five,\n", true), "holdings_Deep_Six.csv");
    EXPECT_EQ(Read("export/holdings_Deep_Six.csv"), "five,\n");

    // No temporary file is left behind.
    int files = 0;
    for (const char* name : {"holdings_Deep_Six.csv", "holdings_Deep_Six (1).csv", "holdings_Deep_Six (2).csv", "holdings.csv", "holdings (1).csv"})
        files += Exists("export/" + std::string(name));
    EXPECT_EQ(files, 5);
    int error = 0;
    EXPECT_FALSE(Platform::WriteFolderFile(folder, "..", "x", true, error));
    EXPECT_EQ(error, EINVAL);
}

TEST(HoldingsExportFileTest, AFolderThatIsALinkOrAFileFailsAndWritesNothing)
{
    KvTest::TempDir dir(true);
    ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
    ASSERT_EQ(::symlink("elsewhere", "export"), 0);
    EXPECT_EQ(HoldingsExportFile::Write("export", "G", "x,\n", false), "");
    EXPECT_FALSE(Exists("elsewhere/holdings_G.csv"));

    std::ofstream("plainfile") << "keep";
    EXPECT_EQ(HoldingsExportFile::Write("plainfile", "G", "x,\n", true), "");
    EXPECT_EQ(Read("plainfile"), "keep");
}

}  // namespace FileHoldingsExportFileTest
