/*
 * Routes the entry line's input between the chat bar, the text editor and the game. The bar is
 * looked up as the parent window on each use and may be null, so each handler has an answer for
 * that case. Edits record the wall time, which later decides whether Enter counts as handled.
 */
#include "hud/chat/ChatBarTextEdit.h"

#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatReply.h"
#include "platform/input/VirtualKeys.h"
#include "ui/text/EditInput.h"

#include <ctime>
#include <utility>

namespace VK = Platform::VirtualKey;

namespace {

constexpr uint32_t kChatBarTextEditMagenta = 0xFF00FF;
constexpr uint32_t kTextColor = 0xC7C7C7;

uint32_t WallSeconds()
{
    return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace

ChatBarTextEdit::ChatBarTextEdit(int32_t x, int32_t y, int32_t width, int32_t fontSize, std::function<bool(int32_t)> isGameKey)
    : RichTextEdit({ .x = x,
        .y = y,
        .width = width,
        .height = kHeight,
        .fontName = "vt100",
        .fontSize = fontSize,
        .color = kTextColor,
        .keyColor = kChatBarTextEditMagenta,
        .systemMemory = true })
    , isGameKey_(std::move(isGameKey))
{
    SetSingleLine(true);
    SetCharacterLimit(kMostCharacters);
}

ChatBarTextEdit::~ChatBarTextEdit() = default;

ChatBar* ChatBarTextEdit::GetChatBar() const
{
    return dynamic_cast<ChatBar*>(GetParentWnd());
}

bool ChatBarTextEdit::WasEditedRecently() const
{
    // The subtraction is unsigned: if the clock is set back, say from 100 to 95, the result wraps
    // to a huge number and the edit counts as old.
    return WallSeconds() - lastEditTime_ < kRecentSeconds;
}

bool ChatBarTextEdit::IsForbiddenChar(int32_t character) const
{
    const ChatBar* bar = GetChatBar();
    const bool typing = bar && bar->IsTyping();
    // IsTyping() is false in always-focused mode too, so characters bound to the game are refused
    // there as well.
    if (!typing && isGameKey_ && isGameKey_(character))
        return true;
    return RichTextEdit::IsForbiddenChar(character);
}

void ChatBarTextEdit::OnTextEdited()
{
    if (std::optional<std::string> tell = ChatReply::Expand(GetEditText(), replyName_)) {
        SetEditText(*tell, false, false, true);
        MoveCaretToEnd();
    }
    lastEditTime_ = WallSeconds();
}

bool ChatBarTextEdit::OnKeyDown(int32_t key)
{
    bool handled = false;
    ChatBar* bar = GetChatBar();
    if (bar)
        handled = bar->OnKeyDown(key);
    // Keys the bar leaves go to the editor only with Shift held or while the chat has the
    // keyboard; otherwise they stay unhandled.
    if (!handled && bar && (EditInput::IsKeyHeld(VK::Shift) || bar->IsKeyboardTaken()))
        handled = RichTextEdit::OnKeyDown(key);
    else if (!handled && !bar)
        handled = RichTextEdit::OnKeyDown(key);
    // After a recent edit Enter is reported as handled even if neither the bar nor the editor took
    // it.
    if (key == VK::Return)
        return WasEditedRecently() || handled;
    return handled;
}

bool ChatBarTextEdit::OnKeyUp(int32_t key)
{
    const ChatBar* bar = GetChatBar();
    if (!bar || !(bar->IsAlwaysFocused() || bar->IsEntryActive()))
        return false;
    return RichTextEdit::OnKeyUp(key);
}

bool ChatBarTextEdit::OnMouseWheel(int32_t delta)
{
    ChatBar* bar = GetChatBar();
    if (!bar || !IsPointerInside())
        return false;
    // A positive delta goes to older lines. The wheel is consumed even at the end of the history.
    bar->BrowseHistory(delta > 0);
    return true;
}

bool ChatBarTextEdit::OnRButtonUp(int32_t x, int32_t y)
{
    const bool handled = RichTextEdit::OnRButtonUp(x, y);
    if (ChatBar* bar = GetChatBar(); handled && bar && !bar->IsTyping() && !bar->IsAlwaysFocused())
        bar->SetEntryActive(true);
    return handled;
}
