#pragma once

#include "client/frontend/ChosenGalaxy.h"
#include "client/frontend/GalaxyListClient.h"
#include "client/frontend/LoginServerEvents.h"
#include "client/frontend/LoginWndClient.h"
#include "client/frontend/NewUserWndClient.h"
#include "shell/session/ConnectPacer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brisk {
class DrawList;
}

class AccountInfo;
class CharacterCreation;
class LoginWnd;
class NewUserWnd;
class ServerListWnd;
class WharfholdTCPSocket;
class Wnd;

// The front end before a galaxy: the log-in window, the new-account window and the
// galaxy list, and the connection to the login server their requests go over. It opens
// and closes the three windows in the root draw list and keeps plain pointers that each
// window's close notice clears (so a pointer is a live window or null), paces the
// login-server connects (20 s to connect, 200 ms between attempts), resends a log-in
// until it went out, waits 20 s for each answer and hands the server's replies to the
// window they concern. The client installs it as `LoginWndClient`, `NewUserWndClient`,
// `GalaxyListClient` and `LoginServerEvents` where it installed itself.
//
// A connect that fails or times out, and an answer that does not come, put the connect
// failure text into the open window and start a fresh connection object at the next
// try. A reply for a window that is not open is logged. What belongs to the client
// comes through the hooks, each sized to its one call: the player's credentials and
// account, the game connection to a galaxy, the way back to the log-in, the session's
// docking and the program's end. An empty hook answers as for no client (no account,
// nothing pending, machine 0) and a window asked for while there is no root draw list
// is dropped (its pointer stays null).
class FrontEnd final : public LoginWndClient, public NewUserWndClient, public GalaxyListClient, public LoginServerEvents {
public:
    // Depths in the root draw list: the log-in window over the galaxy list.
    static constexpr int32_t kLoginWndZ = 62300;
    static constexpr int32_t kNewUserWndZ = 60275;
    static constexpr int32_t kServerListWndZ = 60200;
    static constexpr uint16_t kLoginServerPort = 7000;
    static constexpr double kLoginConnectSeconds = 20.0;
    // The log-in is resent for 10 s after a connect that asked for it, until the
    // connection sent one.
    static constexpr double kLoginResendSeconds = 10.0;
    // A log-in or new-account request the login server leaves unanswered this long (the
    // connect time) gets the connect failure text, as a server that cannot be reached.
    static constexpr double kLoginAnswerSeconds = kLoginConnectSeconds;

    struct Hooks {
        // Puts a window into the root draw list at a depth and attaches it; null when
        // there is no root draw list (the window is dropped).
        std::function<Wnd*(std::unique_ptr<Wnd> wnd, int32_t z, const char* name)> addWindow;
        std::function<Brisk::DrawList*()> rootDrawList;
        // A front-end window over the game world docks the session first.
        std::function<void()> dockSession;
        // The player's name and password as the client keeps them.
        std::function<void(const std::string& name, const std::string& password)> setCredentials;
        std::function<std::string()> userName;
        std::function<std::string()> password;
        std::function<uint32_t()> machineId;
        std::function<GalaxyListAccount()> listAccount;
        // The player is logged in to a galaxy.
        std::function<bool()> loggedIn;
        // The game connection to a galaxy: started, and still being tried.
        std::function<void(const std::string& host, int32_t port, const ChosenGalaxy& galaxy)> connectToGalaxy;
        std::function<bool()> galaxyConnectPending;
        // The login server was reached (a requested reconnect to the galaxy goes on).
        std::function<void()> loginServerReached;
        std::function<void()> returnToLogin;
        std::function<void()> quit;
    };

    FrontEnd(AccountInfo& account, CharacterCreation& creation, Hooks hooks);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // "LoginServer" and "LoginPort" of "client.cfg".
    void SetLoginServer(const std::string& host) { loginServer_ = host; }
    const std::string& LoginServer() const { return loginServer_; }
    void SetLoginPort(uint16_t port) { loginPort_ = port; }
    // "LoginPort" in "client.cfg", else 7000.
    uint16_t LoginPort() const { return loginPort_; }

    // --- The windows (FrontEnd.cpp).
    // A log-in or new-account window, the galaxy list or the creation screen is open.
    bool IsFrontEndWindowOpen() const;
    // The open windows; null when closed (the draw list owns them).
    LoginWnd* GetLoginWnd() const { return loginWnd_; }
    NewUserWnd* GetNewUserWnd() const { return newUserWnd_; }
    ServerListWnd* GetServerListWnd() const { return serverListWnd_; }
    void OpenLoginWnd() override;
    void CloseLoginWnd();
    // Closes the log-in window without the redraw of the windows under it.
    void DropLoginWnd();
    void OnLoginWndClosed(LoginWnd* wnd) override;
    void OpenNewUserWnd() override;
    void CloseNewUserWnd() override;
    GalaxyListTarget* OpenServerListWnd() override;
    void CloseServerListWnd();
    void OnGalaxyListClosed(GalaxyListTarget* list) override;
    // Forgets the windows the root draw list is about to destroy.
    void ForgetWindows();
    // The connect failure's text, naming the port of the server that could not be
    // reached, in the open front-end window.
    void ShowServerConnectFailure(int32_t port);
    void ShowAccountCreated() override;

    // --- The login-server connection (FrontEndLoginServer.cpp).
    void ConnectLoginServer() override;
    // Starts a fresh login-server connection that resends the log-in each frame until
    // it went out.
    void ConnectLoginServerForLogin();
    bool IsLoginServerConnected() const override;
    bool SendLogin(const std::string& name, const std::string& password) override;
    bool SendNewAccount(const std::string& name, const std::string& password, const std::string& email, uint32_t wordA,
        uint32_t wordB) override;
    // Asks for a fresh galaxy list (request 40 with 65535); false when the
    // login-server connection is not up.
    bool RequestGalaxyList();
    void RefreshGalaxyList() override;
    // Each frame: the connect attempt, the resend, the replies and the answer's wait.
    void StepLoginConnection(double seconds);
    // Work for the very next frame: a connect running, a dropped connection to make
    // again, a log-in to resend, received bytes to hand on.
    bool HasLoginWorkNow() const;
    // The time left on the connection's earliest timer (infinity when none runs).
    double NextLoginDueIn() const;
    void StopLoginResend() { loginResend_ = false; }
    bool IsLoginResendOn() const { return loginResend_; }
    bool IsAwaitingLoginAnswer() const { return loginAnswerLeft_ > 0.0; }
    WharfholdTCPSocket* LoginConnection() const { return loginConnection_.get(); }
    const ConnectPacer& LoginConnectPacer() const { return loginConnect_; }
    // The Adler-32 of the client program file, sent with the login requests; read
    // once, before the first login window or connection needs it.
    uint32_t BuildValue();
    void RecreateLoginSocket();
    void DeleteLoginSocket();

    // --- What the windows and the login server's replies ask of the client.
    void SetCredentials(const std::string& name, const std::string& password) override;
    uint32_t GetMachineId() const override;
    void RequestQuit() override;
    void ConnectToGalaxy(const std::string& host, int32_t port, const ChosenGalaxy& galaxy) override;
    bool IsGalaxyConnectPending() const override;
    void ReturnToLoginScreen() override;
    GalaxyListAccount GetListAccount() const override;
    void OnLoginServerLoginFailed(uint8_t code) override;
    void OnLoginServerLoginOK() override;
    void OnNewAccountCreated() override;
    void OnNewAccountRefused(const std::string& text, uint32_t code) override;
    AccountInfo* GetAccountInfo() override { return &account_; }

private:
    template <typename Window> Window* AddWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name);
    void StepLoginConnect(double seconds);
    // Counts down the wait for the login server's answer; true when it ran out.
    bool StepLoginAnswer(double seconds, uint64_t messagesBefore);
    void DestroyLoginConnection();
    std::string UserName() const;

    AccountInfo& account_;
    CharacterCreation& creation_;
    Hooks hooks_;
    LoginWnd* loginWnd_ = nullptr;
    NewUserWnd* newUserWnd_ = nullptr;
    ServerListWnd* serverListWnd_ = nullptr;
    std::string loginServer_;
    uint16_t loginPort_ = kLoginServerPort;
    std::unique_ptr<WharfholdTCPSocket> loginConnection_;
    // A login connection replaced while its own message is handled, kept until the
    // receive pass returns.
    std::unique_ptr<WharfholdTCPSocket> retiredLoginConnection_;
    bool receivingLogin_ = false;
    ConnectPacer loginConnect_{0.001};
    bool loginResend_ = false;
    double loginResendLeft_ = 0.0;
    // Seconds left for the login server to answer a request it was sent; 0: none asked.
    double loginAnswerLeft_ = 0.0;
    // The current connection object has been up (so a drop is worth a new connect).
    bool loginWasUp_ = false;
    std::optional<uint32_t> buildValue_;
};
