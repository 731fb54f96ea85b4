#pragma once

#include "shell/input/ChatEntry.h"

class GameHud;

// The input router's view of the HUD's chat bar while the HUD exists: the entry line,
// whether the player is typing, and the entry opened by Enter or "/" when the chat
// does not keep the keyboard. The client hands it to the input router while the HUD
// exists; every answer is "no chat bar" once the bar is gone from the HUD.
class HudChatEntry final : public ChatEntry {
public:
    explicit HudChatEntry(GameHud& hud);

    Wnd* GetEntryLine() override;
    bool IsEntryActive() const override;
    bool IsTyping() const override;
    bool IsKeyboardTaken() const override;
    // The bar has no prompt of its own that takes keys.
    bool IsInSpecialState() const override { return false; }
    void ActivateEntry(const std::string& text) override;
    void ApplyChatOptions() override;

private:
    GameHud& hud_;
};
