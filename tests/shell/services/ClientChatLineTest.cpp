// The screens' chat line: a catalogue line reaches the chat bar with its arguments;
// with no chat bar (no session) the line goes nowhere and the call is on record.
#include "engine/core/ServiceSlot.h"
#include "game/text/ChatMessage.h"
#include "protocol/roles/ChatDisplay.h"
#include "shell/services/ClientChatLine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The chat bar as the screens reach it: the catalogue numbers and the texts it was given.
class ChatBarStandIn : public ChatDisplay {
public:
    void AddMessage(const ChatMessage& message) override
    {
        numbers.push_back(message.Number());
        texts.push_back(message.Text());
    }
    void AddText(int32_t, const std::string&) override {}

    std::vector<int> numbers;
    std::vector<std::string> texts;
};

std::string DebugLog()
{
    return KvTest::PathExists("debug.log") ? KvTest::ReadFile("debug.log") : std::string();
}

TEST(ClientChatLineTest, ACatalogLineWithNoChatBarIsLoggedAndDropped)
{
    ClientChatLine().AddCatalogLine(14);
    EXPECT_NE(DebugLog().find("not handled: ChatDisplay::AddMessage\n"), std::string::npos) << DebugLog();
}

TEST(ClientChatLineTest, ACatalogLineReachesTheChatBarWithItsArguments)
{
    ChatBarStandIn bar;
    Brisk::ScopedService<ChatDisplay> installed(bar);
    ClientChatLine().AddCatalogLine(14);
    ClientChatLine().AddCatalogLine(15, {"Rigel"});
    ChatMessage plain;
    plain.FromCatalog(14);
    ChatMessage filled;
    filled.FromCatalogArgs(15, {"Rigel"});
    EXPECT_EQ(bar.numbers, (std::vector<int> {plain.Number(), filled.Number()}));
    EXPECT_EQ(bar.texts, (std::vector<std::string> {plain.Text(), filled.Text()}));
}

}  // namespace
