/*
 * Checks how the launcher context reads "version.dat" into the installed version and writes it
 * back. Each context gets a recording UI, so a test sees both the state left behind and the
 * message boxes shown. A failed read or write has to post the quit, withdraw the permission to
 * start the client and show exactly one box.
 */
#include "launcher/LauncherContext.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "launcher/LauncherTexts.h"
#include "tests/launcher/RecordingUi.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

TEST(VersionFileTest, TheFirstLinesLeadingNumberIsTheVersion)
{
    KvTest::TempDir dir(true);
    // Text after the number is ignored, text before it gives 0, and a number too large for 32 bits
    // stops at INT32_MAX. An empty file is version 0 and no error.
    struct Case {
        const char* content;
        int32_t version;
    } cases[] = {
        {"438", 438}, {"438 and more\n12", 438}, {"438\r\n", 438}, {"  77", 77}, {"-5", -5}, {"v438", 0},
        {"", 0},      {"\n438", 0},            {"99999999999", INT32_MAX},
    };
    for (const Case& c : cases) {
        KvTest::WriteFile("version.dat", c.content);
        KvTest::RecordingUi ui;
        LauncherContext context(ui);
        // A value no case expects, so that a result of 0, as for "v438", proves the read stored
        // it.
        context.SetInstalledVersion(12345);
        EXPECT_TRUE(context.ReadVersionFile()) << c.content;
        EXPECT_EQ(context.InstalledVersion(), c.version) << c.content;
        EXPECT_FALSE(context.QuitPosted());
        EXPECT_TRUE(ui.boxes.empty());
    }
}

// Missing, or a folder, a link to /dev/zero, a pipe or a file far too large to be a
// version number: the installation is broken, without a wait or an endless read.
TEST(VersionFileTest, AMissingOrDamagedVersionFileIsFatal)
{
    KvTest::TempDir dir(true);
    auto expectFatal = [](const std::string& what) {
        SCOPED_TRACE(what);
        KvTest::RecordingUi ui;
        LauncherContext context(ui);
        // Allowed first, so that the refusal checked below can only come from the failed read.
        context.AllowClientStart();
        EXPECT_FALSE(context.ReadVersionFile());
        EXPECT_EQ(context.InstalledVersion(), 0);
        EXPECT_TRUE(context.QuitPosted());
        EXPECT_FALSE(context.StartClientAllowed());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "Error!");
        EXPECT_EQ(ui.boxes[0].text, LauncherTexts::NotInstalled());
        EXPECT_FALSE(ui.boxes[0].ownedByDialog);
    };
    expectFatal("missing");
    for (const KvTest::NonRegular kind : KvTest::kNonRegularKinds) {
        KvTest::MakeNonRegular("version.dat", kind);
        expectFatal(KvTest::NameOf(kind));
        std::filesystem::remove("version.dat");
    }
    // The content starts with a valid 438, so only the size can be the reason to refuse it.
    KvTest::WriteFile("version.dat", "438" + std::string(1 << 20, ' '));
    expectFatal("a megabyte");
}

TEST(VersionFileTest, WritingReplacesTheFileWithTheBareNumber)
{
    KvTest::TempDir dir(true);
    KvTest::RecordingUi ui;
    LauncherContext context(ui);
    // Longer than "439", so remains of the old text would show if the file were overwritten
    // without being cut.
    KvTest::WriteFile("version.dat", "438 something longer than the new text\n");
    context.SetInstalledVersion(438);
    context.CountVersionUp();
    EXPECT_TRUE(context.WriteVersionFile());
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "439");
    context.SetInstalledVersion(-12);
    EXPECT_TRUE(context.WriteVersionFile());
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "-12");
    EXPECT_FALSE(KvTest::PathExists("version.dat:kv-new"));

    // A version file that cannot be replaced is fatal and keeps what was there.
    std::remove("version.dat");
    // A file cannot be renamed onto a folder, nor can a folder be opened for writing, so the write
    // must fail.
    ASSERT_EQ(::mkdir("version.dat", 0755), 0);
    context.AllowClientStart();
    EXPECT_FALSE(context.WriteVersionFile());
    EXPECT_FALSE(context.StartClientAllowed());
    EXPECT_TRUE(context.QuitPosted());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Error!");
    EXPECT_EQ(ui.boxes[0].text, LauncherTexts::FatalError());
    EXPECT_FALSE(KvTest::PathExists("version.dat:kv-new"));
}

}  // namespace
