#pragma once

#include "ui/KeyDownTable.h"
#include "ui/text/RichTextSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StretchWnd;

// What a rich-text edit field is made from: its box, the font and colours of its
// text, whether it lives in system memory, and the skin of an inset frame around it
// (none when empty).
struct RichTextEditParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string fontName;
    int32_t fontSize = 0;
    bool bold = false;
    uint32_t color = 0;
    uint32_t keyColor = 0xFF00FF;
    int32_t shadowDepth = 0;
    bool systemMemory = false;
    std::string frameSkin;
};

// The rich-text editor: the chat entry line, the mail and corporation text editors and
// the small text fields of many screens. It keeps its own edit text and caret (an
// index into that text), shows a blinking underscore while focused, inserts typed
// characters up to its limit, moves the caret with the arrow keys, commits with Enter
// (the parent's OnEnterKey) and pastes the clipboard: Ctrl+V and its siblings paste
// at once (a held key pastes once), a right click pastes or, for a single-line field
// with a multi-line clipboard, offers "Paste", "Multi-line paste" and "Prefix paste"
// through the window manager's pop-up menu, whose command comes back through
// RunPasteCommand.
//
// A character that would overfill the field (its limit, its last line, its visible
// capacity) is refused with the client's alert; a paste stops at 64,999 characters
// and can never overrun the field, since each pasted character goes through the same
// checks as a typed one. Control characters other than Backspace, Tab, line feed and
// Enter are refused. Without a window manager it takes no keys.
class RichTextEdit : public RichTextSprite {
public:
    static constexpr int32_t kDefaultLimit = 1024;
    static constexpr size_t kMostPaste = 64999;
    static constexpr int32_t kPasteCommand = 30000;
    static constexpr int32_t kMultiLinePasteCommand = 30001;
    static constexpr int32_t kPrefixPasteCommand = 30002;
    static constexpr uint32_t kBlinkMs = 500;
    static constexpr uint32_t kAlertRepeatMs = 3000;
    static constexpr int32_t kSidewaysStep = 50;

    explicit RichTextEdit(const RichTextEditParams& params);
    ~RichTextEdit() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // The caret's next blink while the field has the focus in the foreground.
    double NextTickDueIn() const override;
    void SetWidth(int32_t width) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnChar(int32_t character) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnRectChanged() override;
    void OnChildClosed(Wnd* child) override;
    bool DropsFocusOnOutsideClick() const override { return losesFocusOnOutsideClick; }
    bool SetText(const std::string& text, bool keepLayout) override;
    int32_t GetCharsPerLine() const override;
    void SetLineOffset(int32_t pixels) override;
    void SetHorizontalOffset(int32_t pixels) override;

    // --- editing
    virtual int32_t GetClipboardTextLength();
    virtual int32_t Paste(bool checkClipboard);
    virtual bool CanPasteDirectly(bool& multiLine);
    virtual void ShowPasteMenu(int32_t x, int32_t y);
    virtual bool PasteSingleLine();
    virtual bool PasteMultiLine();
    virtual bool PastePrefixed();
    virtual bool IsForbiddenChar(int32_t character) const;
    virtual void RestoreText();
    virtual void SaveText() { savedText_ = editText_; }
    virtual bool OnEditKey(int32_t character, bool refresh);
    virtual bool HandleChar(int32_t character, bool refresh);
    virtual bool DeleteAtCaret();
    virtual void OnTextEdited() {}
    virtual void OnEnter();

    // The paste menu's commands, as the window manager hands them back; false for
    // any other command.
    bool RunPasteCommand(int32_t command);
    void SetEditText(const std::string& text, bool keepLayout, bool keepCaret, bool scroll);
    const std::string& GetEditText() const { return editText_; }
    void ClearText();
    void MoveCaretToEnd();
    void SetCaretPos(int32_t index);
    int32_t GetCaretPos() const { return caret_; }
    // Lays the edit text out again and re-places the caret.
    bool Refresh() override
    {
        SetEditText(editText_, false, true, true);
        return true;
    }
    void ScrollCaretIntoView(bool scroll);
    // The edit text index under a screen point, or -1 outside the text's cells.
    int32_t CharIndexAt(int32_t x, int32_t y) const;
    bool GetStripCodesOnFocus() const { return stripCodesOnFocus_; }
    void SetStripCodesOnFocus(bool on) { stripCodesOnFocus_ = on; }
    bool GetEnterMakesLineBreak() const { return enterMakesLineBreaks_; }
    void SetEnterMakesLineBreak(bool on) { enterMakesLineBreaks_ = on; }
    bool GetScrollToCaret() const { return scrollToCaret_; }
    void SetScrollToCaret(bool on) { scrollToCaret_ = on; }
    void SetCharacterLimit(int32_t limit) { characterLimit_ = limit; }
    int32_t GetCharacterLimit() const { return characterLimit_; }
    bool IsCaretShown() const { return caretVisible_; }
    RichTextSprite* GetCaretSprite() const { return caretSprite_; }
    StretchWnd* GetFrame() const { return frame_; }

    // Owners set these after construction.
    bool enterInsertsLineBreaksUntilLastLine = false;
    bool editable = true;
    bool losesFocusOnOutsideClick = false;
    bool rawTextWhileFocused = true;
    bool swallowTypingKeys = true;
    bool escapeReleasesFocus = true;
    bool suspended = false;
    bool rightClickPastesWithoutFocus = true;

private:
    // Where each laid-out line starts in the edit text.
    const std::vector<int32_t>& LineStarts() const;
    // The line holding a text index: the last that starts at or before it.
    int32_t LineOfIndex(int32_t index) const;
    int32_t LineStart(int32_t line) const;
    // A line's length in the edit text, its final line feed left out.
    int32_t LineLength(int32_t line) const;
    int32_t LineEnd(int32_t line) const;
    bool IsFull() const;
    void Alert(int32_t kind);
    void KeepCaretVisible();
    void PlaceCaret();
    void MoveCaretVertically(int32_t rows);
    // Markup is shown uninterpreted while focused: switches it and lays out again.
    void ShowMarkup(bool on);

    StretchWnd* frame_ = nullptr;
    std::unique_ptr<StretchWnd> ownFrame_;
    int32_t characterLimit_ = kDefaultLimit;
    int32_t caret_ = 0;
    int32_t caretColumn_ = -1;
    bool scrollToCaret_ = true;
    bool stripCodesOnFocus_ = false;
    bool dropLineBreaks_ = true;
    bool prefixMode_ = false;
    std::string prefix_;
    bool lineFeedCommits_ = false;
    RichTextSprite* caretSprite_ = nullptr;
    std::unique_ptr<RichTextSprite> ownCaret_;
    bool caretVisible_ = false;
    uint32_t blinkTime_ = 0;
    std::string pasteBuffer_;
    std::string editText_;
    int32_t visibleChars_ = 0;
    int32_t firstShownColumn_ = 0;
    bool enterMakesLineBreaks_ = true;
    bool refreshPending_ = false;
    std::string savedText_;
    KeyDownTable keys_;
    mutable std::vector<int32_t> starts_;
    bool alerted_[2] = {false, false};
    uint32_t alertTime_[2] = {0, 0};
};
