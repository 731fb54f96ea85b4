#include "engine/core/FileUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <zlib.h>

#include "tests/support/TempDir.h"

namespace {

using namespace Brisk;
using KvTest::ReadFile;
using KvTest::TempDir;
using KvTest::WriteFile;

std::string Le32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// One record made with zlib directly, so the reader is checked against the format
// rather than against our own writer.
std::string Record(const std::string& raw, uint32_t claimedRawLength)
{
    uLongf packedLength = compressBound(raw.size());
    std::string packed(packedLength, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9),
              Z_OK);
    packed.resize(packedLength);
    return Le32(claimedRawLength) + Le32(static_cast<uint32_t>(packed.size())) + packed;
}

std::string Record(const std::string& raw)
{
    return Record(raw, static_cast<uint32_t>(raw.size()));
}

std::string AsString(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST(FileUtilTest, ChunkedFileWrittenAndReadBack)
{
    TempDir dir(true);
    std::string first(5000, 'a');
    std::string second = "second record \x01\x02\xff";
    MakeDirectories("Data/store.dat");
    ASSERT_TRUE(AppendChunk("Data/store.dat", static_cast<uint32_t>(first.size()), first.data(), true));
    ASSERT_TRUE(AppendChunk("Data/store.dat", static_cast<uint32_t>(second.size()), second.data(), false));

    std::vector<uint8_t> joined;
    ASSERT_TRUE(ReadChunkedFile("data\\STORE.dat", joined));
    EXPECT_EQ(AsString(joined), first + second);

    // Truncating starts the file again with one record.
    ASSERT_TRUE(AppendChunk("Data/store.dat", static_cast<uint32_t>(second.size()), second.data(), true));
    ASSERT_TRUE(ReadChunkedFile("Data/store.dat", joined));
    EXPECT_EQ(AsString(joined), second);

    // The records are plain zlib streams behind two little-endian lengths.
    std::string bytes = ReadFile("Data/store.dat");
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), Le32(static_cast<uint32_t>(second.size())));
    EXPECT_EQ(bytes.substr(4, 4), Le32(static_cast<uint32_t>(bytes.size() - 8)));
}

TEST(FileUtilTest, DamagedChunkedFilesAreRefused)
{
    TempDir dir(true);
    std::string good = Record("hello") + Record("world");
    std::string lastCut = good.substr(0, good.size() - 3);
    std::string headerCut = Record("hello") + Le32(5);
    std::string headerOnly = Record("hello") + Le32(5) + Le32(100);
    std::string emptyRaw = Record("", 0);
    std::string zeroPacked = Le32(5) + Le32(0);
    std::string tooLong = Record("hello", 9);        // inflates to fewer bytes than claimed
    std::string tooShort = Record("hello world", 5);  // inflates past its room
    std::string noRoom = Record("x", 0) + Record("hello");  // one byte into no room at all
    std::string garbage = Le32(5) + Le32(5) + "xxxxx";
    // Raw lengths whose 32-bit sum wraps to a small number, and one past the 1 GiB
    // limit; their packed bytes are long enough to make the claims possible.
    std::string wrapping = Le32(0xFFFFFFF0u) + Le32(4200000) + std::string(4200000, 'w') + Record(std::string(0x20, 'v'));
    std::string overLimit = Le32(0x40000001u) + Le32(1100000) + std::string(1100000, 'q');
    // A claim no zlib stream of that size could make is refused before any buffer is made.
    std::string impossible = Record("x", 0x30000000u);

    const std::pair<const char*, std::string> cases[] = {
        {"last record cut short", lastCut}, {"header cut short", headerCut}, {"packed bytes missing", headerOnly},
        {"only an empty record", emptyRaw}, {"zero packed length", zeroPacked}, {"raw length too long", tooLong},
        {"raw length too short", tooShort}, {"not zlib", garbage},          {"wrapping sizes", wrapping},
        {"over the size limit", overLimit}, {"impossible ratio", impossible}, {"empty file", ""},
        {"one byte claimed as none", noRoom},
    };
    for (const auto& [name, bytes] : cases) {
        WriteFile("damaged.dat", bytes);
        std::vector<uint8_t> out = {1, 2, 3};
        EXPECT_FALSE(ReadChunkedFile("damaged.dat", out)) << name;
        EXPECT_TRUE(out.empty()) << name;
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(ReadChunkedFile("missing.dat", out));

    // A few stray bytes after the last record end the file like its end.
    WriteFile("tail.dat", good + "ab");
    ASSERT_TRUE(ReadChunkedFile("tail.dat", out));
    EXPECT_EQ(AsString(out), "helloworld");
}

TEST(FileUtilTest, ChunkedReaderStopsAfterTenThousandRecords)
{
    std::string bytes;
    std::string record = Record("x");
    for (int i = 0; i < 10000; ++i)
        bytes += record;
    bytes += Record("y");
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadChunkedBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out));
    EXPECT_EQ(AsString(out), std::string(10000, 'x'));
}

TEST(FileUtilTest, CompressAndDecompress)
{
    TempDir dir(true);
    std::vector<uint8_t> packed = {9};
    std::string raw(10000, 'z');
    ASSERT_TRUE(CompressBuffer(raw.data(), raw.size(), packed, 1));
    EXPECT_LT(packed.size(), 200u);
    EXPECT_EQ(packed.capacity(), packed.size());

    std::string back(raw.size(), '\0');
    uint64_t produced = 0;
    ASSERT_TRUE(DataDecompress(packed.data(), packed.size(), back.data(), back.size(), &produced));
    EXPECT_EQ(produced, raw.size());
    EXPECT_EQ(back, raw);

    std::string small(100, '\0');
    EXPECT_FALSE(DataDecompress(packed.data(), packed.size(), small.data(), small.size()));
    EXPECT_FALSE(DataDecompress(packed.data(), 0, back.data(), back.size()));
    // The failure is handed to the log with logging off: the file exists, empty.
    EXPECT_EQ(ReadFile("debug.log"), "");
    EXPECT_TRUE(KvTest::PathExists("debug.log"));
}

// Empty input is the edge every helper must agree on: nothing compresses to the zlib
// stream of nothing, which inflates back to nothing, and an empty record between
// others keeps the file readable.
TEST(FileUtilTest, EmptyInputRoundTrips)
{
    TempDir dir(true);
    std::vector<uint8_t> packed;
    ASSERT_TRUE(CompressBuffer("", 0, packed, 5));
    EXPECT_EQ(packed, (std::vector<uint8_t>{0x78, 0x5E, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    ASSERT_TRUE(CompressBuffer(nullptr, 0, packed, 1));
    EXPECT_EQ(packed.size(), 8u);

    uint64_t produced = 99;
    EXPECT_TRUE(DataDecompress(packed.data(), packed.size(), nullptr, 0, &produced));
    EXPECT_EQ(produced, 0u);
    char room[4] = {};
    EXPECT_TRUE(DataDecompress(packed.data(), packed.size(), room, sizeof room, &produced));
    EXPECT_EQ(produced, 0u);
    // Something does not inflate into no room.
    ASSERT_TRUE(CompressBuffer("x", 1, packed, 5));
    EXPECT_FALSE(DataDecompress(packed.data(), packed.size(), nullptr, 0));

    MakeDirectories("Data/store.dat");
    ASSERT_TRUE(AppendChunk("Data/store.dat", 0, nullptr, true));
    ASSERT_TRUE(AppendChunk("Data/store.dat", 5, "hello", false));
    ASSERT_TRUE(AppendChunk("Data/store.dat", 0, "", false));
    std::vector<uint8_t> joined;
    ASSERT_TRUE(ReadChunkedFile("Data/store.dat", joined));
    EXPECT_EQ(AsString(joined), "hello");
}

TEST(FileUtilTest, XorWordsLeavesTheTailAndRestores)
{
    uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(XorWords(bytes, sizeof bytes, 0x11223344u));
    const uint8_t expected[7] = {1 ^ 0x44, 2 ^ 0x33, 3 ^ 0x22, 4 ^ 0x11, 5, 6, 7};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
    XorWords(bytes, sizeof bytes, 0x11223344u);
    const uint8_t original[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(std::memcmp(bytes, original, sizeof bytes), 0);

    uint8_t three[3] = {1, 2, 3};
    XorWords(three, 3, 0xFFFFFFFFu);
    EXPECT_EQ(three[0], 1);
}

TEST(FileUtilTest, WholeFilesCopiesAndFolders)
{
    TempDir dir(true);
    WriteFile("ten.bin", "0123456789");
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile("ten.bin", bytes));
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_EQ(bytes.c_str()[10], '\0');

    WriteFile("empty.bin", "");
    EXPECT_FALSE(ReadWholeFile("empty.bin", bytes));
    EXPECT_FALSE(ReadWholeFile("missing.bin", bytes));

    EXPECT_TRUE(CopyFile("ten.bin", "copy.bin"));
    EXPECT_EQ(ReadFile("copy.bin"), "0123456789");
    EXPECT_FALSE(CopyFile("empty.bin", "copy2.bin"));
    EXPECT_FALSE(KvTest::PathExists("copy2.bin"));
    EXPECT_FALSE(CopyFile("ten.bin", "no-folder/copy.bin"));

    MakeDirectories("export/holdings.csv");
    EXPECT_TRUE(std::filesystem::is_directory("export"));
    EXPECT_FALSE(KvTest::PathExists("export/holdings.csv"));
    MakeDirectories("ChatLogs/galaxy/pilot.txt");
    EXPECT_TRUE(std::filesystem::is_directory("ChatLogs/galaxy"));
    MakeDirectories("plain.txt");
    EXPECT_FALSE(KvTest::PathExists("plain.txt"));
    EXPECT_FALSE(CreateDirectory("export"));  // exists already

    EXPECT_TRUE(FileExists("TEN.BIN"));
    EXPECT_FALSE(FileExists("eleven.bin"));
}

}  // namespace
