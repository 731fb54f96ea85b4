/*
 * Checks the step after an update that has the client cook the sprite pack and compares the pack's
 * checksum with an expected one. A shell script stands in for the client and logs its calls, so a
 * test can tell whether and how it was run. The fixture starts at version 439 with the client
 * allowed, the state in which the step has work to do. A success leaves that state alone; a
 * failure shows one box, posts a quit and forbids the client.
 */
#include "launcher/PostUpdateCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include "launcher/LauncherContext.h"
#include "launcher/LauncherTexts.h"
#include "tests/launcher/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

// The text is put between single quotes in the shell script, so it must not contain one itself.
const std::string kSprites = "packed sprites, as the stand-in client cooks them";

uint32_t ChecksumFromZero(const std::string& bytes)
{
    return static_cast<uint32_t>(adler32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The launcher's folder with a stand-in client that, given "-cook", writes the
// sprite pack (or, told so, nothing) and notes how it was called.
class PostUpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KvTest::WriteFile("version.dat", "439");
        context_.SetInstalledVersion(439);
        context_.AllowClientStart();
    }

    void InstallClient(bool writesPack)
    {
        // Logs the number of arguments and the first one, so a call with "-cook" alone leaves the
        // line "1:-cook".
        std::string script = "#!/bin/sh\necho \"$#:$1\" >> calls.txt\n";
        if (writesPack)
            script += "mkdir -p data && printf '%s' '" + kSprites + "' > data/sprites.bmm\n";
        KvTest::WriteFile("KVClient", script);
        ASSERT_EQ(::chmod("KVClient", 0755), 0);
    }

    void Check(uint32_t expected) { PostUpdateCheck(context_, dir_.Path(), expected); }

    void ExpectFailure(const char* caption)
    {
        EXPECT_TRUE(context_.QuitPosted());
        EXPECT_FALSE(context_.StartClientAllowed());
        // Expects exactly one box, so a test that fails twice has to clear the boxes in between.
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].caption, caption);
        EXPECT_EQ(ui_.boxes[0].text, LauncherTexts::SpritePackFailed());
    }

    KvTest::TempDir dir_{true};
    KvTest::RecordingUi ui_;
    LauncherContext context_{ui_};
};

TEST_F(PostUpdateCheckTest, AtVersion439TheClientCooksAGenuineSpritePack)
{
    InstallClient(true);
    Check(ChecksumFromZero(kSprites));
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_FALSE(context_.QuitPosted());
    EXPECT_TRUE(context_.StartClientAllowed());
    EXPECT_EQ(KvTest::ReadFile("calls.txt"), "1:-cook\n");
    EXPECT_EQ(KvTest::ReadFile("data/sprites.bmm"), kSprites);
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "439");
    // The check is Adler-32 from 0, which differs from zlib's usual start.
    EXPECT_NE(ChecksumFromZero(kSprites), static_cast<uint32_t>(adler32(1, reinterpret_cast<const Bytef*>(kSprites.data()), kSprites.size())));
}

TEST_F(PostUpdateCheckTest, AWrongChecksumRemovesTheVersionFile)
{
    InstallClient(true);
    // Flipping the lowest bit gives a sum that is wrong by the smallest possible amount.
    Check(ChecksumFromZero(kSprites) ^ 1);
    ExpectFailure("Error 6");
    EXPECT_FALSE(KvTest::PathExists("version.dat"));
}

TEST_F(PostUpdateCheckTest, AClientThatCannotRunOrCooksNothingFails)
{
    // No client has been installed yet, so there is nothing to start.
    Check(ChecksumFromZero(kSprites));
    ExpectFailure("Error 4");
    EXPECT_TRUE(KvTest::PathExists("version.dat"));

    ui_.boxes.clear();
    InstallClient(false);
    Check(ChecksumFromZero(kSprites));
    ExpectFailure("Error 5");
    EXPECT_EQ(KvTest::ReadFile("calls.txt"), "1:-cook\n");
}

TEST_F(PostUpdateCheckTest, NothingRunsAtOtherVersionsOrWithAPackInPlace)
{
    InstallClient(true);
    context_.SetInstalledVersion(440);
    Check(0);
    context_.SetInstalledVersion(438);
    Check(0);
    context_.SetInstalledVersion(439);
    // The content does not match the checksum of 0 passed below: a pack that exists is not
    // examined.
    KvTest::WriteFile("data/sprites.bmm", "already there, whatever it holds");
    Check(0);
    EXPECT_FALSE(KvTest::PathExists("calls.txt"));
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_TRUE(context_.StartClientAllowed());
    EXPECT_EQ(DataFolderPrefix(), "data\\");
}

}  // namespace
