/*
 * Tests how the login window turns a name and a password into a log-in, and what it shows and
 * stores around that. A test opens the window, drives it with keys, clicks or direct calls, then
 * reads the window's getters, the recording client's log or the saved accounts file. The tests
 * play the client's part themselves: they set its connected flag and then call
 * OnLoginServerConnected, ShowLoginFailure or OnConnectionLost on the window. The window fills its
 * fields from the accounts file as it opens, so a test that needs a remembered account must write
 * it before calling Open.
 */
#include "client/frontend/LoginWnd.h"

#include "client/frontend/RememberedAccounts.h"
#include "platform/system/System.h"
#include "tests/client/LoginSkins.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The mouse helpers take screen positions, so a point inside the window is written as an offset
// from these two.
constexpr int kX = LoginWnd::kX;
constexpr int kY = LoginWnd::kY;

// The login window in a real window under SDL's dummy driver: typing and clicks go in
// as SDL events, the client object is a recording one, and "KVserver.dat" lives in a
// fresh working folder.
class LoginWndTest : public UiTest::WindowFixture {
protected:
    LoginWndTest() : WindowFixture(1024, 768) {}

    // Calls OnAttached by hand after adding the window to the list. Call this after Remember,
    // because the stored account shows up in the fields as soon as the window is open.
    LoginWnd* Open()
    {
        auto* wnd = new LoginWnd(kX, kY, LoginWnd::kWidth, LoginWnd::kHeight);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    // Pumps straight after feeding the text, so that a check on the next line already sees its
    // effect.
    void Type(const char* text)
    {
        feed_->Text(text);
        Pump();
    }
    void Tap(SDL_Scancode code, SDL_Keycode sym)
    {
        feed_->Tap(code, sym);
        Pump();
    }
    void Enter() { Tap(SDL_SCANCODE_RETURN, SDLK_RETURN); }
    void Tab() { Tap(SDL_SCANCODE_TAB, SDLK_TAB); }
    // A click in the middle of a child.
    void ClickOn(const Wnd* child) { Click(child->GetX() + child->GetWidth() / 2, child->GetY() + child->GetHeight() / 2); }
    // Writes the accounts file as an earlier run would have left it, under this machine's id,
    // which Saved also uses to read it back. fillLast sets rememberClicked alone; the separate
    // remember flag is left as it was. A failed ASSERT leaves this helper but not the test that
    // called it.
    void Remember(const std::string& name, const std::string& password, bool fillLast)
    {
        RememberedAccounts accounts;
        accounts.Remember(name, password);
        accounts.rememberClicked = fillLast;
        ASSERT_TRUE(accounts.Save(LoginWnd::kAccountsFile, Platform::MachineId()));
    }
    RememberedAccounts Saved()
    {
        RememberedAccounts accounts;
        // This is an EXPECT because the fatal ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_EQ(accounts.Load(LoginWnd::kAccountsFile, Platform::MachineId()), RememberedAccounts::LoadResult::kRead);
        return accounts;
    }
    // Types a name and a password as a player does and presses Enter in the password.
    void LogIn(const char* name, const char* password)
    {
        // Relies on the name field having the focus, as it does after opening with no remembered
        // account. The first Enter moves on to the password and the second asks for the log-in.
        Type(name);
        Enter();
        Type(password);
        Enter();
    }

    // Members are built in this order and destroyed in reverse, so the working folder is there
    // before the objects below and outlasts them.
    KvTest::TempDir dir_{true};
    UiTest::SkinRegistry skins_{ClientTest::LoginSkins()};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::HeldUiKeys keys_;
    ClientTest::RecordingFrontEndClient client_;
};

TEST_F(LoginWndTest, TypingANameAndPasswordThenEnterConnectsAndSendsTheLogIn)
{
    LoginWnd* wnd = Open();
    EXPECT_EQ(wnd->GetMessage(), "Enter your name and password to log in.");
    EXPECT_EQ(wnd->GetVersionLabel()->GetText(), "v1.1239");
    EXPECT_EQ(manager_.GetFocus(), wnd->GetNameEdit());

    Type("Pilot");
    Enter();
    EXPECT_EQ(manager_.GetFocus(), wnd->GetPasswordEdit());
    Type("secret");
    Enter();
    // Enter in the password asks for a connection and no more. The name and password wait in the
    // fields until the connection is reported.
    EXPECT_EQ(client_.log, Log({"connect"}));
    EXPECT_TRUE(wnd->IsLoginRequested());
    EXPECT_TRUE(wnd->GetEnterButton()->IsSelected());

    // The client reports the connection up.
    client_.connected = true;
    // The flag has to be true before this call: without a connection the window sends nothing and
    // keeps the request.
    wnd->OnLoginServerConnected();
    EXPECT_EQ(client_.log, Log({"connect", "login Pilot", "credentials Pilot"}));
    // The log entries carry the name alone, so the password is checked through its own record.
    EXPECT_EQ(client_.sentPasswords, Log({"secret"}));
    EXPECT_EQ(client_.keptPassword, "secret");
    EXPECT_EQ(wnd->GetMessage(), "Logging on...");
    EXPECT_EQ(wnd->GetAttemptCount(), 1);
    EXPECT_FALSE(wnd->IsLoginRequested());

    // A later connection report without a new request sends nothing.
    wnd->OnLoginServerConnected();
    // Still the three entries from before: connect, login and credentials. The first report used
    // up the request.
    EXPECT_EQ(client_.log.size(), 3u);
    // The Enter button asks again.
    ClickOn(wnd->GetEnterButton());
    EXPECT_EQ(client_.log.back(), "connect");
    // The password must not be written in clear to the debug log.
    EXPECT_EQ(KvTest::ReadFile("debug.log").find("secret"), std::string::npos);
}

TEST_F(LoginWndTest, FailuresShowTheirTextsAndReleaseTheEnterButton)
{
    LoginWnd* wnd = Open();
    struct Case {
        int32_t code;
        const char* text;
    };
    // Codes 0, 1 and 200 share one text, while 2 and 3 have their own.
    for (const Case& c : {
             Case{0, "Username or password not recognized."},
             Case{1, "Username or password not recognized."},
             Case{2, "This account has been banned. Please refer to the rules of conduct in the readme.txt file."},
             Case{3, "Could not connect to Wharfhold server. Go to https://www.korvane.example/support for help."},
             Case{200, "Username or password not recognized."},
         }) {
        SCOPED_TRACE(c.code);
        // Each round first selects the Enter button and raises the count to 4, so that the
        // released button and the zero checked below can come from the failure alone.
        wnd->RequestLogin();
        wnd->SetAttemptCount(4);
        wnd->ShowLoginFailure(c.code);
        EXPECT_EQ(wnd->GetMessage(), c.text);
        EXPECT_EQ(wnd->GetAttemptCount(), 0);
        EXPECT_FALSE(wnd->GetEnterButton()->IsSelected());
    }
    wnd->SetAttemptCount(3);
    wnd->OnConnectionLost();
    EXPECT_EQ(wnd->GetMessage(), "Network error, connection lost.");
    EXPECT_EQ(wnd->GetAttemptCount(), 0);
}

TEST_F(LoginWndTest, ShortNamesOrPasswordsAreRefusedWithoutARequest)
{
    client_.connected = true;
    struct Case {
        const char* name;
        const char* password;
    };
    // One case has a name of one letter, one a password of one letter, and one leaves both empty.
    for (const Case& c : {Case{"P", "secret"}, Case{"Pilot", "s"}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        LoginWnd* wnd = Open();
        wnd->GetNameEdit()->SetEditText(c.name);
        wnd->GetPasswordEdit()->SetEditText(c.password);
        // Drops the "closed" entry that the previous round's Close left, so that the log holds
        // this round alone.
        client_.log.clear();
        wnd->RequestLogin();
        wnd->OnLoginServerConnected();
        // The request still asks for the connection. The refusal comes when the connection is
        // reported, before a log-in is sent or an attempt counted.
        EXPECT_EQ(client_.log, Log({"connect"}));
        EXPECT_EQ(wnd->GetMessage(), "Username or password not recognized.");
        EXPECT_EQ(wnd->GetAttemptCount(), 0);
        wnd->Close();
    }
}

TEST_F(LoginWndTest, AfterTenUnansweredAttemptsEnterSendsNothing)
{
    client_.connected = true;
    LoginWnd* wnd = Open();
    LogIn("Pilot", "secret");
    wnd->OnLoginServerConnected();
    EXPECT_EQ(wnd->GetAttemptCount(), 1);
    wnd->SetAttemptCount(10);
    // Makes one request with its connection report and returns how many passwords went out, 1 or
    // 0. The fields keep the account typed above, so it need not be typed again.
    auto attempt = [&] {
        client_.sentPasswords.clear();
        wnd->RequestLogin();
        wnd->OnLoginServerConnected();
        return client_.sentPasswords.size();
    };
    // With the count at 10 a log-in still goes out and raises it to 11; at 11 the next one is held
    // back.
    EXPECT_EQ(attempt(), 1u);
    EXPECT_EQ(wnd->GetAttemptCount(), 11);
    EXPECT_EQ(attempt(), 0u);
    // A lost connection (or a refusal) lets the player try again.
    wnd->OnConnectionLost();
    EXPECT_EQ(attempt(), 1u);
    // Without the connection nothing goes out, and the request waits for it.
    client_.connected = false;
    // The fields are valid and the count allows another try, so the missing connection is what
    // holds this one back.
    EXPECT_EQ(attempt(), 0u);
    EXPECT_TRUE(wnd->IsLoginRequested());
}

TEST_F(LoginWndTest, ARememberedNameInAnotherCaseFillsItsPassword)
{
    Remember("Pilot", "secret", false);
    LoginWnd* wnd = Open();
    // The last name is not filled in, because neither flag in the file asks for it. The entry
    // itself is there and is found once its name is typed.
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "");
    EXPECT_FALSE(wnd->GetRememberBox()->IsSelected());

    Type("pILOT");
    EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), "secret");
    // A match also selects the box, so closing now would keep the account rather than forget it.
    EXPECT_TRUE(wnd->GetRememberBox()->IsSelected());
    // Another name empties the password the player did not type...
    Tap(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    // The name is now "pILO", which matches no entry.
    EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), "");
    // ...but not one the player typed.
    Tab();
    Type("mine");
    // Tab in the password leads back to the name, where the x lands behind "pILO". That changes
    // the name once more, this time with a typed password beside it.
    Tab();
    Type("x");
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "pILOx");
    EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), "mine");
}

TEST_F(LoginWndTest, ClosingRemembersOrForgetsTheTypedAccount)
{
    LoginWnd* wnd = Open();
    LogIn("Pilot", "secret");
    ClickOn(wnd->GetRememberBox());
    EXPECT_TRUE(wnd->GetRememberBox()->IsSelected());
    wnd->Close();
    EXPECT_EQ(client_.log.back(), "closed");
    RememberedAccounts saved = Saved();
    // Find returns an index, so 0 means the first entry and not a failure. The lower-case name
    // finds the entry stored as "Pilot".
    EXPECT_EQ(saved.Find("pilot"), 0);
    EXPECT_EQ(saved.Entries()[0].password, "secret");
    EXPECT_EQ(saved.LastName(), "Pilot");
    EXPECT_TRUE(saved.remember);
    EXPECT_TRUE(saved.rememberClicked);

    // The next start fills in the account and waits in the password.
    wnd = Open();
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "Pilot");
    EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), "secret");
    // With both fields filled in, Enter alone is enough to log in.
    EXPECT_EQ(manager_.GetFocus(), wnd->GetPasswordEdit());
    EXPECT_TRUE(wnd->GetRememberBox()->IsSelected());

    // Unchecked, the close forgets every entry of the name and the last name.
    ClickOn(wnd->GetRememberBox());
    wnd->Close();
    saved = Saved();
    EXPECT_EQ(saved.Count(), 0);
    EXPECT_EQ(saved.LastName(), "");
    wnd = Open();
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "");
    EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), "");
}

TEST_F(LoginWndTest, TheLastClickedFlagFillsTheLastName)
{
    Remember("Pilot", "secret", true);
    LoginWnd* wnd = Open();
    // The box was not saved selected, but the last name and its password fill in.
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "Pilot");
    EXPECT_EQ(wnd->GetPasswordEdit()->GetText(), "secret");
    // Closing with the box unselected would forget the account, so a filled-in account comes with
    // the box selected.
    EXPECT_TRUE(wnd->GetRememberBox()->IsSelected());
}

TEST_F(LoginWndTest, NewUserWaitsSixSecondsAfterAnUnansweredAttempt)
{
    client_.connected = true;
    LoginWnd* wnd = Open();
    LogIn("Pilot", "secret");
    wnd->OnLoginServerConnected();
    // The wait applies to an attempt that was sent and not yet answered, so the test first makes
    // sure there is one.
    ASSERT_TRUE(wnd->HasAttempted());
    client_.log.clear();
    ClickOn(wnd->GetNewUserButton());
    // The manual clock is not moved here, so the six seconds have not passed and the click neither
    // closes the window nor asks for the other one.
    EXPECT_TRUE(client_.log.empty());
    EXPECT_FALSE(wnd->IsClosed());

    // An answer from the server ends the wait at once, with the clock still where it was.
    wnd->ShowLoginFailure(1);
    ClickOn(wnd->GetNewUserButton());
    // The login window closes before the new-user window is asked for.
    EXPECT_EQ(client_.log, Log({"closed", "open new user"}));
    EXPECT_TRUE(wnd->IsClosed());
}

TEST_F(LoginWndTest, EscapeAndExitEndTheProgramAfterStoringTheAccount)
{
    LoginWnd* wnd = Open();
    Type("Pilot");
    Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(client_.log, Log({"quit"}));
    // Checked before the Exit click, so the file must come from Escape.
    EXPECT_TRUE(KvTest::PathExists(LoginWnd::kAccountsFile));
    ClickOn(wnd->GetExitButton());
    // The recording client just notes the request to quit, so the window is still there to take
    // the click.
    EXPECT_EQ(client_.log, Log({"quit", "quit"}));
}

TEST_F(LoginWndTest, TheForgottenPasswordAreaShowsTheHandAndTheAddress)
{
    LoginWnd* wnd = Open();
    const int linkX = kX + 300, linkY = kY + 245;
    MoveTo(linkX, linkY);
    // Reading the front of an empty list is undefined, so the test stops here if the move set no
    // cursor.
    ASSERT_FALSE(manager_.cursors.empty());
    EXPECT_EQ(manager_.cursors.front(), LoginWnd::kHandCursor);
    // Emptied so that the front entry after the next move belongs to that move.
    manager_.cursors.clear();
    // The same height but further left, which is outside the area.
    MoveTo(kX + 20, linkY);
    ASSERT_FALSE(manager_.cursors.empty());
    EXPECT_EQ(manager_.cursors.front(), LoginWnd::kArrowCursor);

    Click(kX + 20, kY + 20);
    EXPECT_EQ(wnd->GetMessage(), "Enter your name and password to log in.");
    Click(linkX, linkY);
    EXPECT_EQ(wnd->GetMessage(), "Please send an email to support@korvane.example requesting your password.");
}

TEST_F(LoginWndTest, TheFocusGoesBackToTheFieldThatHadItLast)
{
    LoginWnd* wnd = Open();
    // Nothing holds the focus now, and the next Tick hands it back to the field that had it last.
    manager_.ClearFocus();
    wnd->Tick(0.016);
    EXPECT_EQ(manager_.GetFocus(), wnd->GetNameEdit());
    Tab();
    EXPECT_EQ(manager_.GetFocus(), wnd->GetPasswordEdit());
    manager_.ClearFocus();
    wnd->Tick(0.016);
    EXPECT_EQ(manager_.GetFocus(), wnd->GetPasswordEdit());
    // A window elsewhere that holds the focus keeps it.
    auto* other = new TextEditWnd({ .x = 10, .y = 10, .width = 100, .height = 30, .fontName = "Courier New", .fontSize = 16, .textXOffset = 4, .textYOffset = 4, .characterLimit = 20 });
    manager_.List().Add(other, false);
    other->SetFocus();
    wnd->Tick(0.016);
    EXPECT_EQ(manager_.GetFocus(), other);
}

}  // namespace
