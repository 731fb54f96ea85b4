// Typing into a long mail-sized rich-text edit: a 600 x 200 field holding 64,000
// characters of wrapped text takes 1,000 typed characters one at a time, each laid
// out and rendered again as a key press does; the time is per keystroke. The caret
// sits at the end (appending, as a letter grows) or at the start (every line after it
// moves). Beside it two floors: the same edit in a plain program over SDL2_ttf, which
// inserts the character, wraps the changed paragraph again by measured words and
// renders the visible lines blended into a surface of the field's size; and the same
// program rendering only the visible lines whose text changed, which is what the
// field does (it draws again only the rows of the lines a keystroke changed).
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorTable.h"
#include "platform/video/Surface.h"
#include "tests/ui/TestWndManager.h"
#include "ui/text/RichTextEdit.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTextLength = 64000;
constexpr int kTyped = 1000;
// The first keystrokes, whose changed pixels are counted before the timing.
constexpr int kCountedKeys = 200;

std::string LongText()
{
    static const char kWords[] = "cargo of ore for the station at the rim, fuel is short and pirates are near ";
    std::string text;
    while (text.size() < static_cast<size_t>(kTextLength)) {
        text += kWords;
        if (text.size() % 7 == 0)
            text += '\n';
    }
    text.resize(kTextLength);
    return text;
}

// How many of a field's pixels changed, counted apart from the timing.
size_t ChangedPixels(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after)
{
    size_t changed = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        changed += before[i] != after[i];
    return changed;
}

void BM_RichTextEditKeystroke(benchmark::State& state)
{
    Brisk::ColorTable::Load("/dev/null");
    UiTest::TestWndManager manager;
    auto* edit = new RichTextEdit({ .width = 600,
        .height = 200,
        .fontName = "Courier New",
        .fontSize = 14,
        .color = 0xC7C7C7,
        .shadowDepth = 2,
        .systemMemory = true });
    edit->SetCharacterLimit(kTextLength + kTyped + 1);
    manager.List().Add(edit, false);
    const std::string text = LongText();
    const bool atStart = state.range(0) == 0;
    auto reset = [&] {
        edit->SetEditText(text, false, false, true);
        if (atStart)
            edit->SetCaretPos(0);
    };
    edit->SetFocus();
    reset();
    // Its surface made now, as a shown field's is: the keystrokes measured draw.
    edit->GetSurface();
    // The pixels the first keystrokes change, as the references count theirs.
    const auto pixels = [&] {
        const Platform::Surface& surface = *edit->GetSurface()->GetSurface();
        std::vector<uint32_t> all;
        for (int y = 0; y < surface.Height(); ++y)
            all.insert(all.end(), surface.Row(y), surface.Row(y) + surface.Width());
        return all;
    };
    size_t changed = 0;
    for (int key = 0; key < kCountedKeys; ++key) {
        const std::vector<uint32_t> before = pixels();
        edit->OnChar('a' + key % 26);
        changed += ChangedPixels(before, pixels());
    }
    state.counters["changed_pixels"] = static_cast<double>(changed) / kCountedKeys;
    reset();
    int typed = 0;
    for (auto _ : state) {
        if (typed == kTyped) {
            state.PauseTiming();
            reset();
            typed = 0;
            state.ResumeTiming();
        }
        edit->OnChar('a' + typed % 26);
        ++typed;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RichTextEditKeystroke)->Arg(0)->Arg(1)->ArgName("atEnd");

constexpr int kFieldWidth = 600;
constexpr int kFieldHeight = 200;
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// The SDL2_ttf program's text: paragraphs, each wrapped into lines (offsets into it).
struct TtfParagraph {
    std::string text;
    std::vector<size_t> lineStarts;
};

void WrapParagraph(TTF_Font* font, TtfParagraph& paragraph)
{
    paragraph.lineStarts.assign(1, 0);
    const std::string& text = paragraph.text;
    size_t start = 0;
    while (start < text.size()) {
        int extent = 0, count = 0;
        TTF_MeasureText(font, text.c_str() + start, kFieldWidth, &extent, &count);
        size_t end = start + static_cast<size_t>(count);
        if (end >= text.size())
            break;
        const size_t blank = text.rfind(' ', end);
        if (blank != std::string::npos && blank > start)
            end = blank + 1;
        else if (end == start)
            ++end;
        paragraph.lineStarts.push_back(end);
        start = end;
    }
}

// The SDL2_ttf program: its font, its field's surface and its paragraphs.
class TtfField {
public:
    TtfField()
    {
        if (TTF_Init() != 0) {
            error_ = TTF_GetError();
            return;
        }
        font_ = TTF_OpenFont(kMonoFile, 14);
        if (!font_) {
            error_ = TTF_GetError();
            return;
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kFieldWidth, kFieldHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        lineHeight_ = TTF_FontLineSkip(font_);
        Reset();
    }
    ~TtfField()
    {
        if (surface_)
            SDL_FreeSurface(surface_);
        if (font_)
            TTF_CloseFont(font_);
        TTF_Quit();
    }
    TtfField(const TtfField&) = delete;
    TtfField& operator=(const TtfField&) = delete;

    const char* Error() const { return font_ && surface_ ? nullptr : error_.c_str(); }
    SDL_Surface* Surface() { return surface_; }
    int LineHeight() const { return lineHeight_; }

    // The long text again, each paragraph wrapped.
    void Reset()
    {
        paragraphs_.clear();
        const std::string text = LongText();
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            paragraphs_.push_back({text.substr(start, end - start), {}});
            WrapParagraph(font_, paragraphs_.back());
            start = end + 1;
        }
    }
    // The `typed`-th character inserted at the caret, its paragraph wrapped again.
    void Type(int typed, bool atStart)
    {
        const size_t caretParagraph = atStart ? 0 : paragraphs_.size() - 1;
        TtfParagraph& changed = paragraphs_[caretParagraph];
        if (atStart)
            changed.text.insert(static_cast<size_t>(typed), 1, static_cast<char>('a' + typed % 26));
        else
            changed.text.push_back(static_cast<char>('a' + typed % 26));
        WrapParagraph(font_, changed);
    }
    // The visible lines: from the top, or the last ones with the caret at the end.
    void Visible(bool atStart, std::vector<std::string>& visible) const
    {
        visible.clear();
        const size_t shown = static_cast<size_t>(kFieldHeight / lineHeight_ + 1);
        if (atStart) {
            for (size_t p = 0; p < paragraphs_.size() && visible.size() < shown; ++p) {
                const TtfParagraph& paragraph = paragraphs_[p];
                for (size_t l = 0; l < paragraph.lineStarts.size() && visible.size() < shown; ++l)
                    visible.push_back(LineText(paragraph, l));
            }
        } else {
            for (size_t p = paragraphs_.size(); p-- > 0 && visible.size() < shown;) {
                const TtfParagraph& paragraph = paragraphs_[p];
                for (size_t l = paragraph.lineStarts.size(); l-- > 0 && visible.size() < shown;)
                    visible.push_back(LineText(paragraph, l));
            }
            std::reverse(visible.begin(), visible.end());
        }
    }
    // One visible line rendered blended at its row (the row's pixels already cleared).
    void Render(const std::string& line, int row)
    {
        if (line.empty())
            return;
        SDL_Surface* rendered = TTF_RenderText_Blended(font_, line.c_str(), SDL_Color{0xC7, 0xC7, 0xC7, 0xFF});
        if (!rendered)
            return;
        SDL_Rect place{0, row * lineHeight_, rendered->w, rendered->h};
        SDL_BlitSurface(rendered, nullptr, surface_, &place);
        SDL_FreeSurface(rendered);
    }

private:
    static std::string LineText(const TtfParagraph& paragraph, size_t l)
    {
        const size_t end = l + 1 < paragraph.lineStarts.size() ? paragraph.lineStarts[l + 1] : paragraph.text.size();
        return paragraph.text.substr(paragraph.lineStarts[l], end - paragraph.lineStarts[l]);
    }

    TTF_Font* font_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int lineHeight_ = 0;
    std::vector<TtfParagraph> paragraphs_;
    std::string error_;
};

std::vector<uint32_t> SdlPixels(const SDL_Surface* surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}

void BM_SdlTtfSameEdit(benchmark::State& state)
{
    TtfField field;
    if (const char* error = field.Error()) {
        state.SkipWithError(error);
        return;
    }
    const bool atStart = state.range(0) == 0;
    std::vector<std::string> visible;
    int typed = 0;
    for (auto _ : state) {
        if (typed == kTyped) {
            state.PauseTiming();
            field.Reset();
            typed = 0;
            state.ResumeTiming();
        }
        field.Type(typed++, atStart);
        field.Visible(atStart, visible);
        SDL_FillRect(field.Surface(), nullptr, 0);
        for (size_t row = 0; row < visible.size(); ++row)
            field.Render(visible[row], static_cast<int>(row));
        benchmark::DoNotOptimize(field.Surface()->pixels);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlTtfSameEdit)->Arg(0)->Arg(1)->ArgName("atEnd");

// The same SDL2_ttf program drawing only what a keystroke changed, as the field does:
// the character inserted and its paragraph wrapped again, then of the visible lines
// only those whose text is not the text that row showed before are drawn (the row
// cleared, the line rendered blended); a view that scrolled changes every row. Its
// counters: the lines drawn per keystroke, and the field's pixels a keystroke changed
// (over the first keystrokes, counted apart from the timing), which the field's
// benchmark counts the same way.
void BM_SdlTtfChangedLinesOnly(benchmark::State& state)
{
    TtfField field;
    if (const char* error = field.Error()) {
        state.SkipWithError(error);
        return;
    }
    const bool atStart = state.range(0) == 0;
    std::vector<std::string> shown, visible;
    int typed = 0;
    size_t drawn = 0;
    const auto keystroke = [&] {
        field.Type(typed++, atStart);
        field.Visible(atStart, visible);
        for (size_t row = 0; row < visible.size(); ++row) {
            if (row < shown.size() && shown[row] == visible[row])
                continue;
            SDL_Rect rows{0, static_cast<int>(row) * field.LineHeight(), kFieldWidth, field.LineHeight()};
            SDL_FillRect(field.Surface(), &rows, 0);
            field.Render(visible[row], static_cast<int>(row));
            ++drawn;
        }
        std::swap(shown, visible);
    };
    const auto reset = [&] {
        field.Reset();
        typed = 0;
        field.Visible(atStart, shown);
        SDL_FillRect(field.Surface(), nullptr, 0);
        for (size_t row = 0; row < shown.size(); ++row)
            field.Render(shown[row], static_cast<int>(row));
    };
    reset();
    size_t changed = 0;
    for (int key = 0; key < kCountedKeys; ++key) {
        const std::vector<uint32_t> before = SdlPixels(field.Surface());
        keystroke();
        changed += ChangedPixels(before, SdlPixels(field.Surface()));
    }
    reset();
    drawn = 0;
    for (auto _ : state) {
        if (typed == kTyped) {
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
        keystroke();
        benchmark::DoNotOptimize(field.Surface()->pixels);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["lines_drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["changed_pixels"] = static_cast<double>(changed) / kCountedKeys;
}
BENCHMARK(BM_SdlTtfChangedLinesOnly)->Arg(0)->Arg(1)->ArgName("atEnd");

}  // namespace
