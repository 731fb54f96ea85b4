#pragma once

#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class ButtonWnd;
class ClientOptions;
class GalaxySettings;
class LogOutSession;
class WorldClient;
class RichTextCheckBox;
class RichTextSprite;

// What the log-out screen is opened with: the client object's options record (which
// outlives its windows), the player's records, the place of the ship (null: no
// session, so no notice) and the galaxy's settings (null: none yet, and the galaxy
// counts as one with U.N. protection).
struct LogOutWndSetup {
    ClientOptions& options;
    WorldClient& world;
    LogOutSession* session = nullptr;
    const GalaxySettings* settings = nullptr;
};

// "Confirm Log-Out": the screen the player confirms leaving the game world with. It
// tells where the ship stays while the player is offline and what that costs or risks
// (LogOutNotices, from the in-space session's LogOutSession and the player's
// character), and offers to save the chat log. Log Out, Enter or "L" confirm, and so
// does leaving it open for 30 seconds; Cancel only closes it. It takes the keyboard
// focus when it opens, so its keys reach it before the chat line's.
//
// Confirming writes the chat log when the box was checked here (with the option
// already on the session writes it anyway), asks the client object for the log-out
// back to the login screen (SessionExit) and closes the screen, so a log-out is asked
// for once. Closing stores the box in the options record and saves it when it changed
// (a failed save leaves the old file). Without a session no notice of the ship's place
// is shown; without a client object the log-out is logged as not handled.
class LogOutWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Confirm Log-Out";
    static constexpr const char* kBorderMap = "data\\interface\\defs\\logout.def";
    static constexpr double kLifetime = 30.0;
    static constexpr int32_t kLogOutId = 1;
    static constexpr int32_t kCancelId = 2;
    static constexpr int32_t kSaveChatLogId = 3;
    static constexpr int32_t kEnter = 13;
    static constexpr const char* kSaveChatLogTip = "Wharfhold will create a new text file containing all the text from this play session, "
                                                   "in your WharfholdKV directory.";

    explicit LogOutWnd(const LogOutWndSetup& setup);
    ~LogOutWnd() override;

    bool OnCommand(int32_t sender) override;
    bool OnChar(int32_t character) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void OnLifetimeExpired() override { ConfirmLogOut(); }
    void Close() override;

    void ConfirmLogOut();
    // Runs once as the screen closes: the client object forgets its pointer there.
    void SetClosedCallback(std::function<void()> callback) { closedCallback_ = std::move(callback); }

    ButtonWnd* GetLogOutButton() const { return logOut_; }
    ButtonWnd* GetCancelButton() const { return cancel_; }
    RichTextSprite* GetNotice() const { return notice_; }
    RichTextCheckBox* GetSaveChatLogBox() const { return saveChatLog_; }

private:
    // The notice lines for the ship's place, when an in-space session exists.
    void FillNotice();

    LogOutWndSetup setup_;
    ClientOptions& options_;
    // The option as it was when the screen was made: with it on, the session saves the
    // log itself.
    bool chatLogWasOn_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<ButtonWnd> ownLogOut_, ownCancel_;
    std::unique_ptr<RichTextSprite> ownNotice_;
    std::unique_ptr<RichTextCheckBox> ownSaveChatLog_;
    ButtonWnd* logOut_ = nullptr;
    ButtonWnd* cancel_ = nullptr;
    RichTextSprite* notice_ = nullptr;
    RichTextCheckBox* saveChatLog_ = nullptr;
    std::function<void()> closedCallback_;
};
