/*
 * Handles typing modes, keys, input history and submitted lines for the chat bar. In toggle mode
 * Enter flips entryActive_ and the keyboard focus follows through UpdateFocus; in always-focused
 * mode the entry keeps the focus, and IsKeyboardTaken decides whether a key belongs to the chat or
 * the game. OnEnterKey parses the text, passes the command to RunCommand, stores it in the history
 * and clears the entry. RunCommand changes the bar itself, sends a request or calls the session's
 * callback.
 */
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TimeText.h"
#include "game/text/ChatMessage.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "platform/input/VirtualKeys.h"
#include "protocol/requests/ColonyRequests.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/TradeRequests.h"
#include "ui/KeyboardFocus.h"
#include "ui/ScreenRegistry.h"
#include "ui/text/EditInput.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ScrollBarWnd.h"

// The entry line's side of the chat bar: typing modes and focus, the keys, the input
// history and what a finished line does.

namespace VK = Platform::VirtualKey;

namespace {

constexpr float kKeyboardTakenSeconds = 2.0f;
constexpr uint8_t kCancelProtectionAction = 8;

}  // namespace

// --- typing modes

bool ChatBar::IsAlwaysFocused() const
{
    // With no options there is no setting to read, and the bar counts as always focused.
    return !setup_.options || setup_.options->chatKeepsFocus;
}

bool ChatBar::IsTyping() const
{
    // entryActive_ is the mode the player chose, while HasFocus() is where the keyboard really is;
    // both must hold, since another window may have the focus while the mode stays on. The answer
    // is false in always-focused mode, even while text is being entered.
    return entry_ && entry_->HasFocus() && entryActive_ && setup_.options && !setup_.options->chatKeepsFocus;
}

bool ChatBar::IsChatFocused() const
{
    return !IsAlwaysFocused() && entry_ && entry_->HasFocus();
}

bool ChatBar::IsKeyboardTaken() const
{
    if (IsChatFocused() || EditInput::IsKeyHeld(VK::Menu))
        return true;
    // In always-focused mode IsChatFocused() is false, so a recent click or a held Alt is what
    // gives the arrow keys to the chat. The bound is strict: 1.9 s after the release still counts,
    // 2.0 s does not.
    return entry_ && entry_->WasReleasedOn() && entry_->SecondsSinceRelease() < kKeyboardTakenSeconds;
}

void ChatBar::SetEntryActive(bool active)
{
    entryActive_ = active;
    UpdateFocus();
}

void ChatBar::UpdateFocus()
{
    if (!entry_)
        return;
    if (entryActive_ || IsAlwaysFocused()) {
        entry_->SetFocus();
        hasKeyboardFocus_ = true;
    } else {
        // The focus is given up only if the entry line has it, so a focus held by another window
        // is left alone.
        if (entry_->HasFocus())
            entry_->ReleaseFocus();
        hasKeyboardFocus_ = false;
    }
    Invalidate();
}

// --- keys

bool ChatBar::ScreenHoldsFocus() const
{
    const ScreenRegistry* screens = Brisk::ServiceSlot<ScreenRegistry>::Get();
    const KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    const Wnd* screen = screens ? screens->GetCurrentScreen() : nullptr;
    if (!screen || !keyboard)
        return false;
    // Walks from the focused window up through its parents, so a field nested several levels
    // inside the screen still counts as the screen's.
    for (const Wnd* window = keyboard->GetFocus(); window; window = window->GetParentWnd())
        if (window == screen)
            return true;
    return false;
}

bool ChatBar::OnKeyDown(int32_t key)
{
    // Up and Down count as handled even when the history has nothing further in that direction, so
    // the entry line does not pass them on to its own editor.
    if (IsKeyboardTaken()) {
        const bool alt = EditInput::IsKeyHeld(VK::Menu);
        switch (key) {
        case VK::Up:
            BrowseHistory(true);
            return true;
        case VK::Down:
            BrowseHistory(false);
            return true;
        case VK::Delete:
            if (entry_)
                entry_->DeleteAtCaret();
            return true;
        case VK::Comma:
            // Without Alt the key is ordinary typing and goes back unhandled.
            if (!alt)
                return false;
            PreviousTab();
            return true;
        case VK::Period:
            if (!alt)
                return false;
            NextTab();
            return true;
        default:
            return false;
        }
    }
    // A full-size screen whose field has the keyboard keeps its paging keys.
    if (ScreenHoldsFocus())
        return false;
    if (key == VK::PageUp || key == VK::PageDown) {
        ScrollTabPage(key == VK::PageDown, -1);
        return true;
    }
    return false;
}

// --- history

void ChatBar::PushHistory(const std::string& line)
{
    // The newest line sits at the front, so the one dropped from the back is the oldest. Resetting
    // the cursor makes the next step back start at the line just stored.
    if (history_.size() >= kMostHistory)
        history_.pop_back();
    history_.push_front(line);
    historyCursor_ = 0;
}

bool ChatBar::BrowseHistory(bool older)
{
    if (!entry_)
        return false;
    const size_t count = history_.size();
    if (older) {
        // The cursor stops at the oldest entry: with 3 lines it runs from 0 to 3, and a further
        // step back changes nothing.
        if (count == 0 || historyCursor_ >= count)
            return false;
        // The unsent text is saved only on leaving position 0; later steps would overwrite it with
        // a line from the history.
        if (historyCursor_ == 0)
            unsentText_ = entry_->GetEditText();
        ++historyCursor_;
    } else {
        if (historyCursor_ == 0)
            return false;
        --historyCursor_;
    }
    // Cursor 1 is history_[0], the newest line, and cursor 0 brings back the unsent text.
    const std::string& text = historyCursor_ == 0 ? unsentText_ : history_[historyCursor_ - 1];
    entry_->SetEditText(text, false, false, true);
    entry_->MoveCaretToEnd();
    Invalidate();
    return true;
}

// --- a finished line

bool ChatBar::OnEnterKey(int32_t /*sender*/)
{
    bool changed = false;
    // The toggle comes before the text is looked at, so Enter on an empty entry still opens or
    // closes typing.
    if (!IsAlwaysFocused()) {
        SetEntryActive(!entryActive_);
        changed = true;
    }
    if (!entry_)
        return changed;
    entry_->SetCaretPos(0);
    // The names must be fresh before parsing, because Parse takes the character name.
    RefreshNames();
    const ChatCommands::Command command = ChatCommands::Parse(entry_->GetEditText(), setup_.characterName);
    // Nothing to run: the entry is not cleared and the history gains no line.
    if (command.action == ChatCommands::Action::None) {
        UpdateFocus();
        return changed;
    }
    RunCommand(command);
    if (command.alsoSent)
        SendLine(command.text);
    PushHistory(command.text);
    if (entry_) {
        entry_->ClearText();
        entry_->SetFirstColumn(0);
    }
    // Brings the current tab to its newest line, wherever the player had scrolled to. The tab, its
    // view and its scroll bar may each be absent.
    if (Tab* tab = currentTab_ < static_cast<int32_t>(tabs_.size()) ? &tabs_[static_cast<size_t>(currentTab_)] : nullptr) {
        if (tab->view) {
            tab->view->SetScrollFraction(1.0f);
            tab->view->RenderText();
        }
        if (tab->scrollBar)
            tab->scrollBar->ScrollToEnd();
    }
    UpdateFocus();
    Invalidate();
    RedrawOverScreen();
    return changed;
}

void ChatBar::SendLine(const std::string& text)
{
    CommunityRequests::SendChatLine(0, 0, 0, text);
}

void ChatBar::ShowGameTipsNotice(bool tipsWereOn)
{
    ChatMessage message;
    message.FromCatalog(tipsWereOn ? kTipsOffMessage : kTipsOnMessage);
    AddMessage(message);
}

void ChatBar::RunCommand(const ChatCommands::Command& command)
{
    using ChatCommands::Action;
    switch (command.action) {
    case Action::None:
        return;
    case Action::SendLine:
        SendLine(command.text);
        return;
    case Action::ToggleBackground:
        ToggleBackground();
        return;
    case Action::CancelProtection:
        // The player typed the command out in full: it is sent as it stands.
        ColonyRequests::SendGameAction(kCancelProtectionAction, 0, 0, false, 0);
        return;
    case Action::Minimise:
        // The session is told before the bar changes its own size, here and for Maximise.
        if (setup_.sessionCommands)
            setup_.sessionCommands(command);
        Minimise();
        return;
    case Action::Maximise:
        if (setup_.sessionCommands)
            setup_.sessionCommands(command);
        // From size state 0 the command brings back the earlier size instead of maximising, so
        // going from there to the maximum takes two commands.
        if (sizeState_ == 0)
            RestoreSize();
        else
            Maximise();
        return;
    case Action::ShowTime:
        AddSystemText("Local time is now " + Brisk::FormatTimeText(Now(), Brisk::TimeTextOptions {.numericDate = true, .colour = true}));
        return;
    case Action::Trade:
        // No trade is asked for while a duel runs.
        if (!command.argument.empty() && !(setup_.isDueling && setup_.isDueling())) {
            // The session hears of the trade only when an offer goes out; with an empty argument
            // or during a duel neither call is made.
            TradeRequests::SendTradeOffer(0, 0, 0, 0, command.argument);
            if (setup_.sessionCommands)
                setup_.sessionCommands(command);
        }
        return;
    case Action::SaveLog:
        WriteChatLog(false, "");
        return;
    case Action::CycleFuelMessages:
        if (setup_.options)
            AddSystemText(setup_.options->CycleFuelMessages());
        return;
    case Action::Warp: {
        ChatMessage message;
        message.FromCatalog(kWarpMessage);
        AddMessage(message);
        if (setup_.sessionCommands)
            setup_.sessionCommands(command);
        return;
    }
    case Action::Scan:
        CommunityRequests::SendScanRequest();
        return;
    default:
        break;
    }
    // What steers the session or opens its screens is the session's.
    if (setup_.sessionCommands)
        setup_.sessionCommands(command);
    else
        Brisk::LogNotHandled("ChatBar", ChatCommands::ActionName(command.action));
}
