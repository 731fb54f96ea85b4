/*
 * Gives chat entry requests to the HUD's chat bar, looked up anew on each call; with no bar,
 * queries answer null or false and actions do nothing.
 */
#include "shell/HudChatEntry.h"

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
    const ChatBar* bar = hud_.GetChatBar();
    return bar && bar->IsEntryActive();
}

bool HudChatEntry::IsTyping() const
{
    const ChatBar* bar = hud_.GetChatBar();
    return bar && bar->IsTyping();
}

void HudChatEntry::ActivateEntry(const std::string& text)
{
    ChatBar* bar = hud_.GetChatBar();
    if (!bar)
        return;
    bar->SetEntryActive(true);
    if (ChatBarTextEdit* entry = bar->GetEntryLine()) {
        entry->SetEditText(text, false, false, true);
        // The caret goes behind the preset text, so after the router's "/" typing continues the
        // command.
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
