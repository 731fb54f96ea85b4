/*
 * Paints a dialog's controls straight into a target surface with solid fills and clipped text.
 * Static text is first broken into lines by WrapText, which splits at line ends and passes each
 * line to WrapLine for breaking by measured width, and the lines are then drawn downwards from the
 * top. Borders all go through Frame. Nothing is kept between calls, so a caller passes the full
 * look of a control each time.
 */
#include "platform/dialogs/DialogPainter.h"

#include <algorithm>

#include "platform/text/Fonts.h"
#include "platform/video/Surface.h"

namespace Platform::DialogPainter {
namespace {

// Fills the top byte, which the 24-bit colours here leave at zero; Fill is given the two combined.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kBarBorder = 0xBCBCBC;
constexpr uint32_t kBarTrack = 0xE6E6E6;
constexpr uint32_t kBarFill = 0x06B025;
constexpr uint32_t kButtonFace = 0xE1E1E1;
constexpr uint32_t kButtonBorder = 0xADADAD;
constexpr uint32_t kButtonFocusBorder = 0x0078D7;
constexpr uint32_t kButtonPushedFace = 0xCCE4F7;
constexpr uint32_t kButtonPushedBorder = 0x005499;

void Frame(Surface& target, const PixelRect& rect, uint32_t colour)
{
    target.Fill(rect.x, rect.y, rect.width, 1, kOpaque | colour);
    target.Fill(rect.x, rect.y + rect.height - 1, rect.width, 1, kOpaque | colour);
    target.Fill(rect.x, rect.y, 1, rect.height, kOpaque | colour);
    target.Fill(rect.x + rect.width - 1, rect.y, 1, rect.height, kOpaque | colour);
}

ClipRect ClipOf(const PixelRect& rect)
{
    return ClipRect{rect.x, rect.y, rect.width, rect.height};
}

// The longest head of `text` that fits the width, at least one character.
size_t FittingPrefix(Font& font, std::string_view text, int width)
{
    // Starting at one character guarantees that WrapLine shortens its line on every round, even
    // when a single character is wider than the width.
    size_t fit = 1;
    while (fit < text.size() && font.MeasureText(text.substr(0, fit + 1)).width <= width)
        ++fit;
    return fit;
}

void WrapLine(Font& font, std::string_view line, int width, std::vector<std::string>& out)
{
    while (!line.empty() && font.MeasureText(line).width > width) {
        size_t fit = FittingPrefix(font, line, width);
        // The search takes in the character just after the fitting head, so a word ending exactly
        // at the edge stays whole: "ab cd" with a fit of 2 searches "ab ", finds the blank at 2
        // and cuts there, leaving "cd". A blank at 0 is passed over, as cutting there would put
        // out an empty line.
        size_t blank = line.substr(0, fit + 1).find_last_of(' ');
        size_t cut = blank != std::string_view::npos && blank > 0 ? blank : fit;
        out.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
    }
    // An empty line still yields one empty entry, which keeps its height in the painted text. A
    // line used up by dropping its trailing blanks adds nothing more.
    if (!line.empty() || out.empty())
        out.emplace_back(line);
}

}  // namespace

std::vector<std::string> WrapText(Font& font, std::string_view text, int width)
{
    std::vector<std::string> lines;
    while (true) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // WrapLine tests whether its output is empty to recognise a blank line, so each line needs
        // a fresh vector rather than the shared one.
        std::vector<std::string> wrapped;
        WrapLine(font, line, std::max(1, width), wrapped);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void PaintPicture(Surface& target, const PixelRect& rect, const Surface& picture)
{
    // The picture is cropped to its top left part when larger than the rectangle, and not
    // stretched when smaller.
    int width = std::min(rect.width, picture.Width());
    int height = std::min(rect.height, picture.Height());
    target.Blit(rect.x, rect.y, picture, PixelRect{0, 0, width, height}, false);
}

void PaintProgressBar(Surface& target, const PixelRect& rect, int position)
{
    Frame(target, rect, kBarBorder);
    PixelRect inner{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
    target.Fill(inner.x, inner.y, inner.width, inner.height, kOpaque | kBarTrack);
    // Multiplying before dividing keeps the fraction: 198 pixels at position 33 give 6534 / 100,
    // so 65 are filled.
    int filled = inner.width * std::clamp(position, 0, 100) / 100;
    target.Fill(inner.x, inner.y, filled, inner.height, kOpaque | kBarFill);
}

void PaintStaticText(Surface& target, const PixelRect& rect, Font& font, std::string_view text)
{
    target.Fill(rect.x, rect.y, rect.width, rect.height, kOpaque | kFaceColour);
    ClipRect clip = ClipOf(rect);
    int y = rect.y;
    for (const std::string& line : WrapText(font, text, rect.width)) {
        // Each line is centred by itself; a lone character wider than the rectangle starts left of
        // it and is cut by the clip.
        int x = rect.x + (rect.width - font.MeasureText(line).width) / 2;
        font.DrawText(target, x, y, line, kTextColour, &clip);
        y += font.Height();
    }
}

void PaintPushButton(Surface& target, const PixelRect& rect, Font& font, std::string_view text, bool focused, bool pushed)
{
    target.Fill(rect.x, rect.y, rect.width, rect.height, kOpaque | (pushed ? kButtonPushedFace : kButtonFace));
    // Pushed wins over focused, so a held button shows neither the focus colour nor the second,
    // inner frame below.
    Frame(target, rect, pushed ? kButtonPushedBorder : focused ? kButtonFocusBorder : kButtonBorder);
    if (focused && !pushed && rect.width > 2 && rect.height > 2)
        Frame(target, PixelRect{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2}, kButtonFocusBorder);
    ClipRect clip = ClipOf(rect);
    TextExtent extent = font.MeasureText(text);
    int x = rect.x + (rect.width - extent.width) / 2 + (pushed ? 1 : 0);
    int y = rect.y + (rect.height - extent.height) / 2 + (pushed ? 1 : 0);
    font.DrawText(target, x, y, text, kTextColour, &clip);
}

}  // namespace Platform::DialogPainter
