/*
 * Feeds keys, characters, mouse and window events to the window's input and compares two logs:
 * what reached a recording window through a real router, and what the client was asked to do
 * through the hooks. Input goes first to a playing intro, then to the attached router, and a key
 * left over goes to the HUD. Each log is compared as a whole, so the order of the entries and the
 * absence of others are checked too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/settings/ClientOptions.h"
#include "engine/draw/DrawList.h"
#include "shell/input/InputRouter.h"
#include "shell/host/WindowInput.h"
#include "tests/shell/fixtures/RecordingWnd.h"
#include "tests/support/TempDir.h"

namespace {

using ShellTest::Log;
using ShellTest::RecordingWnd;

// The window's input over a real input router with a window that writes down what
// reaches it; the hooks write down what the client was asked to do.
class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest()
    {
        // The window covers the whole list, so the points the tests click at always hit it.
        list_.Add(window_, true);
        window_->takesKeys = true;
        window_->takesChars = true;
    }
    ~WindowInputTest() override
    {
        // Runs before the members are destroyed, so the hook for leaving the world can still write
        // to asked_ if detaching calls it.
        input_.AttachInputRouter(nullptr);
    }

    // The lambdas keep this and read the members when they are called, so a test can change
    // introPlaying_ at any time and the input sees it.
    WindowInput::Hooks Hooks()
    {
        return WindowInput::Hooks {
            .introTakesInput = [this] { return introPlaying_; },
            .skipIntro =
                [this] {
                    asked_.push_back("skip intro");
                    // Skipping ends the intro, so that the next input takes the normal way. A test
                    // that wants a second skip has to set the flag again.
                    introPlaying_ = false;
                },
            .hudKeyDown =
                [this](int32_t key) {
                    asked_.push_back("hud key " + std::to_string(key));
                    // Every key offered is written down, but only kHudKey counts as taken. The log
                    // therefore also shows keys the HUD refused.
                    return key == kHudKey;
                },
            .hudKeyUp =
                [this](int32_t key) {
                    asked_.push_back("hud keyup " + std::to_string(key));
                    return false;
                },
            .setForeground = [this](bool on) { asked_.push_back(on ? "foreground" : "background"); },
            .fullScreen = [] { return true; },
            .leaveWorld = [this] { asked_.push_back("leave world"); },
            .dropConnections = [this] { asked_.push_back("drop connections"); },
            .stopSounds = [this] { asked_.push_back("stop sounds"); },
            .postQuit = [this] { asked_.push_back("quit"); },
        };
    }

    static constexpr int32_t kHudKey = 112;

    KvTest::TempDir folder_{true};
    ClientOptions options_{nullptr};
    Brisk::DrawList list_{800, 600};
    Log log_;
    // Declared after log_, which it writes to.
    RecordingWnd* window_ = new RecordingWnd(log_, "window", 0, 0, 800, 600);
    InputRouter router_{list_, options_, InputRouter::Hooks {}};
    Log asked_;
    bool introPlaying_ = false;
    // Stays last: its hooks use the members above, which are thus built before it and destroyed
    // after it.
    WindowInput input_{Hooks()};
};

TEST_F(WindowInputTest, WithoutARouterNothingReachesTheWindowsAndTheHudStillTakesItsKeys)
{
    EXPECT_FALSE(input_.OnChar('a'));
    EXPECT_FALSE(input_.OnLButtonDown(10, 10));
    EXPECT_FALSE(input_.OnKeyDown(65));
    // The HUD's answer becomes the result: 112 is taken, while 65 just above was offered and
    // refused.
    EXPECT_TRUE(input_.OnKeyDown(kHudKey));
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(asked_, (Log {"hud key 65", "hud key 112"}));
}

TEST_F(WindowInputTest, TheAttachedRouterTakesTheInputAndTheKeysItLeftGoToTheHud)
{
    input_.AttachInputRouter(&router_);
    EXPECT_TRUE(input_.OnLButtonDown(10, 10));
    EXPECT_TRUE(input_.OnLButtonUp(10, 10));
    EXPECT_TRUE(input_.OnChar('q'));
    EXPECT_EQ(log_, (Log {"window ldown", "window lup", "window char q"}));
    EXPECT_TRUE(asked_.empty());

    // The window now refuses keys, so the router hands the key back and the HUD is asked. Above,
    // nothing was left over and the HUD heard nothing.
    window_->takesKeys = false;
    log_.clear();
    EXPECT_FALSE(input_.OnKeyDown(65));
    EXPECT_EQ(asked_, (Log {"hud key 65"}));
}

TEST_F(WindowInputTest, WhileTheIntroTakesInputTheSkippingKeyAndClickReachNoWindow)
{
    input_.AttachInputRouter(&router_);
    introPlaying_ = true;
    // The press counts as handled although nothing is asked yet. Skipping on the press would end
    // the intro and let the release fall through to a window.
    EXPECT_TRUE(input_.OnLButtonDown(10, 10));
    EXPECT_EQ(asked_, Log {}) << "the press only waits for its release";
    EXPECT_TRUE(input_.OnLButtonUp(10, 10));
    EXPECT_EQ(asked_, (Log {"skip intro"}));
    introPlaying_ = true;
    EXPECT_TRUE(input_.OnChar('x'));
    EXPECT_EQ(asked_, (Log {"skip intro", "skip intro"}));
    EXPECT_TRUE(log_.empty());

    // The character that skipped the intro was swallowed; this one comes after it and reaches the
    // window.
    EXPECT_TRUE(input_.OnChar('y'));
    EXPECT_EQ(log_, (Log {"window char y"}));
}

TEST_F(WindowInputTest, ADifferentRouterOrNoneLeavesTheWorldFirstAndTheSameOneDoesNot)
{
    input_.AttachInputRouter(&router_);
    EXPECT_TRUE(asked_.empty()) << "the first router replaces none";
    // Attaching the same router again must do nothing, or the player would be taken out of the
    // world for no change.
    input_.AttachInputRouter(&router_);
    EXPECT_TRUE(asked_.empty());
    input_.AttachInputRouter(nullptr);
    EXPECT_EQ(asked_, (Log {"leave world"}));
    EXPECT_EQ(input_.Router(), nullptr);
}

TEST_F(WindowInputTest, ThePointerIsInTheWindowFromItsMoveUntilItLeaves)
{
    input_.AttachInputRouter(&router_);
    EXPECT_FALSE(input_.PointerInWindow());
    input_.OnMouseMove(120, 80);
    EXPECT_TRUE(input_.PointerInWindow());
    EXPECT_EQ(input_.PointerX(), 120);
    EXPECT_EQ(input_.PointerY(), 80);
    input_.OnPointerLeft();
    EXPECT_FALSE(input_.PointerInWindow());
}

TEST_F(WindowInputTest, TheCloseButtonDropsTheConnectionsStopsTheSoundsAndQuits)
{
    // Recorded first, so the comparison below also shows that the close request itself asks for
    // exactly three things, with quitting last.
    input_.OnActivate(false);
    input_.OnCloseRequest();
    EXPECT_EQ(asked_, (Log {"background", "drop connections", "stop sounds", "quit"}));
}

}  // namespace
