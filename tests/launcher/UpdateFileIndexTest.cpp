/*
 * Checks that the launcher's reader turns an update file into a list of records, or refuses the
 * file and returns none. Most inputs are built in memory by UpdateFileWriter, which can also emit
 * raw bytes for broken files, and go through Index; the last test runs the command-line tool
 * instead. A record is an operation byte, a 32-bit little-endian name length and the name,
 * followed for operations 0 and 1 by a data length and the data.
 */
#include "launcher/UpdateFileIndex.h"

#include <gtest/gtest.h>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tools/update-server/UpdateFileWriter.h"

namespace {

bool Index(const std::string& bytes, std::vector<UpdateRecord>& records, std::string& reason)
{
    std::istringstream in(bytes);
    return ReadUpdateFileIndex(in, records, reason);
}

TEST(UpdateFileIndexTest, RecordsAreReadInFileOrderWithTheirData)
{
    KvTest::TempDir dir(true);
    UpdateFileWriter writer;
    writer.Patch("data\\a.def", "PATCH").Record(7, "skipped\\name", nullptr).Whole("b.txt", "").Delete("data\\c.def").Whole("d", "DD");
    std::vector<UpdateRecord> records;
    std::string reason;
    ASSERT_TRUE(Index(writer.Bytes(), records, reason)) << reason;
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].operation, 0);
    EXPECT_EQ(records[0].name, "data\\a.def");
    EXPECT_EQ(records[0].path, "data/a.def");
    // dataOffset counts from the start of the file, so the data is cut from the same bytes that
    // were indexed.
    EXPECT_EQ(writer.Bytes().substr(records[0].dataOffset, records[0].dataSize), "PATCH");
    // An unknown operation ends after its name; the next byte starts the next record.
    EXPECT_EQ(records[1].operation, 7);
    EXPECT_EQ(records[1].path, "skipped/name");
    EXPECT_EQ(records[2].dataSize, 0u);
    EXPECT_EQ(records[3].operation, 2);
    EXPECT_EQ(records[3].dataSize, 0u);
    EXPECT_EQ(writer.Bytes().substr(records[4].dataOffset, records[4].dataSize), "DD");

    // records still holds the five from above, so this also shows that a read replaces the old
    // list.
    ASSERT_TRUE(Index("", records, reason));
    EXPECT_TRUE(records.empty());
}

TEST(UpdateFileIndexTest, AFileCutShortAnywhereInsideARecordIsRefusedWhole)
{
    KvTest::TempDir dir(true);
    UpdateFileWriter writer;
    writer.Whole("one", "first").Patch("two", "second").Delete("three");
    const std::string& bytes = writer.Bytes();
    // The records end at 17, 35 and 45; the delete takes only 1 + 4 + 5 bytes because it has no
    // data length. A cut at one of these ends leaves a shorter but complete file.
    const size_t boundaries[] = {0, 1 + 4 + 3 + 4 + 5, 1 + 4 + 3 + 4 + 5 + 1 + 4 + 3 + 4 + 6, bytes.size()};
    for (size_t length = 0; length <= bytes.size(); ++length) {
        std::vector<UpdateRecord> records;
        std::string reason;
        bool atBoundary = std::find(std::begin(boundaries), std::end(boundaries), length) != std::end(boundaries);
        EXPECT_EQ(Index(bytes.substr(0, length), records, reason), atBoundary) << length;
        if (!atBoundary) {
            // At length 20, for example, the first record is complete, yet it must not be
            // returned.
            EXPECT_TRUE(records.empty());
            EXPECT_FALSE(reason.empty());
        }
    }
}

TEST(UpdateFileIndexTest, LengthsPastTheFileOrTheNameLimitAndBadNamesSpoilTheFile)
{
    KvTest::TempDir dir(true);
    // Writes the low byte first: 1024 becomes 00 04 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The first case is laid out correctly and fails by its name alone, which is one byte over the
    // limit. Two later cases put a bad name after a good record, one of them under the unknown
    // operation 9, whose name is checked all the same.
    const std::string cases[] = {
        UpdateFileWriter().Raw("\x01").Raw(u32(1024)).Raw(std::string(1024, 'n')).Raw(u32(0)).Bytes(),
        UpdateFileWriter().Raw("\x01").Raw(u32(0xFFFFFFFF)).Raw("name").Bytes(),
        UpdateFileWriter().Raw("\x01").Raw(u32(4)).Raw("name").Raw(u32(0xFFFFFFFF)).Raw("data").Bytes(),
        UpdateFileWriter().Raw("\x00").Raw(u32(4)).Raw("name").Raw(u32(5)).Raw("data").Bytes(),
        UpdateFileWriter().Whole("fine", "x").Whole("..\\outside", "x").Bytes(),
        UpdateFileWriter().Delete("fine").Record(9, "/absolute", nullptr).Bytes(),
        UpdateFileWriter().Delete("").Bytes(),
    };
    for (const std::string& bytes : cases) {
        std::vector<UpdateRecord> records;
        std::string reason;
        EXPECT_FALSE(Index(bytes, records, reason)) << bytes.size();
        EXPECT_TRUE(records.empty());
    }
}

// The update-file tool, as the README's update-server example uses it, writes what
// the launcher reads.
TEST(UpdateFileIndexTest, TheUpdateFileToolWritesRecordsTheLauncherReads)
{
    KvTest::TempDir dir;
    KvTest::WriteFile(dir / "notes.txt", "version 439");
    KvTest::WriteFile(dir / "sprites.patch", "PATCH");
    std::string output;
    // --whole and --patch take the name to store and then the file that supplies the data;
    // --delete takes a name only. Records keep the order of the arguments, hence operations 1, 0
    // and 2.
    ASSERT_TRUE(KvTest::RunProgram({std::string(KV_BINARY_DIR) + "/tools/update-file", dir / "u439.upd", "--whole", "readme.txt",
                                    dir / "notes.txt", "--patch", "data\\sprites.def", dir / "sprites.patch", "--delete", "old.txt"},
                                   output))
        << output;
    const std::string bytes = KvTest::ReadFile(dir / "u439.upd");
    std::vector<UpdateRecord> records;
    std::string reason;
    ASSERT_TRUE(Index(bytes, records, reason)) << reason;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].operation, 1);
    EXPECT_EQ(records[0].path, "readme.txt");
    EXPECT_EQ(bytes.substr(records[0].dataOffset, records[0].dataSize), "version 439");
    EXPECT_EQ(records[1].operation, 0);
    EXPECT_EQ(records[1].path, "data/sprites.def");
    EXPECT_EQ(bytes.substr(records[1].dataOffset, records[1].dataSize), "PATCH");
    EXPECT_EQ(records[2].operation, 2);
    EXPECT_EQ(records[2].path, "old.txt");
}

}  // namespace
