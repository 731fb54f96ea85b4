/*
 * Runs the mail screen: builds its child widgets, hands them over on attach, then turns commands,
 * keys and server answers into changes of those widgets. An inbox request goes out on attach and
 * after a new-mail notice; ShowInbox then fills inbox_ and the list with matching row numbers,
 * which reading, Delete and Reply rely on. Typed text is copied to MailDrafts as it changes, and
 * OnAttached puts it back at the next opening. Sending clears nothing until OnSendResult reports
 * success.
 */
#include "screens/community/MailWnd.h"
#include "ui/WidgetMaking.h"
#include "ui/WndHelpers.h"
#include "ui/ChildPart.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "hud/chat/ChatLine.h"
#include "protocol/requests/CommunityRequests.h"
#include "screens/community/MailDrafts.h"
#include "screens/community/MailTexts.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>

namespace {

constexpr uint32_t kReadColor = 0xC0B4B0;
constexpr uint32_t kFieldColor = 0xE0E0E0;
constexpr uint32_t kMemoColor = 0xB0B000;
constexpr uint32_t kSupportColor = 0x00B000;
constexpr const char* kReadTip = "Use this tab to view your inbox of mails sent to you from other other players.";
constexpr const char* kComposeTip = "Choose this tab to write a new mail to send to another player.";
constexpr const char* kToTip = "Type in a character name here to direct your mail message to that person.";
constexpr const char* kMemoTip = "Press this button to direct your message to all members of your corporation.";
constexpr const char* kSupportTip
    = "Your comments are always welcome. If you have a question, need help, or if you have an idea or suggestion for improving "
      "the game, use this button to send the mail to Wharfhold staff.";

std::unique_ptr<RichTextSprite> Label(int32_t y, int32_t width, const std::string& text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 96, .y = y, .width = width, .height = 40, .text = text, .fontName = "vt100", .fontSize = 14, .charWidth = -1, .color = kScreenTextGrey });
}

std::unique_ptr<TextEditWnd> Field(int32_t y, int32_t id)
{
    auto field = std::make_unique<TextEditWnd>(TextEditWndParams {
        .x = 160, .y = y, .width = 280, .height = 40, .fontName = "vt100", .fontSize = 20, .characterLimit = MailWnd::kFieldLimit });
    field->characterLimit = MailWnd::kFieldLimit;
    field->SetTextColor(kFieldColor);
    field->SetID(id);
    return field;
}

// Accepts null because OnChildClosed clears the pointer of a part that has gone.
void ShowPart(Wnd* part, bool shown)
{
    if (part)
        part->SetHidden(!shown, true);
}

}  // namespace

// Each child gets two pointers: the owning one, given up in OnAttached, and a plain one that the
// rest of the class uses afterwards. A new child needs both, plus a line in OnAttached, in
// OnChildClosed and, if it belongs to one tab, in SetReadMode.
MailWnd::MailWnd(const MailWndSetup& setup) : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(setup)
{
    ListWnd::Look look;
    look.scrollBarWidth = 16;
    ownList_ = std::make_unique<ListWnd>(93, 150, 350, 423, look);
    ownList_->SetID(kListId);
    list_ = ownList_.get();
    ownInset_ = std::make_unique<StretchWnd>(450, 150, 368, 340, "BluePlasmaInset", nullptr);
    inset_ = ownInset_.get();
    ownReadView_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 458, .y = 158, .width = 352, .height = 324, .fontName = "vt100", .fontSize = 16, .charWidth = -1, .color = kReadColor });
    readView_ = ownReadView_.get();
    // The body editor takes the same place as the read view, 8 pixels inside the inset.
    // SetReadMode shows one of the two at a time, while the inset stays visible behind both.
    ownBody_ = std::make_unique<RichTextEdit>(RichTextEditParams {
        .x = 458, .y = 158, .width = 352, .height = 330, .fontName = "vt100", .fontSize = 16, .color = kScreenTextGrey });
    ownBody_->SetCharacterLimit(kBodyLimit);
    ownBody_->SetEnterMakesLineBreak(true);
    ownBody_->SetID(kBodyId);
    body_ = ownBody_.get();
    ownToLabel_ = Label(162, 70, "To: ");
    toLabel_ = ownToLabel_.get();
    ownRecipient_ = Field(150, kRecipientId);
    recipient_ = ownRecipient_.get();
    ownSubjectLabel_ = Label(222, 70, "Subject: ");
    subjectLabel_ = ownSubjectLabel_.get();
    ownSubject_ = Field(210, kSubjectId);
    subject_ = ownSubject_.get();
    ownShortcutsLabel_ = Label(272, 150, "Recipient Shortcuts: ");
    shortcutsLabel_ = ownShortcutsLabel_.get();
    ownDelete_ = MakeButton({{450, 500, 144, 32}, {.skinName = "BlueButtonLarge", .label = "Delete", .fontSize = 20, .fontName = "Courier"}, kDeleteId});
    delete_ = ownDelete_.get();
    ownSend_ = MakeButton({{690, 515, 128, 36}, {.skinName = "BlueButtonLarge", .label = "Send >>", .fontSize = 20, .fontName = "vt100"}, kSendId});
    send_ = ownSend_.get();
    ownReply_ = MakeButton({{650, 500, 144, 32}, {.skinName = "BlueButtonLarge", .label = "Reply", .fontSize = 20, .fontName = "Courier"}, kReplyId});
    reply_ = ownReply_.get();
    ownMemo_ = MakeButton({{100, 300, 166, 30}, {.skinName = "BlueButtonLarge", .label = "Corporate Memo", .fontSize = 16, .fontName = "vt100"}, kMemoId});
    // A toggle, so that the button can stay pressed while memo mode is on; SetCorporateMemo sets
    // its state.
    ownMemo_->SetToggle(true);
    memo_ = ownMemo_.get();
    ownSupport_ = MakeButton({{100, 340, 166, 30}, {.skinName = "BlueButtonLarge", .label = "Contact Support", .fontSize = 16, .fontName = "vt100"}, kSupportId});
    support_ = ownSupport_.get();
    ownClear_ = MakeButton({{460, 503, 144, 24}, {.skinName = "BlueButtonLarge", .label = "Clear Text", .fontSize = 16, .fontName = "Courier"}, kClearId});
    clear_ = ownClear_.get();
    ownRestore_ = MakeButton({{460, 537, 144, 24}, {.skinName = "BlueButtonLarge", .label = "Restore Text", .fontSize = 16, .fontName = "Courier"}, kRestoreId});
    restore_ = ownRestore_.get();
    // The selected tab comes from the same readTab that OnAttached passes to SetReadMode, so the
    // tab control and the visible parts agree from the start.
    ownTabs_ = std::make_unique<TabWnd>(TabWndParams { .x = 93,
        .y = 78,
        .width = 242,
        .height = 40,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = "Read",
        .rightText = "Compose",
        .firstTabSelected = MailDrafts::Program().readTab });
    ownTabs_->SetID(kTabsId);
    tabs_ = ownTabs_.get();
}

MailWnd::~MailWnd() = default;

void MailWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownList_);
    AttachOwned(*this, ownInset_);
    AttachOwned(*this, ownReadView_);
    AttachOwned(*this, ownBody_);
    AttachOwned(*this, ownToLabel_);
    AttachOwned(*this, ownRecipient_);
    AttachOwned(*this, ownSubjectLabel_);
    AttachOwned(*this, ownSubject_);
    AttachOwned(*this, ownShortcutsLabel_);
    AttachOwned(*this, ownDelete_);
    AttachOwned(*this, ownSend_);
    AttachOwned(*this, ownReply_);
    AttachOwned(*this, ownMemo_);
    AttachOwned(*this, ownSupport_);
    AttachOwned(*this, ownClear_);
    AttachOwned(*this, ownRestore_);
    AttachOwned(*this, ownTabs_);
    if (tabs_)
        tabs_->SetTooltips(kReadTip, kComposeTip);
    if (toLabel_)
        toLabel_->SetTooltip(kToTip, 0);
    if (memo_)
        memo_->SetTooltip(kMemoTip, 0);
    if (support_)
        support_->SetTooltip(kSupportTip, 0);
    // The fields are filled before SetReadMode, which chooses the focus by looking at which of
    // them are empty.
    const MailDrafts& drafts = MailDrafts::Program();
    SetField(recipient_, drafts.recipient, true);
    SetField(subject_, drafts.subject, true);
    SetBodyText(drafts.body);
    SetReadMode(drafts.readTab);
    RequestInbox();
}

// Clears the plain pointer to a child that is closing, so that later calls find null instead of a
// dead widget. The base class is told last.
void MailWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(list_);
    forget(inset_);
    forget(readView_);
    forget(toLabel_);
    forget(subjectLabel_);
    forget(shortcutsLabel_);
    forget(body_);
    forget(recipient_);
    forget(subject_);
    forget(delete_);
    forget(send_);
    forget(reply_);
    forget(memo_);
    forget(support_);
    forget(clear_);
    forget(restore_);
    forget(tabs_);
    InterfaceScreen::OnChildClosed(child);
}

void MailWnd::Close()
{
    // Without this test a second Close would offer the body to the history again.
    if (IsClosed())
        return;
    // The body goes into the history even if it was never sent. MailDrafts::body keeps it too, so
    // the next opening shows it again.
    MailDrafts::Program().AddToHistory(BodyText());
    InterfaceScreen::Close();
}

void MailWnd::RequestInbox()
{
    CommunityRequests::SendMailListRequest(setup_.requests);
}

void MailWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    // Notices only set the flag, so several arriving between two ticks cost one request. The flag
    // is cleared first, leaving a later notice free to set it again.
    if (newMail_) {
        newMail_ = false;
        RequestInbox();
    }
}

// Gives null for an id that is not a button's, and also for a button that has already closed.
ButtonWnd* MailWnd::GetButton(int32_t id) const
{
    switch (id) {
    case kDeleteId: return delete_;
    case kSendId: return send_;
    case kReplyId: return reply_;
    case kMemoId: return memo_;
    case kSupportId: return support_;
    case kClearId: return clear_;
    case kRestoreId: return restore_;
    default: return nullptr;
    }
}

std::string MailWnd::BodyText() const
{
    return body_ ? body_->GetEditText() : std::string();
}

void MailWnd::SetBodyText(const std::string& text)
{
    if (!body_)
        return;
    body_->SetEditText(text, false, false, true);
    body_->SetCaretPos(0);
    body_->Redraw();
}

// The caret position is counted in bytes of `text`: with caretAtEnd, "Re: Ore" puts it at 7.
void MailWnd::SetField(TextEditWnd* field, const std::string& text, bool caretAtEnd)
{
    if (!field)
        return;
    field->SetEditText(text);
    field->SetCaretPos(caretAtEnd ? static_cast<int32_t>(text.size()) : 0);
}

// Switches the visible parts to one tab and remembers the choice for the next opening. It does not
// move the tab control itself, so a caller that changes tabs in code, as Reply does, must also
// select the tab there.
void MailWnd::SetReadMode(bool read)
{
    readMode_ = read;
    MailDrafts::Program().readTab = read;
    for (Wnd* part : {static_cast<Wnd*>(send_), static_cast<Wnd*>(memo_), static_cast<Wnd*>(support_), static_cast<Wnd*>(clear_),
                      static_cast<Wnd*>(restore_), static_cast<Wnd*>(body_), static_cast<Wnd*>(toLabel_),
                      static_cast<Wnd*>(subjectLabel_), static_cast<Wnd*>(shortcutsLabel_), static_cast<Wnd*>(recipient_),
                      static_cast<Wnd*>(subject_)})
        ShowPart(part, !read);
    for (Wnd* part : {static_cast<Wnd*>(list_), static_cast<Wnd*>(readView_), static_cast<Wnd*>(delete_), static_cast<Wnd*>(reply_)})
        ShowPart(part, read);
    // Reading goes back to the first message. Composing puts the focus on the first thing still to
    // fill in: an empty recipient, then an empty subject, otherwise the body.
    if (read) {
        if (list_ && list_->GetRowCount() > 0)
            list_->SelectItem(0, false, false);
    } else if (recipient_ && recipient_->GetText().empty()) {
        recipient_->SetFocus();
    } else if (subject_ && subject_->GetText().empty()) {
        subject_->SetFocus();
    } else if (body_) {
        body_->SetFocus();
    }
    // Must follow the loops above, which have just shown the memo button along with the other
    // compose parts. A player without a team (a value below 1) or without a standing has it hidden
    // again.
    const PlayerStanding* standing = setup_.standing;
    if (memo_ && (!standing || standing->ShipTeam() < 1))
        memo_->Hide();
    Invalidate();
}

// Turning the memo on also fills in the recipient. Turning it off changes just the flag and the
// button, and leaves the recipient's text and colour as they are.
void MailWnd::SetCorporateMemo(bool on)
{
    corporateMemo_ = on;
    if (memo_)
        memo_->SetSelected(on);
    if (!on)
        return;
    // Read before the fields are changed. If the player was in the recipient field, now filled in,
    // the focus moves on to the subject; a focus elsewhere is left alone.
    const bool recipientFocused = recipient_ && recipient_->HasFocus();
    if (recipient_) {
        recipient_->SetTextColor(kMemoColor);
        SetField(recipient_, kCorporationRecipient, false);
    }
    if (subject_) {
        // Sets the subject to its own text, which leaves the words alone and moves the caret to
        // their end.
        SetField(subject_, subject_->GetText(), true);
        if (recipientFocused)
            subject_->SetFocus();
    }
}

// Replaces the whole inbox with the server's list, in the server's order. Row i of the list, its
// item value and inbox_[i] are the same message; sorting or filtering one of them alone would make
// Delete and Reply act on the wrong mail. Of 130 messages the first 100 are kept.
void MailWnd::ShowInbox(const std::vector<Mail>& mails)
{
    if (list_)
        list_->RemoveAllItems();
    inbox_.clear();
    // The old row number means nothing in the new list; until a row is chosen, Delete sends
    // nothing and Reply fills in nothing.
    selected_ = -1;
    const size_t count = std::min(mails.size(), MailTexts::kMostInbox);
    for (size_t i = 0; i < count; ++i) {
        inbox_.push_back(mails[i]);
        if (list_)
            list_->AddTextRow(MailTexts::RowText(mails[i]),
                ListWnd::RowText { .fontName = "Courier", .color = kScreenTextGrey, .fontSize = 16, .rowHeight = 45 }, static_cast<int32_t>(i));
    }
    // With no message to select, nothing else would remove the text of the mail read before.
    if (inbox_.empty() && readView_) {
        readView_->Clear(true);
        readView_->Invalidate();
    }
    if (list_) {
        // Selected only after inbox_ is filled, because OnSelectionChanged checks the row against
        // its size.
        if (!inbox_.empty())
            list_->SelectItem(0, false, false);
        list_->Refresh();
    }
}

bool MailWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender != kListId)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // Turns away a row of -1 or one past the inbox, so ReadSelected can index without a test of
    // its own.
    if (row < 0 || static_cast<size_t>(row) >= inbox_.size())
        return false;
    ReadSelected(row);
    return true;
}

void MailWnd::ReadSelected(int32_t row)
{
    // Stored before the view is tested, so Delete and Reply know the row even when the read view
    // is gone.
    selected_ = row;
    if (!readView_)
        return;
    readView_->SetText(MailTexts::ReadText(inbox_[static_cast<size_t>(row)]), false);
    readView_->RenderText();
    readView_->SetScrollPos(0);
    readView_->Redraw();
}

// On failure the compose fields stay as they are, ready for another try. On success they are
// emptied and the body moves to the history, where Restore Text can fetch it.
void MailWnd::OnSendResult(bool sent)
{
    // Taken before the fields are cleared, as both chat lines name the recipient.
    const std::string name = recipient_ ? recipient_->GetText() : std::string();
    if (!sent) {
        setup_.chat.AddCatalogLine(kNotSentMessage, {name});
        return;
    }
    MailDrafts& drafts = MailDrafts::Program();
    drafts.ClearCompose();
    SetField(recipient_, "", false);
    SetField(subject_, "", false);
    drafts.AddToHistory(BodyText());
    SetBodyText("");
    drafts.body.clear();
    Invalidate();
    setup_.chat.AddCatalogLine(kSentMessage, {name});
}

bool MailWnd::OnCommand(int32_t sender)
{
    MailDrafts& drafts = MailDrafts::Program();
    switch (sender) {
    case kTabsId:
        if (tabs_)
            SetReadMode(tabs_->IsFirstTabSelected());
        return true;
    case kDeleteId:
        // Sends the row's position in the list the server gave. The row stays on screen until
        // another inbox arrives through ShowInbox.
        if (selected_ >= 0 && static_cast<size_t>(selected_) < inbox_.size())
            CommunityRequests::SendMailCommand(setup_.requests, static_cast<uint32_t>(selected_));
        return true;
    case kReplyId: {
        if (tabs_)
            tabs_->SelectSecondTab();
        // Called before the fields are filled, because it sets the focus by itself; the SetFocus
        // below then has the last word and the player can type the answer at once.
        SetReadMode(false);
        if (selected_ >= 0 && static_cast<size_t>(selected_) < inbox_.size()) {
            const Mail& mail = inbox_[static_cast<size_t>(selected_)];
            SetField(recipient_, mail.sender.substr(0, kFieldLimit), true);
            // "Re: " uses 4 of the 25 characters, so at most 21 of the old subject remain. The
            // body is not touched: a draft already there becomes the reply's text.
            SetField(subject_, ("Re: " + mail.subject).substr(0, kFieldLimit), true);
            if (body_)
                body_->SetFocus();
        }
        return true;
    }
    case kSendId: {
        const std::string to = recipient_ ? recipient_->GetText() : std::string();
        const std::string subject = subject_ ? subject_->GetText() : std::string();
        // The prefix is added here and not in the field, so it does not count against the field's
        // limit: 14 characters of prefix and 25 of subject make up to 39. The field itself keeps
        // showing the subject as typed.
        if (corporateMemo_)
            CommunityRequests::SendMail(setup_.requests, true, to, kMemoPrefix + subject, BodyText());
        else
            CommunityRequests::SendMail(setup_.requests, false, to, subject, BodyText());
        return true;
    }
    case kMemoId:
        ToggleCorporateMemo();
        return true;
    case kSupportId:
        // Memo mode has to end first, or Send would still mark the mail as corporate and add the
        // memo prefix to its subject.
        SetCorporateMemo(false);
        if (recipient_) {
            recipient_->SetTextColor(kSupportColor);
            SetField(recipient_, kSupportAddress, false);
        }
        if (subject_) {
            SetField(subject_, subject_->GetText(), true);
            subject_->SetFocus();
        }
        return true;
    case kClearId:
        // The text must reach the history before the editor is emptied, since BodyText reads the
        // editor.
        drafts.AddToHistory(BodyText());
        SetBodyText("");
        drafts.body.clear();
        return true;
    case kRestoreId: {
        std::string restored;
        // Cycles through the history. With A, B stored and C in the editor, the first press shows
        // A and leaves B, C; the next shows B and leaves C, A. Taking before adding also frees a
        // place in a full history. When the history is empty, the editor keeps its text.
        if (drafts.TakeOldest(restored)) {
            drafts.AddToHistory(BodyText());
            SetBodyText(restored);
            drafts.body = restored;
        }
        return true;
    }
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

// Copies each edit to MailDrafts straight away, so no separate save is needed when the screen
// closes.
bool MailWnd::OnTextChanged(int32_t sender)
{
    MailDrafts& drafts = MailDrafts::Program();
    if (sender == kBodyId)
        drafts.body = BodyText();
    else if (sender == kSubjectId && subject_)
        drafts.subject = subject_->GetText();
    else if (sender == kRecipientId && recipient_)
        drafts.recipient = recipient_->GetText();
    else
        return InterfaceScreen::OnTextChanged(sender);
    return true;
}

// Moves the focus from recipient to subject to body. False means the key was not used here: on the
// Read tab, or when neither the recipient nor the subject has the focus.
bool MailWnd::OnTabKey()
{
    if (readMode_)
        return false;
    if (recipient_ && recipient_->HasFocus()) {
        if (subject_)
            subject_->SetFocus();
        return true;
    }
    if (subject_ && subject_->HasFocus()) {
        if (body_) {
            body_->SetFocus();
            body_->Redraw();
        }
        return true;
    }
    return false;
}

// Enter moves on just as Tab does; with the focus in the body this answers false and changes
// nothing.
bool MailWnd::OnEnterKey(int32_t /*sender*/)
{
    return OnTabKey();
}

bool MailWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // The base class sees the click first, but its answer is not used: the result tells only
    // whether a compose field took the focus.
    InterfaceScreen::OnLButtonUp(x, y);
    if (readMode_)
        return false;
    // Hidden fields still have their rectangles, so the Read tab has to be ruled out before this
    // search.
    for (Wnd* part : {static_cast<Wnd*>(recipient_), static_cast<Wnd*>(subject_), static_cast<Wnd*>(body_)}) {
        if (part && part->GetRect().Contains(x, y)) {
            part->SetFocus();
            part->Redraw();
            return true;
        }
    }
    return false;
}
