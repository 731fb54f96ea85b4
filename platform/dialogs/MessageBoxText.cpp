/*
 * Breaks message text into lines of a limited number of characters. ColumnsFor turns a desktop
 * width into that limit, and Wrap applies it, handing each stretch between line ends to
 * WrapParagraph, which appends its lines to one shared output string.
 */
#include "platform/dialogs/MessageBoxText.h"

#include <algorithm>

namespace Platform::MessageBoxText {
namespace {

// A box's margins and buttons' room, and a pixel width no letter of the box's font
// exceeds.
constexpr int kMarginPixels = 80;
constexpr int kWidestLetterPixels = 11;

void WrapParagraph(std::string_view paragraph, size_t columns, std::string& out)
{
    std::string line;
    size_t position = 0;
    while (position < paragraph.size()) {
        if (paragraph[position] == ' ') {
            ++position;
            continue;
        }
        size_t end = paragraph.find(' ', position);
        if (end == std::string_view::npos)
            end = paragraph.size();
        std::string_view word = paragraph.substr(position, end - position);
        position = end;
        // With 5 columns, "ab cdefghijk" puts out "ab", then "cdefg", and leaves "hijk" to begin a
        // line that later words may join.
        while (word.size() > columns) {
            // A word wider than a line (an address) is cut where the line ends.
            if (!line.empty()) {
                out += line + '\n';
                line.clear();
            }
            out += std::string(word.substr(0, columns)) + '\n';
            word.remove_prefix(columns);
        }
        if (word.empty())
            continue;
        // The extra 1 is the blank that would join the word to the line.
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            out += line + '\n';
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
    }
    // The last line goes out without a line end; Wrap adds one only where the text had one.
    out += line;
}

}  // namespace

size_t ColumnsFor(int desktopWidth)
{
    if (desktopWidth <= 0)
        return kMostColumns;
    const int fitting = (desktopWidth - kMarginPixels) / kWidestLetterPixels;
    // A width of 800 gives 720 / 11 = 65 columns, 1024 gives 85, cut to 72, and 200 gives 10,
    // raised to 20. A negative result must become 0 before the cast, or it would turn into a huge
    // size and clamp to the most columns.
    return std::clamp(static_cast<size_t>(std::max(fitting, 0)), kFewestColumns, kMostColumns);
}

std::string Wrap(std::string_view text, size_t columns)
{
    // With 0 columns the cutting loop in WrapParagraph would remove nothing and never end.
    columns = std::max<size_t>(columns, 1);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        WrapParagraph(paragraph, columns, out);
        if (end == std::string_view::npos)
            break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace Platform::MessageBoxText
