// The screen host: which window commands reach their opener, which are refused, and
// the hot keys' toggle; then the client's own openers, where a number no screen has
// opens nothing and is written to "debug.log".
#include "engine/draw/DrawList.h"
#include "screens/player/LogOutWnd.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/support/TempDir.h"
#include "tests/ui/TestWndManager.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenKind.h"
#include "ui/Wnd.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace FileScreenHostTest {
namespace {

using Needs = ScreenHost::Needs;

// A host whose openers put a plain window into the test manager's list, note the kind
// and register the window as the current screen, as a full-size screen does.
class ScreenHostTest : public ::testing::Test {
protected:
    ScreenHostTest()
        : host_({.hasSession = [this] { return session_; },
                       .atPortWithStation = [this] { return atStation_; },
                       .placeScreen = [this](Wnd&, const ScreenHistoryEntry& entry, bool) { placed_.push_back(entry.kind); },
                       .currentScreen = [this] { return manager_.GetCurrentScreen(); }})
    {
        for (auto [kind, needs] : {std::pair{ScreenKind::Options, Needs::Anything}, {ScreenKind::Character, Needs::Session},
                 {ScreenKind::Shipyard, Needs::Station}, {ScreenKind::PortInfo, Needs::Session}}) {
            host_.AddOpener(kind, needs, [this, kind = kind](const ScreenHistoryEntry& entry, bool push) {
                opened_.push_back(NumberOf(kind));
                pushes_.push_back(push);
                // An opener that opened another screen through the host would nest.
                nested_.push_back(host_.HandleWindowCommand(entry, push));
                auto* wnd = new Wnd(50, 46, 840, 576, -1.0);
                manager_.List().Add(wnd, false);
                manager_.RegisterScreen(wnd);
                return wnd;
            });
        }
    }
    bool Run(int32_t kind, bool push = true)
    {
        ScreenHistoryEntry entry;
        entry.kind = kind;
        return host_.HandleWindowCommand(entry, push);
    }

    // The refusals are written to "debug.log" in a folder of the test's own.
    KvTest::TempDir folder_{true};
    UiTest::TestWndManager manager_;
    bool session_ = false;
    bool atStation_ = false;
    std::vector<int32_t> opened_;
    std::vector<bool> pushes_;
    std::vector<bool> nested_;
    std::vector<int32_t> placed_;
    ScreenHost host_;
};

TEST_F(ScreenHostTest, EachCommandReachesItsOpenerOnlyWhereItMayOpen)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool session;
        bool atStation;
        bool result;
        bool opened;
    };
    const Case cases[] = {
        {"a client screen without a session", 8, false, false, true, true},
        {"a session screen without a session", 3, false, false, false, false},
        {"a session screen in the world", 3, true, false, true, true},
        {"a station screen away from a port", 12, true, false, false, false},
        {"a station screen docked at a port", 12, true, true, true, true},
        {"the port information is a station screen too", 13, true, false, false, false},
        {"the trade kind names no screen", NumberOf(ScreenKind::Trade), true, false, true, false},
        {"nor does kind 29", NumberOf(ScreenKind::Unused), false, false, true, false},
        {"a screen without an opener", 5, true, true, false, false},
        {"a number no screen has", 40, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened_.clear();
        placed_.clear();
        session_ = c.session;
        atStation_ = c.atStation;
        EXPECT_EQ(Run(c.kind), c.result);
        EXPECT_EQ(opened_, c.opened ? std::vector<int32_t>{c.kind} : std::vector<int32_t>{});
        EXPECT_EQ(placed_, c.opened && c.session ? std::vector<int32_t>{c.kind} : std::vector<int32_t>{});
        EXPECT_FALSE(host_.IsDispatching());
    }
    // No opener ever got to open a second screen while one was being opened.
    EXPECT_EQ(nested_, std::vector<bool>(nested_.size(), false));
    EXPECT_EQ(Brisk::ServiceSlot<WindowCommands>::Get(), &host_);
}

TEST_F(ScreenHostTest, AHotKeyOpensItsScreenAndClosesItAgain)
{
    session_ = true;
    EXPECT_TRUE(host_.Toggle(ScreenKind::Character));
    ASSERT_EQ(opened_, std::vector<int32_t>{3});
    EXPECT_EQ(pushes_, std::vector<bool>{true});
    Wnd* screen = manager_.GetCurrentScreen();
    ASSERT_NE(screen, nullptr);

    EXPECT_TRUE(host_.Toggle(ScreenKind::Character));
    EXPECT_TRUE(screen->IsClosed());
    EXPECT_EQ(opened_.size(), 1u);

    // Another kind's key over an open screen opens its own.
    manager_.SetCurrentScreen(nullptr, true);
    EXPECT_TRUE(host_.Toggle(ScreenKind::Character));
    EXPECT_TRUE(host_.Toggle(ScreenKind::Options));
    EXPECT_EQ(opened_, (std::vector<int32_t>{3, 3, 8}));
}

TEST_F(ScreenHostTest, AnAnswerFindsTheOpenScreenOfItsKindUntilItCloses)
{
    session_ = true;
    EXPECT_EQ(host_.OpenScreen<Wnd>(ScreenKind::Character), nullptr);
    ASSERT_TRUE(host_.Open(ScreenKind::Character));
    Wnd* profile = manager_.GetCurrentScreen();
    EXPECT_EQ(host_.OpenScreen<Wnd>(ScreenKind::Character), profile);
    // Another kind's screen is not this kind's, nor a screen of another class.
    EXPECT_EQ(host_.OpenScreen<Wnd>(ScreenKind::Options), nullptr);
    EXPECT_EQ(host_.OpenScreen<InterfaceScreen>(ScreenKind::Character), nullptr);

    // A screen opened by another screen is made known to the host.
    Wnd room(60, 60, 100, 100, -1.0);
    host_.Track(ScreenKind::Options, room);
    EXPECT_EQ(host_.OpenScreen<Wnd>(ScreenKind::Options), &room);

    profile->Close();
    EXPECT_EQ(host_.OpenScreen<Wnd>(ScreenKind::Character), nullptr);
    room.Close();
    EXPECT_EQ(host_.OpenScreen<Wnd>(ScreenKind::Options), nullptr);
}

using ClientWindowCommandsTest = ShellTest::ClientFixture;

TEST_F(ClientWindowCommandsTest, AScreenNotBuiltYetOpensNothingAndIsLogged)
{
    ScreenHost& commands = client_->Screens();
    EXPECT_EQ(Brisk::ServiceSlot<WindowCommands>::Get(), &commands);
    EXPECT_TRUE(commands.HasOpener(ScreenKind::About)) << "the about screen";
    EXPECT_TRUE(commands.HasOpener(ScreenKind::LogOut)) << "the log-out screen";
    EXPECT_TRUE(commands.HasOpener(ScreenKind::GalaxyMap)) << "the galaxy map";
    EXPECT_TRUE(commands.HasOpener(ScreenKind::GalaxyInfo)) << "the galaxy information screen";

    // Every screen a window command names has its opener now, whichever group adds it;
    // a number past them names no kind.
    for (int32_t number = 1; number < 40; ++number) {
        const std::optional<ScreenKind> kind = ScreenKindFromNumber(number);
        ASSERT_TRUE(kind.has_value()) << number;
        EXPECT_EQ(commands.HasOpener(*kind), kind != ScreenKind::Trade && kind != ScreenKind::Unused) << NameOf(*kind);
    }
    ScreenHistoryEntry unknown;
    unknown.kind = 40;
    EXPECT_FALSE(ScreenKindFromNumber(40).has_value());
    EXPECT_FALSE(commands.HandleWindowCommand(unknown, true));
    EXPECT_NE(DebugLog().find("ScreenHost::window command 40"), std::string::npos) << DebugLog();

    // The about screen belongs to the game world.
    ScreenHistoryEntry about;
    about.kind = 17;
    const size_t rootElements = client_->RootDrawList()->Elements().size();
    EXPECT_FALSE(commands.HandleWindowCommand(about, true));
    EXPECT_EQ(client_->RootDrawList()->Elements().size(), rootElements);
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);
}

TEST_F(ClientWindowCommandsTest, TheLogOutScreenOpensWithoutASessionAndRecordsItsStep)
{
    ScreenHistoryEntry logOut;
    logOut.kind = 27;
    EXPECT_TRUE(client_->Screens().HandleWindowCommand(logOut, true));
    LogOutWnd* screen = nullptr;
    for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
        if (auto* found = dynamic_cast<LogOutWnd*>(element))
            screen = found;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetZ(), InterfaceScreen::kLayer);
    ASSERT_EQ(GlobalScreenHistory().GetSize(), 1u);
    EXPECT_EQ(GlobalScreenHistory().At(0).kind, 27);

    // Opened again from the history: no new step.
    EXPECT_TRUE(client_->Screens().HandleWindowCommand(logOut, false));
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 1u);
    ClearScreenHistory();
}

}  // namespace
}  // namespace FileScreenHostTest
