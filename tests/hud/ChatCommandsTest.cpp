#include "hud/chat/ChatCommands.h"
#include "tests/hud/ChatBarFixture.h"
#include "ui/widgets/AreYouSureWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace HudTest;
using ChatCommands::Action;

Bytes ChatLine(const std::string& text)
{
    return Frame(9, Join({U16(0), U32(0), U32(0), LongText(text)}));
}

struct Case {
    const char* line;
    Action action;
    const char* argument;
    // What reaches the server, in order.
    std::vector<Bytes> frames;
    // What goes to the session ("<action> <argument>"), if anything.
    const char* session;
};

// Every row of the command table, in the order of precedence, with the words that
// share a row and the lines that must fall through to the server.
const std::vector<Case> kCases = {
    {"hello there", Action::SendLine, "", {ChatLine("hello there")}, nullptr},
    {"      six blanks", Action::SendLine, "", {ChatLine(" six blanks")}, nullptr},
    {"/t Alice meet at the port", Action::SendLine, "Alice meet at the port", {ChatLine("/t Alice meet at the port")}, nullptr},
    {"/spectate", Action::SendLine, "", {ChatLine("/spectate")}, nullptr},
    {"/MAP Sol", Action::Map, "Sol", {}, "Map Sol"},
    {"/map", Action::Map, "", {}, "Map "},
    {"/g Sol", Action::GoTo, "Sol", {}, "GoTo Sol"},
    {"/go", Action::GoTo, "", {}, "GoTo "},
    {"/goto [12,7]", Action::GoTo, "[12,7]", {}, "GoTo [12,7]"},
    {"/p Sol", Action::GoToPort, "Sol", {}, "GoToPort Sol"},
    {"/p x", Action::HeadForPort, "x", {}, "HeadForPort x"},
    {"/port", Action::HeadForPort, "", {}, "HeadForPort "},
    {"/BG", Action::ToggleBackground, "", {}, nullptr},
    {"/background now", Action::SendLine, "now", {ChatLine("/background now")}, nullptr},
    {"/galaxyinfo", Action::GalaxyInfo, "", {}, "GalaxyInfo "},
    {"/l", Action::Land, "", {}, "Land "},
    {"/land IVb", Action::Land, "IVb", {}, "Land IVb"},
    {"/i", Action::Invade, "", {}, "Invade "},
    {"/m", Action::GalaxyMap, "", {}, "GalaxyMap "},
    {"/time", Action::ShowTime, "", {ChatLine("/time")}, nullptr},
    {"/clock", Action::ShowTime, "", {ChatLine("/clock")}, nullptr},
    {"/hail Alice", Action::Trade, "Alice", {Frame(45, Join({{0, 0}, U32(0), U32(0), Str("Alice")}))}, "Trade Alice"},
    {"/trade", Action::Trade, "", {}, nullptr},
    {"/help", Action::Help, "", {}, "Help "},
    // Lines without a slash are chat, even the words the help row knows.
    {"shout", Action::SendLine, "", {ChatLine("shout")}, nullptr},
    {"?", Action::SendLine, "", {ChatLine("?")}, nullptr},
    {"/?", Action::Help, "", {}, "Help "},
    {"/who BOB", Action::OwnProfile, "BOB", {}, "OwnProfile BOB"},
    {"/who Alice", Action::SendLine, "Alice", {ChatLine("/who Alice")}, nullptr},
    {"/mail", Action::Mail, "", {}, "Mail "},
    {"/tips", Action::ToggleTips, "", {}, "ToggleTips "},
    {"/tut 3", Action::Tutorial, "3", {}, "Tutorial 3"},
    {"/warp", Action::Warp, "", {ChatLine("/warp")}, "Warp "},
    {"/scan", Action::Scan, "", {Frame(66, {})}, nullptr},
};

// The parse alone: the action, the argument and what else goes to the server.
TEST(ChatCommandsTest, EveryRowParsesToItsAction)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        const ChatCommands::Command command = ChatCommands::Parse(c.line, "Bob");
        EXPECT_EQ(ChatCommands::ActionName(command.action), std::string(ChatCommands::ActionName(c.action)));
        EXPECT_EQ(command.argument, c.argument);
    }
    EXPECT_EQ(ChatCommands::Parse("", "Bob").action, Action::None);
    EXPECT_EQ(ChatCommands::Parse("     ", "Bob").action, Action::None);
    EXPECT_EQ(ChatCommands::Parse("/who ", "").action, Action::SendLine);
    EXPECT_EQ(ChatCommands::Parse("/cancelun", "Bob").action, Action::CancelProtection);
    EXPECT_EQ(ChatCommands::Parse("/savelog", "Bob").action, Action::SaveLog);
    EXPECT_EQ(ChatCommands::Parse("/showfuelmessages", "Bob").action, Action::CycleFuelMessages);
    EXPECT_EQ(ChatCommands::Parse("/min", "Bob").action, Action::Minimise);
    EXPECT_EQ(ChatCommands::Parse("/maximize", "Bob").action, Action::Maximise);
    // The command word and its argument are each cut at 1,022 characters.
    const ChatCommands::Command longOne = ChatCommands::Parse("/" + std::string(2000, 'x') + " " + std::string(2000, 'y'), "Bob");
    EXPECT_EQ(longOne.word.size(), ChatCommands::kMostPartLength);
    EXPECT_EQ(longOne.argument.size(), ChatCommands::kMostPartLength);
}

class ChatCommandsBarTest : public ChatBarFixture {};

// Typed into the entry line and entered: the requests' bytes as the server gets them,
// what the session is asked to do, and the history and entry line after each.
TEST_F(ChatCommandsBarTest, EveryRowSendsItsRequestBytes)
{
    ChatBar* bar = Make();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        channel_.frames.clear();
        sessionCommands_.clear();
        bar->GetEntryLine()->SetEditText(c.line, false, false, true);
        Enter(*bar);
        EXPECT_EQ(channel_.frames, c.frames);
        if (c.session) {
            ASSERT_EQ(sessionCommands_.size(), 1u);
            EXPECT_EQ(sessionCommands_[0], c.session);
        } else {
            EXPECT_TRUE(sessionCommands_.empty());
        }
        EXPECT_EQ(bar->GetEntryLine()->GetEditText(), "");
        EXPECT_EQ(bar->GetHistory().front(), std::string(ChatCommands::TrimLeadingBlanks(c.line)));
    }
    // Row 4 toggled the background once and stored it.
    EXPECT_TRUE(options_.chatBarFlag);
    ClientOptions stored;
    EXPECT_TRUE(stored.chatBarFlag);
}

// A line of blanks is neither sent nor cleared.
TEST_F(ChatCommandsBarTest, BlanksAreKept)
{
    ChatBar* bar = Make();
    bar->GetEntryLine()->SetEditText("   ", false, false, true);
    Enter(*bar);
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(bar->GetEntryLine()->GetEditText(), "   ");
    EXPECT_TRUE(bar->GetHistory().empty());
}

// Dropping the new-player protection, typed out in full, is sent at once: the game
// action 8, with no question asked first.
TEST_F(ChatCommandsBarTest, CancelProtectionIsSentAtOnce)
{
    ChatBar* bar = Make();
    for (const char* line : {"/cancelun", "/CancelProtection"}) {
        SCOPED_TRACE(line);
        channel_.frames.clear();
        bar->GetEntryLine()->SetEditText(line, false, false, true);
        Enter(*bar);
        ASSERT_EQ(channel_.frames.size(), 1u);
        EXPECT_EQ(channel_.frames[0], Frame(60, Join({{8}, U32(0), U32(0), {0}, U32(0)})));
    }
    for (Brisk::DrawListElement* element : manager_.List().Elements())
        EXPECT_EQ(dynamic_cast<AreYouSureWnd*>(element), nullptr) << "no question";
}

// While a duel runs "/hail" and "/trade" ask nobody for a trade; after it they do.
TEST_F(ChatCommandsBarTest, NoTradeIsAskedForDuringADuel)
{
    ChatBar* bar = Make();
    dueling_ = true;
    for (const char* line : {"/hail Alice", "/trade Alice"}) {
        bar->GetEntryLine()->SetEditText(line, false, false, true);
        Enter(*bar);
    }
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_TRUE(sessionCommands_.empty());
    dueling_ = false;
    bar->GetEntryLine()->SetEditText("/trade Alice", false, false, true);
    Enter(*bar);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(45, Join({{0, 0}, U32(0), U32(0), Str("Alice")})));
}

// "/showfuelmessages" steps the mode and says so; "/min" and "/max" size the bar.
TEST_F(ChatCommandsBarTest, LocalCommandsChangeTheBar)
{
    ChatBar* bar = Make();
    bar->GetEntryLine()->SetEditText("/showfuelmessages", false, false, true);
    Enter(*bar);
    EXPECT_EQ(options_.fuelMessageMode, 1);
    EXPECT_NE(bar->GetTabView(0)->GetText().find("Fuel messages set to off."), std::string::npos);

    bar->GetEntryLine()->SetEditText("/min", false, false, true);
    Enter(*bar);
    EXPECT_EQ(bar->GetHeight(), ChatBar::kMinHeight);
    EXPECT_EQ(bar->GetY(), 768 - ChatBar::kMinHeight);
    bar->GetEntryLine()->SetEditText("/max", false, false, true);
    Enter(*bar);
    EXPECT_EQ(bar->GetHeight(), options_.chatBarHeight);
    bar->GetEntryLine()->SetEditText("/max", false, false, true);
    Enter(*bar);
    EXPECT_EQ(bar->GetHeight(), 768 - 32);
}

}  // namespace
