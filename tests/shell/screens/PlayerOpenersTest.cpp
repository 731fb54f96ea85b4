/*
 * Drives the options and re-creation screens through the client's screen host with window
 * commands, and reads the results from the root draw list, the client's startup switches and the
 * files written to disk. Each test sends a ScreenHistoryEntry by number, lets the root list update
 * where closed screens must go, and then inspects what is left. No test here logs in, so whatever
 * opens does so without a session.
 */
#include "engine/draw/DrawList.h"
#include "screens/options/OptionsWnd.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/support/TempDir.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/text/RichTextCheckBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FilePlayerOpenersTest {
namespace {

using PlayerOpenersTest = ShellTest::ClientFixture;

// Takes the list's elements in their order and keeps those that are options screens still open. A
// closed screen can stay in the list until its next update, so the IsClosed check keeps it out of
// the count.
std::vector<OptionsWnd*> OpenOptionsScreens(const Brisk::DrawList& list)
{
    std::vector<OptionsWnd*> screens;
    for (Brisk::DrawListElement* element : list.Elements()) {
        if (auto* screen = dynamic_cast<OptionsWnd*>(element); screen && !screen->IsClosed())
            screens.push_back(screen);
    }
    return screens;
}

}  // namespace

// The options screen opens without a session and replaces one that is open; its
// window-mode button closes it and has the client switch modes at its next update.
TEST_F(PlayerOpenersTest, TheOptionsScreenOpensOnceAndAsksForTheModeSwitch)
{
    ScreenHost& commands = client_->Screens();
    ScreenHistoryEntry entry;
    entry.kind = 8;
    ASSERT_TRUE(commands.HandleWindowCommand(entry, false));
    ASSERT_TRUE(commands.HandleWindowCommand(entry, false));
    client_->RootDrawList()->Update(0.0);
    const std::vector<OptionsWnd*> open = OpenOptionsScreens(*client_->RootDrawList());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->GetWindowModeButton()->GetText(), "Switch to Fullscreen");

    open[0]->OnCommand(OptionsWnd::kWindowModeId);
    // The raw pointer is read before the client's update, because a closed screen can be destroyed
    // once its list updates.
    EXPECT_TRUE(open[0]->IsClosed());
    client_->Update(0.016);
    EXPECT_NE(KvTest::ReadFile("client.cfg").find("fullscreen=true"), std::string::npos) << KvTest::ReadFile("client.cfg");
    EXPECT_TRUE(KvTest::PathExists("options.dat"));
    EXPECT_TRUE(OpenOptionsScreens(*client_->RootDrawList()).empty());
}

// The game-tips box starts from the client's switch, which is kept nowhere else, and
// each click flips it.
TEST_F(PlayerOpenersTest, TheGameTipsBoxShowsAndFlipsTheClientsSwitch)
{
    ScreenHost& commands = client_->Screens();
    ScreenHistoryEntry entry;
    entry.kind = 8;
    // The command id of a check box is the first box's id plus the box's index.
    const int32_t tipsBox = int32_t(OptionsWnd::kFirstCheckBoxId) + int32_t(OptionsWnd::kGameTips);
    // Both starting values are tried, so a box with a fixed state would fail one pass. With true,
    // the two clicks take the switch to false and back to true.
    for (const bool on : {true, false}) {
        client_->Startup().SetGameTips(on);
        ASSERT_TRUE(commands.HandleWindowCommand(entry, false));
        client_->RootDrawList()->Update(0.0);
        const std::vector<OptionsWnd*> open = OpenOptionsScreens(*client_->RootDrawList());
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0]->GetCheckBox(OptionsWnd::kGameTips)->IsChecked(), on);
        open[0]->OnCommand(tipsBox);
        EXPECT_EQ(client_->Startup().AreGameTipsOn(), !on);
        open[0]->OnCommand(tipsBox);
        EXPECT_EQ(client_->Startup().AreGameTipsOn(), on);
        open[0]->Close();
        client_->RootDrawList()->Update(0.0);
    }
}

// The re-creation screen belongs to the game world.
TEST_F(PlayerOpenersTest, TheRecreationScreenNeedsASession)
{
    ScreenHost& commands = client_->Screens();
    EXPECT_TRUE(commands.HasOpener(ScreenKind::RecreateCharacter));
    ScreenHistoryEntry entry;
    entry.kind = 34;
    // The count before the command shows that a refused opening leaves no element behind.
    const size_t rootElements = client_->RootDrawList()->Elements().size();
    EXPECT_FALSE(commands.HandleWindowCommand(entry, false));
    EXPECT_EQ(client_->RootDrawList()->Elements().size(), rootElements);
}

}  // namespace FilePlayerOpenersTest
