#include "game/tables/MessageCatalog.h"

#include "engine/core/FileUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/text/ChatMessage.h"
#include "game/text/EventMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

const std::vector<MessageCatalogEntry> kEntries = {
    {"%s killed %s", 12, 0x1000000 | 0x100000},
    {"Welcome, ~{green}~%s~{normal}~!", 3, 0x3000000 | 0x1000},
    {"plain", -4, 0x2000000},
};

// A catalogue file of the entries with a comment and blank lines between its lines.
std::string CommentedFile()
{
    return "; header comment\n"
           "SYSCHAT\r\n"
           "\n"
           "News\r\n"
           "; a comment inside a group\n"
           "7\n"
           "first %s\n"
           "Chat\n"
           "nonsense\n"
           "8\n"
           "second\n"
           "Sys\n"
           "radio\n"
           "9\n";
}

TEST(MessageCatalogTest, ReadsGroupsCommentsAndDropsAnIncompleteGroup)
{
    MessageCatalog catalog;
    const std::string file = CommentedFile();
    catalog.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ASSERT_EQ(catalog.Size(), 2u);
    EXPECT_EQ(catalog.Lookup(0)->text, "first %s");
    EXPECT_EQ(catalog.Lookup(0)->number, 7);
    EXPECT_EQ(catalog.Lookup(0)->flags, 0x3000000 | 0x1000);
    // An unknown channel word leaves the class bits alone.
    EXPECT_EQ(catalog.Lookup(1)->flags, 0x2000000);
    EXPECT_EQ(catalog.Lookup(2), nullptr);
    EXPECT_EQ(catalog.Lookup(-1), nullptr);
}

TEST(MessageCatalogTest, WordsAndFlags)
{
    EXPECT_EQ(MessageCatalog::ParseClassWord("SYSCHAT"), 0x3000000);
    EXPECT_EQ(MessageCatalog::ParseClassWord("sys"), 0x1000000);
    EXPECT_EQ(MessageCatalog::ParseClassWord("Syst"), 0);
    EXPECT_EQ(MessageCatalog::ParseChannelWord("XPERIENCE"), 0x100000);
    EXPECT_EQ(MessageCatalog::ParseChannelWord("mail"), 0x2000);
    EXPECT_EQ(MessageCatalog::ParseChannelWord("experience"), 0);
    EXPECT_EQ(MessageCatalog::CombineFlags(0x1000000, 0x2000), 0x1002000);
}

TEST(MessageCatalogTest, LoadsBothFormsOfTheFile)
{
    KvTest::TempDir folder;
    const std::string text = MessageCatalog::FormatText(kEntries);
    const std::string plain = folder / "plain.def";
    KvTest::WriteFile(plain, text);
    const std::string chunked = folder / "chunked.def";
    // Two records, so the text is joined across a record boundary.
    const size_t half = text.size() / 2;
    ASSERT_TRUE(Brisk::AppendChunk(chunked, static_cast<uint32_t>(half), text.data(), true));
    ASSERT_TRUE(Brisk::AppendChunk(chunked, static_cast<uint32_t>(text.size() - half), text.data() + half, false));

    for (const std::string& path : {plain, chunked}) {
        MessageCatalog catalog;
        ASSERT_TRUE(catalog.Load(path)) << path;
        ASSERT_EQ(catalog.Size(), kEntries.size()) << path;
        for (size_t i = 0; i < kEntries.size(); ++i) {
            const MessageCatalogEntry& entry = *catalog.Lookup(static_cast<int>(i));
            EXPECT_EQ(entry.text, kEntries[i].text);
            EXPECT_EQ(entry.number, kEntries[i].number);
            EXPECT_EQ(entry.flags, kEntries[i].flags);
        }
    }

    MessageCatalog missing;
    EXPECT_FALSE(missing.Load(folder / "none.def"));
    EXPECT_EQ(missing.ErrorText(), "Can't find " + (folder / "none.def") + " to load messges.def!");
    EXPECT_EQ(missing.Size(), 0u);
    KvTest::WriteFile(folder / "empty.def", "");
    EXPECT_FALSE(missing.Load(folder / "empty.def"));
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string text = MessageCatalog::FormatText(kEntries);
        catalog_.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    MessageCatalog catalog_;
    Brisk::ScopedService<const MessageCatalog> installed_ {catalog_};
};

TEST_F(CatalogTest, SubstitutesStringsInOrder)
{
    struct Case {
        std::vector<std::string> strings;
        const char* text;
    };
    // A placeholder the strings do not reach is left out; one inside a string stays.
    const Case cases[] = {
        {{}, " killed "},
        {{"A"}, "A killed "},
        {{"A", "B"}, "A killed B"},
        {{"A", "B", "C"}, "A killed B"},
        {{"", "%d%n%s"}, " killed %d%n%s"},
    };
    for (const Case& c : cases) {
        ChatMessage message;
        message.FromCatalogArgs(0, c.strings);
        EXPECT_EQ(message.Text(), c.text);
        EXPECT_EQ(message.Flags(), 0x1100000);
        EXPECT_EQ(message.Number(), 12);
    }
}

TEST_F(CatalogTest, BadEntriesAndOverlongLists)
{
    ChatMessage message;
    message.FromCatalogArgs(-1, {"A"});
    EXPECT_EQ(message.Text(), "~{red}~Chat Message Error -1! len: 0");
    EXPECT_TRUE(message.IsError());
    EXPECT_EQ(message.Number(), 1);

    // A string that would take the text past the limit ends it with the notice.
    message.FromCatalogArgs(0, {"A", std::string(2040, 'x')});
    EXPECT_EQ(message.Text(), "A~{pink}~---transmission truncated!");
    // The longest strings that fit still leave the text within 2,047 characters.
    message.FromCatalogArgs(0, {std::string(1000, 'a'), std::string(1036, 'b')});
    EXPECT_EQ(message.Length(), 2044);
    message.FromCatalogArgs(0, {std::string(2036, 'a'), std::string(2, 'b')});
    EXPECT_EQ(message.Length(), 2046);
    // The notice itself is cut at the limit.
    message.FromCatalogArgs(0, {std::string(2036, 'a'), std::string(100, 'b')});
    EXPECT_EQ(message.Length(), 2047);

    message.FromCatalog(1);
    EXPECT_EQ(message.Text(), "Welcome, ~{green}~~{normal}~!");
    message.FromCatalog(9);
    EXPECT_EQ(message.Text(), "");

    message.SetText(std::string(1023, 'x'));
    EXPECT_EQ(message.Text(), "");
    message.SetText("hello");
    EXPECT_EQ(message.Flags(), ChatMessage::kSystemFlags);
    EXPECT_EQ(message.Text(), "hello");
}

TEST(ChatMessageTest, WithoutACatalogue)
{
    ChatMessage message;
    message.FromCatalogArgs(0, {"A"});
    EXPECT_EQ(message.Text(), "~{red}~Chat Message Error 0! len: 0");
    message.FromCatalog(0);
    EXPECT_EQ(message.Text(), "");
}

// A catalogue whose entries at the event positions show their arguments.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<MessageCatalogEntry> entries(600, MessageCatalogEntry {"[%s|%s|%s|%s|%s|%s]", 0, 0x1000000});
        const std::string text = MessageCatalog::FormatText(entries);
        catalog_.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    MessageCatalog catalog_;
    Brisk::ScopedService<const MessageCatalog> installed_ {catalog_};
};

TEST_F(EventTest, ReshapesTheStringsPerKind)
{
    struct Case {
        int kind;
        bool variant;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {0, false, {"a", "b", "c", "d"}, {"a", "b", "d", "c"}},
        {20, true, {"a", "b", "c"}, {"a", "b", "c"}},
        {3, false, {"a", "b", "c"}, {"a"}},
        {4, false, {"a", "b", "c"}, {"a", "c", "b"}},
        {4, false, {"a", "b"}, {"a", "b"}},
        {11, false, {"a", "b", "c"}, {"a", "b"}},
        {13, false, {"a", "b", "c"}, {"a", "c"}},
        {26, false, {"a"}, {"a"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> strings = c.in;
        const auto message = MakeEventMessage(c.kind, strings, c.variant);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(strings, c.out) << c.kind;
        EXPECT_FALSE(message->IsError());
    }
}

TEST_F(EventTest, NewsLines)
{
    // Kind 0: time, "The", the names swapped into place, the experience sentence.
    const std::string kill = EventLogText(0, 0, "Ann~{red}~", "Bob", false, "", 0.4f);
    EXPECT_NE(kill.find("|The|Bob|Ann~~{red}~~| |"), std::string::npos) << kill;
    const std::string loss = EventLogText(0, 0, "Ann", "Bob", false, "extra", 12345.9f);
    EXPECT_NE(loss.find("|The|Bob|Ann|You lost ~{white}~12,345~{red}~ experience.|extra]"), std::string::npos) << loss;
    EXPECT_EQ(EventLogText(24, 0, "Ann", "B~b", false, "x", 0.0f), "[B~~b|||||]");
}

}  // namespace

namespace {

// The catalogue the sample installation ships loads from its default path, and the
// entries the client names hold texts whose placeholders take their arguments.
TEST(MessageCatalogTest, TheSampleInstallationsCatalogue)
{
    KvTest::TempDir folder(true);
    const char* binary = std::getenv("KV_BINARY_DIR");
    const std::string command = std::string(binary ? binary : KV_BINARY_DIR) + "/tools/sample-data .";
    ASSERT_EQ(std::system(command.c_str()), 0);
    MessageCatalog catalog;
    ASSERT_TRUE(catalog.Load(""));
    EXPECT_EQ(catalog.Size(), 600u);
    Brisk::ScopedService<const MessageCatalog> installed(catalog);
    std::vector<std::string> strings = {"12:00", "The", "Ann", "Bob", " "};
    EXPECT_EQ(MakeEventMessage(0, strings, false)->Text(), "12:00 The Bob ~{red}~destroyed~{white}~ Ann.  ");
    // What the sample galaxy brings is worded: the trade's completion, a news event
    // with its time, the refinery's figures; none shows a stand-in or a bare "%s".
    ChatMessage line;
    line.FromCatalog(19);
    EXPECT_EQ(line.Text(), "~{green}~The trade is complete: the goods have changed holds.");
    // The tutorial window closed before its sequence ended.
    line.FromCatalog(24);
    EXPECT_NE(line.Text().find("/tutorial 1"), std::string::npos) << line.Text();
    std::vector<std::string> news = {"12-12 8:07PM", "Orin Vale", "Kestrel"};
    EXPECT_EQ(MakeEventMessage(3, news, false)->Text(), "12-12 8:07PM ~{white}~A colony changed hands.");
    line.FromCatalogArgs(447, {"2,600", "39", "12", "", "2", "10"});
    EXPECT_EQ(line.Text().find("Server message"), std::string::npos) << line.Text();
    EXPECT_EQ(line.Text().find("%s"), std::string::npos) << line.Text();
    EXPECT_NE(line.Text().find("2,600 colonists"), std::string::npos) << line.Text();
    // A position without a text of its own names itself and shows the strings it gets.
    line.FromCatalogArgs(599, {"a", "b"});
    EXPECT_EQ(line.Text().rfind("~{gray}~Server message 599: a b", 0), 0u) << line.Text();
    EXPECT_EQ(line.Text().find("%s"), std::string::npos) << line.Text();
}

}  // namespace
