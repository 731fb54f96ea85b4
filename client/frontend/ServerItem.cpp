/*
 * Lays out one list row as three text cells that are not child windows, so the row itself has to
 * pass on ticks, drawing, moves, clipping and surface restores to them. Hovering and selecting
 * both end in SetHighlighted, which recolours the cells.
 */
#include "client/frontend/ServerItem.h"

#include "client/frontend/GalaxyTexts.h"
#include "ui/text/RichTextSprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "vt100";
constexpr int32_t kFontSize = 14;
// Offsets from the row's left edge, each column ending where the next starts: 10 + 200 = 210 and
// 210 + 226 = 436.
constexpr std::array<int32_t, 3> kCellX = {10, 210, 436};
constexpr std::array<int32_t, 3> kCellWidth = {200, 226, 42};
constexpr int32_t kCellY = 1;

}  // namespace

ServerItem::ServerItem(const std::string& name, const std::string& status, int32_t playersOnline, bool paid)
    : Wnd(0, 0, kWidth, kHeight, -1.0), paid_(paid)
{
    const std::array<std::string, kCells> texts = {name, status, GalaxyTexts::Format("%d", playersOnline)};
    for (size_t i = 0; i < kCells; ++i)
        cells_[i] = RichTextSprite::Label({ .x = kCellX[i],
            .y = kCellY,
            .width = kCellWidth[i],
            .height = kHeight - kCellY,
            .text = texts[i],
            .fontName = kFont,
            .fontSize = kFontSize,
            .color = ColorFor(paid, false) });
    SetHighlightFlag(false);
}

ServerItem::~ServerItem() = default;

uint32_t ServerItem::ColorFor(bool paid, bool lit)
{
    if (paid)
        return lit ? kPaidLitColor : kPaidColor;
    return lit ? kFreeLitColor : kFreeColor;
}

uint32_t ServerItem::GetTextColor() const
{
    return cells_[0]->GetColor();
}

void ServerItem::Tick(double seconds)
{
    Wnd::Tick(seconds);
    for (auto& cell : cells_)
        cell->Tick(seconds);
}

double ServerItem::NextTickDueIn() const
{
    double due = Wnd::NextTickDueIn();
    for (const auto& cell : cells_)
        if (cell)
            due = std::min(due, cell->NextTickDueIn());
    return due;
}

void ServerItem::Draw(const Brisk::Rect& clip)
{
    for (auto& cell : cells_)
        cell->Draw(clip);
}

void ServerItem::PostDraw()
{
    for (auto& cell : cells_)
        cell->PostDraw();
}

void ServerItem::SetX(int32_t x)
{
    Wnd::SetX(x);
    // Cells hold absolute positions, so a row moved to x = 100 puts them at 110, 310 and 536;
    // their y stays as it was.
    for (size_t i = 0; i < kCells; ++i)
        cells_[i]->MoveTo(x + kCellX[i], cells_[i]->GetY(), false, false);
}

void ServerItem::SetY(int32_t y)
{
    Wnd::SetY(y);
    for (auto& cell : cells_)
        cell->MoveTo(cell->GetX(), y + kCellY, false, false);
}

void ServerItem::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    for (auto& cell : cells_)
        cell->SetDrawList(list);
}

void ServerItem::SetClipRect(const Brisk::Rect& clip)
{
    Wnd::SetClipRect(clip);
    for (auto& cell : cells_)
        cell->SetClipRect(clip);
}

bool ServerItem::OnMouseEnter(int32_t x, int32_t y)
{
    Wnd::OnMouseEnter(x, y);
    SetHighlighted(true);
    return true;
}

bool ServerItem::OnMouseLeave(int32_t x, int32_t y)
{
    Wnd::OnMouseLeave(x, y);
    // A row whose highlight flag is set keeps its lighter colour when the pointer leaves; the
    // flag, not the pointer, decides.
    if (GetHighlightFlag())
        return false;
    SetHighlighted(false);
    return true;
}

void ServerItem::SetHighlighted(bool on)
{
    Wnd::SetHighlighted(on);
    // The colour is worked out again from paid_, so a paid row returns to green and a free one to
    // grey.
    for (auto& cell : cells_)
        cell->SetColor(ColorFor(paid_, on));
}

void ServerItem::RestoreSurfaces()
{
    for (auto& cell : cells_)
        cell->RestoreSurfaces();
}
