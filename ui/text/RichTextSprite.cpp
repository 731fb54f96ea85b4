/*
 * Lays text out into lines, draws the visible ones on a surface of its own and blits that to the
 * back buffer. Text passes through PrepareText and WrapText into lines_, and RenderText walks the
 * lines with a Pen that carries the colour from one to the next. RewrapChanged wraps only around
 * an edit and RenderScrolled keeps rows already drawn; each gives way to the full path when its
 * conditions fail. The surface is normally made only when needed, and until then render passes
 * merely follow the colours. Tick carries out queued text and requested rebuilds and renders.
 */
#include "ui/text/RichTextSprite.h"

#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/core/WordFilter.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/GameFonts.h"
#include "platform/text/Fonts.h"
#include "platform/video/Surface.h"
#include "platform/text/TextLayout.h"
#include "ui/UiClient.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/TextAlpha.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

namespace Format = Platform::TextFormat;

constexpr uint32_t kMagentaKey = 0xFF00FF;
constexpr uint32_t kShadowColorRef = 0x010000;  // blue 1: not the transparent black
constexpr size_t kMostSegment = 3999;
constexpr size_t kMostShownColumn = 4096;
// The selection code takes the same indent off again to find a clicked column, so its kIndentCells
// has to agree.
constexpr int32_t kSpriteIndentCells = 4;
constexpr int32_t kRightColumnCells = 20;

// The tests' switches to the plain forms (see ForcePlainTextAlpha, ForcePlainRender).
bool g_plainTextAlpha = false;
bool g_plainRender = false;
bool g_eagerSurface = false;

std::string CourierAsCourierNew(const std::string& name)
{
    return Brisk::EqualsNoCase(name, "courier") ? std::string("Courier New") : name;
}

// Adds a fifth to each component with a ceiling of 240: 100 becomes 120, 220 would be 264 and
// becomes 240, and 250 comes down to 240. The high byte is kept.
uint32_t Brighten(uint32_t colour)
{
    uint32_t result = colour & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = colour >> shift & 0xFF;
        result |= std::min<uint32_t>(c + c / 5, 240) << shift;
    }
    return result;
}

// Rounds towards minus infinity.
int32_t FloorDivide(int32_t a, int32_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Whether a line holds the token that takes up the colour before the last change.
bool TakesPreviousColor(std::string_view text)
{
    // Looks for the name anywhere, even outside a token. A false hit only costs a line drawn
    // again, while a missed one would keep pixels of the wrong colour.
    constexpr std::string_view kToken = "{prevcolor}";
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
        if (Brisk::EqualsNoCase(text.substr(at, kToken.size()), kToken))
            return true;
    return false;
}

// How many of the first `count` bytes of `a` and `b` agree from the start, compared a
// block at a time (an edit compares its whole text at every keystroke).
size_t CommonPrefix(const char* a, const char* b, size_t count)
{
    constexpr size_t kBlock = 64;
    size_t same = 0;
    // Equal blocks are passed whole; the byte loop then finds the exact place in the first block
    // that differs, or in a rest shorter than a block.
    while (same + kBlock <= count && std::memcmp(a + same, b + same, kBlock) == 0)
        same += kBlock;
    while (same < count && a[same] == b[same])
        ++same;
    return same;
}

// How many of the last `count` bytes before `aEnd` and `bEnd` agree from the end.
size_t CommonSuffix(const char* aEnd, const char* bEnd, size_t count)
{
    // The caller leaves the common prefix out of count, so a stretch of repeated characters is not
    // claimed from both ends.
    constexpr size_t kBlock = 64;
    size_t same = 0;
    while (same + kBlock <= count && std::memcmp(aEnd - same - kBlock, bEnd - same - kBlock, kBlock) == 0)
        same += kBlock;
    while (same < count && aEnd[-1 - static_cast<std::ptrdiff_t>(same)] == bEnd[-1 - static_cast<std::ptrdiff_t>(same)])
        ++same;
    return same;
}

// Sets the alpha of the drawn pixels of row[left, right) that have none yet: only
// drawn pixels can want one (the fill is clear), and set ones are skipped.
void AlphaRow(uint32_t* row, int32_t left, int32_t right, TextAlpha& alpha, uint32_t shadowAlpha)
{
    int32_t x = left;
#if defined(__SSE2__)
    // Most pixels of the text's boxes are clear or set: four at a time are passed over.
    const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= right; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i clearAlpha = _mm_cmpeq_epi32(_mm_and_si128(four, alphaBytes), zero);
        const __m128i clear = _mm_cmpeq_epi32(four, zero);
        // One bit for each of the four pixels, set where the alpha byte is zero but the pixel is
        // not. The loop takes the lowest set bit and clears it until none is left.
        int wanting = _mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(clear, clearAlpha)));
        while (wanting != 0) {
            const int i = __builtin_ctz(static_cast<unsigned>(wanting));
            wanting &= wanting - 1;
            row[x + i] = alpha.Of(row[x + i], shadowAlpha);
        }
    }
#endif
    // The last pixels, fewer than four, or the whole stretch where SSE2 is not there; the test is
    // the same as above.
    for (; x < right; ++x) {
        const uint32_t pixel = row[x];
        if (pixel != 0 && (pixel >> 24) == 0)
            row[x] = alpha.Of(pixel, shadowAlpha);
    }
}

}  // namespace

// Where the next run goes and in what colour. DrawRun moves the left edge on, and the colour
// outlives the line, so a token on one line colours those below it.
struct RichTextSprite::Pen {
    Brisk::Rect rect;
    uint32_t colour = 0;
    bool changed = false;  // a token of this pass changed the colour
};

RichTextSprite::RichTextSprite(const RichTextSpriteParams& params)
    : defaultColor_(params.color)
    , previousColor_(params.color)
    , alignment_(params.alignment)
    , halfWidth_(params.charWidth <= 0)
    , bold_(params.bold)
    , italic_(params.italic)
    , fontSize_(params.fontSize)
    , creationWidth_(params.charWidth < 1 ? params.fontSize / 2 : params.charWidth)
    , fontName_(CourierAsCourierNew(params.fontName))
    , shadowDepth_(params.shadowDepth)
    , systemMemory_(params.systemMemory)
{
    // Size and position are set before Init, because WantSurface takes the surface's size from
    // them.
    SetWidth(params.width);
    SetHeight(params.height);
    SetX(params.x);
    SetY(params.y);
    Init(params.text, params.keyColor);
}

std::unique_ptr<RichTextSprite> RichTextSprite::Label(const RichTextSpriteParams& params)
{
    RichTextSpriteParams label = params;
    // A depth of 2 draws one shadow copy a pixel off, a width of 0 means half the font size, and
    // the magenta key gives a clear background.
    label.shadowDepth = 2;
    label.bold = label.italic = false;
    label.charWidth = 0;
    label.keyColor = kMagentaKey;
    label.systemMemory = true;
    return std::make_unique<RichTextSprite>(label);
}

RichTextSprite::~RichTextSprite() = default;

void RichTextSprite::Init(const std::string& text, uint32_t keyColor)
{
    // Magenta in the key stands for a clear background, held as 0; the drawing code tests for 0 to
    // decide whether pixels need an alpha. The key's high byte is not looked at.
    background_ = (keyColor & 0xFFFFFF) == kMagentaKey ? 0 : keyColor;
    // The order matters: with a surface wanted, the render inside SetText follows the colours
    // instead of doing nothing, and the measured cell gives wrapping and scrolling their units.
    WantSurface();
    MeasureCell();
    if (!text.empty())
        SetText(text, false);
    atBottom_ = true;
}

std::shared_ptr<Platform::Font> RichTextSprite::AcquireFont()
{
    // With halfWidth_ the width follows a later change of fontSize_; otherwise the width fixed at
    // creation stays.
    return Brisk::CreateGameFont(fontName_, fontSize_, halfWidth_ ? fontSize_ / 2 : creationWidth_, bold_ ? 700 : 400, quality_ == 4,
                                 italic_);
}

void RichTextSprite::MeasureCell()
{
    std::shared_ptr<Platform::Font> font = AcquireFont();
    if (!font)
        return;
    Brisk::Rect cell{0, 0, 1024, 1024};
    Brisk::DrawTextInRect(nullptr, *font, "WF. morelia", cell, Format::kNoPrefix | Format::kCalcRect, 0);
    // The sample has 11 characters, so this is their average width, rounded down: 93 pixels give a
    // cell of 8. Without a font the former cell size stays.
    charWidth_ = cell.Width() / 11;
    lineHeight_ = cell.Height();
}

void RichTextSprite::SetFontName(const std::string& name)
{
    Change(fontName_, CourierAsCourierNew(name));
}

void RichTextSprite::CreateSurface()
{
    WantSurface();
    RenderText();
}

// Drops the surface and notes the size for a new one, which PostDraw or GetLinkAt has made when it
// is needed. A pass that waited for the old surface is forgotten, so callers that want the text on
// the new one render again, as CreateSurface does.
void RichTextSprite::WantSurface()
{
    surface_.reset();
    surfaceWanted_ = true;
    wantedWidth_ = GetWidth();
    wantedHeight_ = GetHeight();
    renderWaiting_ = false;
    if (g_eagerSurface)
        MakeWantedSurface();
}

void RichTextSprite::MakeWantedSurface()
{
    if (surface_ || !surfaceWanted_)
        return;
    surface_ = std::make_unique<Brisk::Bitmap>();
    // With a clear background the blit needs an alpha for each pixel, which ApplyTextAlpha sets as
    // the text is drawn.
    surface_->CreateSurface(wantedWidth_, wantedHeight_, Brisk::SurfaceOptions{.systemMemory = systemMemory_, .perPixelAlpha = background_ == 0, .registerIt = true, .fillAndKey = true});
    if (!renderWaiting_)
        return;
    // This pass stands for the last one that waited, which only followed the colours:
    // it starts from the previous colour that one started from.
    renderWaiting_ = false;
    previousColor_ = waitingPrevious_;
    RenderText();
}

void RichTextSprite::ForceEagerSurface(bool on)
{
    g_eagerSurface = on;
}

void RichTextSprite::RestoreSurface()
{
    if (surface_)
        surface_->Restore(false);
}

void RichTextSprite::SetWidth(int32_t width)
{
    Wnd::SetWidth(width);
    // Compares with the surface there is, or else with the one still wanted, so setting the same
    // width again costs nothing. The render that follows uses the lines as they stand and does not
    // wrap them again.
    const bool resized = surface_ ? surface_->Width() != width : surfaceWanted_ && wantedWidth_ != width;
    if (resized)
        CreateSurface();
}

void RichTextSprite::SetHighlighted(bool on)
{
    if (on == IsHighlighted())
        return;
    Wnd::SetHighlighted(on);
    renderRequested_ = true;
}

// --- text and layout

int32_t RichTextSprite::AddText(const std::string& text, int32_t argument, bool autoLink, bool scrollToEnd, int32_t lineLimit,
                                bool newlineFirst, bool force)
{
    // Refused text leaves everything as it was. This method lays lines out but does not render;
    // Tick and Rebuild see to that after calling it.
    if (text.empty() || text.size() > kMostTextBytes)
        return 0;
    // Lines must not move under a selection, so the text waits in the queue. A queue that is not
    // empty holds back later text too, which keeps the order of arrival; force is how Tick gets
    // past this test.
    if (!force && (IsSelectionShown() || !deferred_.empty())) {
        deferred_.push_back(Deferred{UiTickMs(), text, argument, autoLink, newlineFirst});
        return 0;
    }
    lastAdded_ = text;
    if (newlineFirst && !fullText_.empty())
        fullText_ += '\n';
    fullText_ += text;
    laidOutCount_ = 0;
    // PaintLines starts following colours here when the new lines begin above the view.
    firstNewLine_ = GetLineCount();
    // After an append the lines no longer stand for one remembered text, so RewrapChanged must not
    // compare against it until Rebuild has laid out everything.
    layout_.valid = false;
    // Kept for Rebuild, which remembers a whole layout's text.
    layout_.text = PrepareText(text, autoLink);
    const std::string& lineEnds = layout_.text;

    const int32_t before = GetLineCount();
    if (maxLines > GetLineCount())
        WrapText(lineEnds, 0, GetCharsPerLine(), lineLimit);
    const int32_t added = GetLineCount() - before;
    // Every added line but the first is marked, which indents it and makes a copy join it to the
    // line above.
    if (indentContinuation && added > 1)
        for (int32_t i = before + 1; i < GetLineCount(); ++i)
            lines_[static_cast<size_t>(i)].continuation = true;
    // atBottom_ still tells whether the view stood at the end before these lines came, so a reader
    // who has scrolled up is not pulled down.
    if (scrollToEnd || (atBottom_ && autoScrollAtBottom))
        SetScrollPos(GetMaxScrollPos());
    // Only a forced add gets here with a selection shown. Selection rows count from the first
    // shown line, so the shift is in rows, and the pointer moves along with the end it is
    // dragging.
    if (added > 0 && IsSelectionShown())
        ShiftSelection(0, -added, true);
    return added;
}

std::string RichTextSprite::PrepareText(const std::string& text, bool autoLink) const
{
    // Each step copies only when it has something to change: a long text (an edit's
    // whole text, prepared again at every keystroke) usually has no tab and no CR.
    std::string prepared = text;
    if (UiClient* client = Brisk::ServiceSlot<UiClient>::Get(); client && client->IsWordFilterOn())
        Brisk::FilterBadWords(prepared);
    // Tabs go before the coordinates are linked, because LinkifyCoordinates accepts blanks inside
    // a group but no tab.
    if (prepared.find('\t') != std::string::npos) {
        std::string expanded;
        expanded.reserve(prepared.size());
        for (char c : prepared) {
            if (c == '\t')
                expanded += "     ";
            else
                expanded += c;
        }
        prepared = std::move(expanded);
    }
    // Without markup a link token would show as plain text, so none is made.
    if (autoLink && markupEnabled)
        RichTextMarkup::LinkifyCoordinates(prepared);
    // Only the carriage return of a pair is dropped; one standing alone stays and still ends a
    // word.
    if (prepared.find("\r\n") != std::string::npos) {
        std::string lineEnds;
        lineEnds.reserve(prepared.size());
        for (size_t i = 0; i < prepared.size(); ++i)
            if (!(prepared[i] == '\r' && i + 1 < prepared.size() && prepared[i + 1] == '\n'))
                lineEnds += prepared[i];
        prepared = std::move(lineEnds);
    }
    return prepared;
}

// Breaks text from the byte offset from onwards into lines and appends them to lines_, answering
// how many. Every byte of a word goes into some line, line ends and tokens included, so as long as
// no limit cuts it short the lines joined together give the text back; Rebuild and RewrapChanged
// depend on that. When stopAt accepts the start of a next line, the wrap ends there and the caller
// supplies the rest.
int32_t RichTextSprite::WrapText(std::string_view text, size_t from, int32_t charsPerLine, int32_t lineLimit,
                                 const std::function<bool(size_t)>& stopAt)
{
    // Cells count characters at the font's measured average width, which is exact for a
    // fixed-pitch face; a proportional face (one standing in for a missing font) draws
    // some lines wider than their cells, so a line is also held to the pixels it has and
    // wraps where it would otherwise be cut at the edge.
    const std::shared_ptr<Platform::Font> font = AcquireFont();
    std::string visible;
    auto tooWide = [&](std::string_view candidate, int32_t indent) {
        if (!font)
            return false;
        visible.clear();
        if (markupEnabled)
            Brisk::StripMarkupCopy(&visible, candidate, candidate.size());
        else
            visible.assign(candidate);
        // Blanks and line ends at the end of a line may hang over the edge, so they are left out
        // of the measure.
        while (!visible.empty() && (visible.back() == ' ' || visible.back() == '\n' || visible.back() == '\r'))
            visible.pop_back();
        return font->MeasureText(visible).width > GetWidth() - indent;
    };
    int32_t appended = 0;
    std::string line;
    int32_t used = 0;
    size_t position = from;
    auto append = [&](const std::string& content) {
        // The position is already past the word just read, so a line broken for want of room
        // records the end of the word that opens the next line.
        laidOutCount_ = static_cast<int32_t>(position);
        if (!AppendLine(content, TextLine::kUnknownColor))
            return false;
        ++appended;
        return true;
    };
    while (true) {
        if (position >= text.size()) {
            // Runs even when line is empty: a text ending in a line feed gets an empty last line,
            // and "a" with a line feed makes two lines.
            append(line);
            break;
        }
        // From the second line on, an indented text has four cells less.
        const int32_t usable = indentContinuation && appended > 0 ? charsPerLine - kSpriteIndentCells : charsPerLine;
        const RichTextMarkup::Word word = RichTextMarkup::ReadWord(text, position, usable - 1, markupEnabled);
        position += word.text.size();
        used += word.count;
        int32_t fitting = used;
        // A closing blank may hang over the edge. With 10 cells and "abcde " on the line, "four "
        // brings used to 11 but fitting to 10, so it still goes there. For a word without tokens
        // the byte tested is its last.
        if (word.count >= 1 && static_cast<size_t>(word.count - 1) < word.text.size() && word.text[static_cast<size_t>(word.count - 1)] == ' ')
            --fitting;
        const int32_t indent = indentContinuation && appended > 0 ? kSpriteIndentCells * charWidth_ : 0;
        // A word with visible cells always goes onto an empty line, however wide it is, or the
        // wrap would never get past it.
        if ((fitting <= usable && (line.empty() || !tooWide(line + std::string(word.text), indent))) || (line.empty() && word.count >= 1)) {
            line += word.text;
        } else if (appended < lineLimit - 1) {
            // The line is full, so it is closed and the word opens the next one, which starts at
            // position less the word's length.
            if (append(line)) {
                if (stopAt && stopAt(position - word.text.size()))
                    return appended;
                line = word.text;
                used = word.count;
            }
        } else {
            // The last line allowed takes the word though it does not fit; once it is appended the
            // loop ends and the rest of the text is not laid out.
            line += word.text;
            if (append(line)) {
                line.clear();
                used = 0;
            }
        }
        if (!line.empty() && line.back() == '\n') {
            if (append(line)) {
                if (stopAt && stopAt(position))
                    return appended;
                line.clear();
                used = 0;
            }
        }
        if (appended >= lineLimit)
            break;
    }
    return appended;
}

bool RichTextSprite::AppendLine(const std::string& text, uint32_t startColor)
{
    // Any append makes the remembered layout stale; Rebuild and RewrapChanged declare it valid
    // only after their last line is in.
    layout_.valid = false;
    if (GetLineCount() >= maxLines)
        return false;
    TextLine line;
    line.text = text;
    line.laidOutPosition = laidOutCount_;
    line.startColor = startColor;
    lines_.push_back(std::move(line));
    return true;
}

bool RichTextSprite::SetText(const std::string& text, bool keepLayout)
{
    if (text == fullText_)
        return false;
    fullText_ = text;
    // The lines stay as they are and only the text and the count of bytes laid out are brought up
    // to date.
    if (keepLayout)
        laidOutCount_ = static_cast<int32_t>(text.size());
    else
        Rebuild();
    Invalidate();
    return true;
}

void RichTextSprite::Clear(bool redraw)
{
    fullText_.clear();
    lines_.clear();
    layout_.valid = false;
    // Left to the next Tick, so several changes before it cost one rebuild.
    if (redraw)
        rebuildRequested_ = true;
}

void RichTextSprite::Rebuild()
{
    // Clear empties fullText_ and AddText fills it again, so the text has to be held apart from
    // it.
    const std::string copy = fullText_;
    if (RewrapChanged(copy)) {
        RenderText();
        return;
    }
    Clear(false);
    if (IsSingleLine()) {
        AddText(copy, 0, true, false, 1, false, false);
    } else {
        AddText(copy, 0, true, false, 65535, true, false);
        // Remember the layout when the lines hold the whole text as it was wrapped.
        size_t held = 0;
        for (const TextLine& line : lines_)
            held += line.text.size();
        // When lines were dropped at a limit, held falls short of the prepared text and its
        // offsets would not match. A queue with entries means AddText only put the text off.
        if (!copy.empty() && deferred_.empty() && !indentContinuation && held == layout_.text.size() && GetLineCount() < maxLines) {
            const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
            layout_.charsPerLine = GetCharsPerLine();
            layout_.markup = markupEnabled;
            layout_.filtered = client && client->IsWordFilterOn();
            layout_.valid = true;
        }
    }
    RenderText();
}

// Wraps an edited text again only from shortly before the change to the first line start that
// agrees with the old layout. Answers false when that does not apply; Rebuild then lays out
// everything, so a false result may leave lines_ empty but must not leave it half done.
bool RichTextSprite::RewrapChanged(const std::string& text)
{
    const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
    if (!layout_.valid || IsSingleLine() || indentContinuation || text.empty() || IsSelectionShown() || !deferred_.empty()
        || layout_.charsPerLine != GetCharsPerLine() || layout_.markup != markupEnabled
        || layout_.filtered != (client && client->IsWordFilterOn()) || lines_.empty())
        return false;
    std::string prepared = PrepareText(text, true);
    const std::string& old = layout_.text;
    // The changed span: old [prefix, old.size() - suffix) became new [prefix, new.size() - suffix).
    const size_t shorter = std::min(old.size(), prepared.size());
    const size_t prefix = CommonPrefix(old.data(), prepared.data(), shorter);
    // From "one two" to "one too two" the prefix is 5 and at most 7 - 5 = 2 bytes are left for the
    // suffix, "wo". The change in length is 4 and the unchanged tail begins at 11 - 2 = 9.
    const size_t suffix = CommonSuffix(old.data() + old.size(), prepared.data() + prepared.size(), shorter - prefix);
    const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(prepared.size()) - static_cast<std::ptrdiff_t>(old.size());
    const size_t newTail = prepared.size() - suffix;

    std::vector<size_t> starts(lines_.size());
    size_t start = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        starts[i] = start;
        start += lines_[i].text.size();
    }
    // The line holding the first change; a change there can pull its first word up
    // onto the line before, so the wrap starts two lines earlier.
    const size_t changed = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), prefix) - starts.begin()) - 1;
    const size_t restart = changed >= 2 ? changed - 2 : 0;

    std::vector<TextLine> kept(std::make_move_iterator(lines_.begin() + static_cast<std::ptrdiff_t>(restart)),
                               std::make_move_iterator(lines_.end()));
    lines_.resize(restart);
    // Past the change, a line that starts where an old line started (moved by the
    // change's length) is laid out as before from there on.
    size_t resume = kept.size();
    const auto stopAt = [&](size_t next) {
        // Inside the changed span no old line can be taken up. At the very end WrapText must add
        // its closing line itself, so the wrap does not stop there either.
        if (next < newTail || next == prepared.size())
            return false;
        // With a change of 4 bytes, a new line starting at 64 was at 60 before. If an old line
        // starts exactly there, its index less restart is the first kept line to take back;
        // otherwise the wrap goes on.
        const size_t oldStart = static_cast<size_t>(static_cast<std::ptrdiff_t>(next) - delta);
        const auto found = std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(restart), starts.end(), oldStart);
        if (found == starts.end() || *found != oldStart)
            return false;
        resume = static_cast<size_t>(found - starts.begin()) - restart;
        return true;
    };
    laidOutCount_ = 0;
    // The text before starts[restart] lies within the common prefix, so the old offset holds in
    // the new text as well.
    WrapText(prepared, starts[restart], GetCharsPerLine(), 65535, stopAt);
    for (size_t i = resume; i < kept.size(); ++i) {
        kept[i].laidOutPosition = static_cast<int32_t>(kept[i].laidOutPosition + delta);
        lines_.push_back(std::move(kept[i]));
    }
    if (GetLineCount() >= maxLines) {
        // Too near the limit to know the cut: lay the whole text out again.
        lines_.clear();
        layout_.valid = false;
        return false;
    }
    // As a whole layout leaves them: start colours found again by the next render.
    for (TextLine& line : lines_) {
        line.startColor = TextLine::kUnknownColor;
        line.continuation = false;
    }
    laidOutCount_ = lines_.back().laidOutPosition;
    fullText_ = text;
    lastAdded_ = text;
    // The start colours were just reset, so they have to be followed again from the first line.
    firstNewLine_ = 0;
    layout_.text = std::move(prepared);
    layout_.valid = true;
    if (atBottom_ && autoScrollAtBottom)
        SetScrollPos(GetMaxScrollPos());
    return true;
}

// --- scrolling

void RichTextSprite::SetScrollFraction(float fraction)
{
    fraction = Brisk::ClampFinite(fraction, 0.0f, 1.0f, 0.0f);
    const int32_t most = GetMaxScrollPos();
    // The range is split into most + 1 equal parts: with most at 99, 0.5 gives 50, and 1.0 gives
    // 100, which the min brings back to 99.
    SetScrollPos(std::min(most, static_cast<int32_t>(fraction * static_cast<float>(most + 1))));
}

void RichTextSprite::SetScrollPos(int32_t pixels)
{
    scrollPos_ = std::clamp(pixels, 0, GetMaxScrollPos());
    SetLineOffset(lineHeight_ > 0 ? -(scrollPos_ % lineHeight_) : 0);
    // Kept for AddText, which follows the end only if the view stood there.
    atBottom_ = IsAtBottom();
}

int32_t RichTextSprite::GetMaxFirstLine() const
{
    return std::max(0, GetLineCount() - GetVisibleLines());
}

int32_t RichTextSprite::GetMaxScrollPos() const
{
    return std::max(0, GetLineCount() * lineHeight_ - GetHeight());
}

int32_t RichTextSprite::GetVisibleLines() const
{
    if (lineHeight_ < 1)
        return 1;
    const int32_t height = GetHeight();
    const int32_t n = height / lineHeight_;
    // Counts lines that show only in part. With a height of 108 and lines of 16, six fit whole; an
    // offset of 0 adds the one cut off below and makes 7, an offset of -12 cuts one at each edge
    // and makes 8.
    if (lineOffset_ == 0)
        return height % lineHeight_ != 0 ? n + 1 : n;
    return (height - lineOffset_) % lineHeight_ != 0 ? n + 2 : n + 1;
}

float RichTextSprite::GetScrollFraction() const
{
    // The one added matches SetScrollFraction and avoids a division by zero when the whole text
    // fits.
    return static_cast<float>(scrollPos_) / static_cast<float>(GetMaxScrollPos() + 1);
}

// --- rendering

void RichTextSprite::ForcePlainRender(bool on)
{
    g_plainRender = on;
}

void RichTextSprite::RenderText()
{
    // Nothing can be drawn yet, but the colours still have to be followed, since later lines start
    // from them.
    if (!surface_ && surfaceWanted_) {
        FollowWithoutSurface();
        return;
    }
    if (!surface_ || !surface_->GetSurface())
        return;
    font_ = AcquireFont();
    const uint32_t previousBefore = previousColor_;
    // RenderScrolled may follow the colours before it gives up, which moves previousColor_ on. The
    // whole pass has to start where this one did, so the value is put back first.
    if (!font_ || !RenderScrolled()) {
        previousColor_ = previousBefore;
        RenderWhole();
    }
    // The new lines have been traced or painted; -1 keeps the next pass from tracing them again.
    firstNewLine_ = -1;
    font_.reset();
    Invalidate();
}

void RichTextSprite::FollowWithoutSurface()
{
    // Saved before the walk below changes it, so that MakeWantedSurface can repeat this pass from
    // the same start.
    waitingPrevious_ = previousColor_;
    renderWaiting_ = true;
    drawn_.valid = false;
    const int32_t first = GetFirstLine();
    const int32_t end = std::min(GetLineCount(), first + GetVisibleLines());
    PaintLines(first, end, [](int32_t, const LineStart&, LinePaint&) { return true; });
    firstNewLine_ = -1;
    Invalidate();
}

void RichTextSprite::RenderWhole()
{
    // The background has to come first, then the bar of the selection, then the text over both.
    // Links are dropped because the lines record them anew, and the ink boxes because the fill
    // wiped the pixels they stood for.
    links_.clear();
    linkLines_.clear();
    surface_->Fill(background_);
    pendingInk_.clear();
    leadingSpaceDone_ = false;
    if (IsSelectionShown())
        FillSelection();
    drawn_.valid = false;
    if (!font_)
        return;
    const int32_t first = GetFirstLine();
    const int32_t end = std::min(GetLineCount(), first + GetVisibleLines());
    PaintLines(first, end, [](int32_t, const LineStart&, LinePaint& paint) {
        paint.draw = true;
        return true;
    });
    RecordDrawn(first, end);
}

bool RichTextSprite::RenderScrolled()
{
    Platform::Surface* surface = surface_->GetSurface();
    // Old pixels may be kept only if surface, version and settings are still those RecordDrawn
    // noted. A leading space and a selection belong to the pass as a whole and not to single
    // lines, so both leave it to RenderWhole.
    if (g_plainRender || !drawn_.valid || leadingSpace || IsSelectionShown() || surface->IsLocked() || surface->IsLost()
        || drawn_.serial != surface->Serial() || drawn_.version != surface->Version() || !(drawn_.settings == CurrentSettings()))
        return false;
    const int32_t width = surface->Width();
    const int32_t height = surface->Height();
    const int32_t first = GetFirstLine();
    const int32_t end = std::min(GetLineCount(), first + GetVisibleLines());
    const int32_t origin = lineOffset_ - first * lineHeight_;  // the row line 0 stands at
    const int32_t dy = drawn_.origin - origin;  // the rows the kept pixels move up
    const int32_t reach = std::max(0, shadowDepth_ - 1);  // a shadow's rows below its line
    // The row test below looks only one line up, so a shadow may not reach further than that.
    // Scrolling up, or by a whole view, keeps nothing.
    if (lineHeight_ < 1 || reach >= lineHeight_ || dy < 0 || dy >= height)
        return false;
    // drawn_ stays invalid until RecordDrawn, so giving up anywhere below cannot leave a record
    // that does not match the pixels.
    const DrawnView old = std::move(drawn_);
    drawn_ = DrawnView{};

    // The colours every visible line starts from, followed as the whole pass follows them.
    PaintLines(first, end, [](int32_t, const LineStart&, LinePaint&) { return true; });
    const std::vector<LineStart> starts = drawn_.starts;
    const uint32_t previousAfter = previousColor_;
    // Whether each visible line was drawn by the old pass as this one draws it, worked
    // out once per line: every row asks about its line and the one above.
    std::vector<uint8_t> same(static_cast<size_t>(std::max(0, end - first)));
    // Only lines in both the old and the new view can be the same; the rest keep their 0.
    for (int32_t index = std::max(first, old.first); index < std::min(end, old.end); ++index) {
        const DrawnLine& was = old.lines[static_cast<size_t>(index - old.first)];
        const LineStart& wasStart = old.starts[static_cast<size_t>(index - old.first)];
        const LineStart& now = starts[static_cast<size_t>(index - first)];
        const TextLine& line = lines_[static_cast<size_t>(index)];
        // The previous colour matters only to a line that can take it up.
        same[static_cast<size_t>(index - first)] = was.text == line.text && was.continuation == line.continuation
            && wasStart.colour == now.colour && (wasStart.previous == now.previous || !TakesPreviousColor(line.text));
    }
    const auto unchanged = [&](int32_t index) { return index >= first && index < end && same[static_cast<size_t>(index - first)] != 0; };
    // A row stays (moved up by dy) when every line that can write into it was drawn by
    // the old pass as this one draws it, or by neither: a line scrolled out leaves the
    // shadow it cast, a changed or new line its pixels.
    const auto agrees = [&](int32_t index) {
        const bool now = index >= first && index < end;
        const bool before = index >= old.first && index < old.end;
        // A line in neither view writes nothing into the row at either time. A line in just one of
        // them fails, because unchanged needs it in both.
        return now || before ? unchanged(index) : true;
    };
    std::vector<uint8_t> kept(static_cast<size_t>(height));
    size_t keptRows = 0;
    for (int32_t row = 0; row + dy < height; ++row) {
        const int32_t index = FloorDivide(row - origin, lineHeight_);
        const bool stays = agrees(index) && (row - (origin + index * lineHeight_) >= reach || agrees(index - 1));
        kept[static_cast<size_t>(row)] = stays;
        keptRows += stays;
    }
    if (keptRows == 0)
        return false;

    Platform::Surface::Lock lock;
    if (!surface->LockPixels(lock))
        return false;
    // Source and target overlap, which memmove allows and memcpy does not.
    if (dy > 0)
        std::memmove(lock.pixels, reinterpret_cast<const uint8_t*>(lock.pixels) + static_cast<std::ptrdiff_t>(dy) * lock.pitch,
                     static_cast<size_t>(height - dy) * static_cast<size_t>(lock.pitch));
    for (int32_t row = 0; row < height; ++row)
        if (!kept[static_cast<size_t>(row)])
            FillRows(lock, row, row + 1);
    // Released before any text is drawn, because ApplyTextAlpha takes the lock itself.
    surface->UnlockPixels();

    // Each run of rows not kept is drawn again by every line that writes into it, from
    // the line's start colours, cut to the run. Only changed lines record links (each
    // is drawn in one run); the unchanged keep theirs.
    links_.clear();
    linkLines_.clear();
    leadingSpaceDone_ = false;
    const auto drawLine = [&](int32_t index, const Brisk::Rect& clip) {
        const TextLine& line = lines_[static_cast<size_t>(index)];
        Pen pen;
        pen.colour = starts[static_cast<size_t>(index - first)].colour;
        // RenderLine reads and changes previousColor_, so each line gets the value it starts with
        // in a whole pass.
        previousColor_ = starts[static_cast<size_t>(index - first)].previous;
        const int32_t y = origin + index * lineHeight_;
        const int32_t indent = line.continuation ? kSpriteIndentCells * charWidth_ : 0;
        pen.rect = Brisk::Rect{horizontalOffset_ + indent, y, horizontalOffset_ + GetWidth(), y + lineHeight_};
        clipping_ = true;
        clip_ = clip;
        renderingLine_ = index;
        recordLinks_ = !unchanged(index);
        RenderLine(line, pen, true);
    };
    for (int32_t row = 0; row < height;) {
        if (kept[static_cast<size_t>(row)]) {
            ++row;
            continue;
        }
        int32_t below = row;
        while (below < height && !kept[static_cast<size_t>(below)])
            ++below;
        // Boxes left from another run belong to rows this clip does not touch.
        pendingInk_.clear();
        const int32_t from = std::max(first, FloorDivide(row - reach - origin, lineHeight_));
        const int32_t to = std::min(end - 1, FloorDivide(below - 1 - origin, lineHeight_));
        for (int32_t index = from; index <= to; ++index)
            drawLine(index, Brisk::Rect{0, row, width, below});
        row = below;
    }
    // A changed line wholly off the surface still has its links placed.
    for (int32_t index = first; index < end; ++index) {
        const int32_t y = origin + index * lineHeight_;
        if ((y >= height || y + lineHeight_ + reach <= 0) && !unchanged(index))
            drawLine(index, Brisk::Rect{});
    }
    clipping_ = false;
    recordLinks_ = true;
    pendingInk_.clear();
    // The lines drawn above left their own values behind; later passes need the one from the end
    // of the view.
    previousColor_ = previousAfter;

    std::vector<std::pair<int32_t, RichTextLink>> links;
    for (size_t i = 0; i < old.links.size(); ++i)
        if (unchanged(old.linkLines[i])) {
            RichTextLink link = old.links[i];
            link.top -= dy;
            link.bottom -= dy;
            links.emplace_back(old.linkLines[i], std::move(link));
        }
    for (size_t i = 0; i < links_.size(); ++i)
        links.emplace_back(linkLines_[i], std::move(links_[i]));
    // Brings the links into the order a whole pass records them in, by line and, as the sort is
    // stable, from left to right within a line. GetLinkAt answers the first that matches.
    std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    links_.clear();
    linkLines_.clear();
    for (auto& [line, link] : links) {
        links_.push_back(std::move(link));
        linkLines_.push_back(line);
    }
    // RecordDrawn does not fill in the starts; after a whole pass PaintLines has already left them
    // there.
    drawn_.starts = starts;
    RecordDrawn(first, end);
    return true;
}

void RichTextSprite::FillRows(const Platform::Surface::Lock& lock, int32_t top, int32_t bottom)
{
    // As the whole pass's fill writes them.
    for (int32_t y = top; y < bottom; ++y) {
        // The pitch is in bytes and a pixel has four of them.
        uint32_t* row = lock.pixels + static_cast<std::ptrdiff_t>(y) * (lock.pitch / 4);
        if (background_ == 0)
            std::memset(row, 0, static_cast<size_t>(lock.pitch));
        else
            std::fill(row, row + surface_->GetSurface()->Width(), background_);
    }
}

// Walks the lines from first up to end, following colours and drawing those that paintOf asks to
// have drawn. Each line's start goes to paintOf and into drawn_.starts, where RenderScrolled
// compares it with the last pass. A false answer from paintOf ends the walk at once.
bool RichTextSprite::PaintLines(int32_t first, int32_t end, const std::function<bool(int32_t, const LineStart&, LinePaint&)>& paintOf)
{
    // New lines above the view are not painted, yet their tokens decide the colour the first shown
    // line starts with.
    if (firstNewLine_ >= 0 && firstNewLine_ < first)
        TraceColors(firstNewLine_, first);
    std::vector<LineStart> starts;
    Pen pen;
    pen.colour = defaultColor_;
    int32_t y = lineOffset_;
    int32_t index = first;
    for (; index < end; ++index) {
        TextLine& line = lines_[static_cast<size_t>(index)];
        // A known start colour overrides the one carried along. An unknown one is filled in only
        // after a token of this pass changed the colour, because until then the pen may hold no
        // more than the default.
        if (line.startColor != TextLine::kUnknownColor)
            pen.colour = line.startColor;
        else if (pen.changed)
            line.startColor = pen.colour;
        const LineStart start{pen.colour, previousColor_};
        LinePaint paint;
        if (!paintOf(index, start, paint)) {
            clipping_ = false;
            return false;
        }
        starts.push_back(start);
        const int32_t indent = line.continuation ? kSpriteIndentCells * charWidth_ : 0;
        pen.rect = Brisk::Rect{horizontalOffset_ + indent, y, horizontalOffset_ + GetWidth(), y + lineHeight_};
        clipping_ = paint.clipped;
        clip_ = paint.clip;
        renderingLine_ = index;
        RenderLine(line, pen, paint.draw);
        y += lineHeight_;
    }
    clipping_ = false;
    // Noted for the line below the view, so a pass that begins with it has its colour at hand.
    if (index >= first && index < GetLineCount() && lines_[static_cast<size_t>(index)].startColor == TextLine::kUnknownColor)
        lines_[static_cast<size_t>(index)].startColor = pen.colour;
    drawn_.starts = std::move(starts);
    return true;
}

void RichTextSprite::RecordDrawn(int32_t first, int32_t end)
{
    const Platform::Surface* surface = surface_->GetSurface();
    drawn_.valid = surface && !leadingSpace;
    drawn_.settings = CurrentSettings();
    drawn_.serial = surface ? surface->Serial() : 0;
    // Read when the pass has finished drawing, so that its own writes do not count as a change at
    // the next comparison.
    drawn_.version = surface ? surface->Version() : 0;
    drawn_.lines.clear();
    for (int32_t index = first; index < end; ++index) {
        const TextLine& line = lines_[static_cast<size_t>(index)];
        drawn_.lines.push_back(DrawnLine{line.text, line.continuation});
    }
    drawn_.links = links_;
    drawn_.linkLines = linkLines_;
    drawn_.origin = lineOffset_ - first * lineHeight_;
    drawn_.first = first;
    drawn_.end = end;
}

RichTextSprite::RenderSettings RichTextSprite::CurrentSettings() const
{
    const Platform::Surface* surface = surface_ ? surface_->GetSurface() : nullptr;
    // Holds what, besides the lines and the scroll position, decides the pixels or the links;
    // anything new that affects drawing belongs here, or RenderScrolled would keep stale rows. The
    // position counts because links are in screen coordinates.
    return RenderSettings{.fontName = fontName_,
                          .fontSize = fontSize_,
                          .creationWidth = creationWidth_,
                          .quality = quality_,
                          .halfWidth = halfWidth_,
                          .bold = bold_,
                          .italic = italic_,
                          .highlighted = IsHighlighted(),
                          .selectionShown = IsSelectionShown(),
                          .singleLine = IsSingleLine(),
                          .markup = markupEnabled,
                          .links = linksEnabled,
                          .colorCodes = colorCodesEnabled,
                          .playerText = playerText_,
                          .plainTextAlpha = g_plainTextAlpha,
                          .defaultColor = defaultColor_,
                          .background = background_,
                          .alignment = alignment_,
                          .shadowDepth = shadowDepth_,
                          .shadowAlpha = shadowAlpha_,
                          .horizontalOffset = horizontalOffset_,
                          .firstColumn = firstColumn_,
                          .x = GetX(),
                          .y = GetY(),
                          .width = surface ? surface->Width() : 0,
                          .height = surface ? surface->Height() : 0,
                          .lineHeight = lineHeight_,
                          .charWidth = charWidth_};
}

// Follows the colours as PaintLines does, but draws nothing and records no starts; previousColor_
// moves on as well.
void RichTextSprite::TraceColors(int32_t from, int32_t end)
{
    Pen pen;
    pen.colour = defaultColor_;
    for (int32_t index = from; index < end && index < GetLineCount(); ++index) {
        TextLine& line = lines_[static_cast<size_t>(index)];
        if (line.startColor != TextLine::kUnknownColor)
            pen.colour = line.startColor;
        else if (pen.changed)
            line.startColor = pen.colour;
        RenderLine(line, pen, false);
    }
    if (end < GetLineCount() && lines_[static_cast<size_t>(end)].startColor == TextLine::kUnknownColor)
        lines_[static_cast<size_t>(end)].startColor = pen.colour;
}

void RichTextSprite::RenderLine(const TextLine& line, Pen& pen, bool draw)
{
    std::string_view text;
    // A first column past the end of the line, or a negative one, leaves text empty and the line
    // blank.
    if (firstColumn_ >= 0 && static_cast<size_t>(firstColumn_) < line.text.size() && static_cast<size_t>(firstColumn_) < kMostShownColumn)
        text = std::string_view(line.text).substr(static_cast<size_t>(firstColumn_));
    // Without a token nothing can change the colour, so the line goes out as one segment.
    if (!markupEnabled || text.find('~') == std::string_view::npos) {
        if (draw) {
            Brisk::Rect rect = pen.rect;
            AddSegment(text, rect, alignment_ == 1 ? Format::kCenter : alignment_ == 2 ? Format::kRight : 0, pen.colour);
        }
        return;
    }
    size_t position = 0;
    size_t tokens = 0;
    while (true) {
        const size_t tilde = text.find('~', position);
        if (tilde == std::string_view::npos) {
            DrawRun(text.substr(position), pen, pen.colour, false, draw);
            return;
        }
        const std::string_view run = text.substr(position, tilde - position);
        if (run.size() >= RichTextMarkup::kMostRunLength)
            return;
        const size_t close = text.find('~', tilde + 1);
        // A tilde without a partner ends the line: the run before it is drawn, what follows is
        // not.
        if (close == std::string_view::npos) {
            DrawRun(run, pen, pen.colour, true, draw);
            return;
        }
        const std::string_view token = text.substr(tilde + 1, close - tilde - 1);
        if (token.size() > RichTextMarkup::kMostTokenLength) {
            // Not a token: plain text, and its closing tilde opens the next one.
            DrawRun(run, pen, pen.colour, true, draw);
            DrawRun(token, pen, pen.colour, false, draw);
            position = close;
            continue;
        }
        if (++tokens > RichTextMarkup::kMostTokensPerLine)
            return;
        DrawRun(run, pen, pen.colour, true, draw);
        position = close + 1;
        if (token.empty()) {
            DrawRun("~", pen, pen.colour, false, draw);
            continue;
        }
        uint32_t colour = 0;
        // Done whether or not anything is drawn, which is what the passes that only follow colours
        // rely on.
        if (RichTextMarkup::TokenColor(token, colorCodesEnabled, pen.colour, defaultColor_, previousColor_, colour)) {
            // Setting the colour already in use does not count as a change. After white, red and
            // red again, "{prevcolor}" still goes back to white.
            if (colour != pen.colour) {
                previousColor_ = pen.colour;
                pen.colour = colour;
                pen.changed = true;
            }
            continue;
        }
        if (!linksEnabled || token.substr(0, 6) != "{link}")
            continue;
        RichTextLink link;
        RichTextMarkup::LinkToken shown;
        if (!RichTextMarkup::ParseLink(token.substr(6), link, shown))
            return;
        // The shown text stays readable, in the current colour and with nothing to click.
        if (playerText_ && !RichTextMarkup::IsPlayerSafeLink(link, shown)) {
            DrawRun(shown.shown, pen, pen.colour, false, draw);
            continue;
        }
        // The link's colour is only passed to DrawRun, so the text after the link goes on in the
        // pen's colour.
        const uint32_t linkColour = shown.item ? RichTextMarkup::kItemLinkColor : shown.user ? pen.colour : RichTextMarkup::kLinkColor;
        const Brisk::Rect covered = DrawRun(shown.shown, pen, linkColour, false, draw);
        // DrawRun answers in surface coordinates, while the mouse code compares with screen ones.
        // The line number lets RenderScrolled carry the link over.
        if (draw && recordLinks_) {
            link.left = covered.left + GetX();
            link.top = covered.top + GetY();
            link.right = covered.right + GetX();
            link.bottom = covered.bottom + GetY();
            links_.push_back(link);
            linkLines_.push_back(renderingLine_);
        }
    }
}

Brisk::Rect RichTextSprite::DrawRun(std::string_view run, Pen& pen, uint32_t colour, bool shiftRight, bool draw)
{
    // A pass that only follows colours needs no positions, so the pen is not moved.
    if (!draw)
        return Brisk::Rect{};
    const uint32_t format = alignment_ == 1 ? Format::kCenter : alignment_ == 2 ? Format::kRight : 0;
    // Right-aligned text before a tilde moves the left edge by the cells it falls short of 20: 14
    // bytes at 8 pixels a cell move it 48 pixels to the right.
    if (alignment_ == 2 && shiftRight)
        pen.rect.left += (kRightColumnCells - static_cast<int32_t>(run.size())) * charWidth_;
    // Drawn from a copy, so that the pen's rectangle is still whole when the run is measured from
    // it.
    Brisk::Rect segment = pen.rect;
    AddSegment(run, segment, format, colour);
    Brisk::Rect measured = pen.rect;
    Brisk::DrawTextInRect(nullptr, *font_, run, measured, format | Format::kNoPrefix | Format::kCalcRect, colour);
    const Brisk::Rect covered{pen.rect.left, pen.rect.top, measured.right, pen.rect.top + measured.Height()};
    pen.rect.left = measured.right;
    return covered;
}

void RichTextSprite::AddSegment(std::string_view text, Brisk::Rect& rect, uint32_t format, uint32_t colour)
{
    if (text.empty() || !font_)
        return;
    std::string segment;
    // Goes in front of the first segment of a pass only; the flag is cleared where a pass begins.
    if (leadingSpace && !leadingSpaceDone_) {
        segment = " ";
        leadingSpaceDone_ = true;
    }
    segment += text.substr(0, kMostSegment);
    if (IsSingleLine())
        format |= Format::kSingleLine;
    // A line's text still ends in its line feed, which must not reach the drawing call.
    if (!Brisk::IsPrintableChar(segment.back()))
        segment.pop_back();
    if (segment.empty())
        return;
    Platform::Surface* target = surface_->GetSurface();
    const bool transparent = background_ == 0;
    const Brisk::Rect* cut = clipping_ ? &clip_ : nullptr;
    // The furthest copy comes first and the text last, so the text lies over its shadow. A depth
    // of 3 gives copies 2 and 1 pixels off, a depth of 1 none.
    for (int32_t n = shadowDepth_ - 1; n >= 1; --n) {
        Brisk::Rect moved = rect;
        moved.Offset(n, n);
        Brisk::DrawTextInRect(target, *font_, segment, moved, format | Format::kNoPrefix, kShadowColorRef, cut);
        if (transparent)
            pendingInk_.push_back(InkBox(segment, moved, format));
    }
    if (IsHighlighted())
        colour = Brighten(colour);
    Brisk::DrawTextInRect(target, *font_, segment, rect, format | Format::kNoPrefix, colour, cut);
    if (transparent) {
        pendingInk_.push_back(InkBox(segment, rect, format));
        // Has to run after the boxes are noted and before another colour is drawn, because the
        // alpha is worked out from this segment's colour.
        ApplyTextAlpha(rect, colour);
    }
}

void RichTextSprite::ForcePlainTextAlpha(bool on)
{
    g_plainTextAlpha = on;
}

// The box has to cover every pixel the segment can touch, since drawn pixels outside the noted
// boxes would keep an alpha of zero. Centred, right-aligned or broken text does not start at the
// left edge on each row, so its whole box is taken.
Brisk::Rect RichTextSprite::InkBox(std::string_view segment, const Brisk::Rect& box, uint32_t format) const
{
    if (format & (Format::kCenter | Format::kRight | Format::kWordBreak) || segment.find('\n') != std::string_view::npos)
        return box;
    const Platform::Font::InkColumns ink = font_->MeasureInk(segment);
    Brisk::Rect touched{box.left + ink.left, box.top, box.left + ink.right, box.bottom};
    touched.ClipTo(box);
    return touched;
}

void RichTextSprite::ApplyTextAlpha(const Brisk::Rect& rect, uint32_t colour)
{
    Platform::Surface* surface = surface_->GetSurface();
    Platform::Surface::Lock lock;
    if (!surface || !surface->LockPixels(lock))
        return;
    TextAlpha alpha(Brisk::ColorRefToRgb(colour));
    // Scaled to a byte: 0.5 gives 128, and 1.0 gives 256, which is held to 255.
    const uint32_t shadowAlpha = static_cast<uint32_t>(std::clamp(static_cast<int>(shadowAlpha_ * 256.0f), 0, 255));
    // Only drawn pixels can want an alpha (the fill is clear and set pixels are
    // skipped), so only the pending ink boxes within the rectangle are looked at;
    // each pixel's new value depends on itself alone, so the order does not matter.
    if (g_plainTextAlpha) {
        Brisk::Rect part = rect;
        if (clipping_)
            part.ClipTo(clip_);
        AlphaPass(lock, *surface, part, alpha, shadowAlpha);
        surface->UnlockPixels();
        return;
    }
    std::vector<Brisk::Rect>& parts = alphaParts_;
    parts.clear();
    size_t kept = 0;
    for (size_t i = 0; i < pendingInk_.size(); ++i) {
        const Brisk::Rect ink = pendingInk_[i];
        Brisk::Rect part = ink;
        part.ClipTo(rect);
        if (clipping_)
            part.ClipTo(clip_);
        part.ClipTo(Brisk::Rect{0, 0, surface->Width(), surface->Height()});
        if (part.Width() > 0 && part.Height() > 0)
            parts.push_back(part);
        // A box wholly inside the rectangle is dealt with and dropped. One that sticks out, as a
        // shadow's may, stays pending for the segments drawn after it; those that stay are moved
        // to the front in place.
        const bool inside = ink.left >= rect.left && ink.right <= rect.right && ink.top >= rect.top && ink.bottom <= rect.bottom;
        if (!inside)
            pendingInk_[kept++] = ink;
    }
    pendingInk_.resize(kept);
    // The parts overlap (a text and its shadow one pixel off): each row looks once at
    // the columns any part of it covers.
    int32_t top = INT32_MAX, bottom = INT32_MIN;
    // Without parts, top stays above bottom and the loop over the rows does not run.
    for (const Brisk::Rect& part : parts) {
        top = std::min(top, part.top);
        bottom = std::max(bottom, part.bottom);
    }
    std::vector<std::pair<int32_t, int32_t>>& spans = alphaSpans_;
    for (int32_t y = top; y < bottom; ++y) {
        spans.clear();
        for (const Brisk::Rect& part : parts)
            if (y >= part.top && y < part.bottom)
                spans.emplace_back(part.left, part.right);
        std::sort(spans.begin(), spans.end());
        uint32_t* row = lock.pixels + static_cast<std::ptrdiff_t>(y) * (lock.pitch / 4);
        int32_t done = INT32_MIN;
        for (const auto& [left, right] : spans) {
            // Spans 10 to 50 and 11 to 51 are looked at as 10 to 50 and then 50 to 51.
            if (right > done) {
                AlphaRow(row, std::max(left, done), right, alpha, shadowAlpha);
                done = right;
            }
        }
    }
    surface->UnlockPixels();
}

void RichTextSprite::AlphaPass(const Platform::Surface::Lock& lock, const Platform::Surface& surface, const Brisk::Rect& rect,
                               TextAlpha& alpha, uint32_t shadowAlpha) const
{
    // Held to the surface, because a line may stand partly above or below it and the rows are
    // reached by pointer.
    const int32_t top = std::max(0, rect.top);
    const int32_t bottom = std::min(surface.Height(), rect.bottom);
    const int32_t left = std::max(0, rect.left);
    const int32_t right = std::min(surface.Width(), rect.right);
    for (int32_t y = top; y < bottom; ++y)
        AlphaRow(lock.pixels + static_cast<std::ptrdiff_t>(y) * (lock.pitch / 4), left, right, alpha, shadowAlpha);
}

// Only works out which part shows; PostDraw does the blit. An empty result is stored too, or
// PostDraw would go on with the part from an earlier call.
void RichTextSprite::Draw(const Brisk::Rect& clip)
{
    Brisk::Rect part = clip;
    part.ClipTo(GetClipRect());
    part.ClipTo(Brisk::Rect{GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()});
    if (part.Width() <= 0 || part.Height() <= 0) {
        visible_ = Brisk::Rect{};
        return;
    }
    // From screen to widget coordinates, as the blit uses the part as its source rectangle.
    part.Offset(-GetX(), -GetY());
    visible_ = part;
}

void RichTextSprite::PostDraw()
{
    if (IsHidden() || visible_.Width() <= 0 || visible_.Height() <= 0)
        return;
    // Comes after the tests for hidden and clipped away, so a text that never shows does not get a
    // surface here.
    MakeWantedSurface();
    if (!surface_)
        return;
    surface_->Blit(GetX() + visible_.left, GetY() + visible_.top, Brisk::GetBackSurface(), &visible_, true);
}

void RichTextSprite::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (IsSelectionShown())
        AutoScrollSelection(seconds);
    while (!deferred_.empty()) {
        // The queue is in order of arrival, so the first entry that is still too young ends the
        // loop and those behind it wait as well.
        if (MillisecondsSince(deferred_.front().time) <= static_cast<int32_t>(kDeferMs))
            break;
        Deferred entry = std::move(deferred_.front());
        // Taken off before it is added, and added with force, or the entry would go straight back
        // to the end of the queue.
        deferred_.pop_front();
        AddText(entry.text, entry.argument, entry.autoLink, false, 65535, entry.newlineFirst, true);
        renderRequested_ = true;
    }
    if (rebuildRequested_) {
        Rebuild();
        Invalidate();
        // Rebuild renders as well, so a render asked for at the same time is settled with it.
        rebuildRequested_ = renderRequested_ = false;
    } else if (renderRequested_) {
        RenderText();
        Invalidate();
        renderRequested_ = false;
    }
}
