/*
 * Runs the log-in window: it builds the child controls, turns their events into log-in, new-user
 * and exit requests to the client object, and keeps the remembered accounts in step with the
 * fields. A log-in takes two steps: RequestLogin notes the wish and asks for a connection, and
 * TryLogin sends the fields once the client reports it up. The attempt count, the time of the last
 * attempt and the pending flag link these steps to the later answers. Children are made in the
 * constructor but handed over in OnAttached, which must run before the fields are used with focus
 * or stored accounts.
 */
#include "client/frontend/LoginWnd.h"

#include "client/frontend/LoginWndClient.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/TextSprite.h"
#include "net/ServiceAddresses.h"
#include "platform/system/System.h"
#include "platform/input/VirtualKeys.h"
#include "ui/KeyboardFocus.h"
#include "ui/PointerState.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdio>
#include <utility>

namespace {

// The children's places relative to the window's top left corner.
struct Place {
    int32_t x, y, width, height;
};
constexpr Place kNameEdit{194, 107, 215, 36};
constexpr Place kPasswordEdit{194, 171, 215, 36};
constexpr Place kRememberBox{386, 209, 20, 17};
constexpr Place kEnterButton{285, 276, 126, 85};
constexpr Place kMessageLine{28, 285, 230, 74};
constexpr Place kNewUserButton{96, 387, 239, 48};
constexpr Place kExitButton{135, 453, 160, 49};
constexpr Place kVersionLabel{356, 5, 80, 15};
constexpr Place kLinkArea{246, 238, 158, 15};

constexpr const char* kEditFont = "Atomic Clock Radio";
constexpr int32_t kEditFontSize = 20;
constexpr int32_t kEditTextX = 4;
constexpr int32_t kEditTextY = 8;
constexpr const char* kMessageFont = "Courier New";
constexpr int32_t kMessageFontSize = 16;
constexpr uint32_t kMessageColor = 0xC7C7C7;
constexpr const char* kVersionFont = "Courier";
constexpr int32_t kVersionFontSize = 16;
constexpr uint32_t kVersionColor = 0x7A7A7A;
constexpr size_t kShortestName = 2;

using ServiceAddresses::kSupportEmail;
using ServiceAddresses::kSupportPage;

std::string FailureText(int32_t code)
{
    // Code 0, which TryLogin passes for fields that are too short, takes the default text, so the
    // player sees the same message as for an unrecognized name.
    switch (code) {
    case 2:
        return "This account has been banned. Please refer to the rules of conduct in the readme.txt file.";
    case 3:
        return std::string("Could not connect to Wharfhold server. Go to ") + kSupportPage + " for help.";
    default:
        return "Username or password not recognized.";
    }
}

std::string VersionText()
{
    char text[32];
    std::snprintf(text, sizeof text, "v1.%d", LoginWnd::kBuildNumber);
    return text;
}

// Gives null after logging the name of the call that could not be made; callers must test the
// result and skip their request.
LoginWndClient* Client(const char* call)
{
    LoginWndClient* client = Brisk::ServiceSlot<LoginWndClient>::Get();
    if (!client)
        Brisk::LogNotHandled("LoginWndClient", call);
    return client;
}

void MakePlain(TextEditWnd& edit)
{
    edit.GetTextSprite().SetAntialiased(false);
    edit.SetFontScaling(false);
}

}  // namespace

// The raw pointer stays valid after attaching, because AttachAll releases the child to the window
// list without destroying it. If the window is never attached, waiting_ still owns the children
// and frees them.
template <typename Child> Child* LoginWnd::Keep(std::unique_ptr<Child> child, int32_t id)
{
    Child* raw = child.get();
    raw->SetID(id);
    waiting_.push_back(std::move(child));
    return raw;
}

LoginWnd::LoginWnd(int32_t x, int32_t y, int32_t width, int32_t height)
    : Wnd(x, y, width, height, -1.0), lastAttemptTime_(Brisk::GetUnixTime())
{
    // Children take screen positions, not positions inside the window: with the window at 296,126
    // the name field lands at 490,233.
    auto at = [&](const Place& place) { return std::pair<int32_t, int32_t>{x + place.x, y + place.y}; };
    // Children are attached in the order of these Keep calls, the background first. Id 0 marks the
    // ones whose events this window does not tell apart.
    background_ = Keep(std::make_unique<StretchWnd>(x, y, width, height, "ArcadeBackgroundLogin", nullptr), 0);
    // The pointer over the background still belongs to this window (the link area).
    background_->SetStopsHover(false);
    message_ = Keep(std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = at(kMessageLine).first,
                        .y = at(kMessageLine).second,
                        .width = kMessageLine.width,
                        .height = kMessageLine.height,
                        .fontName = kMessageFont,
                        .fontSize = kMessageFontSize,
                        .color = kMessageColor,
                        .systemMemory = true }),
        0);
    version_ = Keep(RichTextSprite::Label({ .x = at(kVersionLabel).first,
                        .y = at(kVersionLabel).second,
                        .width = kVersionLabel.width,
                        .height = kVersionLabel.height,
                        .text = VersionText(),
                        .fontName = kVersionFont,
                        .fontSize = kVersionFontSize,
                        .color = kVersionColor }),
        0);
    auto edit = [&](const Place& place, bool password, int32_t id) {
        auto field = std::make_unique<TextEditWnd>(TextEditWndParams { .x = at(place).first,
            .y = at(place).second,
            .width = place.width,
            .height = place.height,
            .fontName = kEditFont,
            .fontSize = kEditFontSize,
            .textXOffset = kEditTextX,
            .textYOffset = kEditTextY,
            .characterLimit = kFieldLimit,
            .password = password });
        return Keep(std::move(field), id);
    };
    nameEdit_ = edit(kNameEdit, false, kNameEditId);
    passwordEdit_ = edit(kPasswordEdit, true, kPasswordEditId);
    auto button = [&](const Place& place, const char* skin, int32_t id) {
        return Keep(std::make_unique<ButtonWnd>(at(place).first, at(place).second, place.width, place.height, skin, ButtonLook::kSkinSprite,
                                                false),
                    id);
    };
    enter_ = button(kEnterButton, "ArcadeButtonEnter", kEnterId);
    // Stays lit while a log-in is under way.
    enter_->SetToggle(true);
    newUser_ = button(kNewUserButton, "ArcadeButtonNewUser", kNewUserId);
    exit_ = button(kExitButton, "ArcadeButtonExit", kExitId);
    remember_ = button(kRememberBox, "ArcadeCheckboxSmall", kRememberId);
    remember_->SetToggle(true);
}

LoginWnd::~LoginWnd() = default;

void LoginWnd::AttachAll()
{
    // Ownership passes to the list with release; clearing the vector afterwards only drops empty
    // pointers.
    for (std::unique_ptr<Wnd>& child : waiting_)
        AttachChild(child.release(), kNextChildSlot, nullptr, false);
    waiting_.clear();
}

void LoginWnd::OnAttached()
{
    AttachAll();
    nameEdit_->SetFocus();
    // Loading sets the check box and rememberFlag_, which the two conditions below read, so it has
    // to come first.
    LoadAccounts();
    if (remember_->IsSelected() && accounts_.Count() > 0) {
        const RememberedAccounts::Entry& last = accounts_.Entries().back();
        nameEdit_->SetEditText(last.name);
        passwordEdit_->SetEditText(last.password);
        passwordEdit_->SetFocus();
    }
    MakePlain(*nameEdit_);
    MakePlain(*passwordEdit_);
    version_->SetAntialiased(false);
    // This runs after the last entry was filled in, so when the flag is set the stored last name
    // replaces that entry's name, and its password is looked up again.
    if (rememberFlag_)
        FillLastAccount();
    SetMessage("Enter your name and password to log in.");
}

void LoginWnd::Close()
{
    // A second call returns here, so the account is stored and the client told only once per
    // window.
    if (IsClosed())
        return;
    // The fields are read while the window is still open, before the base class closes it.
    StoreCurrentAccount();
    if (LoginWndClient* client = Client("OnLoginWndClosed"))
        client->OnLoginWndClosed(this);
    Wnd::Close();
}

// --- the log-in

void LoginWnd::SetMessage(const std::string& text)
{
    if (text.empty())
        message_->Clear(true);
    else
        message_->SetText(text, false);
}

std::string LoginWnd::GetMessage() const
{
    return message_->GetText();
}

void LoginWnd::OnLoginServerConnected()
{
    // A connection that comes up without a pending request sends nothing.
    if (loginRequested_)
        TryLogin();
}

void LoginWnd::OnConnectionLost()
{
    // The pending flag is left alone, so a request that was not sent yet is tried again when the
    // client next reports a connection.
    attempts_ = 0;
    SetMessage("Network error, connection lost.");
}

void LoginWnd::RequestLogin()
{
    enter_->SetSelected(true);
    // The flag is set before the client is asked to connect, so that a connection reported during
    // that very call already finds the request pending.
    loginRequested_ = true;
    if (LoginWndClient* client = Client("ConnectLoginServer"))
        client->ConnectLoginServer();
}

void LoginWnd::TryLogin()
{
    LoginWndClient* client = Client("IsLoginServerConnected");
    if (!client || !client->IsLoginServerConnected() || attempts_ > kMostAttempts)
        return;
    const std::string name = nameEdit_->GetText();
    const std::string password = passwordEdit_->GetText();
    // Lengths are counted in bytes, and one character in either field is enough to refuse. The
    // failure path also releases the Enter button and clears the attempt count.
    if (name.size() < kShortestName || password.size() < kShortestName) {
        ShowLoginFailure(0);
        return;
    }
    client->SendLogin(name, password);
    client->SetCredentials(name, password);
    SetMessage("Logging on...");
    ++attempts_;
    // Cleared once the log-in is sent, so that a later connection report does not send it a second
    // time.
    loginRequested_ = false;
    lastAttemptTime_ = Brisk::GetUnixTime();
}

void LoginWnd::ShowLoginFailure(int32_t code)
{
    enter_->SetSelected(false);
    SetMessage(FailureText(code));
    // Besides allowing new attempts, a zero count makes HasAttempted false, which lets the New
    // User button work at once.
    attempts_ = 0;
}

void LoginWnd::OnLoginAccepted()
{
    // Nothing to do yet: the galaxy list that follows closes this window.
}

void LoginWnd::ExitProgram()
{
    // The account is stored even when no client is installed to take the quit request.
    StoreCurrentAccount();
    if (LoginWndClient* client = Client("RequestQuit"))
        client->RequestQuit();
}

// --- remembered accounts

void LoginWnd::SaveAccounts()
{
    // The check box and its mirror live in this window, so they are copied into the record just
    // before it is written; LoadAccounts does the reverse. Both pass the same machine id, and a
    // change to one call needs the same change in the other.
    accounts_.remember = remember_->IsSelected();
    accounts_.rememberClicked = rememberFlag_;
    accounts_.Save(kAccountsFile, Platform::MachineId());
}

void LoginWnd::LoadAccounts()
{
    accounts_.Load(kAccountsFile, Platform::MachineId());
    remember_->SetSelected(accounts_.remember);
    rememberFlag_ = accounts_.rememberClicked;
}

// With the box cleared the typed name is forgotten. With it set, an empty or overlong name or
// password leaves the entries as they are. The file is saved in all three cases.
void LoginWnd::StoreCurrentAccount()
{
    const std::string name = nameEdit_->GetText();
    const std::string password = passwordEdit_->GetText();
    auto fits = [](const std::string& text) { return !text.empty() && text.size() <= RememberedAccounts::kMostTextLength; };
    if (!remember_->IsSelected())
        accounts_.Forget(name);
    else if (fits(name) && fits(password))
        accounts_.Remember(name, password);
    SaveAccounts();
}

void LoginWnd::FillLastAccount()
{
    // The name must be in the field before OnNameChanged runs, since that method looks up whatever
    // the field holds.
    nameEdit_->SetEditText(accounts_.LastName());
    OnNameChanged();
}

void LoginWnd::ShowKnownAccount(const std::string& name)
{
    nameEdit_->SetEditText(name);
    passwordEdit_->SetFocus();
    OnNameChanged();
}

void LoginWnd::OnNameChanged()
{
    std::string name, password;
    // Find's result goes straight into Get, whose false answer stands for an unknown name. A
    // remembered name replaces the password even if the player typed one; an unknown name clears
    // it only while passwordAutoFilled_ holds, that is, until a change in the password field has
    // been reported.
    if (accounts_.Get(accounts_.Find(nameEdit_->GetText()), name, password)) {
        passwordEdit_->SetEditText(password);
        remember_->SetSelected(true);
    } else if (passwordAutoFilled_) {
        passwordEdit_->SetEditText("");
    }
}

// --- input

bool LoginWnd::InLinkArea(int32_t x, int32_t y) const
{
    const int32_t left = GetX() + kLinkArea.x;
    const int32_t top = GetY() + kLinkArea.y;
    // The right and bottom edges are outside: with the window at 296,126 the area covers x 542 to
    // 699 and y 364 to 378.
    return x >= left && x < left + kLinkArea.width && y >= top && y < top + kLinkArea.height;
}

void LoginWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    // Give the typing back to the field it left, unless another window took it.
    KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    // Focus is taken only when nobody holds it, so a field of another window is left alone.
    // nameHadFocus_ starts true, which makes the name field the first choice.
    if (keyboard && !IsClosed() && keyboard->GetFocus() == nullptr)
        (nameHadFocus_ ? nameEdit_ : passwordEdit_)->SetFocus();
}

double LoginWnd::NextTickDueIn() const
{
    const KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    // This is the same condition that Tick acts on, and the two must change together; otherwise
    // the return of the focus would wait for the base class's next tick.
    if (keyboard && !IsClosed() && keyboard->GetFocus() == nullptr)
        return 0.0;
    return Wnd::NextTickDueIn();
}

bool LoginWnd::OnMouseMove(int32_t x, int32_t y)
{
    const bool result = Wnd::OnMouseMove(x, y);
    const bool over = HitTest(x, y) && InLinkArea(x, y);
    // The cursor is set while the pointer is over the link and once more as it leaves. Other moves
    // do not touch it, so a cursor chosen by another window stays.
    if (over || overLink_) {
        if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
            pointer->SetCursor(over ? kHandCursor : kArrowCursor, true, false);
    }
    overLink_ = over;
    return result;
}

bool LoginWnd::OnLButtonUp(int32_t x, int32_t y)
{
    Wnd::OnLButtonUp(x, y);
    // A button released outside the window, or while it is hidden, is reported as not handled.
    if (!HitTest(x, y) || IsHidden())
        return false;
    // The message line hears its own clicks (its links) as a window of the list.
    if (InLinkArea(x, y))
        SetMessage(std::string("Please send an email to ") + kSupportEmail + " requesting your password.");
    return true;
}

bool LoginWnd::OnKeyDown(int32_t key)
{
    Wnd::OnKeyDown(key);
    if (key != Platform::VirtualKey::Escape)
        return false;
    // Exit happens on release, and only if the press was seen here too; an Escape pressed in
    // another window and released over this one does not end the program.
    escapePressed_ = true;
    return true;
}

bool LoginWnd::OnKeyUp(int32_t key)
{
    Wnd::OnKeyUp(key);
    if (key != Platform::VirtualKey::Escape || !escapePressed_)
        return false;
    escapePressed_ = false;
    ExitProgram();
    return true;
}

// Tab switches between the two fields; from anywhere but the name field it goes to the name field.
bool LoginWnd::OnTabKey()
{
    (nameEdit_->HasFocus() ? passwordEdit_ : nameEdit_)->SetFocus();
    return true;
}

bool LoginWnd::OnEnterKey(int32_t sender)
{
    // Enter in the name field only moves on to the password; in the password field it does the
    // same as the Enter button.
    if (sender == kNameEditId)
        passwordEdit_->SetFocus();
    else if (sender == kPasswordEditId)
        RequestLogin();
    return true;
}

bool LoginWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kEnterId:
        RequestLogin();
        return true;
    case kNewUserId:
        // After an attempt that is still counted, the button waits for more than 6 whole seconds:
        // with an attempt at second 100, a click at 106 does nothing and one at 107 works. The
        // click counts as handled either way.
        if (!HasAttempted() || Brisk::GetUnixTime() - lastAttemptTime_ > kNewUserPauseSeconds) {
            // Closing stores the typed account before the new window opens, and no member of this
            // window is used afterwards.
            Close();
            if (LoginWndClient* client = Client("OpenNewUserWnd"))
                client->OpenNewUserWnd();
        }
        return true;
    case kExitId:
        ExitProgram();
        return true;
    case kRememberId:
        rememberFlag_ = remember_->IsSelected();
        return true;
    default:
        return false;
    }
}

bool LoginWnd::OnTextChanged(int32_t sender)
{
    if (sender == kNameEditId)
        OnNameChanged();
    else if (sender == kPasswordEditId)
        passwordAutoFilled_ = false;
    return true;
}

bool LoginWnd::OnFocusChanged(Brisk::DrawListElement* focus)
{
    // Focus moving to anything else, or to nothing, leaves the flag unchanged; that is how Tick
    // knows which field had the typing last.
    if (focus == nameEdit_)
        nameHadFocus_ = true;
    else if (focus == passwordEdit_)
        nameHadFocus_ = false;
    return false;
}
