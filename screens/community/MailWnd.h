#pragma once

#include "net/ServiceAddresses.h"
#include "protocol/roles/CommunityScreens.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class ChatLine;
class ListWnd;
class PlayerStanding;
class RequestChannel;
class RichTextEdit;
class RichTextSprite;
class StretchWnd;
class TabWnd;
class TextEditWnd;

// What the mail screen is handed by its opener: the requests to the server, the chat
// line for "sent" and "not sent", and the player's standing (whose team the corporate
// memo needs; null: no team, so no memo).
struct MailWndSetup {
    RequestChannel& requests;
    ChatLine& chat;
    const PlayerStanding* standing = nullptr;
};

// The in-game mail, two tabs over mail the server holds. "Read" lists the inbox (at
// most 100 messages) and shows the chosen one, with Delete and Reply; "Compose" has
// the recipient, subject and body, the Corporate Memo and Contact Support shortcuts,
// Clear Text and Restore Text, and "Send >>". It asks for the inbox when it opens and
// after a new-mail notice, shows the inbox that arrives, and reports the send result
// in the chat bar (without a chat bar nothing is shown). The compose texts, the tab
// and the discarded bodies outlive it (MailDrafts). The server decides everything:
// Delete removes nothing itself, and Send makes no test of its own. Other players'
// subjects and bodies are shown with their link markup removed. A request without a
// connection is not sent.
class MailWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Mail";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\mail.def";
    static constexpr const char* kSupportAddress = ServiceAddresses::kSupportEmail;
    static constexpr const char* kCorporationRecipient = "My Corporation";
    static constexpr const char* kMemoPrefix = "~{cyan}~Corp->";
    static constexpr int32_t kSentMessage = 314;
    static constexpr int32_t kNotSentMessage = 319;
    static constexpr int32_t kFieldLimit = 25;
    static constexpr int32_t kBodyLimit = 1500;
    enum Id : int32_t {
        kTabsId = 1,
        kListId,
        kDeleteId,
        kReplyId,
        kSendId,
        kMemoId,
        kSupportId,
        kClearId,
        kRestoreId,
        kRecipientId,
        kSubjectId,
        kBodyId,
    };

    explicit MailWnd(const MailWndSetup& setup);
    ~MailWnd() override;

    void Tick(double seconds) override;
    // Every tick: it asks for the inbox when mail came.
    double NextTickDueIn() const override { return 0.0; }
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnTabKey() override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnTextChanged(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // The server's mail messages, through the shell's community answers.
    void RequestInboxNextTick() { newMail_ = true; }
    void ShowInbox(const std::vector<Mail>& mails);
    void OnSendResult(bool sent);

    void SetReadMode(bool read);
    void SetCorporateMemo(bool on);
    void ToggleCorporateMemo() { SetCorporateMemo(!corporateMemo_); }

    bool IsReadMode() const { return readMode_; }
    bool IsCorporateMemo() const { return corporateMemo_; }
    const std::vector<Mail>& GetInbox() const { return inbox_; }
    ListWnd* GetList() const { return list_; }
    RichTextSprite* GetReadView() const { return readView_; }
    RichTextEdit* GetBody() const { return body_; }
    TextEditWnd* GetRecipient() const { return recipient_; }
    TextEditWnd* GetSubject() const { return subject_; }
    TabWnd* GetTabs() const { return tabs_; }
    ButtonWnd* GetButton(int32_t id) const;

private:
    void SetField(TextEditWnd* field, const std::string& text, bool caretAtEnd);
    void ReadSelected(int32_t row);
    std::string BodyText() const;
    void SetBodyText(const std::string& text);
    void RequestInbox();

    MailWndSetup setup_;
    bool readMode_ = true;
    bool corporateMemo_ = false;
    bool newMail_ = false;
    int32_t selected_ = -1;
    std::vector<Mail> inbox_;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<ListWnd> ownList_;
    std::unique_ptr<StretchWnd> ownInset_;
    std::unique_ptr<RichTextSprite> ownReadView_, ownToLabel_, ownSubjectLabel_, ownShortcutsLabel_;
    std::unique_ptr<RichTextEdit> ownBody_;
    std::unique_ptr<TextEditWnd> ownRecipient_, ownSubject_;
    std::unique_ptr<ButtonWnd> ownDelete_, ownSend_, ownReply_, ownMemo_, ownSupport_, ownClear_, ownRestore_;
    std::unique_ptr<TabWnd> ownTabs_;
    ListWnd* list_ = nullptr;
    StretchWnd* inset_ = nullptr;
    RichTextSprite* readView_ = nullptr;
    RichTextSprite* toLabel_ = nullptr;
    RichTextSprite* subjectLabel_ = nullptr;
    RichTextSprite* shortcutsLabel_ = nullptr;
    RichTextEdit* body_ = nullptr;
    TextEditWnd* recipient_ = nullptr;
    TextEditWnd* subject_ = nullptr;
    ButtonWnd* delete_ = nullptr;
    ButtonWnd* send_ = nullptr;
    ButtonWnd* reply_ = nullptr;
    ButtonWnd* memo_ = nullptr;
    ButtonWnd* support_ = nullptr;
    ButtonWnd* clear_ = nullptr;
    ButtonWnd* restore_ = nullptr;
    TabWnd* tabs_ = nullptr;
};
