#include "hud/chat/ChatLog.h"
#include "tests/hud/ChatBarFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file below a folder, links not followed, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).string());
    return files;
}

// Names the server sends for the character and the galaxy, as a player could choose
// them: each log lands as one plain file inside "ChatLogs", and nothing is written
// anywhere else.
TEST(ChatLogTest, HostileNamesWriteOnlyInsideTheFolder)
{
    struct Case {
        std::string character;
        std::string galaxy;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"Bob", "Orion", "Bob in Orion.txt"},
        {"../x", "Orion", "_x in Orion.txt"},
        {"..", "..", " in ...txt"},
        {"/abs", "/etc/passwd", "_abs in _etc_passwd.txt"},
        {std::string(4096, 'A'), "Orion", std::string(60, 'A') + " in Orion.txt"},
        {"Bo\nb\x01\x7f\xe9", "Ori\ton", "Bo_b___ in Ori_on.txt"},
        {"", "", " in .txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KvTest::TempDir root(true);
        fs::create_directory("work");
        ASSERT_EQ(::chdir("work"), 0);
        ChatLog log(ChatLog::kFolder, c.character, c.galaxy);
        EXPECT_EQ(log.FileName(), c.file);
        ASSERT_TRUE(log.WriteLine("~{cyan}~hello")) << log.LastError();
        ASSERT_TRUE(log.Close());
        ASSERT_EQ(::chdir(".."), 0);
        EXPECT_EQ(FilesUnder(root.Path()), std::vector<std::string> {"work/ChatLogs/" + c.file});
        EXPECT_EQ(KvTest::ReadFile(root / ("work/ChatLogs/" + c.file)), "hello\n");
    }
}

// The folder is the player's alone, the file too, and neither is followed through a link.
TEST(ChatLogTest, FolderAndFileAreOwnerOnlyAndNoLinkIsFollowed)
{
    KvTest::TempDir dir(true);
    ChatLog log(ChatLog::kFolder, "Bob", "Orion");
    ASSERT_TRUE(log.WriteLine("one"));
    ASSERT_TRUE(log.Close());
    struct stat info {};
    ASSERT_EQ(::stat("ChatLogs", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat("ChatLogs/Bob in Orion.txt", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A link planted at the file's name: the write fails, the target stays untouched.
    KvTest::WriteFile("target", "keep");
    ChatLog planted(ChatLog::kFolder, "Eve", "Orion");
    fs::create_symlink(fs::absolute("target"), "ChatLogs/Eve in Orion.txt");
    EXPECT_FALSE(planted.WriteLine("gotcha"));
    EXPECT_NE(planted.LastError().find("Eve in Orion.txt"), std::string::npos);
    EXPECT_EQ(KvTest::ReadFile("target"), "keep");

    // The folder itself replaced by a link.
    KvTest::TempDir other(true);
    fs::create_directory("elsewhere");
    fs::create_directory_symlink(fs::absolute("elsewhere"), "ChatLogs");
    ChatLog linked(ChatLog::kFolder, "Bob", "Orion");
    EXPECT_FALSE(linked.WriteLine("gotcha"));
    EXPECT_TRUE(fs::is_empty("elsewhere"));
}

// Kept lines are written once: a second write adds only what came since, and a line
// whose write failed is still there for the next try.
TEST(ChatLogTest, KeptLinesAreWrittenOnce)
{
    KvTest::TempDir dir(true);
    KvTest::WriteFile("ChatLogs", "a file where the folder should be");
    ChatLog log(ChatLog::kFolder, "Bob", "Orion");
    log.Keep("~{lightgray}~[01:04:05] ~{normal}~first");
    log.Keep("second");
    EXPECT_FALSE(log.WriteKept());
    EXPECT_FALSE(log.LastError().empty());
    EXPECT_EQ(log.KeptCount(), 2u);

    fs::remove("ChatLogs");
    ASSERT_TRUE(log.WriteKept());
    EXPECT_EQ(log.KeptCount(), 0u);
    ASSERT_TRUE(log.WriteKept());
    log.Keep("third");
    ASSERT_TRUE(log.WriteKept());
    EXPECT_EQ(KvTest::ReadFile("ChatLogs/Bob in Orion.txt"), "[01:04:05] first\nsecond\nthird\n");
}

// Once the log has lived two seconds of ticks, a write's file is closed at the next
// tick; before that a tick leaves it open. Every line lands on disk.
TEST(ChatLogTest, AWriteIsClosedAtTheNextTickOnceTheLogIsTwoSecondsOld)
{
    KvTest::TempDir dir(true);
    ChatLog log(ChatLog::kFolder, "Bob", "Orion");
    ASSERT_TRUE(log.WriteLine("first"));
    log.Tick(1.0);
    EXPECT_TRUE(log.IsOpen()) << "the log's first two seconds";
    log.Tick(1.5);
    EXPECT_FALSE(log.IsOpen());
    ASSERT_TRUE(log.WriteLine("second"));
    EXPECT_TRUE(log.IsOpen());
    log.Tick(0.01);
    EXPECT_FALSE(log.IsOpen()) << "closed at the tick after the write";
    EXPECT_EQ(KvTest::ReadFile("ChatLogs/Bob in Orion.txt"), "first\nsecond\n");
}

class ChatLogBarTest : public HudTest::ChatBarFixture {};

// "/savelog" writes the stamped lines without markup, exactly once, and tells the
// player where; with "Save the chat log" on each line is written as it is shown,
// stamped even while the time-stamp option is off.
TEST_F(ChatLogBarTest, SaveLogWritesExactBytesOnce)
{
    ChatBar* bar = Make();
    bar->AddText(0x2000000, "~{link}usr:Alice~~{white}~: hi ~{cyan}~there");
    wallClock_ += 3600;  // 14:04:05, shown as 02
    bar->AddSystemText("Docked.");
    bar->GetEntryLine()->SetEditText("/savelog", false, false, true);
    Enter(*bar);
    bar->GetEntryLine()->SetEditText("/savelog", false, false, true);
    Enter(*bar);
    const std::string expected
        = "[01:04:05] Alice: hi there\n[02:04:05] Docked.\n[02:04:05] Chat log saved to ChatLogs/Bob in Orion.txt.\n";
    EXPECT_EQ(KvTest::ReadFile("ChatLogs/Bob in Orion.txt"), expected);
    EXPECT_NE(bar->GetTabView(0)->GetText().find("ChatLogs/Bob in Orion.txt"), std::string::npos);

    options_.saveChatLog = true;
    bar->AddSystemText("Undocked.");
    EXPECT_EQ(KvTest::ReadFile("ChatLogs/Bob in Orion.txt"), expected + "[02:04:05] Undocked.\n");
}

// The bar is made as the player enters the world, maybe before the player's record:
// the log takes the names they have when it is written.
TEST_F(ChatLogBarTest, TheLogIsNamedAfterTheNamesAtItsWrite)
{
    std::string character = "--", galaxy;
    currentNames_ = [&](std::string& c, std::string& g) {
        c = character;
        g = galaxy;
    };
    ChatBar* bar = Make();
    bar->AddSystemText("Docked.");
    character = "Bob";
    galaxy = "Orion";
    bar->GetEntryLine()->SetEditText("/savelog", false, false, true);
    Enter(*bar);
    EXPECT_EQ(KvTest::ReadFile("ChatLogs/Bob in Orion.txt").substr(0, 19), "[01:04:05] Docked.\n");
    EXPECT_FALSE(KvTest::PathExists("ChatLogs/-- in .txt"));
}

// A log that cannot be written is reported to the player once, in the chat, and the
// lines stay kept.
TEST_F(ChatLogBarTest, AFailedWriteIsShownToThePlayer)
{
    KvTest::WriteFile("ChatLogs", "not a folder");
    options_.saveChatLog = true;
    ChatBar* bar = Make();
    bar->AddSystemText("one");
    bar->AddSystemText("two");
    const std::string shown = bar->GetTabView(0)->GetText();
    const size_t first = shown.find("Cannot open the chat log ChatLogs/Bob in Orion.txt");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(shown.find("Cannot open", first + 1), std::string::npos);
    EXPECT_EQ(KvTest::ReadFile("ChatLogs"), "not a folder");
}

}  // namespace
