/*
 * Turns mouse positions into cells of text and drives selection, copying and link clicks from
 * them. A press puts both ends of the selection at the cell under the pointer, moves carry the end
 * along, and the release orders the ends and copies the text or, when nothing was dragged,
 * activates the link there. Each end is one number, row * kRowStride + column, whose row counts
 * from the first line shown and not from the start of the text. Links are held in screen
 * coordinates and come from the last pass that drew.
 */
#include "ui/text/RichTextSprite.h"

#include "engine/core/StringUtil.h"
#include "engine/gfx/Bitmap.h"
#include "platform/input/Clipboard.h"
#include "platform/input/Pointer.h"
#include "platform/video/Surface.h"
#include "ui/KeyboardFocus.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/text/LinkHost.h"

#include <algorithm>
#include <cmath>

// Selection, links and copying of rich text: what the mouse does to it.

namespace {

// Has to equal the indent the renderer gives continuation lines, or a click on one picks the wrong
// column.
constexpr int32_t kIndentCells = 4;

struct Position {
    int32_t row;
    int32_t column;
};

Position Split(int32_t position)
{
    return Position{position / RichTextSprite::kRowStride, position % RichTextSprite::kRowStride};
}

// The visible characters of a line's text, without its line end.
std::string Visible(std::string_view text)
{
    std::string visible;
    Brisk::StripMarkupCopy(&visible, text, RichTextSprite::kMostTextBytes);
    while (!visible.empty() && (visible.back() == '\n' || visible.back() == '\r'))
        visible.pop_back();
    return visible;
}

}  // namespace

int32_t RichTextSprite::VisibleLength(const TextLine& line) const
{
    return static_cast<int32_t>(Brisk::StripMarkupCopy(nullptr, line.text, kMostTextBytes));
}

// Answers -1 for a point left of or above the widget and when there are no lines or no cell size;
// a point past the end is pulled back to the last row or column.
int32_t RichTextSprite::CharIndexAt(int32_t x, int32_t y) const
{
    if (x < GetX() || y < GetY() || lines_.empty() || lineHeight_ <= 0 || charWidth_ <= 0)
        return -1;
    int32_t column = (x - GetX()) / charWidth_;
    const int32_t row = std::min((y - GetY() - lineOffset_) / lineHeight_, GetLineCount() - 1);
    const TextLine& line = lines_[static_cast<size_t>(std::min(GetFirstLine() + row, GetLineCount() - 1))];
    if (line.continuation)
        column -= kIndentCells;
    // The outer max gives column 0 on an empty line, where size() - 1 is -1, and inside the indent
    // of a continuation line.
    column = std::max(std::min(column, static_cast<int32_t>(line.text.size()) - 1), 0);
    return column + row * kRowStride;
}

int32_t RichTextSprite::StartSelection(int32_t x, int32_t y)
{
    const int32_t position = CharIndexAt(x, y);
    if (position >= 0) {
        selectionStart_ = selectionEnd_ = position;
        selecting_ = true;
    }
    return position;
}

bool RichTextSprite::EndSelection()
{
    selecting_ = false;
    if (selectionStart_ < 0 || selectionEnd_ < 0 || selectionStart_ == selectionEnd_)
        return false;
    // Ordered first, as a drag may run backwards. SelectedText counts on both the order and the
    // one taken off below, so it belongs after this call and not in the middle of a drag.
    if (selectionStart_ > selectionEnd_)
        std::swap(selectionStart_, selectionEnd_);
    --selectionEnd_;
    return true;
}

void RichTextSprite::ShiftSelection(int32_t columns, int32_t rows, bool movePointer)
{
    selectionStart_ += rows * kRowStride + columns;
    selectionEnd_ += rows * kRowStride + columns;
    if (movePointer)
        Platform::MovePointerBy(columns * charWidth_, rows * lineHeight_);
}

// Runs after the background fill and before the text is drawn, so the letters lie on top of the
// bar. The rectangle is in surface coordinates, not screen ones.
void RichTextSprite::FillSelection()
{
    Position first = Split(std::min(selectionStart_, selectionEnd_));
    Position last = Split(std::max(selectionStart_, selectionEnd_));
    Platform::Surface* surface = surface_->GetSurface();
    for (int32_t row = first.row; row <= last.row; ++row) {
        const int32_t index = GetFirstLine() + row;
        if (index < 0)
            continue;
        if (index >= GetLineCount())
            break;
        const TextLine& line = lines_[static_cast<size_t>(index)];
        const int32_t top = std::max(0, row * lineHeight_ + lineOffset_);
        const int32_t bottom = std::min(GetHeight(), row * lineHeight_ + lineOffset_ + lineHeight_);
        int32_t from = row == first.row ? first.column : 0;
        int32_t to = VisibleLength(line);
        if (row == last.row)
            to = std::min(to, last.column + 1);
        if (line.continuation) {
            from += kIndentCells;
            to += kIndentCells;
        }
        const int32_t left = std::clamp(from * charWidth_, 0, GetWidth());
        const int32_t right = std::clamp(to * charWidth_, 0, GetWidth());
        if (right > left && bottom > top)
            surface->Fill(left, top, right - left, bottom - top, kSelectionColor);
    }
}

std::string RichTextSprite::SelectedText() const
{
    // The end as the player left it: EndSelection took one off.
    const Position first = Split(selectionStart_);
    // One is added before the split: an end at column 0 of row 2 was stored as the last column of
    // row 1, and only the sum leads back to row 2. A drag from column 5 to 9 is stored as 5 and 8
    // and copies the five characters 5 to 9.
    const Position last = Split(selectionEnd_ + 1);
    std::string copied;
    for (int32_t row = first.row; row <= last.row; ++row) {
        const int32_t index = GetFirstLine() + row;
        if (index < 0)
            continue;
        if (index >= GetLineCount())
            break;
        const TextLine& line = lines_[static_cast<size_t>(index)];
        std::string_view text = line.text;
        // Leaves out the columns scrolled off to the left but keeps at least the last byte of a
        // line that has one.
        text = text.substr(std::min(static_cast<size_t>(std::max(firstColumn_, 0)), text.empty() ? 0 : text.size() - 1));
        std::string visible = Visible(text);
        const size_t from = row == first.row ? static_cast<size_t>(first.column) : 0;
        size_t to = visible.size();
        if (row == last.row)
            to = std::min(to, static_cast<size_t>(last.column) + 1);
        // The room left cannot wrap below zero, because the loop ends once copied holds
        // kMostTextBytes - 1 bytes.
        if (from < to)
            copied.append(visible, from, std::min(to - from, kMostTextBytes - 1 - copied.size()));
        // A continuation line belongs to the line above it and is joined without a line break.
        if (row < last.row && index + 1 < GetLineCount() && !lines_[static_cast<size_t>(index) + 1].continuation &&
            copied.size() + 2 < kMostTextBytes)
            copied += "\r\n";
        if (copied.size() + 1 >= kMostTextBytes)
            break;
    }
    return copied;
}

void RichTextSprite::CopySelection()
{
    Platform::SetClipboardText(SelectedText());
}

bool RichTextSprite::CopyToClipboard(const std::string& text, bool withCodes)
{
    if (withCodes)
        return Platform::SetClipboardText(text);
    std::string plain;
    Brisk::StripMarkupCopy(&plain, text, kMostTextBytes);
    return Platform::SetClipboardText(plain);
}

const RichTextLink* RichTextSprite::GetLinkAt(int32_t x, int32_t y)
{
    // Links are recorded only by a pass that draws, so a surface that is still only wanted is made
    // first. The pointer answered leads into links_ and is good only until the next render.
    MakeWantedSurface();
    for (const RichTextLink& link : links_)
        if (link.Contains(x, y))
            return &link;
    return nullptr;
}

bool RichTextSprite::ActivateLinkAt(int32_t x, int32_t y)
{
    const RichTextLink* found = GetLinkAt(x, y);
    LinkHost* links = Brisk::ServiceSlot<LinkHost>::Get();
    if (!found || !links)
        return false;
    // A copy outlasts any render the handler sets off, and it can take the scroll position.
    RichTextLink link = *found;
    link.scrollFraction = GetScrollFraction();
    const bool acted = links->OnLinkClicked(link);
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->SetFocusClaimed(true);
    return acted;
}

void RichTextSprite::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    // Taken before the base class moves the window. The links hold screen coordinates, so they are
    // shifted here without waiting for a render.
    const int32_t dx = x - GetX();
    const int32_t dy = y - GetY();
    Wnd::MoveTo(x, y, invalidate, withChildren);
    for (RichTextLink& link : links_) {
        link.left += dx;
        link.right += dx;
        link.top += dy;
        link.bottom += dy;
    }
}

bool RichTextSprite::OnLButtonDown(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    Wnd::OnLButtonDown(x, y);
    if (!HitTest(x, y))
        return false;
    StartSelection(x, y);
    return GetLinkAt(x, y) != nullptr || ConsumesMouse();
}

bool RichTextSprite::OnMouseMove(int32_t x, int32_t y)
{
    Wnd::OnMouseMove(x, y);
    if (HitTest(x, y)) {
        if (selecting_) {
            const int32_t position = CharIndexAt(x, y);
            // Renders again only when the pointer has reached another cell, not at every move.
            if (position >= 0 && position != selectionStart_ && position != selectionEnd_) {
                selectionEnd_ = position;
                RenderText();
            }
        } else if (GetLinkAt(x, y) && !IsSelectionShown()) {
            if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
                pointer->SetCursor(2, true, false);
            return true;
        }
    }
    if (IsSelectionShown()) {
        Invalidate();
        return true;
    }
    return false;
}

bool RichTextSprite::OnLButtonUp(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    // Read before the base class handles the release, which may clear it.
    const bool pressedHere = IsPressed();
    Wnd::OnLButtonUp(x, y);
    if (selecting_) {
        if (EndSelection()) {
            CopySelection();
            RenderText();
            if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
                keyboard->SetFocusClaimed(true);
            return true;
        }
        RenderText();
    }
    // Reached only when no text was selected, so a drag that ends on a link does not open it.
    if (pressedHere)
        ActivateLinkAt(x, y);
    return false;
}

bool RichTextSprite::OnRButtonUp(int32_t x, int32_t y)
{
    PopupMenus* popups = Brisk::ServiceSlot<PopupMenus>::Get();
    if (IsHidden() || !copyMenuEnabled || !HitTest(x, y) || !popups)
        return false;
    popups->ShowPopupMenu(x, y, {{"Copy", kCopyCommand}, {"Copy with codes", kCopyWithCodesCommand}});
    // The text handed over still has its markup; CopyToClipboard strips it when the codes are not
    // wanted.
    popups->SetStatusText(fullText_);
    return true;
}

void RichTextSprite::AutoScrollSelection(double seconds)
{
    const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    if (!pointer)
        return;
    int32_t x = 0;
    int32_t y = 0;
    pointer->GetMousePos(x, y);
    const int32_t bottom = GetY() + GetHeight();
    // The same band as in InAutoScrollBand, which makes ticks due at once while the pointer is
    // there; the two have to change together.
    if (y < bottom - 4 || y > bottom + 63) {
        scrollBandTimer_ = 0.0;
        return;
    }
    scrollStepTimer_ += seconds;
    scrollBandTimer_ += seconds;
    if (scrollStepTimer_ > 0.02) {
        scrollStepTimer_ = 0.0;
        // One pixel a step, plus one for each full 1.5 seconds in the band: after 3.2 seconds it
        // is 1 + 2 = 3.
        SetScrollPos(GetScrollPos() + 1 + static_cast<int32_t>(std::floor(scrollBandTimer_ / 1.5)));
    }
}
