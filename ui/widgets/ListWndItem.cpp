/*
 * Draws a list row as two owned parts, a stretched background and an inset text cell, and keeps
 * both in step with the row. The window calls overridden here for ticks, drawing, geometry,
 * clipping and the draw list are passed on by hand, the background being drawn first so that the
 * text lies on top. Either part may be null, hence the checks before use. Lighting depends on two
 * flags: one lets the pointer light the row, the other, sticky one keeps it lit after the pointer
 * leaves.
 */
#include "ui/widgets/ListWndItem.h"

#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>

ListWndItem::ListWndItem(
    std::unique_ptr<StretchWnd> background, std::unique_ptr<RichTextSprite> cell, int32_t border, int32_t textInsetX, int32_t textInsetY)
    : background_(std::move(background)), cell_(std::move(cell)), border_(border), textInsetX_(textInsetX), textInsetY_(textInsetY)
{
    // Starts without the sticky highlight, so OnMouseLeave may unlight the row.
    SetHighlightFlag(false);
}

ListWndItem::~ListWndItem() = default;

// Leaves an empty row that still works as a window: drawing and ticking skip the missing parts,
// the pointer no longer lights it, and GetText answers its fixed error text.
void ListWndItem::DeleteParts()
{
    background_.reset();
    cell_.reset();
    border_ = textInsetX_ = textInsetY_ = 0;
    hoverHighlight_ = false;
}

void ListWndItem::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (background_)
        background_->Tick(seconds);
    if (cell_)
        cell_->Tick(seconds);
}

// Takes the earliest of the three times, because the parts are ticked only through this row: a
// cell due in 0.1 s must wake a row that is itself due in 1 s.
double ListWndItem::NextTickDueIn() const
{
    double due = Wnd::NextTickDueIn();
    if (background_)
        due = std::min(due, background_->NextTickDueIn());
    if (cell_)
        due = std::min(due, cell_->NextTickDueIn());
    return due;
}

void ListWndItem::Draw(const Brisk::Rect& clip)
{
    if (background_)
        background_->Draw(clip);
    if (cell_)
        cell_->Draw(clip);
}

void ListWndItem::PostDraw()
{
    if (background_)
        background_->PostDraw();
    if (cell_)
        cell_->PostDraw();
}

void ListWndItem::SetX(int32_t x)
{
    Wnd::SetX(x);
    if (background_)
        background_->SetX(x);
    // The cell keeps its own y here, as SetY keeps its x. With border 5 and text inset 3, a row at
    // x = 100 puts the cell at 108.
    if (cell_)
        cell_->MoveTo(x + CellInsetX(), cell_->GetY(), false, false);
}

void ListWndItem::SetY(int32_t y)
{
    Wnd::SetY(y);
    if (background_)
        background_->SetY(y);
    if (cell_)
        cell_->MoveTo(cell_->GetX(), y + CellInsetY(), false, false);
}

void ListWndItem::SetWidth(int32_t width)
{
    Wnd::SetWidth(width);
    if (background_)
        background_->SetWidth(width);
    // The inset counts on both sides: a row 200 wide with an inset of 8 leaves 184 for the text.
    if (cell_)
        cell_->SetWidth(width - 2 * CellInsetX());
}

void ListWndItem::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    if (background_)
        background_->SetDrawList(list);
    if (cell_)
        cell_->SetDrawList(list);
}

bool ListWndItem::OnMouseEnter(int32_t x, int32_t y)
{
    Wnd::OnMouseEnter(x, y);
    if (!hoverHighlight_)
        return false;
    SetHighlighted(true);
    return true;
}

bool ListWndItem::OnMouseLeave(int32_t x, int32_t y)
{
    Wnd::OnMouseLeave(x, y);
    if (!hoverHighlight_ || GetHighlightFlag())
        return false;
    SetHighlighted(false);
    return true;
}

void ListWndItem::SetParent(Brisk::DrawListElement* parent)
{
    Wnd::SetParent(parent);
    // The cast gives null for a parent that is not a list, and for no parent at all, so owner_
    // does not keep pointing at a former list.
    owner_ = dynamic_cast<ListWnd*>(parent);
}

void ListWndItem::SetClipRect(const Brisk::Rect& clip)
{
    Wnd::SetClipRect(clip);
    if (background_)
        background_->SetClipRect(clip);
    if (cell_)
        cell_->SetClipRect(clip);
}

void ListWndItem::SetHighlighted(bool on)
{
    if (!background_)
        return;
    // Must be read before the base call stores the new state; a repeated call with the same value
    // then causes no redraw.
    const bool changed = on != IsHighlighted();
    Wnd::SetHighlighted(on);
    background_->SetFrame(on ? 1 : 0);
    if (changed)
        Invalidate();
}

bool ListWndItem::IsSingleLine() const
{
    return cell_ ? cell_->IsSingleLine() : Wnd::IsSingleLine();
}

void ListWndItem::SetSingleLine(bool on)
{
    Wnd::SetSingleLine(on);
    if (cell_)
        cell_->SetSingleLine(on);
}

void ListWndItem::RestoreSurfaces()
{
    if (background_)
        background_->RestoreSurfaces();
    if (cell_)
        cell_->RestoreSurfaces();
}

void ListWndItem::SetStopsHoverAll(bool on)
{
    SetStopsHover(on);
    if (background_)
        background_->SetStopsHover(on);
    if (cell_)
        cell_->SetStopsHover(on);
}

void ListWndItem::SetLayer(int32_t z)
{
    if (background_)
        background_->SetLayer(z);
    if (cell_)
        cell_->SetZ(z, false);
    SetZ(z, false);
}

std::string ListWndItem::GetText() const
{
    return cell_ ? cell_->GetText() : "InsetRichTextError23";
}

void ListWndItem::SetText(const std::string& text)
{
    if (cell_)
        cell_->SetText(text, false);
}
