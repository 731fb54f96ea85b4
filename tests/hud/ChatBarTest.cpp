#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatReply.h"
#include "platform/input/VirtualKeys.h"
#include "tests/hud/ChatBarFixture.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace HudTest;

class ChatBarTest : public ChatBarFixture {
protected:
    // The tabs whose text holds `needle`.
    std::vector<int> TabsShowing(const ChatBar& bar, const std::string& needle)
    {
        std::vector<int> tabs;
        for (int i = 0; i < 5; ++i)
            if (bar.GetTabView(i)->GetText().find(needle) != std::string::npos)
                tabs.push_back(i);
        return tabs;
    }
};

// Each category reaches "Everything" and the tabs whose filter shares a bit with it.
TEST_F(ChatBarTest, LinesGoToTheTabsTheirFlagsSelect)
{
    ChatBar* bar = Make();
    struct Case {
        int32_t flags;
        const char* text;
        std::vector<int> tabs;
    };
    const std::vector<Case> cases = {
        {0x1000000, "plain system", {0}},
        {0x800000, "a tell", {0, 4}},
        {0x3000000, "a syschat", {0, 2}},
        {0x2010000, "a shout", {0, 2}},
        {0x100000, "experience", {0, 1}},
        {0x200000, "money", {0, 1}},
        {0x80000, "an invasion", {0, 3}},
        {0x2000, "mail notice", {0, 4}},
        {0, "no category", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bar->AddText(c.flags, c.text);
        EXPECT_EQ(TabsShowing(*bar, c.text), c.tabs);
    }
    EXPECT_EQ(bar->GetTabView(5), nullptr);
    EXPECT_EQ(bar->GetTabView(-1), nullptr);
}

// Shouts switched off are neither shown, kept nor logged; time stamps show only when
// asked for.
TEST_F(ChatBarTest, ShoutsOffAndTimeStamps)
{
    options_.receiveShouts = false;
    ChatLineStore store;
    ChatBar* bar = Make(&store);
    EXPECT_EQ(bar->AddLine("LOUD", 0x2010000, false), 0);
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_EQ(bar->GetChatLog().KeptCount(), 0u);
    EXPECT_TRUE(TabsShowing(*bar, "LOUD").empty());

    bar->AddText(0x1000000, "plain");
    EXPECT_EQ(bar->GetTabView(0)->GetText().find("[01:04:05]"), std::string::npos);
    options_.chatTimeStamps = true;
    bar->AddText(0x1000000, "stamped");
    EXPECT_NE(bar->GetTabView(0)->GetText().find("~{lightgray}~[01:04:05] ~{normal}~stamped"), std::string::npos);
    EXPECT_EQ(ChatBar::TimeStamp(1768435200), "~{lightgray}~[12:00:00] ");  // midnight
}

// The session's store is a ring: the oldest lines go, and a bar made again replays
// what is kept, in order, without logging it again.
TEST_F(ChatBarTest, StoreIsBoundedAndReplayedIntoANewBar)
{
    ChatLineStore store(3);
    ChatBar* first = Make(&store);
    for (const char* text : {"one", "two", "three", "four"})
        first->AddText(0x1000000, text);
    EXPECT_EQ(store.Size(), 3u);
    EXPECT_EQ(store.Find(store.FirstSequence())->text, "~{normal}~two");
    first->Close();
    UpdateUntilDeleted();

    ChatBar* second = Make(&store);
    second->SetPendingUpdate(true);
    // The replay spends a bounded time per frame but always shows at least one line,
    // so three kept lines are shown within three frames however slow the machine is.
    for (int frame = 0; frame < 3 && second->IsReplayPending(); ++frame)
        second->Tick(0.01);
    EXPECT_FALSE(second->IsReplayPending());
    const std::string shown = second->GetTabView(0)->GetText();
    EXPECT_EQ(shown.find("one"), std::string::npos);
    EXPECT_LT(shown.find("two"), shown.find("three"));
    EXPECT_LT(shown.find("three"), shown.find("four"));
    EXPECT_EQ(store.Size(), 3u);
    EXPECT_EQ(second->GetChatLog().KeptCount(), 0u);
}

// A tab keeps only its newest lines, in batches, so a long session does not slow it.
TEST_F(ChatBarTest, TabsKeepTheirNewestLines)
{
    ChatBar* bar = Make();
    for (size_t i = 0; i < 2 * ChatBar::kMostTabLines + 5; ++i)
        bar->AddText(0x1000000, "line " + std::to_string(i));
    const ChatBar::Tab& tab = bar->GetTabs()[0];
    EXPECT_LE(tab.texts.size(), 2 * ChatBar::kMostTabLines);
    const std::string shown = tab.view->GetText();
    EXPECT_EQ(shown.find("line 0\n"), std::string::npos);
    EXPECT_NE(shown.find("line " + std::to_string(2 * ChatBar::kMostTabLines + 4)), std::string::npos);
}

// "/r " answers the last player who sent a private tell; a shout or a colony line
// that looks like a tell cannot plant a name, nor can a name that is no name.
TEST_F(ChatBarTest, ReplyAnswersTheLastTeller)
{
    ChatBar* bar = Make();
    ChatBarTextEdit* entry = bar->GetEntryLine();
    const std::string tell = "~{link}usr:Alice~~{cyan}~tells you~{white}~: meet me";
    EXPECT_FALSE(ChatReply::SenderOfTell(tell, 0x2010000));
    bar->AddText(0x2010000, tell);  // a shout dressed as a tell
    EXPECT_EQ(entry->GetReplyName(), "");
    entry->SetEditText("/r", false, false, true);
    entry->OnChar(' ');
    EXPECT_EQ(entry->GetEditText(), "/r ");  // nothing known yet

    bar->AddText(0x800000, tell);
    EXPECT_EQ(entry->GetReplyName(), "Alice");
    bar->AddText(0x800000, "~{link}usr:Mallory~~{cyan}~tells you~{white}~: ~{link}usr:Eve~~{cyan}~tells you");
    EXPECT_EQ(entry->GetReplyName(), "Mallory");
    bar->AddText(0x800000, "~{link}usr:x/../../y~~{cyan}~tells you~{white}~: hi");
    EXPECT_EQ(entry->GetReplyName(), "Mallory");

    entry->SetEditText("/R", false, false, true);
    entry->MoveCaretToEnd();
    entry->OnChar(' ');
    EXPECT_EQ(entry->GetEditText(), "/t Mallory ");
    entry->SetEditText("/REPLY", false, false, true);
    entry->MoveCaretToEnd();
    entry->OnChar(' ');
    EXPECT_EQ(entry->GetEditText(), "/t Mallory ");
}

// The reply takes what a character can be named, and no more: a blank ends the name
// of a tell ("/t <name> <text>"), so a name with one cannot be answered.
TEST_F(ChatBarTest, ReplyNamesAreCharacterNames)
{
    struct Case {
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {"Al", true}, {"Ka'la-Tor.", true}, {"R2-D2", true}, {"\"Ace\"", true}, {"Fifteen15Chars1", true},
        {"A", false}, {"Sixteen16Chars12", false}, {"Orin Vale", false}, {"1234", false}, {"x/../y", false},
        {"Tab\tName", false}, {"N\xC3\xA9o", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatReply::IsCharacterName(c.name), c.taken) << c.name;
        const std::string tell = std::string("~{link}usr:") + c.name + "~ ~{cyan}~tells you~{white}~: hi";
        EXPECT_EQ(ChatReply::SenderOfTell(tell, ChatReply::kTellFlag).has_value(), c.taken) << c.name;
    }
}

// The input history: newest first, 500 at most, the unsent text kept while browsing.
TEST_F(ChatBarTest, HistoryBrowsesAndKeepsTheDraft)
{
    ChatBar* bar = Make();
    ChatBarTextEdit* entry = bar->GetEntryLine();
    EXPECT_FALSE(bar->BrowseHistory(true));
    bar->PushHistory("first");
    entry->SetEditText("draft", false, false, true);
    EXPECT_TRUE(bar->BrowseHistory(true));
    EXPECT_EQ(entry->GetEditText(), "first");
    EXPECT_FALSE(bar->BrowseHistory(true));
    EXPECT_TRUE(bar->BrowseHistory(false));
    EXPECT_EQ(entry->GetEditText(), "draft");
    EXPECT_FALSE(bar->BrowseHistory(false));

    for (int i = 0; i < 501; ++i)
        bar->PushHistory("line " + std::to_string(i));
    EXPECT_EQ(bar->GetHistory().size(), ChatBar::kMostHistory);
    EXPECT_EQ(bar->GetHistory().front(), "line 500");
    EXPECT_EQ(bar->GetHistory().back(), "line 1");
}

// In always-focused mode a character bound to a game action keeps steering the ship;
// in toggle mode with typing on it is typed.
TEST_F(ChatBarTest, GameKeysAreTypedOnlyWhileTyping)
{
    gameKeys_ = "w";
    ChatBar* bar = Make();
    Type("aw");
    EXPECT_EQ(bar->GetEntryLine()->GetEditText(), "a");

    options_.chatKeepsFocus = false;
    bar->SetEntryActive(true);
    EXPECT_TRUE(bar->IsTyping());
    Type("w");
    EXPECT_EQ(bar->GetEntryLine()->GetEditText(), "aw");
    // Enter sends and ends typing.
    Enter(*bar);
    EXPECT_FALSE(bar->IsTyping());
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(9, Join({U16(0), U32(0), U32(0), LongText("aw")})));
}

// Dragging the top strip and the right edge stops at the limits and stores the size.
TEST_F(ChatBarTest, ResizeDragIsClampedAndSaved)
{
    ChatBar* bar = Make();
    const int32_t top = bar->GetY() + 5;
    EXPECT_EQ(bar->HitTestResize(400, top), 2);
    EXPECT_EQ(bar->HitTestResize(bar->GetX() + bar->GetWidth() - 2, bar->GetY() + 60), 1);
    EXPECT_EQ(bar->HitTestResize(bar->GetX() + bar->GetWidth() - 2, top), 3);
    feed_->Button(true, 400, top);
    feed_->Motion(400, -500);
    feed_->Button(false, 400, -500);
    Pump();
    EXPECT_EQ(bar->GetHeight(), 768 - 32);
    EXPECT_EQ(bar->GetY(), 32);
    ClientOptions stored;
    EXPECT_EQ(stored.chatBarHeight, 768 - 32);

    const int32_t right = bar->GetX() + bar->GetWidth() - 2;
    feed_->Button(true, right, 300);
    feed_->Motion(5, 300);
    feed_->Button(false, 5, 300);
    Pump();
    EXPECT_EQ(bar->GetWidth(), ChatBar::kMinWidth);
    feed_->Button(true, bar->GetWidth() - 2, 300);
    feed_->Motion(1020, 300);
    feed_->Button(false, 1020, 300);
    Pump();
    EXPECT_EQ(bar->GetWidth(), bar->MaxWidth());
}

// Minimise then maximise returns to the normal height first.
TEST_F(ChatBarTest, SizeButtonsStepThroughTheStates)
{
    ChatBar* bar = Make();
    bar->OnCommand(ChatBar::kMinimiseId);
    EXPECT_EQ(bar->GetHeight(), ChatBar::kMinHeight);
    bar->OnCommand(ChatBar::kMaximiseId);
    EXPECT_EQ(bar->GetHeight(), options_.chatBarHeight);
    bar->OnCommand(ChatBar::kMaximiseId);
    EXPECT_EQ(bar->GetHeight(), bar->MaxHeight());
    bar->OnCommand(ChatBar::kMinimiseId);
    EXPECT_EQ(bar->GetHeight(), options_.chatBarHeight);
}

// The bar takes the message handlers' lines while it lives, and not once it closed.
TEST_F(ChatBarTest, InstalledForTheHandlersWhileOpen)
{
    ChatBar* bar = Make();
    EXPECT_EQ(Brisk::ServiceSlot<ChatDisplay>::Get(), bar);
    bar->Close();
    EXPECT_EQ(Brisk::ServiceSlot<ChatDisplay>::Get(), nullptr);
    UpdateUntilDeleted();
}

}  // namespace
