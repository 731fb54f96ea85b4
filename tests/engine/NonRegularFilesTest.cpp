// Every reader of installation files meets a folder, a link to /dev/zero or a pipe
// where its file should be, and answers with that file's usual "missing" error: no
// abort, no endless read, no wait for a writer.
#include "engine/core/Config.h"
#include "engine/core/FileUtil.h"
#include "engine/core/TableFile.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/ColorTable.h"
#include "tests/engine/TestHost.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary folder with an empty "data" folder in it, and a host whose
// error list the checks compare.
class NonRegularFilesTest : public ::testing::Test {
protected:
    // Members are set up before the body runs, so the temporary folder is in place when the
    // relative "data" is made.
    NonRegularFilesTest() : dir(true) { std::filesystem::create_directory("data"); }

    // Runs the check once for every kind of non-regular file at `path`.
    template <typename Check>
    void ForEachKind(const std::string& path, Check check)
    {
        // The trace names the kind and path in a failure. Errors are cleared before each check, so
        // an exact comparison sees only that kind's messages, and the entry is removed afterwards
        // to free the path for the next kind.
        for (const KvTest::NonRegular kind : KvTest::kNonRegularKinds) {
            SCOPED_TRACE(std::string(KvTest::NameOf(kind)) + " as " + path);
            KvTest::MakeNonRegular(path, kind);
            host.errors.clear();
            check();
            std::filesystem::remove(path);
        }
    }

    // Declared before the host, so the folder is made first and goes away last.
    KvTest::TempDir dir;
    KvTest::TestHost host;
};

TEST_F(NonRegularFilesTest, WholeAndChunkedFilesAndCopies)
{
    ForEachKind("data/file.bin", [] {
        // Filled beforehand to prove that a failed read empties the caller's string instead of
        // leaving old text in it.
        std::string text = "left over";
        EXPECT_FALSE(Brisk::ReadWholeFile("data\\file.bin", text));
        EXPECT_TRUE(text.empty());
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(Brisk::ReadChunkedFile("data\\file.bin", bytes));
        EXPECT_FALSE(Brisk::CopyFile("data\\file.bin", "copy.bin"));
    });
}

TEST_F(NonRegularFilesTest, ConfigurationAndTables)
{
    ForEachKind("client.cfg", [] {
        Brisk::File::cfg config("client.cfg");
        // The unreadable file is reported through the status, and no entries are left from a
        // partial read.
        EXPECT_EQ(config.Status(), Brisk::File::cfg::kCannotRead);
        EXPECT_TRUE(config.GetEntries().empty());
    });
    ForEachKind("data/colors.tsv", [] {
        Brisk::TableFile table("data/colors.tsv");
        EXPECT_FALSE(table.loaded);
        EXPECT_TRUE(table.rows.empty());
        Brisk::ColorTable::Load("data/colors.tsv");
        EXPECT_EQ(Brisk::ColorTable::Entries()->size(), 24u);  // the built-ins alone
        // The entries are shared by the whole program; freeing them lets the next kind start from
        // nothing.
        Brisk::ColorTable::Free();
    });
}

TEST_F(NonRegularFilesTest, SpriteDefinitionsPackAndImages)
{
    ForEachKind("data/sprites.def", [this] {
        Brisk::SpriteRegistry registry;
        registry.LoadDefs("sprites.def", false);
        EXPECT_EQ(registry.Count(), 0);
        // Comparing the whole list demands exactly one message: a second error, or none, fails as
        // well.
        EXPECT_EQ(host.errors, std::vector<std::string>{"Error: Could not open sprites.def"});
    });
    ForEachKind("data/sprites.bmm", [this] {
        Brisk::SpriteRegistry registry;
        EXPECT_FALSE(registry.LoadPack(nullptr));
        EXPECT_EQ(registry.Count(), 0);
        EXPECT_EQ(host.errors, std::vector<std::string>{"Error: Could not open sprites.bmm"});
    });
    ForEachKind("data/ship.png", [this] {
        // A failed load gives a null pointer, and its message carries the full path.
        EXPECT_EQ(Brisk::LoadImageFile("data/ship.png", false), nullptr);
        EXPECT_EQ(host.errors, std::vector<std::string>{"bitmap load fail: Missing file (data/ship.png)"});
    });
}

}  // namespace
