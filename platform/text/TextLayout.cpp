/*
 * Splits text into lines, then either draws them one below the other or only adds up their extent.
 * Both public calls end in Run, which gathers the lines first, through BreakParagraph when words
 * may wrap, and then walks them once. The lines are views into the caller's text, so no characters
 * are copied.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

// The lines of one paragraph under word break: greedy, breaking at blanks; the
// blanks at a break belong to no line.
void BreakParagraph(Font& font, std::string_view paragraph, int width, std::vector<std::string_view>& lines)
{
    size_t start = 0;
    while (true) {
        size_t end = start;  // end of what fits so far
        size_t scan = start;
        bool placed = false;
        while (scan < paragraph.size()) {
            size_t wordEnd = paragraph.find(' ', scan);
            if (wordEnd == std::string_view::npos)
                wordEnd = paragraph.size();
            // The first word is taken unmeasured, so the scan moves on even when that word is too
            // wide. Later words are measured together with the line so far, blanks included: in a
            // width of 50, if "aaa bbb" measures 45 and "aaa bbb ccc" 70, the line ends after
            // "bbb" and the next starts at "ccc".
            if (placed && font.MeasureText(paragraph.substr(start, wordEnd - start)).width > width)
                break;
            end = wordEnd;
            placed = true;
            scan = wordEnd;
            while (scan < paragraph.size() && paragraph[scan] == ' ')
                ++scan;
        }
        // An empty paragraph skips the loop above and still adds an empty line, which keeps its
        // height in the layout.
        lines.push_back(paragraph.substr(start, end - start));
        if (scan >= paragraph.size())
            return;
        start = scan;
    }
}

}  // namespace

int TextLayout::Draw(Font& font, const PixelTarget& target, std::string_view text, TextBox& box, uint32_t format, uint32_t colour,
                     const ClipRect* clip)
{
    if (!target.pixels && !(format & TextFormat::kCalcRect))
        return 0;
    return Run(font, &target, text, box, format, colour, clip);
}

int TextLayout::Measure(Font& font, std::string_view text, TextBox& box, uint32_t format)
{
    return Run(font, nullptr, text, box, format | TextFormat::kCalcRect, 0, nullptr);
}

int TextLayout::Run(Font& font, const PixelTarget* target, std::string_view text, TextBox& box, uint32_t format, uint32_t colour,
                    const ClipRect* extraClip)
{
    if (text.empty()) {
        if (format & TextFormat::kCalcRect) {
            box.right = box.left;
            box.bottom = box.top;
        }
        return 0;
    }
    std::vector<std::string_view> lines;
    const bool single = format & TextFormat::kSingleLine;
    const int width = box.right - box.left;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = single ? std::string_view::npos : text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!single && !paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        if ((format & TextFormat::kWordBreak) && !single)
            BreakParagraph(font, paragraph, width, lines);
        else
            lines.push_back(paragraph);
        // A newline at the very end opens no further line: "a\n" gives one line, "a\n\nb" gives
        // three.
        if (end == std::string_view::npos || end + 1 == text.size())
            break;
        start = end + 1;
    }

    const int lineHeight = font.Height();
    int widest = 0;
    int y = box.top;
    int clipLeft = box.left, clipTop = box.top, clipRight = box.right, clipBottom = box.bottom;
    if (extraClip) {
        clipLeft = std::max(clipLeft, extraClip->x);
        clipTop = std::max(clipTop, extraClip->y);
        clipRight = std::min(clipRight, extraClip->x + extraClip->width);
        clipBottom = std::min(clipBottom, extraClip->y + extraClip->height);
    }
    // When the box and the extra clip do not overlap, the size becomes 0 instead of negative.
    ClipRect clip{clipLeft, clipTop, std::max(0, clipRight - clipLeft), std::max(0, clipBottom - clipTop)};
    for (std::string_view line : lines) {
        int lineWidth = font.MeasureText(line).width;
        widest = std::max(widest, lineWidth);
        if (!(format & TextFormat::kCalcRect) && target) {
            // A line wider than the box starts left of it when centred or right-aligned: centred,
            // 130 pixels in a box of 100 start at -15, and the clip cuts both ends.
            int x = box.left;
            if (format & TextFormat::kCenter)
                x = box.left + (width - lineWidth) / 2;
            else if (format & TextFormat::kRight)
                x = box.right - lineWidth;
            font.DrawText(*target, x, y, line, colour, &clip);
        }
        y += lineHeight;
    }
    if (format & TextFormat::kCalcRect) {
        box.right = box.left + widest;
        box.bottom = y;
    }
    // Lines below the box's bottom count too, so the answer can exceed the box's height.
    return y - box.top;
}

}  // namespace Platform
