// A 600 x 200 chat pane taking 60 lines a second: the time to add one line (lay it out
// and render the visible lines again) and to scroll by one pixel (render the visible
// lines again), side by side in the same run with two floors: the same visible text
// drawn by FreeType alone, loading, rendering and blitting every glyph with no cache,
// as a pane without the shared glyph cache would, and the visible text after each
// added line drawn from a glyph cache over FreeType (each glyph rendered once, then
// blended from its coverage), the floor a chat line added is held to.
#include "engine/core/StringUtil.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorTable.h"
#include "platform/Surface.h"
#include "ui/text/RichTextSprite.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 200;
constexpr int kFontSize = 14;
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

std::string ChatLine(int n)
{
    static const char* const kLines[] = {
        "~{green}~<Pilot%d>~{normal}~ heading to (12, 7) with a hold full of ore, anyone selling fuel there?",
        "~{yellow}~[Corp]~{normal}~ ~{link}usr%d:Captain~ docked at the station",
        "~{lightblue}~<Trader%d>~{normal}~ buying medicine at 140 credits, selling at ~hcff8000~150~{normal}~",
        "~{red}~Warning:~{normal}~ pirates near [40,22], pilot %d lost a freighter",
    };
    char line[256];
    std::snprintf(line, sizeof line, kLines[n % 4], n);
    return line;
}

std::unique_ptr<RichTextSprite> ChatPane()
{
    Brisk::ColorTable::Load("/dev/null");  // the built-in colours alone
    auto pane = std::make_unique<RichTextSprite>(RichTextSpriteParams { .width = kWidth,
        .height = kHeight,
        .fontName = "Courier New",
        .fontSize = kFontSize,
        .color = 0xC7C7C7,
        .shadowDepth = 2,
        .systemMemory = true });
    pane->indentContinuation = true;
    pane->autoScrollAtBottom = true;
    // Its surface made now, as a shown pane's is: the passes measured draw.
    pane->GetSurface();
    return pane;
}

void AddLine(RichTextSprite& pane, int n)
{
    pane.AddText(ChatLine(n), 0, true, false, 65535, true, false);
}

void BM_ChatPaneAddLine(benchmark::State& state)
{
    auto pane = ChatPane();
    int n = 0;
    for (auto _ : state) {
        if (pane->GetLineCount() > 60000) {
            state.PauseTiming();
            pane->Clear(false);
            state.ResumeTiming();
        }
        AddLine(*pane, n++);
        pane->RenderText();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatPaneAddLine);

void BM_ChatPaneScrollPixel(benchmark::State& state)
{
    auto pane = ChatPane();
    for (int n = 0; n < 2000; ++n)
        AddLine(*pane, n);
    int position = 0;
    for (auto _ : state) {
        position = position + 1 > pane->GetMaxScrollPos() ? 0 : position + 1;
        pane->SetScrollPos(position);
        pane->RenderText();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatPaneScrollPixel);

// The floor: the visible text of a full pane, every glyph loaded, rendered and blended
// into a surface of the pane's size by FreeType alone.
void BM_FreeTypeAloneVisibleText(benchmark::State& state)
{
    auto pane = ChatPane();
    for (int n = 0; n < 200; ++n)
        AddLine(*pane, n);
    std::vector<std::string> visible;
    const int first = pane->GetFirstLine();
    for (int i = first; i < first + pane->GetVisibleLines() && i < pane->GetLineCount(); ++i) {
        std::string text;
        Brisk::StripMarkupCopy(&text, pane->GetLines()[static_cast<size_t>(i)].text, 4096);
        visible.push_back(text);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kMonoFile, 0, &face) != 0) {
        state.SkipWithError("no FreeType face");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kFontSize);
    Platform::Surface surface(kWidth, kHeight);
    const int lineHeight = pane->GetLineHeight();
    for (auto _ : state) {
        surface.FillAll(0);
        int y = 0;
        for (const std::string& line : visible) {
            int pen = 0;
            for (unsigned char c : line) {
                if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
                    continue;
                const FT_GlyphSlot glyph = face->glyph;
                const int left = pen + glyph->bitmap_left;
                const int top = y + kFontSize - glyph->bitmap_top;
                for (int row = 0; row < static_cast<int>(glyph->bitmap.rows); ++row) {
                    if (top + row < 0 || top + row >= kHeight)
                        continue;
                    uint32_t* out = surface.Row(top + row);
                    for (int column = 0; column < static_cast<int>(glyph->bitmap.width); ++column) {
                        const int x = left + column;
                        const unsigned coverage = glyph->bitmap.buffer[row * glyph->bitmap.pitch + column];
                        if (x >= 0 && x < kWidth && coverage)
                            out[x] = coverage * 0x010101u;
                    }
                }
                pen += static_cast<int>(glyph->advance.x >> 6);
            }
            y += lineHeight;
        }
        benchmark::DoNotOptimize(surface.Row(0));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FreeTypeAloneVisibleText);

// One glyph of the reference's cache: FreeType's coverage and its placement.
struct CachedGlyph {
    bool loaded = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// The pane's visible text after each added line, drawn with cached glyphs: the pane
// keeps its lines (as a chat log would), the visible ones are stripped of markup and
// each glyph is blended into a surface of the pane's size from its cached coverage.
void BM_CachedGlyphsSameLine(benchmark::State& state)
{
    auto pane = ChatPane();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kMonoFile, 0, &face) != 0) {
        state.SkipWithError("no FreeType face");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kFontSize);
    std::array<CachedGlyph, 256> cache;
    auto glyphOf = [&](unsigned char c) -> const CachedGlyph& {
        CachedGlyph& glyph = cache[c];
        if (glyph.loaded)
            return glyph;
        glyph.loaded = true;
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            return glyph;
        const FT_GlyphSlot slot = face->glyph;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.rows = static_cast<int>(slot->bitmap.rows);
        glyph.advance = static_cast<int>(slot->advance.x >> 6);
        glyph.coverage.resize(static_cast<size_t>(glyph.width * glyph.rows));
        for (int row = 0; row < glyph.rows; ++row)
            for (int column = 0; column < glyph.width; ++column)
                glyph.coverage[static_cast<size_t>(row * glyph.width + column)] = slot->bitmap.buffer[row * slot->bitmap.pitch + column];
        return glyph;
    };
    Platform::Surface surface(kWidth, kHeight);
    const int lineHeight = pane->GetLineHeight();
    const uint32_t colour = 0xC7C7C7;
    std::vector<std::string> log;
    std::string visible;
    int n = 0;
    for (auto _ : state) {
        if (log.size() > 60000)
            log.clear();
        std::string stripped;
        Brisk::StripMarkupCopy(&stripped, ChatLine(n++), 4096);
        log.push_back(std::move(stripped));
        surface.FillAll(0);
        const size_t shown = static_cast<size_t>(kHeight / lineHeight + 1);
        const size_t first = log.size() > shown ? log.size() - shown : 0;
        int y = 0;
        for (size_t i = first; i < log.size(); ++i) {
            int pen = 0;
            for (unsigned char c : log[i]) {
                const CachedGlyph& glyph = glyphOf(c);
                const int left = pen + glyph.left;
                const int top = y + kFontSize - glyph.top;
                for (int row = 0; row < glyph.rows; ++row) {
                    if (top + row < 0 || top + row >= kHeight)
                        continue;
                    uint32_t* out = surface.Row(top + row);
                    const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(row * glyph.width);
                    for (int column = 0; column < glyph.width; ++column) {
                        const int x = left + column;
                        const unsigned a = coverage[column];
                        if (x < 0 || x >= kWidth || a == 0)
                            continue;
                        const uint32_t d = out[x];
                        uint32_t mixed = 0;
                        for (int shift = 0; shift <= 16; shift += 8) {
                            const unsigned dc = d >> shift & 0xFF, sc = colour >> shift & 0xFF;
                            mixed |= ((sc * a + dc * (255 - a)) / 255) << shift;
                        }
                        out[x] = mixed;
                    }
                }
                pen += glyph.advance;
            }
            y += lineHeight;
        }
        benchmark::DoNotOptimize(surface.Row(0));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedGlyphsSameLine);

}  // namespace
