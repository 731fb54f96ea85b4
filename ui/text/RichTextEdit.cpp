/*
 * Edits a string through a caret index and has the base sprite lay out and draw the result. Typed
 * characters go from OnChar through OnEditKey, which filters and commits, to HandleChar, which
 * changes the text; a paste feeds its bytes into the same OnEditKey. Refresh then lays the text
 * out, scrolls, places the caret sprite and tells the parent. Line and column arithmetic reads the
 * laid-out lines, so it agrees with the edit text only while markup is shown raw, which is why
 * gaining the focus can switch markup off.
 */
#include "ui/text/RichTextEdit.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "platform/input/VirtualKeys.h"
#include "ui/KeyboardFocus.h"
#include "ui/PopupMenus.h"
#include "ui/UiClient.h"
#include "ui/WndHelpers.h"
#include "ui/text/EditInput.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>

namespace {

namespace VK = Platform::VirtualKey;

// These are character codes as OnChar receives them, not the virtual keys that OnKeyDown switches
// on.
constexpr int32_t kBackspace = 8;
constexpr int32_t kTab = 9;
constexpr int32_t kLineFeed = 10;
constexpr int32_t kReturn = 13;

}  // namespace

// The visible column count takes half the font size as a character's width: 200 pixels at size 12
// give 33 columns. The floor of 1 prevents a division by zero for font sizes 0 and 1.
RichTextEdit::RichTextEdit(const RichTextEditParams& params)
    : RichTextSprite({ .x = params.x,
        .y = params.y,
        .width = params.width,
        .height = params.height,
        .fontName = params.fontName,
        .fontSize = params.fontSize,
        .bold = params.bold,
        .color = params.color,
        .keyColor = params.keyColor,
        .shadowDepth = params.shadowDepth,
        .systemMemory = params.systemMemory })
    , visibleChars_(params.width / std::max(params.fontSize / 2, 1))
{
    ownCaret_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .width = 23,
        .height = 32,
        .text = "_",
        .fontName = params.fontName,
        .fontSize = params.fontSize,
        .charWidth = -1,
        .color = params.color,
        .shadowDepth = 2,
        .systemMemory = true });
    caretSprite_ = ownCaret_.get();
    // Hidden to agree with caretVisible_, which starts false; Tick shows the sprite once the field
    // has the focus.
    caretSprite_->SetHidden(true, false);
    caretSprite_->copyMenuEnabled = false;
    if (!params.frameSkin.empty()) {
        ownFrame_ = std::make_unique<StretchWnd>(params.x, params.y, params.width, params.height, params.frameSkin, nullptr);
        frame_ = ownFrame_.get();
    }
    blinkTime_ = UiTickMs();
}

RichTextEdit::~RichTextEdit() = default;

// --- attachment and geometry

void RichTextEdit::OnAttached()
{
    RichTextSprite::OnAttached();
    // Ownership passes to the draw list here, and the emptied owners make a second attachment add
    // nothing. frame_ and caretSprite_ keep pointing at the children until OnChildClosed clears
    // them.
    if (ownFrame_)
        AttachChild(ownFrame_.release(), -1, nullptr, false);
    if (ownCaret_)
        AttachChild(ownCaret_.release(), kNextChildSlot, nullptr, false);
    PlaceCaret();
}

void RichTextEdit::OnChildClosed(Wnd* child)
{
    if (child == frame_)
        frame_ = nullptr;
    if (child == caretSprite_)
        caretSprite_ = nullptr;
}

void RichTextEdit::SetWidth(int32_t width)
{
    // Compared before the base call, after which GetWidth may already give the new width.
    const bool changed = width != GetWidth();
    RichTextSprite::SetWidth(width);
    if (!changed)
        return;
    if (frame_)
        frame_->SetWidth(width);
    visibleChars_ = width / std::max(GetFontSize() / 2, 1);
}

void RichTextEdit::OnRectChanged()
{
    if (caretSprite_)
        caretSprite_->SetClipRect(GetBoundingRect());
}

void RichTextEdit::SetLineOffset(int32_t pixels)
{
    RichTextSprite::SetLineOffset(pixels);
    PlaceCaret();
}

void RichTextEdit::SetHorizontalOffset(int32_t pixels)
{
    RichTextSprite::SetHorizontalOffset(pixels);
    PlaceCaret();
}

// A single-line field scrolls sideways, so its row holds as many characters as the limit allows
// rather than as many as fit the width.
int32_t RichTextEdit::GetCharsPerLine() const
{
    return IsSingleLine() ? characterLimit_ : RichTextSprite::GetCharsPerLine();
}

// --- text and caret

bool RichTextEdit::SetText(const std::string& text, bool keepLayout)
{
    // The caret is not touched here, so a caller that may shorten the text has to move or clamp
    // it. Clearing refreshPending_ is right because the base call below lays out the newest text.
    editText_ = text;
    refreshPending_ = false;
    return RichTextSprite::SetText(text, keepLayout);
}

void RichTextEdit::SetEditText(const std::string& text, bool keepLayout, bool keepCaret, bool scroll)
{
    // The layout comes first, since scrolling and caret placement read its lines. Refresh passes
    // editText_ itself, which a string's self-assignment tolerates. The parent is told last, and
    // also after plain caret moves, because those go through Refresh too.
    SetText(text, keepLayout);
    if (!keepCaret)
        caret_ = static_cast<int32_t>(editText_.size());
    ScrollCaretIntoView(scroll);
    if (DrawListElement* parent = GetParent())
        parent->OnTextChanged(GetID());
}

void RichTextEdit::ClearText()
{
    editText_.clear();
    // Refresh keeps the caret where it is, so it has to be reset before the call.
    caret_ = 0;
    Refresh();
}

void RichTextEdit::MoveCaretToEnd()
{
    caret_ = static_cast<int32_t>(editText_.size());
    ScrollCaretIntoView(true);
}

void RichTextEdit::SetCaretPos(int32_t index)
{
    caret_ = std::clamp(index, 0, static_cast<int32_t>(editText_.size()));
    ScrollCaretIntoView(true);
}

void RichTextEdit::RestoreText()
{
    SetEditText(savedText_, false, false, true);
}

const std::vector<int32_t>& RichTextEdit::LineStarts() const
{
    // From the lines' own texts, which hold the edit text in order while the edit
    // shows its raw text.
    const std::vector<TextLine>& lines = GetLines();
    // Lines "ab\n" and "cd" start at 0 and 3. The vector is refilled on each call, so a returned
    // reference shows the layout of the latest call, not of its own.
    starts_.resize(lines.size());
    int32_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        starts_[i] = start;
        start += static_cast<int32_t>(lines[i].text.size());
    }
    return starts_;
}

int32_t RichTextEdit::LineOfIndex(int32_t index) const
{
    const std::vector<int32_t>& starts = LineStarts();
    auto after = std::upper_bound(starts.begin(), starts.end(), index);
    return after == starts.begin() ? 0 : static_cast<int32_t>(after - starts.begin()) - 1;
}

int32_t RichTextEdit::LineStart(int32_t line) const
{
    const std::vector<int32_t>& starts = LineStarts();
    return line >= 0 && line < static_cast<int32_t>(starts.size()) ? starts[static_cast<size_t>(line)] : 0;
}

int32_t RichTextEdit::LineEnd(int32_t line) const
{
    // The end is exclusive and counts the line feed, unlike LineLength; the last line runs to the
    // end of the text.
    if (line + 1 < GetLineCount())
        return LineStart(line + 1);
    return static_cast<int32_t>(editText_.size());
}

int32_t RichTextEdit::LineLength(int32_t line) const
{
    const std::vector<TextLine>& lines = GetLines();
    if (line < 0 || line >= static_cast<int32_t>(lines.size()))
        return 0;
    const std::string& text = lines[static_cast<size_t>(line)].text;
    int32_t length = static_cast<int32_t>(text.size());
    if (length > 0 && text.back() == '\n')
        --length;
    return length;
}

void RichTextEdit::KeepCaretVisible()
{
    // In steps of 50 columns (half the width in fields narrower than that, which a
    // step of 50 would jump past), as many as a jump (Home, End, a click) needs; the
    // caret stays right of the first shown column.
    const int32_t step = visibleChars_ > kSidewaysStep ? kSidewaysStep : std::max(1, visibleChars_ / 2);
    const int32_t before = firstShownColumn_;
    // With 80 visible columns and the caret at 90, one step moves the first column from 0 to 50,
    // and 40 columns then separate them. With 20 visible the step is 10, and a caret at 45 takes
    // three steps, to 30. The last test stops the scroll short of the row's capacity.
    while (caret_ - firstShownColumn_ > visibleChars_ && firstShownColumn_ + step <= caret_ && firstShownColumn_ + step < GetCharsPerLine() - 5)
        firstShownColumn_ += step;
    while (caret_ < firstShownColumn_)
        firstShownColumn_ = std::max(0, firstShownColumn_ - step);
    if (firstShownColumn_ != before) {
        SetFirstColumn(firstShownColumn_);
        RenderText();
    }
}

void RichTextEdit::ScrollCaretIntoView(bool scroll)
{
    if (IsSingleLine())
        KeepCaretVisible();
    const int32_t lineHeight = GetLineHeight();
    if (scroll && scrollToCaret_ && lineHeight > 0) {
        const int32_t line = LineOfIndex(caret_);
        const int32_t first = GetFirstLine();
        const int32_t fullRows = std::max(1, GetHeight() / lineHeight);
        int32_t target = first;
        if (line >= first + fullRows)
            target = line - fullRows + 1;
        else if (line < first)
            target = line;
        if (target != first) {
            ScrollToLine(target);
            RenderText();
        }
    }
    // Needed even when nothing scrolled, because the caret itself may have moved.
    PlaceCaret();
}

void RichTextEdit::PlaceCaret()
{
    const int32_t line = LineOfIndex(caret_);
    // Stored before the sprite check because IsFull reads the column even when there is no caret
    // sprite.
    caretColumn_ = caret_ - LineStart(line);
    if (!caretSprite_)
        return;
    // Every character takes one cell of equal width: column 7 with 0 as the first shown column and
    // 8-pixel cells puts the caret 56 pixels in.
    const int32_t x = (caretColumn_ - firstShownColumn_) * GetCharWidth();
    const int32_t y = (line - GetFirstLine()) * GetLineHeight();
    caretSprite_->MoveTo(GetHorizontalOffset() + GetX() + x, GetLineOffset() + GetY() + y, true, false);
    caretSprite_->SetClipRect(GetBoundingRect());
}

// --- typing

bool RichTextEdit::IsForbiddenChar(int32_t c) const
{
    // What remains is 8, 9, 10, 13, 32 to 126 and 128 to 254, all of which fit in one byte, so the
    // later casts to char lose nothing.
    return (c >= 0 && c <= 7) || c == 11 || c == 12 || (c >= 14 && c <= 31) || c == 127 || c > 254 || c < 0;
}

bool RichTextEdit::IsFull() const
{
    if (static_cast<int32_t>(editText_.size()) >= characterLimit_)
        return true;
    const int32_t perLine = GetCharsPerLine();
    if (LineOfIndex(caret_) == maxLines - 1 && caretColumn_ >= perLine - 1)
        return true;
    int64_t visible = 0;
    for (int32_t line = 0; line < GetLineCount(); ++line)
        visible += LineLength(line);
    // Line feeds are not counted. Three lines of 20 are full at 59 characters, one below the 60
    // cells. The product is taken in 64 bits so that a large line count or limit cannot overflow
    // it.
    return visible >= std::max<int64_t>(0, int64_t{maxLines} * perLine - 1);
}

// The kind indexes two-element arrays, so it has to be 0 or 1. Each kind has its own three-second
// pause, and alerted_ lets the first alert through whatever the clock reads.
void RichTextEdit::Alert(int32_t kind)
{
    const size_t k = static_cast<size_t>(kind);
    if (alerted_[k] && MillisecondsSince(alertTime_[k]) < static_cast<int32_t>(kAlertRepeatMs))
        return;
    alerted_[k] = true;
    alertTime_[k] = UiTickMs();
    if (UiClient* client = Brisk::ServiceSlot<UiClient>::Get())
        client->PlayAlertSound(kind);
    else
        Brisk::LogNotHandled("UiClient", "PlayAlertSound");
}

bool RichTextEdit::OnChar(int32_t character)
{
    if (IsHidden())
        return false;
    // The base window gets the character first, and one it takes never reaches the text.
    if (Wnd::OnChar(character))
        return true;
    return OnEditKey(character, true);
}

bool RichTextEdit::OnEditKey(int32_t character, bool refresh)
{
    if (suspended || !editable)
        return false;
    // A refused character still counts as handled while the field has the focus, so the caller
    // does not treat it as unused.
    const bool handled = HasFocus();
    if (IsForbiddenChar(character))
        return handled;
    // Only printable characters meet the capacity check, so Backspace can still shorten a full
    // field.
    if (Brisk::IsPrintableChar(static_cast<char>(character)) && IsFull()) {
        Alert(UiClient::kAlertFieldFull);
        return handled;
    }
    if (character == kReturn) {
        // By default Enter commits on any line. With enterInsertsLineBreaksUntilLastLine and
        // maxLines 4, it commits only from line index 3 on; earlier lines go on to the line break
        // below.
        const bool commits = !enterInsertsLineBreaksUntilLastLine || LineOfIndex(caret_) >= maxLines - 1;
        if (commits) {
            // Releasing the focus before telling the parent lets the parent's handler take it
            // back.
            ReleaseFocus();
            OnEnter();
            return true;
        }
        if (IsSingleLine() || !enterMakesLineBreaks_)
            return handled;
        character = kLineFeed;
    }
    // A single-line field cannot hold a line feed: it either commits the text, as prefix paste
    // wants for each clipboard line, or is dropped. This commit keeps the focus, unlike Enter's.
    if (character == kLineFeed && IsSingleLine()) {
        if (!lineFeedCommits_)
            return handled;
        OnEnter();
        return true;
    }
    return handled && HandleChar(character, refresh);
}

bool RichTextEdit::HandleChar(int32_t character, bool refresh)
{
    const int32_t length = static_cast<int32_t>(editText_.size());
    if (character == kBackspace) {
        if (length == 0 || caret_ <= 0)
            return true;
        caret_ = std::min(caret_, length);
        // The character before the caret goes: with the caret at 3 in "abc", index 2 is erased and
        // the caret becomes 2.
        editText_.erase(static_cast<size_t>(caret_ - 1), 1);
        --caret_;
        Refresh();
        return true;
    }
    if (character == kTab) {
        // The parent may use Tab itself, for instance to move between fields. Otherwise five
        // spaces go through OnChar, so each meets the same capacity check as a typed one.
        if (DrawListElement* parent = GetParent(); parent && parent->OnTabKey())
            return true;
        for (int i = 0; i < 5; ++i)
            OnChar(' ');
        return true;
    }
    if (caret_ < 0 || caret_ > length)
        caret_ = std::max(length - 1, 0);
    editText_.insert(static_cast<size_t>(caret_), 1, static_cast<char>(character));
    ++caret_;
    // The warning follows the caret, not the text length, and begins at 85 percent of the limit,
    // rounded down: 870 for a limit of 1024.
    if (characterLimit_ > 0 && caret_ >= characterLimit_ * 17 / 20)
        Alert(UiClient::kAlertNearlyFull);
    // Without a refresh the laid-out lines lag behind editText_ until Paste or OnEnter catches up,
    // which spares a long paste a layout for each character.
    if (refresh)
        Refresh();
    else
        refreshPending_ = true;
    OnTextEdited();
    return true;
}

bool RichTextEdit::DeleteAtCaret()
{
    if (caret_ < 0 || caret_ >= static_cast<int32_t>(editText_.size()))
        return false;
    // The caret stays, as the following character moves into its place.
    editText_.erase(static_cast<size_t>(caret_), 1);
    Refresh();
    return true;
}

void RichTextEdit::OnEnter()
{
    // A commit in the middle of a paste finds characters not yet laid out; they are brought up to
    // date before the parent hears of Enter.
    if (refreshPending_)
        Refresh();
    if (DrawListElement* parent = GetParent()) {
        Invalidate();
        parent->OnEnterKey(GetID());
    }
}

void RichTextEdit::MoveCaretVertically(int32_t rows)
{
    const int32_t line = LineOfIndex(caret_);
    const int32_t target = line + rows;
    if (target < 0 || target >= GetLineCount())
        return;
    const int32_t column = caret_ - LineStart(line);
    const int32_t start = LineStart(target);
    const int32_t span = LineEnd(target) - start;
    // Moving from column 10 to a middle line "abc\n", whose span is 4, puts the caret at column 3,
    // before the line feed. On the last line it goes to the end of the text instead. The wider
    // column is not remembered, so the next move starts from the new one.
    if (column < span)
        caret_ = start + column;
    else if (target == GetLineCount() - 1)
        caret_ = static_cast<int32_t>(editText_.size());
    else
        caret_ = start + std::max(span - 1, 0);
    Refresh();
}

bool RichTextEdit::OnKeyDown(int32_t key)
{
    Wnd::OnKeyDown(key);
    // Recorded before the checks below, as OnKeyUp also releases unconditionally, so the table
    // follows the key even when the field ignores it.
    const bool repeated = keys_.Press(key);
    if (!Brisk::ServiceSlot<KeyboardFocus>::Get() || suspended || !editable || IsHidden() || !HasFocus())
        return false;
    const int32_t length = static_cast<int32_t>(editText_.size());
    switch (key) {
    case VK::Delete:
        DeleteAtCaret();
        return true;
    case VK::Left:
        if (caret_ > 0)
            --caret_;
        Refresh();
        return true;
    case VK::Right:
        if (caret_ < length)
            ++caret_;
        Refresh();
        return true;
    case VK::Home:
        caret_ = 0;
        Refresh();
        return true;
    case VK::End:
        caret_ = length;
        Refresh();
        return true;
    case VK::Up:
    case VK::Down:
        // With one line there is nowhere to go, so Up and Down are left to the caller.
        if (GetLineCount() < 2)
            return false;
        MoveCaretVertically(key == VK::Up ? -1 : 1);
        return true;
    // Enter takes effect as a character in OnEditKey; acting here as well would commit twice.
    case VK::Return:
        return false;
    default:
        break;
    }
    if (EditInput::IsPasteChord(key)) {
        // The system repeats a held key: only its first press pastes.
        if (!repeated)
            Paste(true);
        return true;
    }
    // Letters, digits and space are claimed although their text arrives through OnChar, so that
    // typing does not also set off shortcuts elsewhere. With Alt held they are let through.
    return swallowTypingKeys && !EditInput::IsKeyHeld(VK::Menu) && Brisk::IsUpperDigitOrSpace(static_cast<char>(key));
}

bool RichTextEdit::OnKeyUp(int32_t key)
{
    Wnd::OnKeyUp(key);
    keys_.Release(key);
    if (key == VK::Escape && escapeReleasesFocus && HasFocus()) {
        ReleaseFocus();
        return true;
    }
    return false;
}

// --- mouse

int32_t RichTextEdit::CharIndexAt(int32_t x, int32_t y) const
{
    const int32_t lineHeight = GetLineHeight();
    const int32_t charWidth = GetCharWidth();
    // Only points left of or above the field, or missing cell sizes, give -1. A point below the
    // last line gives the end of the text, and one right of a line gives that line's end.
    if (lineHeight <= 0 || charWidth <= 0 || x < GetX() || y < GetY())
        return -1;
    // With cells 8 wide and 16 high and nothing scrolled, a point 30 pixels in and 20 down is row
    // 1, column 3. The scroll position and the first shown column turn screen cells into text
    // cells.
    const int32_t row = (y + GetScrollPos() - GetY()) / lineHeight;
    const int32_t column = (x - GetX()) / charWidth + firstShownColumn_;
    const int32_t length = static_cast<int32_t>(editText_.size());
    if (row >= GetLineCount())
        return length;
    const int32_t index = LineStart(row) + std::min(column, LineLength(row));
    return std::min(index, length);
}

bool RichTextEdit::OnLButtonUp(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    if (RichTextSprite::OnLButtonUp(x, y))
        return true;
    if (!HitTest(x, y))
        return false;
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->SetFocusClaimed(true);
    if (!editable || IsSelectionShown())
        return false;
    // The point is taken five pixels higher, so a click within the top five pixels of the field
    // gives -1: the caret stays, but the field still takes the focus.
    const int32_t index = CharIndexAt(x, y - 5);
    if (index >= 0)
        caret_ = index;
    ScrollCaretIntoView(true);
    Invalidate();
    SetFocus();
    return true;
}

bool RichTextEdit::OnRButtonUp(int32_t x, int32_t y)
{
    if (HitTest(x, y) && editable && !IsHidden() && (HasFocus() || rightClickPastesWithoutFocus)) {
        bool multiLine = false;
        // For a single-line field CanPasteDirectly has just filled pasteBuffer_, so Paste need not
        // read the clipboard again; a multi-line field returns before that and has Paste fetch it.
        // An empty clipboard leads a single-line field to the menu.
        if (CanPasteDirectly(multiLine))
            Paste(!IsSingleLine());
        else
            ShowPasteMenu(x, y);
        return true;
    }
    return RichTextSprite::OnRButtonUp(x, y);
}

// --- paste

int32_t RichTextEdit::GetClipboardTextLength()
{
    // Asking for the length also refills pasteBuffer_, which Paste and CanPasteDirectly depend on.
    pasteBuffer_ = EditInput::ClipboardText(kMostPaste);
    return static_cast<int32_t>(pasteBuffer_.size());
}

bool RichTextEdit::CanPasteDirectly(bool& multiLine)
{
    if (!IsSingleLine())
        return true;
    const bool empty = GetClipboardTextLength() == 0;
    multiLine = pasteBuffer_.find('\n') != std::string::npos;
    return !empty && !multiLine;
}

int32_t RichTextEdit::Paste(bool checkClipboard)
{
    if (checkClipboard && GetClipboardTextLength() == 0)
        return 0;
    const bool savedLineBreaks = enterMakesLineBreaks_;
    enterMakesLineBreaks_ = false;
    const std::string before = editText_;
    // The loop can reach the parent through OnEnter, so it walks a copy that a refill of
    // pasteBuffer_ cannot disturb.
    const std::string buffer = pasteBuffer_;
    int32_t count = 0;
    for (char byte : buffer) {
        // Going through uint8_t keeps bytes from 128 up positive; as a signed char they would be
        // negative and refused.
        const int32_t c = static_cast<uint8_t>(byte);
        // Skipped and refused bytes count too, so the result is the number of bytes read, not
        // inserted.
        ++count;
        // The window manager tells the old and new focus of every change: only once.
        if (!HasFocus())
            SetFocus();
        // Dropping the carriage return makes "\r\n" a single line feed and keeps a pasted line end
        // from acting as Enter.
        if (c == kReturn)
            continue;
        if (c == kLineFeed && dropLineBreaks_ && IsSingleLine())
            continue;
        // With "/p " in the field and "a\nb" on the clipboard, "/p a" is committed at the line
        // feed and the prefix is typed again before "b". The parent has to empty the field on
        // commit for the lines to stay separate.
        if (c == kLineFeed && prefixMode_) {
            OnEditKey(c, false);
            for (char p : prefix_)
                OnEditKey(static_cast<uint8_t>(p), false);
            continue;
        }
        OnEditKey(c, false);
    }
    // One layout serves the whole paste and is skipped when nothing changed and nothing is
    // pending.
    if (editText_ != before || refreshPending_)
        Refresh();
    enterMakesLineBreaks_ = savedLineBreaks;
    Invalidate();
    return count;
}

void RichTextEdit::ShowPasteMenu(int32_t x, int32_t y)
{
    if (PopupMenus* popups = Brisk::ServiceSlot<PopupMenus>::Get())
        popups->ShowPopupMenu(x, y, {{"Paste", kPasteCommand}, {"Multi-line paste", kMultiLinePasteCommand}, {"Prefix paste", kPrefixPasteCommand}});
    else
        Brisk::LogNotHandled("PopupMenus", "ShowPopupMenu");
}

bool RichTextEdit::RunPasteCommand(int32_t command)
{
    switch (command) {
    case kPasteCommand:
        return PasteSingleLine();
    case kMultiLinePasteCommand:
        return PasteMultiLine();
    case kPrefixPasteCommand:
        // Taken before the paste adds to the text, so the prefix is exactly what the user had
        // typed.
        prefix_ = editText_;
        return PastePrefixed();
    default:
        return false;
    }
}

bool RichTextEdit::PasteSingleLine()
{
    const bool saved = dropLineBreaks_;
    // The flag matters only in single-line fields, where "a\nb" then pastes as "ab"; the previous
    // setting is put back afterwards.
    dropLineBreaks_ = true;
    Paste(true);
    dropLineBreaks_ = saved;
    return true;
}

bool RichTextEdit::PasteMultiLine()
{
    const bool saved = dropLineBreaks_;
    dropLineBreaks_ = false;
    Paste(true);
    dropLineBreaks_ = saved;
    return true;
}

bool RichTextEdit::PastePrefixed()
{
    const bool saved = prefixMode_;
    prefixMode_ = true;
    lineFeedCommits_ = true;
    // The multi-line path is needed because Paste tests for dropped line feeds before prefix mode;
    // a single-line field would otherwise never reach the prefix branch.
    PasteMultiLine();
    prefixMode_ = saved;
    return true;
}

// --- focus and blinking

void RichTextEdit::ShowMarkup(bool on)
{
    markupEnabled = on;
    // The lines change with the markup, so they are rebuilt before the caret is placed on them.
    // Passing false leaves the vertical scroll alone.
    Rebuild();
    ScrollCaretIntoView(false);
}

bool RichTextEdit::OnFocusChanged(Brisk::DrawListElement* focus)
{
    if (focus == this) {
        // A key released while another window has the focus may never be reported here; left in
        // the table, it would make the next paste press look like a repeat.
        keys_.Clear();
        if (rawTextWhileFocused && markupEnabled) {
            // The codes are removed from the edit text for good, not just hidden. SetText does not
            // tell the parent of a change, and the caret is clamped because the text may have
            // become shorter.
            if (stripCodesOnFocus_) {
                std::string plain;
                Brisk::StripMarkupCopy(&plain, editText_, editText_.size());
                SetText(plain, true);
                caret_ = std::min(caret_, static_cast<int32_t>(editText_.size()));
            }
            ShowMarkup(false);
        }
        if (DrawListElement* parent = GetParent())
            parent->OnFocusChanged(this);
    } else if (!focus) {
        keys_.Clear();
        SetHighlighted(false);
        if (rawTextWhileFocused && !markupEnabled)
            ShowMarkup(true);
        if (DrawListElement* parent = GetParent())
            parent->OnChildFocusChanged(this);
    }
    return false;
}

void RichTextEdit::Tick(double seconds)
{
    RichTextSprite::Tick(seconds);
    const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
    // Without a client the application counts as being in the foreground, so the caret still
    // blinks.
    const bool foreground = !client || client->IsAppForeground();
    bool visible = false;
    if (editable && HasFocus() && foreground) {
        visible = caretVisible_;
        if (MillisecondsSince(blinkTime_) > static_cast<int32_t>(kBlinkMs)) {
            visible = !visible;
            blinkTime_ = UiTickMs();
            // The caret's sprite marks only its own area as it shows or hides, so a
            // blink repaints the caret, not the whole field.
            if (!caretSprite_)
                Invalidate();
        }
    }
    caretVisible_ = visible;
    // The two flags have opposite senses, so equal values mean the sprite is out of step; it is
    // touched only then.
    if (caretSprite_ && caretSprite_->IsHidden() == visible)
        caretSprite_->SetHidden(!visible, false);
}

double RichTextEdit::NextTickDueIn() const
{
    // A caret out of step with its sprite is put right by the next tick.
    if (caretSprite_ && caretSprite_->IsHidden() == caretVisible_)
        return 0.0;
    double due = RichTextSprite::NextTickDueIn();
    const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
    // This condition has to match the one in Tick. A caret still marked visible once it fails asks
    // for an immediate tick to hide it; otherwise an unfocused field waits only for what the base
    // sprite needs.
    if (editable && HasFocus() && (!client || client->IsAppForeground()))
        due = std::min(due, SecondsUntilMoreThan(blinkTime_, static_cast<int32_t>(kBlinkMs)));
    else if (caretVisible_)
        return 0.0;
    return due;
}
