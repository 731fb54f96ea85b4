#include "platform/files/RegularFile.h"

#include "platform/files/Path.h"

#include <algorithm>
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
        // Handed over in pieces, the same answer and bytes.
        std::string pieces;
        EXPECT_EQ(Platform::ReadRegularFileInPieces(dir / c.name, c.maxBytes, [&pieces](const char* bytes, size_t size) {
            pieces.append(bytes, size);
        }), c.result) << c.name;
        EXPECT_EQ(pieces, c.bytes) << c.name;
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
        bool handed = false;
        EXPECT_EQ(Platform::ReadRegularFileInPieces(path, UINT64_MAX, [&handed](const char*, size_t) { handed = true; }),
            FileRead::kNotRegular) << KvTest::NameOf(kind);
        EXPECT_FALSE(handed);
    }
}

// A file of many pieces, and sizes around a piece's edge, come out in pieces exactly
// as the whole read gives them, in order.
TEST(RegularFileTest, PiecesJoinToTheWholeFile)
{
    KvTest::TempDir dir;
    constexpr size_t piece = Platform::kReadPieceBytes;
    for (const size_t size : {piece - 1, piece, piece + 1, 4 * piece + 12345}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char((i * 2654435761u) >> 13);
        KvTest::WriteFile(dir / "big", bytes);
        std::string whole, pieces;
        size_t count = 0;
        ASSERT_EQ(Platform::ReadRegularFile(dir / "big", UINT64_MAX, whole), FileRead::kRead);
        ASSERT_EQ(Platform::ReadRegularFileInPieces(dir / "big", UINT64_MAX, [&](const char* piece, size_t length) {
            pieces.append(piece, length);
            ++count;
        }), FileRead::kRead);
        EXPECT_EQ(pieces, whole) << size;
        EXPECT_EQ(pieces, bytes) << size;
        EXPECT_GE(count, size / piece) << size;
    }
}

// A game path reads as its case-insensitive native path reads, whether the file is
// named exactly, with backslashes, in other case, not there, or not a file; a path
// missing as written resolves as NativePath resolves it.
TEST(RegularFileTest, AGamePathReadsAsItsNativePath)
{
    KvTest::TempDir dir(true);
    std::filesystem::create_directories("data/Ships");
    KvTest::WriteFile("data/Ships/Scout.png", "scout");
    std::filesystem::create_directories("data/folder.png");
    for (const std::string path : {"data/Ships/Scout.png", "data\\Ships\\Scout.png", "data\\ships\\scout.PNG", "DATA/SHIPS/SCOUT.PNG",
             "data/Ships/None.png", "data\\folder.png", "", "data/Ships/Scout.png/x"}) {
        std::string direct = "left", native = "over";
        EXPECT_EQ(Platform::ReadGameFile(path, 100, direct), Platform::ReadRegularFile(Platform::NativePath(path), 100, native)) << path;
        EXPECT_EQ(direct, native) << path;
        std::string written = path;
        std::replace(written.begin(), written.end(), '\\', '/');
        if (!std::filesystem::exists(std::filesystem::symlink_status(written)))
            EXPECT_EQ(Platform::NativePathOfMissing(path), Platform::NativePath(path)) << path;
    }
}

// A game path under folders matched before is opened in the folder they were matched
// to at once; the file found is always the one the whole look-up finds, as the
// folders change: a file added after a miss, a folder of the exact name appearing
// and going again, the folder renamed, a second case variant, a name that is a
// folder, a dangling link beside a file of the name in other case.
TEST(RegularFileTest, FilesUnderMatchedFoldersAreTheOnesTheWholeLookUpFinds)
{
    KvTest::TempDir dir(true);
    std::filesystem::create_directories("data/Ships/Big");
    KvTest::WriteFile("data/Ships/Big/hull.png", "hull");
    KvTest::WriteFile("data/Ships/Big/Paint.png", "paint");
    const std::string paths[] = {"data\\ships\\big\\hull.png", "data\\ships\\big\\HULL.PNG", "data\\ships\\big\\paint.png",
        "data\\ships\\big\\new.png", "DATA\\SHIPS\\BIG\\hull.png", "data\\ships\\big\\link.png", "data\\ships\\big\\folder.png",
        "data\\ships\\hull.png"};
    auto expectSame = [&paths](const char* step) {
        for (const std::string& path : paths) {
            std::string fast = "left", plain = "over";
            const FileRead read = Platform::ReadGameFile(path, 100, fast);
            EXPECT_EQ(read, Platform::ReadRegularFile(Platform::NativePath(path), 100, plain)) << step << ": " << path;
            EXPECT_EQ(fast, plain) << step << ": " << path;
        }
    };
    expectSame("first");
    EXPECT_EQ(Platform::NativePathInMatchedFolder("data/ships/big/hull.png"), "data/Ships/Big/hull.png");
    KvTest::WriteFile("data/Ships/Big/new.png", "new");
    expectSame("added after a miss");
    std::string bytes;
    EXPECT_EQ(Platform::ReadGameFile("data\\ships\\big\\new.png", 100, bytes), FileRead::kRead);
    EXPECT_EQ(bytes, "new");
    std::filesystem::create_directories("data/ships/big");
    KvTest::WriteFile("data/ships/big/hull.png", "exact");
    EXPECT_EQ(Platform::NativePathInMatchedFolder("data/ships/big/paint.png"), "");
    expectSame("exact folder");
    EXPECT_EQ(Platform::ReadGameFile("data\\ships\\big\\HULL.png", 100, bytes), FileRead::kRead);
    EXPECT_EQ(bytes, "exact");
    std::filesystem::remove_all("data/ships");
    expectSame("exact folder gone");
    std::filesystem::rename("data/Ships", "data/SHIPS");
    expectSame("renamed");
    EXPECT_EQ(Platform::NativePathInMatchedFolder("data/ships/big/hull.png"), "data/SHIPS/Big/hull.png");
    std::filesystem::create_directories("data/Ships/Big");
    expectSame("second case variant");
    std::filesystem::create_directories("data/SHIPS/Big/folder.png");
    std::filesystem::create_symlink("nowhere.png", "data/SHIPS/Big/link.png");
    KvTest::WriteFile("data/SHIPS/Big/LINK.png", "link");
    expectSame("a folder and a dangling link");
}

}  // namespace
