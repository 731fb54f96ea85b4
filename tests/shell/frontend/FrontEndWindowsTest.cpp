// The front-end windows the client object owns: where and how deep they open, the
// galaxy list that waits for a log-in attempt, the results that reach the open window,
// and the pointers that closing a window clears.
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/RememberedAccounts.h"
#include "client/frontend/ServerListWnd.h"
#include "client/frontend/SplashImage.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/system/System.h"
#include "tests/client/GalaxyFixtures.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The tests drive the windows through Front(), whose getters give null as soon as a window is
// closed, even though the window object itself lives on until the next Frame(). A pointer kept
// from before a close must therefore not be used after that frame.
class FrontEndWindowsTest : public ShellTest::ClientFixture {
protected:
    // The draw list destroys closed windows on its next update.
    void Frame() { client_->Update(0.016); }

    // Needs an open log-in window: the getter's result is used without a null check, so a test
    // calls this only between the opening and the closing.
    std::string LoginMessage() const { return client_->Front().GetLoginWnd()->GetMessage(); }
    // Needs an open galaxy list, whose messages are read from its info box rather than from the
    // window itself.
    std::string ListInfo() const { return client_->Front().GetServerListWnd()->GetInfoBox()->GetText(); }
};

TEST_F(FrontEndWindowsTest, TheLoginWindowOpensCentredOnTheSplashWithTheLastNameFilledIn)
{
    struct Case {
        const char* lastName;
        const char* shownName;
        const char* shownPassword;
    };
    // A last name under two characters is not offered.
    const Case cases[] = {{"Vega", "Vega", "secret"}, {"V", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastName);
        RememberedAccounts accounts;
        accounts.Remember("Vega", "secret");
        // The case's name is remembered last, which makes it the one the window is to offer.
        // "Vega" is stored in both passes, so the empty fields of the "V" case also show that the
        // window does not fall back to an older, longer name.
        accounts.Remember(c.lastName, "secret");
        // The accounts object is local and is never handed to the window, so the file is the only
        // way the names reach it. It has to be written before OpenLoginWnd().
        ASSERT_TRUE(accounts.Save(LoginWnd::kAccountsFile, Platform::MachineId()));

        client_->Front().OpenLoginWnd();
        LoginWnd* wnd = client_->Front().GetLoginWnd();
        ASSERT_NE(wnd, nullptr);
        const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        int32_t x = 0, y = 0;
        layout.CenterBox(LoginWnd::kWidth, LoginWnd::kHeight, x, y);
        EXPECT_EQ(wnd->GetX(), x);
        // Only the height follows the splash picture: its offset is added to the centred y, while
        // x stays as CenterBox() gave it.
        EXPECT_EQ(wnd->GetY(), y + SplashImage::Current().loginOffsetY);
        EXPECT_EQ(wnd->GetZ(), FrontEnd::kLoginWndZ);
        EXPECT_EQ(wnd->GetNameEdit()->GetText(), c.shownName);
        EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), c.shownPassword);
        EXPECT_TRUE(client_->Front().IsFrontEndWindowOpen());
        client_->Front().CloseLoginWnd();
        EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr);
        // Lets the draw list destroy the closed window before the next case opens another.
        Frame();
    }
}

TEST_F(FrontEndWindowsTest, TheGalaxyListWaitsForALogInAttemptAndIsEmptiedWhenOpenedAgain)
{
    client_->Front().OpenLoginWnd();
    // The refusal comes from an open log-in window with no attempt counted. With no log-in window
    // at all the list opens freely, as AWindowThatClosesItselfIsForgotten relies on.
    EXPECT_EQ(client_->Front().OpenServerListWnd(), nullptr) << "no log-in was tried in the open window";
    EXPECT_EQ(client_->Front().GetServerListWnd(), nullptr);

    // Stands for the player's attempt without any connection: the count alone lets the list open.
    client_->Front().GetLoginWnd()->CountAttempt();
    GalaxyListTarget* target = client_->Front().OpenServerListWnd();
    ServerListWnd* list = client_->Front().GetServerListWnd();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr) << "the galaxy list takes the log-in window's place";
    // The caller gets the window through its GalaxyListTarget base; the cast brings both sides to
    // the same type, so this checks that they are one object.
    EXPECT_EQ(target, static_cast<GalaxyListTarget*>(list));
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(ServerListWnd::kWidth, ServerListWnd::kHeight, x, y);
    EXPECT_EQ(list->GetX(), x);
    EXPECT_EQ(list->GetY(), y);
    EXPECT_EQ(list->GetZ(), FrontEnd::kServerListWndZ);

    list->AddRegularServer(ClientTest::Galaxy("Andromeda", 2, "Up"));
    list->RefreshGalaxies();
    // The sum is checked because it does not matter here which of the two lists the galaxy falls
    // into, only that it is there to be emptied below.
    ASSERT_EQ(list->VisibleGalaxies().size() + list->HiddenGalaxies().size(), 1u);
    EXPECT_EQ(client_->Front().OpenServerListWnd(), target) << "the open list is reused";
    EXPECT_TRUE(list->VisibleGalaxies().empty() && list->HiddenGalaxies().empty()) << "and emptied for the new list";
    EXPECT_TRUE(client_->Front().IsFrontEndWindowOpen());
    Frame();
}

TEST_F(FrontEndWindowsTest, ResultsReachTheOpenWindow)
{
    client_->Front().OpenLoginWnd();
    LoginWnd* login = client_->Front().GetLoginWnd();
    login->CountAttempt();
    // The button is pressed in before each result, because a check that it is released would
    // otherwise pass even if the result never touched it.
    login->GetEnterButton()->SetSelected(true);

    client_->Front().OnLoginServerLoginFailed(2);
    EXPECT_NE(LoginMessage().find("This account has been banned."), std::string::npos) << LoginMessage();
    EXPECT_FALSE(login->GetEnterButton()->IsSelected());

    // A connect failure goes to the log-in window while it is open...
    login->SetAttemptCount(3);
    login->GetEnterButton()->SetSelected(true);
    client_->Front().ShowServerConnectFailure(7000);
    EXPECT_NE(LoginMessage().find("Could not connect to the Wharfhold server."), std::string::npos) << LoginMessage();
    // The blank after the number closes it, so a longer number such as 70001 would not match.
    EXPECT_NE(LoginMessage().find("open port 7000 "), std::string::npos) << LoginMessage();
    // The failure takes the count from 3 back to 0, so the galaxy list would be refused again.
    // That is why another attempt is counted before the list is opened below.
    EXPECT_EQ(login->GetAttemptCount(), 0);
    EXPECT_FALSE(login->GetEnterButton()->IsSelected());

    // ...and to the galaxy list without it.
    login->CountAttempt();
    ASSERT_NE(client_->Front().OpenServerListWnd(), nullptr);
    ServerListWnd* list = client_->Front().GetServerListWnd();
    list->GetEnterButton()->SetSelected(true);
    client_->Front().ShowServerConnectFailure(7001);
    EXPECT_NE(ListInfo().find("Could not connect to the Wharfhold server."), std::string::npos) << ListInfo();
    EXPECT_FALSE(list->GetEnterButton()->IsSelected());

    // The game server's refusals, and the Enter button while a galaxy is tried.
    client_->Login().OnGameLoginFailed(3);
    EXPECT_EQ(ListInfo(), "You must wait a moment before logging back in.");
    // Setting the address is enough to begin the attempt as far as the button is concerned: it is
    // selected at once, with no frame run in between.
    client_->Connection().SetGalaxyAddress("127.0.0.1", 0);
    EXPECT_TRUE(list->GetEnterButton()->IsSelected());
    client_->Connection().EndGameConnectAttempt();
    EXPECT_FALSE(list->GetEnterButton()->IsSelected()) << "released while no connection is up";
    Frame();
}

TEST_F(FrontEndWindowsTest, AWindowThatClosesItselfIsForgotten)
{
    // No log-in window is open here, so no attempt has to be counted first.
    ASSERT_NE(client_->Front().OpenServerListWnd(), nullptr);
    // The window is closed directly and not through Front(), so the front end has to learn of it
    // from the window. A pointer it kept would dangle after the next frame.
    client_->Front().GetServerListWnd()->Close();
    EXPECT_EQ(client_->Front().GetServerListWnd(), nullptr);
    client_->Front().OpenLoginWnd();
    client_->Front().GetLoginWnd()->Close();
    EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr);
    EXPECT_FALSE(client_->Front().IsFrontEndWindowOpen());
    Frame();

    // With no window left the text goes to "debug.log".
    client_->Front().ShowServerConnectFailure(7001);
    EXPECT_NE(DebugLog().find("Could not connect to the Wharfhold server."), std::string::npos);
}

}  // namespace
