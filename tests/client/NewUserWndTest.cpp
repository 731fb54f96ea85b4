// The new-account window in a real window under SDL's dummy driver: typing, Tab and
// Enter move through the fields, the local checks show their texts, and the request
// goes to the client object at once or once the login connection is up.
#include "client/frontend/NewUserWnd.h"

#include "client/frontend/WharfholdTCPSocket.h"
#include "net/BuildPacket.h"
#include "net/LoginCoding.h"
#include "tests/client/NewUserFrontEnd.h"
#include "tests/game/PacketFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "tools/servers/LoginServer.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using ClientTest::ConnectedFrontEnd;
using Calls = std::vector<std::string>;

// Keeps the window as a child of a root that fills the screen, with a client that starts out
// connected. While the client has no socket, requests are recorded and go nowhere.
class NewUserWndTest : public UiTest::WindowFixture {
protected:
    NewUserWndTest() : WindowFixture(1024, 768) {}

    void SetUp() override
    {
        // The base class must be set up before its window manager is used below.
        WindowFixture::SetUp();
        root_ = new Wnd(0, 0, 1024, 768, -1.0);
        manager_.List().Add(root_, false);
        wnd_ = new NewUserWnd(NewUserWnd::kX, NewUserWnd::kY, NewUserWnd::kWidth, NewUserWnd::kHeight);
        // Attaching makes the window ask for the login connection, so "connect" is in the log
        // before a test body starts. Tests that check the log clear it first.
        root_->AttachChild(wnd_, NewUserWnd::kDepth, nullptr, false);
    }

    void Type(const char* text)
    {
        feed_->Text(text);
        Pump();
    }
    void Key(SDL_Scancode code, SDL_Keycode sym)
    {
        feed_->Tap(code, sym);
        Pump();
    }
    // Sets the texts directly instead of typing them, for tests that are about what Done does with
    // them.
    void Fill(const std::string& name, const std::string& password, const std::string& repeated, const std::string& email)
    {
        wnd_->GetEdit(NewUserWnd::kName)->SetEditText(name);
        wnd_->GetEdit(NewUserWnd::kPassword)->SetEditText(password);
        wnd_->GetEdit(NewUserWnd::kRepeatedPassword)->SetEditText(repeated);
        wnd_->GetEdit(NewUserWnd::kEmail)->SetEditText(email);
    }
    void ClickButton(ButtonWnd* button)
    {
        Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
    }
    // Returns null if none of the four fields has the focus, so a comparison with a field then
    // simply fails.
    TextEditWnd* Focused() const
    {
        for (int i = 0; i < NewUserWnd::kFieldCount; ++i) {
            TextEditWnd* edit = wnd_->GetEdit(static_cast<NewUserWnd::Field>(i));
            if (edit->HasFocus())
                return edit;
        }
        return nullptr;
    }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::HeldUiKeys keys_;
    UiTest::SkinRegistry skins_{{{"ArcadeBackgroundNewUser", 1, 16, 16, 0, 0, 0xFF182838u},
        {"ArcadeButtonDone", 4, 111, 66, 0, 0, 0xFF206020u}, {"ArcadeButtonCancel", 4, 146, 49, 0, 0, 0xFF602020u}}};
    ConnectedFrontEnd client_;
    Wnd* root_ = nullptr;
    NewUserWnd* wnd_ = nullptr;
};

TEST_F(NewUserWndTest, TypedAccountGoesOutWithTheMachineWords)
{
    // The entry comes from SetUp: the window asks for the connection as it opens, before anything
    // has been typed.
    EXPECT_EQ(client_.log, Calls{"connect"});
    EXPECT_EQ(wnd_->GetMessageText(), NewUserWnd::kIntroText);
    EXPECT_EQ(Focused(), wnd_->GetEdit(NewUserWnd::kName));
    client_.log.clear();

    Type("Vexa");
    // Tab and Enter both move to the next field; in the last field Enter acts as Done.
    Key(SDL_SCANCODE_TAB, SDLK_TAB);
    Type("hunter22");
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    Type("hunter22");
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_EQ(Focused(), wnd_->GetEdit(NewUserWnd::kEmail));
    Type("vexa@example.org");
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);

    // The client is connected, so the request goes out at once, followed by the credentials for
    // the new name.
    EXPECT_EQ(client_.log, (Calls{"new account Vexa vexa@example.org", "credentials Vexa"}));
    EXPECT_EQ(client_.newAccountPassword, "hunter22");
    // The machine id travels as two words. Turning them back must give the client's own id, which
    // checks the pair without fixing the value of either word.
    EXPECT_EQ(LoginCoding::MachineIdFromWords(client_.wordA, client_.wordB), client_.machineId);
    EXPECT_FALSE(wnd_->IsCreationPending());
    // No answer has come yet, so the message has not changed.
    EXPECT_EQ(wnd_->GetMessageText(), NewUserWnd::kIntroText);
}

TEST_F(NewUserWndTest, TabWrapsAndAClickFocusesAField)
{
    // The e-mail field is the last one, so Tab from it has to wrap round to the name.
    wnd_->GetEdit(NewUserWnd::kEmail)->SetFocus();
    Key(SDL_SCANCODE_TAB, SDLK_TAB);
    EXPECT_EQ(Focused(), wnd_->GetEdit(NewUserWnd::kName));
    TextEditWnd* repeated = wnd_->GetEdit(NewUserWnd::kRepeatedPassword);
    // A point a little inside the field's top left corner.
    Click(repeated->GetX() + 20, repeated->GetY() + 20);
    EXPECT_EQ(Focused(), repeated);
    Key(SDL_SCANCODE_TAB, SDLK_TAB);
    EXPECT_EQ(Focused(), wnd_->GetEdit(NewUserWnd::kEmail));
}

TEST_F(NewUserWndTest, LocalChecksShowTheirTextsAndSendNothing)
{
    struct Case {
        const char *name, *password, *repeated, *email, *text;
    };
    // The first three rows fail on a one-letter name, a two-letter password and a space in the
    // name, and share one text. The last two have an address with nothing between the @ and the
    // dot, and one with nothing before the @.
    const std::vector<Case> cases = {
        {"V", "hunter22", "hunter22", "vexa@example.org", NewUserWnd::kInvalidNameText},
        {"Vexa", "hu", "hu", "vexa@example.org", NewUserWnd::kInvalidNameText},
        {"Ve xa", "hunter22", "hunter22", "vexa@example.org", NewUserWnd::kInvalidNameText},
        // The passwords are compared before the address is looked at.
        {"Vexa", "hunter22", "hunter23", "not an address", NewUserWnd::kPasswordMismatchText},
        {"Vexa", "hunter22", "hunter22", "vexa@.org", NewUserWnd::kInvalidEmailText},
        {"Vexa", "hunter22", "hunter22", "@example.org", NewUserWnd::kInvalidEmailText},
    };
    client_.log.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fill(c.name, c.password, c.repeated, c.email);
        // The client is connected, so a request that got past the checks would show in the log at
        // once.
        ClickButton(wnd_->GetDoneButton());
        EXPECT_EQ(wnd_->GetMessageText(), c.text);
        EXPECT_TRUE(client_.log.empty());
        // The fields stay for another try.
        EXPECT_EQ(wnd_->GetEdit(NewUserWnd::kName)->GetText(), c.name);
    }
}

TEST_F(NewUserWndTest, DoneBeforeTheConnectionSendsOnceItIsUp)
{
    // SetUp ran with the connection up, so the flag is switched off here, before Done is pressed.
    client_.connected = false;
    client_.log.clear();
    Fill("Vexa", "hunter22", "hunter22", "vexa@example.org");
    ClickButton(wnd_->GetDoneButton());
    EXPECT_EQ(wnd_->GetMessageText(), NewUserWnd::kConnectingText);
    EXPECT_TRUE(wnd_->IsCreationPending());
    // Done asks for the connection again and keeps the account back until it is reported.
    EXPECT_EQ(client_.log, Calls{"connect"});

    // As the real client would, the test has the connection up before it tells the window.
    client_.connected = true;
    client_.log.clear();
    wnd_->OnLoginServerConnected();
    EXPECT_EQ(client_.log, (Calls{"new account Vexa vexa@example.org", "credentials Vexa"}));
    EXPECT_FALSE(wnd_->IsCreationPending());
    // A later connection sends nothing again.
    client_.log.clear();
    wnd_->OnLoginServerConnected();
    EXPECT_TRUE(client_.log.empty());
}

TEST_F(NewUserWndTest, RefusalsShowTheirTextAndTheNameExistsTextForItsCode)
{
    // An ordinary code shows the server's own words.
    wnd_->ShowRefusal("The server is full.", 3);
    EXPECT_EQ(wnd_->GetMessageText(), "The server is full.");
    // For this code the server's words are ignored and the window's own text with the support
    // address takes their place.
    wnd_->ShowRefusal("Anything at all", NewUserWnd::kNameExistsCode);
    EXPECT_EQ(wnd_->GetMessageText(), std::string(NewUserWnd::kNameExistsText) + NewUserWnd::kSupportEmail);
    EXPECT_FALSE(wnd_->IsClosed());
}

TEST_F(NewUserWndTest, CreatedAndCancelCloseTheWindow)
{
    client_.log.clear();
    wnd_->OnAccountCreated();
    EXPECT_TRUE(wnd_->IsClosed());
    // The window closes before the client is asked to show that the account was created.
    EXPECT_EQ(client_.log, (Calls{"close new user", "show account created"}));

    // The first window is closed by now, so Cancel needs a new one.
    auto* second = new NewUserWnd(NewUserWnd::kX, NewUserWnd::kY, NewUserWnd::kWidth, NewUserWnd::kHeight);
    root_->AttachChild(second, NewUserWnd::kDepth, nullptr, false);
    manager_.List().Update(0.0);
    // Attaching the second window logged another "connect", which would otherwise stand before the
    // entries checked below.
    client_.log.clear();
    ClickButton(second->GetCancelButton());
    EXPECT_TRUE(second->IsClosed());
    // Cancel leads back to the login window, where a created account leads to the notice.
    EXPECT_EQ(client_.log, (Calls{"close new user", "open login"}));
}

TEST_F(NewUserWndTest, TheServersNameExistsRefusalReachesTheWindow)
{
    TestServers::ServerScript script;
    TestServers::ScriptAction refusal;
    refusal.type = 7;
    // The body holds the text first and then the code, the two values that the client passes on to
    // the window.
    refusal.body = GameTest::Body([](BuildPacket& p) {
        p.AddString("Account exists");
        p.AddU32(NewUserWnd::kNameExistsCode);
    });
    // The server sends the refusal in answer to a new-account request.
    script.onMessage[TestServers::LoginServer::kNewAccountRequest] = {refusal};
    TestServers::LoginServer server(script);
    server.SetTrickle(true);
    // Port 0 lets the system pick a free port, so test runs side by side don't collide. LocalPort
    // tells which one it was.
    ASSERT_TRUE(server.Listen(0));
    WharfholdTCPSocket socket(0xC0FFEE42);
    // Server and socket share this one thread, so each round gives both a turn before it looks at
    // the condition. It gives up after 20 seconds and returns false, which the ASSERTs around the
    // calls turn into a failure.
    auto waitFor = [&](const std::function<bool()>& condition) {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < deadline;) {
            server.Poll();
            socket.Receive();
            if (condition())
                return true;
        }
        return false;
    };
    // Connect is called again in every round until it reports success.
    ASSERT_TRUE(waitFor([&] { return socket.Connect("127.0.0.1", server.LocalPort(), false); }));
    // Set once the connection is up, because from here on the client asks the socket whether it is
    // connected and sends through it. The window pointer is what lets the refusal reach the
    // screen.
    client_.socket = &socket;
    client_.window = wnd_;

    Fill("Vexa", "hunter22", "hunter22", "vexa@example.org");
    ClickButton(wnd_->GetDoneButton());
    // The connection is up, so pressing Done leaves the intro text in place, and the first change
    // of the message is the answer.
    ASSERT_TRUE(waitFor([&] { return wnd_->GetMessageText() != NewUserWnd::kIntroText; }));
    EXPECT_EQ(wnd_->GetMessageText(), std::string(NewUserWnd::kNameExistsText) + NewUserWnd::kSupportEmail);

    const std::vector<TestServers::LoginServer::NewAccountRequest> requests = server.NewAccounts();
    // Stops the test if there is no request, since the lines below read the first one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frameLength, LoginCoding::kNewAccountFrameSize);
    // The fields checked below mean something only if the server could decode the frame.
    ASSERT_TRUE(requests[0].decoded);
    EXPECT_EQ(requests[0].name, "Vexa");
    EXPECT_EQ(LoginCoding::MachineIdFromWords(requests[0].fields.wordA, requests[0].fields.wordB), client_.machineId);
    // The value given to the socket's constructor travels inside the request.
    EXPECT_EQ(requests[0].fields.buildValue, 0xC0FFEE42u);
}

}  // namespace
