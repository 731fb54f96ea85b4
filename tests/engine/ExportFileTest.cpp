#include "engine/core/ExportFile.h"

#include "platform/files/FolderFile.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace FileExportFileTest {
namespace {

using Brisk::ExportFile::Write;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned Mode(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

// The galaxy's name comes from the server: every byte but letters, digits, "-" and "_"
// becomes "_", its closing full stop goes, and a name of any length (255 bytes, the
// most a name can be) is cut to 64 bytes.
TEST(ExportFileTest, TheNameComesFromTheGalaxyMadeSafeAndCapped)
{
    struct Case {
        std::string galaxy;
        std::string name;
    };
    const Case cases[] = {
        {"", "holdings.csv"},
        {".", "holdings.csv"},
        {"Alpha Centauri.", "holdings_Alpha_Centauri.csv"},
        {"../../etc/passwd", "holdings_______etc_passwd.csv"},
        {"a/b\\c:d", "holdings_a_b_c_d.csv"},
        {"Tab\there\nline", "holdings_Tab_here_line.csv"},
        {"\xC3\xA9t\xC3\xA9", "holdings___t__.csv"},
        {std::string(255, 'x'), "holdings_" + std::string(Brisk::ExportFile::kMostNameBytes, 'x') + ".csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Brisk::ExportFile::FileName("holdings", c.galaxy, ".csv"), c.name) << c.galaxy;
}

// Without the overwrite choice an existing export is never replaced: the text goes to
// the first free numbered name and is copied over the plain name; with it the file is
// replaced in one step. Nothing temporary is left behind.
TEST(ExportFileTest, AnExistingExportIsKeptUnlessTheOverwriteChoiceSaysOtherwise)
{
    KvTest::TempDir dir(true);
    Brisk::ExportFile::Result result = Write("export", "holdings", ".csv", "Deep Six", "one,\n", false);
    EXPECT_EQ(result.name, "holdings_Deep_Six.csv");
    EXPECT_EQ(result.writtenName, "holdings_Deep_Six.csv");
    EXPECT_EQ(Read("export/holdings_Deep_Six.csv"), "one,\n");
    EXPECT_EQ(Read("export/holdings.csv"), "one,\n");
    EXPECT_EQ(Mode("export"), 0700u);
    EXPECT_EQ(Mode("export/holdings_Deep_Six.csv"), 0600u);

    result = Write("export", "holdings", ".csv", "Deep Six", "two,\n", false);
    EXPECT_EQ(result.name, "holdings_Deep_Six.csv") << "the name the player is told";
    EXPECT_EQ(result.writtenName, "holdings_Deep_Six (1).csv");
    EXPECT_EQ(Write("export", "holdings", ".csv", "Deep Six", "three,\n", false).writtenName, "holdings_Deep_Six (2).csv");
    EXPECT_EQ(Read("export/holdings_Deep_Six.csv"), "one,\n");
    EXPECT_EQ(Read("export/holdings_Deep_Six (1).csv"), "two,\n");
    EXPECT_EQ(Read("export/holdings.csv"), "three,\n");

    // Without a galaxy name the export is the plain name itself, then its numbered one,
    // which is copied over the plain name.
    EXPECT_EQ(Write("export", "holdings", ".csv", "", "four,\n", false).writtenName, "holdings (1).csv");
    EXPECT_EQ(Read("export/holdings.csv"), "four,\n");

    result = Write("export", "holdings", ".csv", "Deep Six", "five,\n", true);
    EXPECT_EQ(result.writtenName, "holdings_Deep_Six.csv");
    EXPECT_EQ(Read("export/holdings_Deep_Six.csv"), "five,\n");
    EXPECT_EQ(Read("export/holdings.csv"), "five,\n");

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("export")) {
        ++files;
        EXPECT_EQ(entry.path().filename().string().front() == '.', false) << entry.path();
    }
    EXPECT_EQ(files, 5);
    int error = 0;
    EXPECT_FALSE(Platform::WriteFolderFile("export", "..", "x", true, error));
    EXPECT_EQ(error, EINVAL);
}

// A folder "export" that is a link, or a file standing in its place, fails the export
// and writes nothing anywhere; a link standing at a file's name is replaced, never
// written through.
TEST(ExportFileTest, ALinkedFolderFailsAndALinkedFileIsReplaced)
{
    KvTest::TempDir dir(true);
    std::filesystem::create_directory("elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", "export");
    const Brisk::ExportFile::Result linked = Write("export", "rankings", ".csv", std::string(255, 'G'), "x,\n", false);
    EXPECT_FALSE(linked.Written());
    EXPECT_EQ(linked.name, "rankings_" + std::string(Brisk::ExportFile::kMostNameBytes, 'G') + ".csv");
    EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));

    std::filesystem::remove("export");
    std::ofstream("export") << "keep";
    EXPECT_FALSE(Write("export", "rankings", ".csv", "G", "x,\n", true).Written());
    EXPECT_EQ(Read("export"), "keep");

    std::filesystem::remove("export");
    std::filesystem::create_directory("export");
    std::ofstream("target.csv") << "keep me";
    std::filesystem::create_symlink("../target.csv", "export/rankings.csv");
    EXPECT_TRUE(Write("export", "rankings", ".csv", "G", "x,\n", false).Written());
    EXPECT_EQ(Read("target.csv"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink("export/rankings.csv"));
    EXPECT_EQ(Read("export/rankings.csv"), "x,\n");
}

}  // namespace FileExportFileTest
