#pragma once

#include "net/ServiceAddresses.h"
#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <string>

class ButtonWnd;
class RichTextSprite;
class StretchWnd;
class TextEditWnd;

// The new-account window: account name, the password twice and an e-mail address. It
// checks the fields itself, shows what is wrong in its message text and, once they
// pass, sends the new-account request through the client object (NewUserWndClient),
// connecting first when the login connection is not up; the server's refusal or
// success comes back through ShowRefusal and OnAccountCreated. The client object
// creates it at kX, kY (kWidth x kHeight, in 1024 x 768 design coordinates), adds it at
// depth kDepth and attaches it (OnAttached); moving the window moves its children.
// While no NewUserWndClient is installed nothing is sent and the calls are logged as
// not handled. The passwords never leave the window except in the request.
class NewUserWnd : public Wnd {
public:
    static constexpr int32_t kX = 296, kY = 126, kWidth = 432, kHeight = 517;
    static constexpr int32_t kDepth = 60275;
    static constexpr int32_t kMostNameChars = 15;
    static constexpr int32_t kMostEmailChars = 32;
    static constexpr int32_t kNoCode = -1;
    static constexpr int32_t kNameExistsCode = 6;
    static constexpr const char* kSupportEmail = ServiceAddresses::kSupportEmail;

    static constexpr const char* kIntroText
        = "Enter the account name and password you wish to use. Please enter the password twice for confirmation. E-mail address "
          "is used to retrieve your password in case you forget it. Only one account per person is allowed. Contact support for "
          "assistance.";
    static constexpr const char* kInvalidNameText = "New account failed: Invalid letters or spaces not allowed.";
    static constexpr const char* kPasswordMismatchText = "New account failed: The two password fields do not match.";
    static constexpr const char* kInvalidEmailText = "New account failed: The email address is not valid.";
    static constexpr const char* kConnectingText = "Connecting to server, please wait.";
    static constexpr const char* kNameExistsText
        = "Sorry, that username exists already. If it's your's, you should try logging on instead of creating a new account. If "
          "you can't remember the password, email ";

    // The edits in tab order.
    enum Field { kName = 0, kPassword = 1, kRepeatedPassword = 2, kEmail = 3, kFieldCount = 4 };
    // Ids of the children that report to the window.
    static constexpr int32_t kDoneId = 1, kCancelId = 2, kFirstEditId = 10;

    NewUserWnd(int32_t x, int32_t y, int32_t width, int32_t height);
    ~NewUserWnd() override;

    // --- window
    bool OnCommand(int32_t sender) override;
    bool OnEnterKey(int32_t sender) override;
    bool OnTabKey() override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    void OnAttached() override;
    void Close() override;

    // --- new account
    // The login connection is up: a creation that waited for it runs now.
    virtual void OnLoginServerConnected();
    virtual void CreateAccount();
    // The server's refusal (or a local check's, code kNoCode) in the message text.
    virtual void ShowRefusal(const std::string& text, int32_t code);
    // The login server could not be reached or left the request unanswered: the text
    // replaces the message, and a creation waiting for the connection is given up, so
    // the next Done starts it anew.
    void ShowConnectFailure(const std::string& text);
    virtual void OnAccountCreated();
    virtual bool PasswordsMatch() const;
    virtual void MakeMachineWords(uint32_t& wordA, uint32_t& wordB);

    TextEditWnd* GetEdit(Field field) const { return edits_[field]; }
    ButtonWnd* GetDoneButton() const { return done_; }
    ButtonWnd* GetCancelButton() const { return cancel_; }
    std::string GetMessageText() const;
    bool IsCreationPending() const { return creationPending_; }

private:
    std::string FieldText(Field field) const;
    void FocusField(int32_t position);

    StretchWnd* background_;
    ButtonWnd* done_;
    ButtonWnd* cancel_;
    RichTextSprite* message_;
    std::array<TextEditWnd*, kFieldCount> edits_;
    // The children are the window's once attached; until then it deletes them itself.
    bool childrenAttached_ = false;
    int32_t tabPosition_ = 0;
    bool creationPending_ = false;
    bool closing_ = false;
};
