#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class ButtonWnd;
class RichTextSprite;
class StretchWnd;

// What a confirmation dialog is made from: its place and size (-1: see the
// constructor), its title, message and button texts, how many seconds it stays
// without an answer, and whether it has a close button.
struct AreYouSureWndParams {
    int32_t x = -1;
    int32_t y = -1;
    int32_t width = -1;
    int32_t height = -1;
    std::string title;
    std::string message;
    std::string yesText;
    std::string noText;
    double lifetime = 9999.0;  // AreYouSureWnd::kDefaultLifetime
    bool withCloseButton = false;
};

// The yes/no dialog of the whole client: a blue plasma panel with a title, a rich-text
// message, a yes and a no button and optionally a close button, answering to Y, N,
// Enter (yes) and Escape (no, or only closing when the dialog has a close button).
// The owner learns the answer from OnCommand(the dialog's id) on the parent, which
// then reads GetResult, or from the yes and no callbacks; subclasses carry their own
// action instead. The dialog closes itself after any answer, and when its lifetime
// runs out without one.
//
// Without a parent and without callbacks an answer only sets the result and closes.
// A dialog never attached owns its parts and frees them with itself.
class AreYouSureWnd : public Wnd {
public:
    static constexpr int32_t kDefaultWidth = 400;
    static constexpr int32_t kDefaultHeight = 200;
    static constexpr int32_t kLayer = 65000;
    static constexpr double kDefaultLifetime = 9999.0;
    static constexpr uint32_t kTextColor = 0xC7C7C7;
    // The ids its buttons report to it.
    static constexpr int32_t kYesId = 1;
    static constexpr int32_t kNoId = 2;
    static constexpr int32_t kCloseId = 3;
    static constexpr int32_t kEscape = 27;
    static constexpr int32_t kEnter = 13;

    // Plain functions, or lambdas over what the owner keeps.
    using Callback = std::function<void()>;

    // A width or height of -1 is 400 or 200; an x or y of -1 places the dialog over the
    // open full-size screen, or centred on the layout when none is open.
    explicit AreYouSureWnd(const AreYouSureWndParams& params);
    ~AreYouSureWnd() override;

    // --- window
    bool OnChar(int32_t character) override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // --- answers
    virtual void OnYes();
    virtual void OnNo();
    // The close button's action, and Escape's when the dialog has a close button.
    virtual void OnCloseBox() {}
    // False while the chat entry line holds the keys and the option that keeps it
    // active is off: the dialog then leaves the keys to the chat line.
    virtual bool AcceptsKeys() const;

    void SetYesCallback(Callback callback) { yesCallback_ = std::move(callback); }
    void SetNoCallback(Callback callback) { noCallback_ = std::move(callback); }
    // Runs once as the dialog closes, however it closes: owners that keep a pointer to
    // their open dialog (so as not to open a second one) forget it there.
    void SetClosedCallback(Callback callback) { closedCallback_ = std::move(callback); }
    // 1 after a yes, 0 otherwise.
    uint8_t GetResult() const { return result_; }
    bool EscapeMeansNo() const { return escapeMeansNo_; }

    ButtonWnd* GetYesButton() const { return yes_; }
    ButtonWnd* GetNoButton() const { return no_; }
    ButtonWnd* GetCloseButton() const { return close_; }
    RichTextSprite* GetMessage() const { return message_; }
    RichTextSprite* GetTitle() const { return title_; }
    StretchWnd* GetBackground() const { return background_; }

protected:
    // Subclasses that lay the dialog out anew replace its parts before it is attached.
    void ReplaceMessage(std::unique_ptr<RichTextSprite> message);
    void ReplaceTitle(std::unique_ptr<RichTextSprite> title);
    void ReplaceYesButton(std::unique_ptr<ButtonWnd> button);
    void ReplaceNoButton(std::unique_ptr<ButtonWnd> button);
    // Tells the parent OnCommand(the dialog's id), when there is a parent.
    void NotifyParent();

private:
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownBackground_;
    std::unique_ptr<ButtonWnd> ownYes_, ownNo_, ownClose_;
    std::unique_ptr<RichTextSprite> ownMessage_, ownTitle_;
    StretchWnd* background_ = nullptr;
    ButtonWnd* yes_ = nullptr;
    ButtonWnd* no_ = nullptr;
    ButtonWnd* close_ = nullptr;
    RichTextSprite* message_ = nullptr;
    RichTextSprite* title_ = nullptr;
    uint8_t result_ = 0;
    bool escapeMeansNo_ = true;
    Callback yesCallback_;
    Callback noCallback_;
    Callback closedCallback_;
};
