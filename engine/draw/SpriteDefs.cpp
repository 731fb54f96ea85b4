/*
 * Turns the text of a sprite definition list into SpriteDef records without opening an image. A
 * LineReader walks the text once and the token helpers cut views out of each line, so the text
 * must outlive both. Parse gives a line its meaning by its place after an entry line, not by its
 * label, so one line too many or too few shifts what follows in the entry. CountEntries tests
 * every line instead, and so can count more entries than Parse returns.
 */
#include "engine/draw/SpriteDefs.h"

#include "engine/core/StringUtil.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace Brisk {
namespace {

constexpr size_t kLongestLine = 511;

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits the text into lines as a 512-byte line reader would.
class LineReader {
public:
    explicit LineReader(const std::string& text) : text_(text) {}

    // The line keeps its newline, which counts as a separator. A line of 600 bytes comes out as
    // 511 and then 89, and the second piece takes the place of a line of its own.
    bool Next(std::string_view& line)
    {
        if (position_ >= text_.size())
            return false;
        size_t end = text_.find('\n', position_);
        end = end == std::string::npos ? text_.size() : end + 1;
        end = std::min(end, position_ + kLongestLine);
        line = std::string_view(text_).substr(position_, end - position_);
        position_ = end;
        return true;
    }

    uint64_t Position() const { return position_; }

private:
    const std::string& text_;
    size_t position_ = 0;
};

std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsSeparator(line[i]))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

std::string_view TokenAt(std::string_view line, size_t index)
{
    const std::vector<std::string_view> tokens = Tokens(line);
    return index < tokens.size() ? tokens[index] : std::string_view{};
}

// A decimal integer at the start of `text` (optional sign), clamped to 32 bits;
// `used` tells how many characters it took (0: none).
int32_t ReadInt(std::string_view text, size_t& used)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t digitsStart = i;
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Holding the value at 2147483648 keeps the next step far inside 64 bits and still lets
        // -2147483648 through. Without a minus sign the clamp at the end brings it down to
        // 2147483647.
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
        ++i;
    }
    if (i == digitsStart) {
        used = 0;
        return 0;
    }
    used = i;
    value = negative ? -value : value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t ReadInt(std::string_view text)
{
    size_t used;
    return ReadInt(text, used);
}

bool IsEntryLine(std::string_view line)
{
    return EqualsNoCase(TokenAt(line, 0), "sprite");
}

// The rest of the line after the label and its one separator, up to a tab or line end.
std::string PathAfterLabel(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && IsSeparator(line[i]))
        ++i;
    while (i < line.size() && !IsSeparator(line[i]))
        ++i;
    // Only one separator is skipped, so a path may hold blanks, and a second blank after the label
    // becomes part of it.
    if (i < line.size())
        ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
        ++i;
    return std::string(line.substr(start, i - start));
}

// "x,y" read as "%d,%d" reads it: what does not parse keeps its old value.
void ReadHotSpot(std::string_view token, int32_t& x, int32_t& y)
{
    size_t used;
    const int32_t first = ReadInt(token, used);
    if (used == 0)
        return;
    x = first;
    // "12,7" sets both, "12" sets x alone and ",7" changes neither.
    if (used < token.size() && token[used] == ',') {
        size_t secondUsed;
        const int32_t second = ReadInt(token.substr(used + 1), secondUsed);
        if (secondUsed > 0)
            y = second;
    }
}

void ReadLayout(std::string_view token, SpriteDef& def)
{
    size_t used;
    const int32_t first = ReadInt(token, used);
    // "4x3" makes a grid of 4 columns and 3 rows, while "4x" has no second number and falls
    // through to a plain count of 4.
    if (used > 0 && used < token.size() && (token[used] == 'x' || token[used] == 'X')) {
        size_t secondUsed;
        const int32_t second = ReadInt(token.substr(used + 1), secondUsed);
        if (secondUsed > 0) {
            def.grid = true;
            def.columns = first;
            def.rows = second;
            def.count = 1;
            return;
        }
    }
    def.count = first;
}

}  // namespace

int64_t SpriteDef::FrameTotal() const
{
    if (!grid)
        return int64_t(frames.size());
    // A grid without its path line has no image to cut, and LoadDefs takes frames[0] whenever the
    // total is above 0.
    if (columns < 1 || rows < 1 || frames.empty())
        return 0;
    return int64_t(columns) * int64_t(rows);
}

int32_t SpriteDefFile::CountEntries(const std::string& text)
{
    LineReader reader(text);
    std::string_view line;
    int32_t count = 0;
    while (reader.Next(line))
        if (IsEntryLine(line) && count < INT32_MAX)
            ++count;
    return count;
}

std::vector<SpriteDef> SpriteDefFile::Parse(const std::string& text)
{
    std::vector<SpriteDef> defs;
    LineReader reader(text);
    std::string_view line;
    while (reader.Next(line)) {
        if (!IsEntryLine(line))
            continue;
        SpriteDef& def = defs.emplace_back();
        def.name = std::string(TokenAt(line, 1));
        // The entry is already in the list, so text that ends here leaves it with its name and
        // default values.
        if (!reader.Next(line))
            break;
        def.memoryFlag = ReadInt(TokenAt(line, 1));
        if (!reader.Next(line))
            break;
        ReadLayout(TokenAt(line, 1), def);
        // These live outside the frame loop so that a frame without a hot spot takes the last one
        // of the same entry; the next entry starts again at 0,0.
        int32_t hotX = 0, hotY = 0;
        for (int32_t f = 0; f < def.count; ++f) {
            std::string_view pathLine;
            if (!reader.Next(line) || !reader.Next(pathLine))
                break;
            SpriteDef::Frame& frame = def.frames.emplace_back();
            frame.path = PathAfterLabel(pathLine);
            frame.position = reader.Position();
            if (reader.Next(line))
                ReadHotSpot(TokenAt(line, 1), hotX, hotY);
            frame.hotX = hotX;
            frame.hotY = hotY;
        }
    }
    return defs;
}

}  // namespace Brisk
