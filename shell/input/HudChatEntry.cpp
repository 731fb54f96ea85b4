#include "shell/input/HudChatEntry.h"

#include "hud/GameHud.h"
#include "hud/chat/ChatBarTextEdit.h"

HudChatEntry::HudChatEntry(GameHud& hud)
    : hud_(hud)
{
}

Wnd* HudChatEntry::GetEntryLine()
{
    ChatBar* bar = hud_.GetChatBar();
    return bar ? bar->GetEntryLine() : nullptr;
}

bool HudChatEntry::IsEntryActive() const
{
    // Open and shown with its entry line: whether the player is typing does not
    // matter here, or a chat line that always keeps the keyboard could not take it
    // back once a screen or Escape let it go.
    ChatBar* bar = hud_.GetChatBar();
    const Wnd* entry = bar ? bar->GetEntryLine() : nullptr;
    return entry && !bar->IsClosed() && !bar->IsHidden() && !entry->IsClosed() && !entry->IsHidden();
}

bool HudChatEntry::IsTyping() const
{
    const ChatBar* bar = hud_.GetChatBar();
    return bar && bar->IsTyping();
}

bool HudChatEntry::IsKeyboardTaken() const
{
    const ChatBar* bar = hud_.GetChatBar();
    return bar && bar->IsKeyboardTaken();
}

void HudChatEntry::ActivateEntry(const std::string& text)
{
    ChatBar* bar = hud_.GetChatBar();
    if (!bar)
        return;
    bar->SetEntryActive(true);
    if (ChatBarTextEdit* entry = bar->GetEntryLine()) {
        entry->SetEditText(text, false, false, true);
        entry->MoveCaretToEnd();
    }
}

void HudChatEntry::ApplyChatOptions()
{
    if (ChatBar* bar = hud_.GetChatBar()) {
        bar->UpdateFocus();
        bar->RebuildTabButtons();
        bar->RefreshTabs();
    }
}
