#pragma once

#include "ui/KeyDownTable.h"
#include "ui/text/TextWnd.h"

#include <cstdint>
#include <memory>
#include <string>

class StretchWnd;

// What a one-line text field is made from: its box, the font, where the text sits in
// the box, how many characters it takes, and its look.
struct TextEditWndParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string fontName;
    int32_t fontSize = 0;
    // The text's offset from the box's left and top edges.
    int32_t textXOffset = 0;
    int32_t textYOffset = 0;
    int32_t characterLimit = 1024;  // TextEditWnd::kDefaultLimit
    bool password = false;
    // An inset frame that lights up under the pointer and while focused; purple
    // instead of blue with `purpleSkin`.
    bool withFrame = false;
    bool purpleSkin = false;
};

// The plain one-line text field: names, passwords, card numbers, codes. No markup;
// one text sprite drawn on a single line, a blinking underscore caret and optionally an
// inset frame that lights up under the pointer and while focused. A text wider than the
// box scrolls sideways so the caret always stays inside it. Enter goes to the parent's
// OnEnterKey (or clears the focus when nobody takes it), Tab to its OnTabKey (or types
// five blanks), and every change to its OnTextChanged.
//
// A full field takes further characters silently; a digits-only field refuses
// anything but digits, a no-spaces field the blank. A paste (Ctrl+V and its siblings,
// a held key pasting once, or a right click) types at most 1,000 characters of the
// clipboard as if typed, so it can never overrun the field, and a carriage return in
// it acts as Enter. A password field draws "*" for every character and offers no
// copy, so its text never leaves it except through its owner. A caret an owner put
// beyond the text inserts nothing until it is moved back.
class TextEditWnd : public TextWnd {
public:
    static constexpr int32_t kDefaultLimit = 1024;
    static constexpr size_t kMostPaste = 1000;
    static constexpr uint32_t kBlinkMs = 500;
    static constexpr uint32_t kTextColor = 0xE0E0E0;
    static constexpr uint32_t kCaretColor = 0xC7C7C7;

    explicit TextEditWnd(const TextEditWndParams& params);
    ~TextEditWnd() override;

    // --- window
    void Tick(double seconds) override;
    // The caret's next blink while the field has the focus in the foreground.
    double NextTickDueIn() const override;
    bool OnMouseEnter(int32_t x, int32_t y) override;
    bool OnMouseLeave(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnChar(int32_t character) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void SetHighlighted(bool on) override;
    void RenderText(Platform::Surface* target, const Brisk::Rect* rect) override;
    void ReapplyText() override;

    // --- edit field
    virtual void SetEditText(const std::string& text);
    virtual int32_t PasteFromClipboard();
    virtual void OnTextEdited() {}

    void Clear();
    void SetCaretPos(int32_t index) { caret_ = index; }
    int32_t GetCaretPos() const { return caret_; }
    void DeleteAtCaret();
    // The common end of every change: scrolls, shows the text, tells the parent.
    void ApplyText(const std::string& text);
    int32_t GetTextOffset() const { return textOffset_; }
    bool IsCaretShown() const { return caretShown_; }
    TextWnd* GetCaretWindow() const { return caretWnd_; }
    StretchWnd* GetFrame() const { return frame_; }
    int32_t GetInitialLimit() const { return initialLimit_; }
    bool IsPassword() const { return password_; }

    // Owners set these after construction.
    int32_t characterLimit = kDefaultLimit;
    bool caretWindowMode = true;
    bool textCaretMode = false;
    bool digitsOnly = false;
    bool editable = true;
    bool arrowKeysAlways = true;
    bool noSpaces = false;
    bool swallowTypingKeys = true;

private:
    static bool IsForbidden(int32_t character);
    // Puts the caret window under the caret's cell.
    void PlaceCaret();
    // Moves the first shown character so the caret and the cell after it fit in the box,
    // showing as much of the text before the caret as fits; answers whether it moved.
    bool ScrollToCaret(const std::string& text);
    // How wide characters [from, to) of `text` are drawn, as stars in a password field.
    int32_t ShownWidth(const std::string& text, int32_t from, int32_t to) const;
    // The pixels of the box the text may use: the width less the text's inset and one
    // caret cell.
    int32_t TextRoom() const;

    StretchWnd* frame_ = nullptr;
    std::unique_ptr<StretchWnd> ownFrame_;
    TextWnd* caretWnd_ = nullptr;
    std::unique_ptr<TextWnd> ownCaret_;
    uint32_t blinkTime_ = 0;
    int32_t initialLimit_;
    int32_t caret_ = 0;
    int32_t textOffset_ = 0;
    int32_t textXOffset_;
    bool caretShown_ = false;
    bool password_;
    KeyDownTable keys_;
};
