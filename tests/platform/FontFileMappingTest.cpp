/*
 * Checks that holders of one font file share a single mapping of it, that a changed file is mapped
 * anew, and that what cannot be mapped is refused with a message. Mappings are counted in the
 * kernel's list, /proc/self/maps, so the tests see what the process holds and not what the class
 * reports. Each test makes its files in a temporary folder; equal data addresses then stand for
 * sharing, and the bytes show which content a holder sees.
 */
#include "platform/text/FontFileMapping.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

using Platform::FontFileMapping;

// How many of the process's mappings name the file: what its pages count in the
// resident memory.
int MappingsOf(const std::string& path)
{
    // The kernel lists resolved paths, so symbolic links are resolved here first. weakly_canonical
    // also takes a path whose file does not exist.
    const std::string wanted = std::filesystem::weakly_canonical(path).string();
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        const size_t at = line.find('/');
        // Everything from the first slash to the end of the line must equal the path, so a longer
        // name, or one the kernel marks as deleted, is not counted.
        if (at != std::string::npos && line.compare(at, std::string::npos, wanted) == 0)
            ++count;
    }
    return count;
}

std::string BytesOf(const FontFileMapping& mapping)
{
    // The length comes from Size(), so a zero byte in the file does not end the string.
    return std::string(reinterpret_cast<const char*>(mapping.Data()), mapping.Size());
}

std::shared_ptr<const FontFileMapping> Open(const std::string& path)
{
    std::string error;
    auto mapping = FontFileMapping::Open(path, error);
    // A failure is recorded here but null is still returned, so callers assert on the result
    // before they use it.
    EXPECT_TRUE(mapping) << error;
    return mapping;
}

TEST(FontFileMappingTest, OneFileIsMappedOnceWhileAnyHolderKeepsIt)
{
    KvTest::TempDir dir;
    const std::string path = dir / "ship1.dat";
    KvTest::WriteFile(path, "the face's bytes");
    EXPECT_EQ(MappingsOf(path), 0);

    auto first = Open(path);
    auto second = Open(path);
    // The same file by another name is the same file.
    std::filesystem::create_symlink(path, dir / "link.dat");
    auto third = Open(dir / "link.dat");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->Data(), second->Data());
    EXPECT_EQ(first->Data(), third->Data());
    EXPECT_EQ(BytesOf(*first), "the face's bytes");
    EXPECT_EQ(MappingsOf(path), 1);

    // The mapping stays with its last holder, whichever that is.
    first.reset();
    third.reset();
    EXPECT_EQ(MappingsOf(path), 1);
    EXPECT_EQ(BytesOf(*second), "the face's bytes");
    second.reset();
    EXPECT_EQ(MappingsOf(path), 0);

    // Opened again after all were gone: mapped anew.
    auto again = Open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(BytesOf(*again), "the face's bytes");
    EXPECT_EQ(MappingsOf(path), 1);
}

TEST(FontFileMappingTest, AFileReplacedOrRewrittenIsMappedAgainAndOldHoldersKeepTheirBytes)
{
    KvTest::TempDir dir;
    const std::string path = dir / "ship1.dat";
    KvTest::WriteFile(path, "first bytes");
    auto before = Open(path);
    ASSERT_TRUE(before);

    // Replaced by another file under the same name.
    KvTest::WriteFile(dir / "new.dat", "second bytes, longer");
    std::filesystem::rename(dir / "new.dat", path);
    auto replaced = Open(path);
    ASSERT_TRUE(replaced);
    // Both mappings are still held, so different addresses prove that there are two; after a
    // release the same address could be handed out again.
    EXPECT_NE(before->Data(), replaced->Data());
    EXPECT_EQ(BytesOf(*before), "first bytes");
    EXPECT_EQ(BytesOf(*replaced), "second bytes, longer");

    // Rewritten in place to another size: the same inode, another status.
    KvTest::WriteFile(path, "third");
    // The file shrinks from 20 bytes to 5, so its size tells the two states apart even where the
    // time stamps are too coarse to differ.
    auto rewritten = Open(path);
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten->Data(), replaced->Data());
    EXPECT_EQ(BytesOf(*rewritten), "third");
}

TEST(FontFileMappingTest, WhatIsNoFontFileIsRefusedWithoutWaiting)
{
    KvTest::TempDir dir;
    std::string error;
    EXPECT_FALSE(FontFileMapping::Open(dir / "missing.dat", error));
    EXPECT_NE(error.find("missing.dat"), std::string::npos) << error;

    KvTest::WriteFile(dir / "empty.dat", "");
    error.clear();
    EXPECT_FALSE(FontFileMapping::Open(dir / "empty.dat", error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;

    for (const KvTest::NonRegular kind : KvTest::kNonRegularKinds) {
        const std::string path = dir / "odd.dat";
        // A plain open of a pipe for reading blocks until a writer comes, which would hang the
        // test instead of failing it.
        KvTest::MakeNonRegular(path, kind);
        error.clear();
        EXPECT_FALSE(FontFileMapping::Open(path, error)) << KvTest::NameOf(kind);
        EXPECT_FALSE(error.empty()) << KvTest::NameOf(kind);
        std::filesystem::remove(path);
    }
}

}  // namespace
