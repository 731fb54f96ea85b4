// Typing into a long mail-sized rich-text edit: a 600 x 200 field holding 64,000
// characters of wrapped text takes 1,000 typed characters one at a time, each laid
// out and rendered again as a key press does; the time is per keystroke. The caret
// sits at the end (appending, as a letter grows) or at the start (every line after it
// moves). Beside it the floor: the same edit in a plain program over SDL2_ttf, which
// inserts the character, wraps the changed paragraph again by measured words and
// renders the visible lines blended into a surface of the field's size.
#include "engine/gfx/ColorTable.h"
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

void BM_SdlTtfSameEdit(benchmark::State& state)
{
    if (TTF_Init() != 0) {
        state.SkipWithError(TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont(kMonoFile, 14);
    if (!font) {
        state.SkipWithError(TTF_GetError());
        TTF_Quit();
        return;
    }
    SDL_Surface* field = SDL_CreateRGBSurfaceWithFormat(0, kFieldWidth, kFieldHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    const int lineHeight = TTF_FontLineSkip(font);
    const bool atStart = state.range(0) == 0;
    std::vector<TtfParagraph> paragraphs;
    auto reset = [&] {
        paragraphs.clear();
        const std::string text = LongText();
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            paragraphs.push_back({text.substr(start, end - start), {}});
            WrapParagraph(font, paragraphs.back());
            start = end + 1;
        }
    };
    reset();
    int typed = 0;
    for (auto _ : state) {
        if (typed == kTyped) {
            state.PauseTiming();
            reset();
            typed = 0;
            state.ResumeTiming();
        }
        // Insert at the caret and wrap its paragraph again.
        const size_t caretParagraph = atStart ? 0 : paragraphs.size() - 1;
        TtfParagraph& changed = paragraphs[caretParagraph];
        if (atStart)
            changed.text.insert(static_cast<size_t>(typed), 1, static_cast<char>('a' + typed % 26));
        else
            changed.text.push_back(static_cast<char>('a' + typed % 26));
        WrapParagraph(font, changed);
        ++typed;
        // Render the visible lines: from the top, or the last ones with the caret.
        std::vector<std::string> visible;
        const size_t shown = static_cast<size_t>(kFieldHeight / lineHeight + 1);
        if (atStart) {
            for (size_t p = 0; p < paragraphs.size() && visible.size() < shown; ++p) {
                const TtfParagraph& paragraph = paragraphs[p];
                for (size_t l = 0; l < paragraph.lineStarts.size() && visible.size() < shown; ++l) {
                    const size_t end = l + 1 < paragraph.lineStarts.size() ? paragraph.lineStarts[l + 1] : paragraph.text.size();
                    visible.push_back(paragraph.text.substr(paragraph.lineStarts[l], end - paragraph.lineStarts[l]));
                }
            }
        } else {
            for (size_t p = paragraphs.size(); p-- > 0 && visible.size() < shown;) {
                const TtfParagraph& paragraph = paragraphs[p];
                for (size_t l = paragraph.lineStarts.size(); l-- > 0 && visible.size() < shown;) {
                    const size_t end = l + 1 < paragraph.lineStarts.size() ? paragraph.lineStarts[l + 1] : paragraph.text.size();
                    visible.push_back(paragraph.text.substr(paragraph.lineStarts[l], end - paragraph.lineStarts[l]));
                }
            }
            std::reverse(visible.begin(), visible.end());
        }
        SDL_FillRect(field, nullptr, 0);
        int y = 0;
        for (const std::string& line : visible) {
            if (!line.empty()) {
                SDL_Surface* rendered = TTF_RenderText_Blended(font, line.c_str(), SDL_Color{0xC7, 0xC7, 0xC7, 0xFF});
                if (rendered) {
                    SDL_Rect place{0, y, rendered->w, rendered->h};
                    SDL_BlitSurface(rendered, nullptr, field, &place);
                    SDL_FreeSurface(rendered);
                }
            }
            y += lineHeight;
        }
        benchmark::DoNotOptimize(field->pixels);
    }
    SDL_FreeSurface(field);
    TTF_CloseFont(font);
    TTF_Quit();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlTtfSameEdit)->Arg(0)->Arg(1)->ArgName("atEnd");

}  // namespace
