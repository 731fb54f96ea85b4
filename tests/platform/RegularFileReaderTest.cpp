#include "platform/files/RegularFileReader.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

using Platform::FileRead;
using Platform::RegularFileReader;

std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 11);
    return bytes;
}

// Opening answers as the whole read does, for every kind of path.
TEST(RegularFileReaderTest, OpensWhatTheWholeReadReads)
{
    KvTest::TempDir dir;
    KvTest::WriteFile(dir / "five", "12345");
    std::vector<std::string> paths = {dir / "five", dir / "missing"};
    for (const KvTest::NonRegular kind : KvTest::kNonRegularKinds) {
        paths.push_back(dir / ("odd" + std::to_string(int(kind))));
        KvTest::MakeNonRegular(paths.back(), kind);
    }
    for (const std::string& path : paths)
        for (const uint64_t bound : {uint64_t(4), uint64_t(5), UINT64_MAX}) {
            std::string whole;
            RegularFileReader reader;
            EXPECT_EQ(reader.Open(path, bound), Platform::ReadRegularFile(path, bound, whole)) << path << " " << bound;
            EXPECT_EQ(reader.IsOpen(), reader.Size() == whole.size() && !whole.empty()) << path << " " << bound;
        }
}

// Rows gathered into a strided picture, more of them than one gathering read takes,
// land where a row-by-row copy puts them and leave the padding between them alone;
// a read past the file's end answers false.
TEST(RegularFileReaderTest, RowsLandInPlaceAndTheEndIsKept)
{
    KvTest::TempDir dir;
    constexpr size_t kRowBytes = 5, kStride = 8, kRows = 3001;
    const std::string bytes = PatternBytes(3 + kRowBytes * kRows);
    KvTest::WriteFile(dir / "rows", bytes);
    RegularFileReader reader;
    ASSERT_EQ(reader.Open(dir / "rows", UINT64_MAX), FileRead::kRead);
    ASSERT_EQ(reader.Size(), bytes.size());
    char head[3];
    ASSERT_TRUE(reader.ReadExactly(head, 3));
    EXPECT_EQ(std::string(head, 3), bytes.substr(0, 3));
    std::vector<uint8_t> picture(kStride * kRows, 0xEE), expected(kStride * kRows, 0xEE);
    for (size_t row = 0; row < kRows; ++row)
        std::memcpy(expected.data() + row * kStride, bytes.data() + 3 + row * kRowBytes, kRowBytes);
    ASSERT_TRUE(reader.ReadRows(picture.data(), kRowBytes, kStride, kRows));
    EXPECT_EQ(picture, expected);
    uint8_t more = 0;
    EXPECT_FALSE(reader.ReadExactly(&more, 1));
    EXPECT_FALSE(reader.ReadRows(picture.data(), 1, 2, 2));
}

}  // namespace
