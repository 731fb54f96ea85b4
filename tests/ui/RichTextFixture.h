#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/GameFonts.h"
#include "platform/video/Surface.h"
#include "ui/text/RichTextSprite.h"

#include <memory>
#include <string>

namespace UiTest {

// Rich text in Liberation Mono ("Courier New") at 16 pixels: a cell of 8 x 16 pixels,
// no shadow, on a transparent surface, so every inked pixel carries the exact colour
// of its run.
constexpr uint32_t kDefaultColor = 0xC7C7C7;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

inline std::unique_ptr<RichTextSprite> MakePane(int x, int y, int columns, int rows)
{
    static const bool loaded = [] {
        Brisk::ColorTable::Load("/dev/null");  // the built-in colours alone
        return true;
    }();
    (void)loaded;
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x,
        .y = y,
        .width = columns * kCellWidth,
        .height = rows * kCellHeight,
        .fontName = "Courier New",
        .fontSize = 16,
        .color = kDefaultColor,
        .systemMemory = true });
}

// The colour (0xRRGGBB) most pixels of a cell are drawn in; 0 for a blank cell.
inline uint32_t CellColor(RichTextSprite& pane, int row, int column)
{
    const Platform::Surface& surface = *pane.GetSurface()->GetSurface();
    uint32_t found = 0;
    int most = 0;
    for (int y = row * kCellHeight; y < (row + 1) * kCellHeight && y < surface.Height(); ++y) {
        for (int x = column * kCellWidth; x < (column + 1) * kCellWidth && x < surface.Width(); ++x) {
            const uint32_t pixel = surface.Pixel(x, y);
            if ((pixel >> 24) < 0x60 || (pixel & 0xFFFFFF) == 0x000001)
                continue;
            int count = 0;
            for (int yy = row * kCellHeight; yy < (row + 1) * kCellHeight; ++yy)
                for (int xx = column * kCellWidth; xx < (column + 1) * kCellWidth && xx < surface.Width(); ++xx)
                    count += surface.Pixel(xx, yy) == pixel;
            if (count > most)
                most = count, found = pixel & 0xFFFFFF;
        }
    }
    return found;
}

// Which cells of a row hold ink: "x" inked, "." blank.
inline std::string InkedCells(RichTextSprite& pane, int row, int columns)
{
    std::string cells;
    for (int column = 0; column < columns; ++column)
        cells += CellColor(pane, row, column) ? 'x' : '.';
    return cells;
}

// How many pixels of a text's surface are inked in `rgb` (0xRRGGBB, as the screen shows
// it): a run of text is drawn in exactly its colour. The text is drawn afresh first.
inline int InkCount(RichTextSprite& text, uint32_t rgb)
{
    Brisk::Bitmap* bitmap = text.GetSurface();
    text.RenderText();
    if (!bitmap || !bitmap->GetSurface())
        return 0;
    const Platform::Surface& surface = *bitmap->GetSurface();
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const uint32_t pixel = surface.Pixel(x, y);
            count += (pixel >> 24) >= 0x60 && (pixel & 0xFFFFFF) == rgb;
        }
    return count;
}

inline uint32_t Rgb(uint32_t colorRef)
{
    return Brisk::ColorRefToRgb(colorRef);
}

}  // namespace UiTest
