#include "engine/core/ByteCursor.h"
#include "platform/files/RegularFileReader.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using Brisk::ByteCursor;

std::string CursorPatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 2654435761u) >> 9);
    return bytes;
}

// One read of each kind, as the pack's readers make them; the answers of a cursor over
// memory and of one over the same bytes in a file are compared read by read.
struct CursorStep {
    enum Kind { kU8, kU32, kU64, kF32, kBytes, kRows, kSkip } kind;
    size_t rowBytes = 0;
    size_t rows = 0;
};

std::vector<uint8_t> TakeStep(ByteCursor& cursor, const CursorStep& step)
{
    std::vector<uint8_t> out;
    auto put = [&out](const void* bytes, size_t size) {
        out.insert(out.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
    };
    switch (step.kind) {
    case CursorStep::kU8: { const uint8_t v = cursor.U8(); put(&v, 1); break; }
    case CursorStep::kU32: { const uint32_t v = cursor.U32(); put(&v, 4); break; }
    case CursorStep::kU64: { const uint64_t v = cursor.U64(); put(&v, 8); break; }
    case CursorStep::kF32: { const uint32_t v = cursor.U32(); put(&v, 4); break; }
    case CursorStep::kBytes: {
        const uint8_t* at = cursor.Bytes(step.rowBytes);
        if (at)
            put(at, step.rowBytes);
        break;
    }
    case CursorStep::kRows: {
        // Rows two bytes apart more than their length, the gaps marked.
        const size_t stride = step.rowBytes + 2;
        std::vector<uint8_t> picture(stride * step.rows, 0xA5);
        const bool read = cursor.RowsInto(picture.data(), step.rowBytes, stride, step.rows);
        if (read)
            out = picture;
        break;
    }
    case CursorStep::kSkip: cursor.Skip(step.rowBytes); break;
    }
    const size_t place[2] = {cursor.Position(), cursor.Remaining()};
    put(place, sizeof(place));
    out.push_back(cursor.Ok());
    return out;
}

TEST(ByteCursorFileTest, AFileReadsAsTheSameBytesInMemory)
{
    KvTest::TempDir dir;
    const std::string bytes = CursorPatternBytes(400000);
    KvTest::WriteFile(dir / "image", bytes);
    // Small fields across the buffer's edge, rows that start in the buffer and end in
    // the file, rows wholly past it, a run larger than the buffer, skips across it,
    // then reads past the end, which every later read answers bad.
    const std::vector<CursorStep> steps = {
        {CursorStep::kU8}, {CursorStep::kU32}, {CursorStep::kRows, 4, 100}, {CursorStep::kBytes, 65000},
        {CursorStep::kU64}, {CursorStep::kF32}, {CursorStep::kRows, 129, 700}, {CursorStep::kBytes, 70000},
        {CursorStep::kSkip, 3}, {CursorStep::kRows, 1, 1}, {CursorStep::kSkip, 100000}, {CursorStep::kU32},
        {CursorStep::kRows, 300, 1}, {CursorStep::kRows, 0, 9}, {CursorStep::kBytes, 0}, {CursorStep::kRows, 64, 780},
        {CursorStep::kU8}, {CursorStep::kRows, 4000, 1}, {CursorStep::kRows, 4000, 10}, {CursorStep::kU32}, {CursorStep::kU8},
    };
    // The same steps from several starting places, so the edges fall elsewhere.
    for (const size_t start : {size_t(0), size_t(1), size_t(65535), size_t(131000)}) {
        ByteCursor inMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        Platform::RegularFileReader file;
        ASSERT_EQ(file.Open(dir / "image", UINT64_MAX), Platform::FileRead::kRead);
        ByteCursor inFile(file);
        ASSERT_EQ(inFile.Remaining(), bytes.size());
        inMemory.Skip(start);
        inFile.Skip(start);
        bool endReached = false;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(TakeStep(inFile, steps[i]), TakeStep(inMemory, steps[i])) << "start " << start << " step " << i;
            endReached = endReached || !inMemory.Ok();
        }
        EXPECT_TRUE(endReached) << start;
        EXPECT_FALSE(inFile.Ok());
        EXPECT_EQ(inFile.Remaining(), 0u);
    }
}

// A file cut short after it was opened reads as a file that ends early: the cursor
// turns bad at the missing bytes, without reading anything that is not there.
TEST(ByteCursorFileTest, AFileThatShrinksTurnsTheCursorBad)
{
    KvTest::TempDir dir;
    const std::string bytes = CursorPatternBytes(300000);
    KvTest::WriteFile(dir / "image", bytes);
    Platform::RegularFileReader file;
    ASSERT_EQ(file.Open(dir / "image", UINT64_MAX), Platform::FileRead::kRead);
    ByteCursor cursor(file);
    EXPECT_EQ(cursor.U32(), uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8
                                | uint32_t(uint8_t(bytes[2])) << 16 | uint32_t(uint8_t(bytes[3])) << 24);
    std::filesystem::resize_file(dir / "image", 100000);
    std::vector<uint8_t> picture(200 * 1000);
    EXPECT_FALSE(cursor.RowsInto(picture.data(), 200, 200, 1000));
    EXPECT_FALSE(cursor.Ok());
    EXPECT_EQ(cursor.U32(), 0u);
    EXPECT_EQ(cursor.Bytes(1), nullptr);
    EXPECT_EQ(cursor.Remaining(), 0u);
}

}  // namespace
