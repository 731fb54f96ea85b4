#pragma once

#include "ui/text/RichTextEdit.h"

#include <cstdint>
#include <functional>
#include <string>

class ChatBar;

// The one-line editor at the bottom of the chat bar in which the player types chat
// lines and slash commands. Keys go to the chat bar first (history, tabs, paging);
// a character bound to a game action is refused while the player is not typing, so
// keys keep steering the ship. "/r " and "/reply " expand into a tell to the last
// player who sent one, once such a name is known. At most 250 characters.
class ChatBarTextEdit : public RichTextEdit {
public:
    static constexpr int32_t kMostCharacters = 250;
    static constexpr int32_t kHeight = 27;
    static constexpr uint32_t kRecentSeconds = 10;

    // `isGameKey` answers whether a character is bound to a game action; empty: none is.
    ChatBarTextEdit(int32_t x, int32_t y, int32_t width, int32_t fontSize, std::function<bool(int32_t)> isGameKey);
    ~ChatBarTextEdit() override;

    bool OnMouseWheel(int32_t delta) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool IsForbiddenChar(int32_t character) const override;
    void OnTextEdited() override;

    // The entry was changed less than ten seconds ago.
    virtual bool WasEditedRecently() const;
    ChatBar* GetChatBar() const;

    void SetReplyName(const std::string& name) { replyName_ = name; }
    const std::string& GetReplyName() const { return replyName_; }
    // Seconds since 1970, for tests that step the wall clock.
    void SetLastEditTime(uint32_t seconds) { lastEditTime_ = seconds; }

private:
    std::function<bool(int32_t)> isGameKey_;
    std::string replyName_;
    uint32_t lastEditTime_ = 0;
};
