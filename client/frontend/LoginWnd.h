#pragma once

#include "client/frontend/RememberedAccounts.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class RichTextSprite;
class StretchWnd;
class TextEditWnd;

// The first window of the front end: the account name and password, the Enter, New
// User and Exit buttons, the remember check box, a message line and the version label.
// Enter asks the client object (LoginWndClient) to connect to the login server; once
// the client reports the connection up, the window sends the log-in through it. The
// client forwards the server's answers here (ShowLoginFailure, OnLoginAccepted) and
// closes the window when the galaxy list arrives.
//
// The window remembers accounts in "KVserver.dat" (RememberedAccounts): a remembered
// name typed in any letter case fills in its password. Every close stores or forgets
// the typed account as the check box says and saves the file. Names or passwords
// under 2 characters are refused without a request; after 10 unanswered attempts
// Enter sends nothing until a failure or a lost connection resets the count. With no
// client object installed the requests are logged as not handled and nothing is sent.
// The password is never logged.
class LoginWnd : public Wnd {
public:
    // Where the client puts the window in the 1024 x 768 design layout.
    static constexpr int32_t kX = 296;
    static constexpr int32_t kY = 126;
    static constexpr int32_t kWidth = 432;
    static constexpr int32_t kHeight = 517;
    static constexpr int32_t kFieldLimit = 15;
    static constexpr int32_t kMostAttempts = 10;
    static constexpr int64_t kNewUserPauseSeconds = 6;
    static constexpr int32_t kBuildNumber = 1239;
    static constexpr int32_t kHandCursor = 2;
    static constexpr int32_t kArrowCursor = 0;
    static constexpr const char* kAccountsFile = "KVserver.dat";

    // The children's ids: what OnCommand, OnEnterKey and OnTextChanged hear.
    enum ChildId : int32_t { kNameEditId = 1, kPasswordEditId, kEnterId, kNewUserId, kExitId, kRememberId };

    LoginWnd(int32_t x, int32_t y, int32_t width, int32_t height);
    ~LoginWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick while no window has the typing, which a tick gives back to a field.
    double NextTickDueIn() const override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool OnTabKey() override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnTextChanged(int32_t sender) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void Close() override;

    // --- the log-in
    void SetMessage(const std::string& text);
    std::string GetMessage() const;
    void OnLoginServerConnected();
    void OnConnectionLost();
    void RequestLogin();
    void TryLogin();
    // Wall-clock seconds of the last attempt (the window's creation before any).
    int64_t GetLastAttemptTime() const { return lastAttemptTime_; }
    bool HasAttempted() const { return attempts_ > 0; }
    void CountAttempt() { ++attempts_; }
    void SetAttemptCount(int32_t count) { attempts_ = count; }
    int32_t GetAttemptCount() const { return attempts_; }
    bool IsLoginRequested() const { return loginRequested_; }
    void ShowLoginFailure(int32_t code);
    // The login server accepted the log-in.
    void OnLoginAccepted();
    void ExitProgram();

    // --- remembered accounts
    int32_t FindAccount(const std::string& name) const { return accounts_.Find(name); }
    bool GetAccount(int32_t index, std::string& name, std::string& password) const { return accounts_.Get(index, name, password); }
    void ForgetAccount(const std::string& name) { accounts_.Forget(name); }
    void RememberAccount(const std::string& name, const std::string& password) { accounts_.Remember(name, password); }
    void SaveAccounts();
    void LoadAccounts();
    void StoreCurrentAccount();
    void FillLastAccount();
    // The window opened again for an account the client already knows (the one just
    // made, or the one logged out of): its name in the name field, the typing in the
    // password field.
    void ShowKnownAccount(const std::string& name);
    void ClearLastName() { accounts_.ClearLastName(); }
    // What typing a name does: a remembered name fills in its password and selects
    // the check box; any other name empties a password the player did not type.
    void OnNameChanged();
    const RememberedAccounts& Accounts() const { return accounts_; }

    // --- children
    ButtonWnd* GetEnterButton() const { return enter_; }
    ButtonWnd* GetNewUserButton() const { return newUser_; }
    ButtonWnd* GetExitButton() const { return exit_; }
    ButtonWnd* GetRememberBox() const { return remember_; }
    TextEditWnd* GetNameEdit() const { return nameEdit_; }
    TextEditWnd* GetPasswordEdit() const { return passwordEdit_; }
    RichTextSprite* GetMessageLine() const { return message_; }
    RichTextSprite* GetVersionLabel() const { return version_; }

private:
    bool InLinkArea(int32_t x, int32_t y) const;
    // The children wait here until the window is attached, then belong to the list.
    template <typename Child> Child* Keep(std::unique_ptr<Child> child, int32_t id);
    void AttachAll();

    std::vector<std::unique_ptr<Wnd>> waiting_;
    StretchWnd* background_ = nullptr;
    TextEditWnd* nameEdit_ = nullptr;
    TextEditWnd* passwordEdit_ = nullptr;
    ButtonWnd* enter_ = nullptr;
    ButtonWnd* newUser_ = nullptr;
    ButtonWnd* exit_ = nullptr;
    ButtonWnd* remember_ = nullptr;
    RichTextSprite* message_ = nullptr;
    RichTextSprite* version_ = nullptr;

    RememberedAccounts accounts_;
    // Mirrors the check box each time the player clicks it.
    bool rememberFlag_ = false;
    int32_t attempts_ = 0;
    int64_t lastAttemptTime_ = 0;
    bool loginRequested_ = false;
    bool passwordAutoFilled_ = true;
    bool nameHadFocus_ = true;
    bool escapePressed_ = false;
    bool overLink_ = false;
};
