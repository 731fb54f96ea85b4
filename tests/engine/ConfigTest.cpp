/*
 * Checks how a settings file is read into key and value entries, edited in memory and written
 * back. Loading splits each line at an equals sign and stores the key in lower case, so lookups
 * ignore case; Save writes the entries in key order through a temporary file that must not remain
 * afterwards. Most tests work on relative paths inside their own temporary directory, which
 * therefore has to be created before the first file or cfg object.
 */
#include "engine/core/Config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

using Brisk::File::cfg;
using KvTest::ReadFile;
using KvTest::TempDir;
using KvTest::WriteFile;

// A physical line of 3000 characters whose second "=" lies beyond the first
// 2047-character read, so its second piece is an entry of its own.
std::string LongLine()
{
    // The pieces are 4 + 2100 + 11 characters, 2115 in all, so 885 letters z fill the line up to
    // 3000.
    std::string line = "big=" + std::string(2100, 'y') + "second=half";
    line += std::string(3000 - line.size(), 'z');
    return line;
}

TEST(ConfigTest, ReadChangeAndSaveExactBytes)
{
    TempDir dir(true);
    WriteFile("client.cfg",
              "; Settings written by hand\n"
              "# another comment\n"
              "// and a third\n"
              "LoginServer=login.example.net\n"
              "Fullscreen=true\n"
              "WindowX = 100\n"
              "screenWidth=1024\n"
              "/odd=slash\n"
              "Key=a=b\n"
              "empty=\n"
              "\n"
              "nokey\n"
              "LOGGING=false\n"
              "Logging=true\n" +
                  LongLine() + "\n");
    cfg config("client.cfg");
    // Status holds the result of the load done by the constructor.
    ASSERT_EQ(config.Status(), cfg::kLoaded);

    EXPECT_EQ(config.Get("loginserver"), "login.example.net");
    EXPECT_EQ(config.Get("LOGINSERVER"), "login.example.net");
    // LOGGING and Logging are one key, and the later line wins.
    EXPECT_EQ(config.Get("logging"), "true");
    EXPECT_EQ(config.Get("windowx"), "");  // the key kept its blank
    EXPECT_EQ(config.Get("WindowX "), " 100");
    EXPECT_EQ(config.Get("key"), "a=b");
    EXPECT_EQ(config.Get("empty"), "");
    // The first read takes "big=" and 2043 letters y; the last character of that piece is not
    // kept, which leaves 2042.
    EXPECT_EQ(config.Get("big"), std::string(2042, 'y'));
    // Of the 2100 letters y, 2043 went with the first read, so 57 stand before "second" in the
    // next piece's key.
    const std::string secondKey = std::string(57, 'y') + "second";
    EXPECT_EQ(config.Get(secondKey), "half" + std::string(3000 - 2100 - 15, 'z'));

    EXPECT_TRUE(config.Set("Fullscreen", "false"));
    EXPECT_TRUE(config.Set("overwrite_news_export", "true"));
    EXPECT_EQ(config.Save(), cfg::kLoaded);
    // The entries come out in byte order of their lower-case keys, so the slash sorts first.
    // Comments, the line without an equals sign and the key with an empty value are not written,
    // and the blanks around the equals sign of WindowX survive because they belong to its key and
    // value.
    EXPECT_EQ(ReadFile("client.cfg"),
              "/odd=slash\n"
              "big=" + std::string(2042, 'y') + "\n"
              "fullscreen=false\n"
              "key=a=b\n"
              "logging=true\n"
              "loginserver=login.example.net\n"
              "overwrite_news_export=true\n"
              "screenwidth=1024\n"
              "windowx = 100\n" +
                  secondKey + "=half" + std::string(885, 'z') + "\n");
    EXPECT_FALSE(KvTest::PathExists("client.cfg.tmp"));
}

TEST(ConfigTest, CrLfLinesReadLikeLf)
{
    TempDir dir(true);
    WriteFile("client.cfg", "LoginServer=host\r\nFullscreen=false\r\n");
    cfg config("client.cfg");
    EXPECT_EQ(config.Get("loginserver"), "host");
    EXPECT_EQ(config.Get("fullscreen"), "false");
    EXPECT_EQ(config.GetEntries().size(), 2u);
}

TEST(ConfigTest, ParseLineResults)
{
    TempDir dir(true);
    cfg config("absent.cfg");
    EXPECT_EQ(config.ParseLine(""), cfg::kEmptyString);
    EXPECT_EQ(config.ParseLine("; x=1\n"), cfg::kCommentLine);
    EXPECT_EQ(config.ParseLine("#x=1"), cfg::kCommentLine);
    EXPECT_EQ(config.ParseLine("//x=1"), cfg::kCommentLine);
    // A bare line end counts as an entry line but stores nothing; only lead, /x and two make up
    // the three entries counted below.
    EXPECT_EQ(config.ParseLine("\n"), cfg::kEntryLine);
    // Equals signs before the key are skipped, whereas in "two==v" the second one comes after the
    // key and so belongs to the value.
    EXPECT_EQ(config.ParseLine("==lead=value\n"), cfg::kEntryLine);
    EXPECT_EQ(config.ParseLine("/x=1\n"), cfg::kEntryLine);
    EXPECT_EQ(config.ParseLine("two==v\r\n"), cfg::kEntryLine);
    EXPECT_EQ(config.Get("lead"), "value");
    EXPECT_EQ(config.Get("/x"), "1");
    EXPECT_EQ(config.Get("two"), "=v");
    EXPECT_EQ(config.GetEntries().size(), 3u);
}

TEST(ConfigTest, MissingFileAndMergedLoads)
{
    TempDir dir(true);
    cfg config("client.cfg");
    EXPECT_EQ(config.Status(), cfg::kCannotRead);
    EXPECT_TRUE(config.GetEntries().empty());
    // Opening a missing file must not create it; only Save does that.
    EXPECT_FALSE(KvTest::PathExists("client.cfg"));

    WriteFile("a.cfg", "one=1\nshared=a\n");
    WriteFile("b.cfg", "two=2\nshared=b\n");
    cfg merged("a.cfg");
    // A further Load adds to the entries already held, and for a key found in both files the later
    // value replaces the earlier one.
    EXPECT_EQ(merged.Load("b.cfg"), cfg::kLoaded);
    EXPECT_EQ(merged.Get("one"), "1");
    EXPECT_EQ(merged.Get("two"), "2");
    EXPECT_EQ(merged.Get("shared"), "b");
}

TEST(ConfigTest, EditingOperations)
{
    TempDir dir(true);
    cfg config("client.cfg");
    // Replace changes only a key that exists and Add only one that does not, both ignoring case;
    // Set does either.
    EXPECT_FALSE(config.Replace("LoginServer", "x"));
    EXPECT_TRUE(config.Add("LoginServer", "first"));
    EXPECT_FALSE(config.Add("loginserver", "second"));
    EXPECT_EQ(config.Get("LoginServer"), "first");
    EXPECT_TRUE(config.Replace("LOGINSERVER", "third"));
    EXPECT_EQ(config.Get("loginserver"), "third");
    config.Remove("LoginServer");
    EXPECT_EQ(config.Get("loginserver"), "");

    // Keys and values that would not read back as written are refused.
    EXPECT_FALSE(config.Set("a\nb", "x"));
    EXPECT_FALSE(config.Set("a\rb", "x"));
    EXPECT_FALSE(config.Set("a=b", "x"));
    EXPECT_FALSE(config.Set("a", "x\ninjected=1"));
    EXPECT_FALSE(config.Set("a", "x\r"));
    EXPECT_TRUE(config.GetEntries().empty());
    // An equals sign is allowed in a value, since reading splits at the first one after the key.
    EXPECT_TRUE(config.Set("a", "x=y"));
}

TEST(ConfigTest, SaveCreatesMissingFileAndKeepsOldFileOnFailure)
{
    TempDir dir(true);
    cfg config("client.cfg");
    config.Set("LoginServer", "127.0.0.1");
    config.Set("Fullscreen", "false");
    EXPECT_EQ(config.Save(), cfg::kLoaded);
    EXPECT_EQ(ReadFile("client.cfg"), "fullscreen=false\nloginserver=127.0.0.1\n");

    // Where the new file cannot be written, the old one stays whole.
    std::filesystem::create_directory("client.cfg.tmp");
    // The directory made above occupies the temporary file's name, so Save fails before it touches
    // client.cfg and the old text, with fullscreen=false, must remain.
    config.Set("Fullscreen", "true");
    EXPECT_EQ(config.Save(), cfg::kCannotWrite);
    EXPECT_EQ(config.Status(), cfg::kCannotWrite);
    EXPECT_EQ(ReadFile("client.cfg"), "fullscreen=false\nloginserver=127.0.0.1\n");

    // Save does not create missing folders.
    cfg elsewhere("no-such-folder/client.cfg");
    EXPECT_EQ(elsewhere.Save(), cfg::kCannotWrite);
}

}  // namespace
