#pragma once

#include "ui/Wnd.h"

#include <functional>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}
class ButtonWnd;
class ChatLine;
class RichTextSprite;
class StretchWnd;

// The tutorial's small message box over the game view: the guide's portrait, the
// message, a close button and ">> Next". ">> Next" marks the window finished and asks
// the tutorial to move on; the close button asks the owner to close it unfinished.
// Closed unfinished, it tells the player in the chat (catalogue message 24) how to
// have the tutorial again, on the chat line it is given.
class TutorialWnd : public Wnd {
public:
    static constexpr int32_t kLayer = 800005;
    static constexpr int32_t kCloseId = 1;
    static constexpr int32_t kNextId = 2;

    struct Actions {
        // ">> Next" was pressed.
        std::function<void()> next;
        // The close button was pressed.
        std::function<void()> close;
        // Told once, as the window closes or is destroyed.
        std::function<void(TutorialWnd*)> gone;
    };

    TutorialWnd(const std::string& text, Actions actions, ChatLine& chat);
    ~TutorialWnd() override;

    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    void SetFinished() { finished_ = true; }
    bool IsFinished() const { return finished_; }
    ButtonWnd* GetNextButton() const { return next_; }
    RichTextSprite* GetText() const { return text_; }

private:
    void Gone();

    Actions actions_;
    ChatLine& chat_;
    std::unique_ptr<StretchWnd> ownBackground_, ownFrame_;
    std::unique_ptr<ButtonWnd> ownClose_, ownNext_;
    std::unique_ptr<RichTextSprite> ownText_;
    std::unique_ptr<Brisk::Bitmap> portrait_;
    ButtonWnd* next_ = nullptr;
    RichTextSprite* text_ = nullptr;
    bool finished_ = false;
};
