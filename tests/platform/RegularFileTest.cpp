#include "platform/RegularFile.h"

#include <filesystem>
#include <string>
#include <gtest/gtest.h>

#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

using Platform::FileRead;

TEST(RegularFileTest, ReadsRegularFilesWholeAndRefusesTheRest)
{
    KvTest::TempDir dir;
    KvTest::WriteFile(dir / "five", "12345");
    KvTest::WriteFile(dir / "empty", "");
    std::filesystem::create_symlink(dir / "five", dir / "link");
    struct Case {
        std::string name;
        uint64_t maxBytes;
        FileRead result;
        std::string bytes;
    };
    const Case cases[] = {
        {"five", 5, FileRead::kRead, "12345"},   {"link", 100, FileRead::kRead, "12345"},
        {"empty", 0, FileRead::kRead, ""},       {"five", 4, FileRead::kTooLarge, ""},
        {"missing", 100, FileRead::kMissing, ""},
    };
    for (const Case& c : cases) {
        std::string out = "left over";
        EXPECT_EQ(Platform::ReadRegularFile(dir / c.name, c.maxBytes, out), c.result) << c.name;
        EXPECT_EQ(out, c.bytes) << c.name;
        EXPECT_EQ(Platform::IsRegularFile(dir / c.name), c.result != FileRead::kMissing) << c.name;
        // Read into raw memory, the same answer and bytes.
        Platform::RawMemory raw(9, Platform::RawMemory::Start::kZeros);
        EXPECT_EQ(Platform::ReadRegularFile(dir / c.name, c.maxBytes, raw), c.result) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw.Data()), raw.Size()), c.bytes) << c.name;
    }
    // Nothing is read from these, and the pipe is not waited on.
    for (const KvTest::NonRegular kind : KvTest::kNonRegularKinds) {
        const std::string path = dir / ("odd" + std::to_string(int(kind)));
        KvTest::MakeNonRegular(path, kind);
        std::string out = "left over";
        EXPECT_EQ(Platform::ReadRegularFile(path, UINT64_MAX, out), FileRead::kNotRegular) << KvTest::NameOf(kind);
        EXPECT_TRUE(out.empty());
        Platform::RawMemory raw(9, Platform::RawMemory::Start::kZeros);
        EXPECT_EQ(Platform::ReadRegularFile(path, UINT64_MAX, raw), FileRead::kNotRegular) << KvTest::NameOf(kind);
        EXPECT_EQ(raw.Size(), 0u);
        EXPECT_FALSE(Platform::IsRegularFile(path)) << KvTest::NameOf(kind);
    }
}

}  // namespace
