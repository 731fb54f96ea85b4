/*
 * Runs the new-account form from typed fields to a sent request. The constructor builds the
 * children, and OnAttached hands them to the window and starts the login connection early. Done,
 * or Enter in the e-mail field, leads to CreateAccount, which checks the fields and either sends
 * at once or sets creationPending_ and asks for a connection. OnLoginServerConnected then runs
 * CreateAccount again. Enter, Tab and clicks move the focus through FocusField, which keeps
 * tabPosition_ in step.
 */
#include "client/frontend/NewUserWnd.h"

#include "client/frontend/NewUserWndClient.h"
#include "engine/core/CRand.h"
#include "engine/core/Log.h"
#include "engine/draw/TextSprite.h"
#include "game/text/InputChecks.h"
#include "net/LoginCoding.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

namespace {

constexpr const char* kNewUserEditFont = "Atomic Clock Radio";
constexpr const char* kEmailFont = "vt100";
constexpr const char* kNewUserMessageFont = "Courier";
constexpr uint32_t kNewUserMessageColor = 0xC7C7C7;
constexpr int32_t kNewUserEditTextY = 8;
constexpr int32_t kNewUserEditTextX = 6;
constexpr size_t kShortestPassword = 3;

// Gives null when no client is installed and logs the name in call, so callers need just a null
// check before using the result.
NewUserWndClient* NewUserClient(const char* call)
{
    NewUserWndClient* client = Brisk::ServiceSlot<NewUserWndClient>::Get();
    if (!client)
        Brisk::LogNotHandled("NewUserWndClient", call);
    return client;
}

TextEditWnd* MakeEdit(int32_t x, int32_t y, int32_t width, const char* font, int32_t size, bool password, int32_t limit)
{
    return new TextEditWnd({ .x = x,
        .y = y,
        .width = width,
        .height = 40,
        .fontName = font,
        .fontSize = size,
        .textXOffset = kNewUserEditTextX,
        .textYOffset = kNewUserEditTextY,
        .characterLimit = limit,
        .password = password });
}

}  // namespace

// Each child is shifted by the window's distance from kX, kY: at x = 300, dx is 4 and the Done
// button lands at 550 instead of 546. Until OnAttached runs, the children belong to this object
// alone.
NewUserWnd::NewUserWnd(int32_t x, int32_t y, int32_t width, int32_t height)
    : Wnd(x, y, width, height, -1.0)
{
    // The children's places are given for the window at its design place.
    const int32_t dx = x - kX, dy = y - kY;
    background_ = new StretchWnd(x, y, width, height, "ArcadeBackgroundNewUser", nullptr);
    done_ = new ButtonWnd(546 + dx, 558 + dy, 111, 66, "ArcadeButtonDone", ButtonLook::kSkinSprite, false);
    done_->SetID(kDoneId);
    cancel_ = new ButtonWnd(374 + dx, 575 + dy, 146, 49, "ArcadeButtonCancel", ButtonLook::kSkinSprite, false);
    cancel_->SetID(kCancelId);
    edits_[kName] = MakeEdit(471 + dx, 214 + dy, 245, kNewUserEditFont, 20, false, kMostNameChars);
    edits_[kPassword] = MakeEdit(471 + dx, 264 + dy, 245, kNewUserEditFont, 20, true, kMostNameChars);
    edits_[kRepeatedPassword] = MakeEdit(471 + dx, 314 + dy, 245, kNewUserEditFont, 20, true, kMostNameChars);
    edits_[kEmail] = MakeEdit(433 + dx, 377 + dy, 335, kEmailFont, 16, false, kMostEmailChars);
    for (int32_t i = 0; i < kFieldCount; ++i)
        edits_[i]->SetID(kFirstEditId + i);
    message_ = new RichTextSprite({ .x = 326 + dx,
        .y = 434 + dy,
        .width = 375,
        .height = 97,
        .text = kIntroText,
        .fontName = kNewUserMessageFont,
        .fontSize = 16,
        .color = kNewUserMessageColor,
        .systemMemory = true });
    edits_[kName]->SetFocus();
}

NewUserWnd::~NewUserWnd()
{
    // Once attached, the children are no longer this object's to delete; deleting them here too
    // would free them twice.
    if (childrenAttached_)
        return;
    delete background_;
    delete done_;
    delete cancel_;
    delete message_;
    for (TextEditWnd* edit : edits_)
        delete edit;
}

void NewUserWnd::OnAttached()
{
    // A second call must not attach the children again or start another connection.
    if (childrenAttached_)
        return;
    childrenAttached_ = true;
    AttachChild(background_, kNextChildSlot, nullptr, false);
    AttachChild(done_, kNextChildSlot, nullptr, false);
    AttachChild(message_, kNextChildSlot, nullptr, false);
    AttachChild(cancel_, kNextChildSlot, nullptr, false);
    for (TextEditWnd* edit : edits_) {
        AttachChild(edit, kNextChildSlot, nullptr, false);
        edit->GetTextSprite().SetAntialiased(false);
        edit->SetFontScaling(false);
    }
    // Matches the focus the constructor gave to the name field without going through FocusField.
    tabPosition_ = kName;
    if (NewUserWndClient* client = NewUserClient("ConnectLoginServer"))
        client->ConnectLoginServer();
}

bool NewUserWnd::OnCommand(int32_t sender)
{
    if (sender == kDoneId) {
        CreateAccount();
        return true;
    }
    if (sender == kCancelId) {
        // This window closes before the login window is asked for. Nothing after Close reads a
        // member.
        Close();
        if (NewUserWndClient* client = NewUserClient("OpenLoginWnd"))
            client->OpenLoginWnd();
        return true;
    }
    return Wnd::OnCommand(sender);
}

bool NewUserWnd::OnEnterKey(int32_t sender)
{
    // Edit ids run from kFirstEditId in field order, so id 12 is field 2 and Enter there moves to
    // field 3, the e-mail. Ids outside the four edits are left unanswered.
    const int32_t field = sender - kFirstEditId;
    if (field < 0 || field >= kFieldCount)
        return false;
    if (field == kEmail)
        CreateAccount();
    else
        FocusField(field + 1);
    return true;
}

bool NewUserWnd::OnTabKey()
{
    // The edit that really has the focus decides where Tab goes; the remainder wraps the e-mail,
    // (3 + 1) % 4 = 0, back to the name.
    for (int32_t i = 0; i < kFieldCount; ++i) {
        if (edits_[i]->HasFocus()) {
            FocusField((i + 1) % kFieldCount);
            return true;
        }
    }
    // No edit has the focus, so Tab goes on from the last position FocusField recorded.
    FocusField((tabPosition_ + 1) % kFieldCount);
    return true;
}

bool NewUserWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // A click inside an edit also records its position for a later Tab, and the base class still
    // gets the event.
    for (int32_t i = 0; i < kFieldCount; ++i) {
        if (edits_[i]->GetRect().Contains(x, y))
            FocusField(i);
    }
    return Wnd::OnLButtonUp(x, y);
}

void NewUserWnd::Close()
{
    // The client's own close of its window comes back here; close once.
    if (closing_ || IsClosed())
        return;
    // Set before the client is called, because CloseNewUserWnd can call Close again and would
    // otherwise recurse.
    closing_ = true;
    if (NewUserWndClient* client = NewUserClient("CloseNewUserWnd"))
        client->CloseNewUserWnd();
    // The edits give up the keyboard focus before the base class closes the window.
    for (TextEditWnd* edit : edits_)
        edit->ReleaseFocus();
    Wnd::Close();
}

void NewUserWnd::OnLoginServerConnected()
{
    // The fields are read and checked afresh, so what the player changed while waiting is what
    // gets sent.
    if (creationPending_)
        CreateAccount();
}

// The checks run in a fixed order and the first failure ends the attempt with its message, before
// the client is involved. A password of 2 bytes is refused, one of 3 passes.
void NewUserWnd::CreateAccount()
{
    const std::string name = FieldText(kName);
    const std::string password = FieldText(kPassword);
    const std::string email = FieldText(kEmail);
    if (!IsValidPersonName(name) || password.size() < kShortestPassword)
        return ShowRefusal(kInvalidNameText, kNoCode);
    if (!PasswordsMatch())
        return ShowRefusal(kPasswordMismatchText, kNoCode);
    if (!IsValidEmailAddress(email))
        return ShowRefusal(kInvalidEmailText, kNoCode);

    NewUserWndClient* client = NewUserClient("SendNewAccount");
    if (!client)
        return;
    if (client->IsLoginServerConnected()) {
        uint32_t wordA = 0, wordB = 0;
        MakeMachineWords(wordA, wordB);
        // A false result means the connection dropped after the test above; control then falls
        // through to the reconnect below. The credentials are handed over only once the request
        // has gone out.
        if (client->SendNewAccount(name, password, email, wordA, wordB)) {
            creationPending_ = false;
            client->SetCredentials(name, password);
            return;
        }
    }
    // Not connected (or the connection went as the request was made): it runs again
    // once the client reports the connection up.
    creationPending_ = true;
    client->ConnectLoginServer();
    message_->SetText(kConnectingText, false);
}

void NewUserWnd::ShowRefusal(const std::string& text, int32_t code)
{
    // For kNameExistsCode the caller's text is ignored in favour of the fixed text with the
    // support address added. Any other code shows the text as given.
    if (code == kNameExistsCode)
        message_->SetText(std::string(kNameExistsText) + kSupportEmail, false);
    else
        message_->SetText(text, false);
    message_->Redraw();
}

void NewUserWnd::ShowConnectFailure(const std::string& text)
{
    // Without this, a later connection report would send the abandoned request without the player
    // pressing Done.
    creationPending_ = false;
    ShowRefusal(text, kNoCode);
}

void NewUserWnd::OnAccountCreated()
{
    // Closes first, so this window is already on its way out when the client opens the login
    // window.
    Close();
    if (NewUserWndClient* client = NewUserClient("ShowAccountCreated"))
        client->ShowAccountCreated();
}

bool NewUserWnd::PasswordsMatch() const
{
    return FieldText(kPassword) == FieldText(kRepeatedPassword);
}

void NewUserWnd::MakeMachineWords(uint32_t& wordA, uint32_t& wordB)
{
    NewUserWndClient* client = NewUserClient("GetMachineId");
    // With no client the machine id counts as 0 and the words are still made.
    LoginCoding::MakeMachineWords(client ? client->GetMachineId() : 0, Brisk::SharedCRand(), wordA, wordB);
}

std::string NewUserWnd::GetMessageText() const
{
    return message_->GetText();
}

std::string NewUserWnd::FieldText(Field field) const
{
    return edits_[field]->GetText();
}

// The position must be 0 to kFieldCount - 1; it is used as an index without a check.
void NewUserWnd::FocusField(int32_t position)
{
    tabPosition_ = position;
    edits_[position]->SetFocus();
}
