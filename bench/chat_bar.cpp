// The chat bar holding 500 lines: one line added (stamped, kept, shown in its tabs and
// the shown tab drawn again) and a one-pixel scroll of the shown tab, beside the same
// line drawn by FreeType alone (every glyph loaded, rendered and blended, no cache)
// into a row of the tab's width, in the same run.
#include "engine/core/StringUtil.h"
#include "engine/gfx/ColorTable.h"
#include "hud/chat/ChatBar.h"
#include "platform/video/Surface.h"
#include "ui/text/RichTextSprite.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kFontSize = 14;
constexpr int kLines = 500;
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

std::string ChatLine(int n)
{
    static const char* const kTexts[] = {
        "~{green}~<Pilot%d>~{normal}~ heading to (12, 7) with a hold full of ore, anyone selling fuel there?",
        "~{yellow}~[Corp]~{normal}~ ~{link}usr%d:Captain~ docked at the station",
        "~{lightblue}~<Trader%d>~{normal}~ buying medicine at 140 credits, selling at 150",
        "~{red}~Warning:~{normal}~ pirates near [40,22], pilot %d lost a freighter",
    };
    char line[256];
    std::snprintf(line, sizeof line, kTexts[n % 4], n);
    return line;
}

std::unique_ptr<ChatBar> FullBar(ChatLineStore& store)
{
    Brisk::ColorTable::Load("/dev/null");
    ChatBarSetup setup;
    setup.y = 768 - setup.height;
    setup.lineStore = &store;
    setup.logFolder = "/nonexistent-chat-logs";
    auto bar = std::make_unique<ChatBar>(setup);
    for (int n = 0; n < kLines; ++n)
        bar->AddText(0x2000000, ChatLine(n));
    // The view's surface made now, as a shown view's is: the passes measured draw.
    bar->GetTabView(0)->GetSurface();
    return bar;
}

void BM_ChatBarAddLine(benchmark::State& state)
{
    ChatLineStore store;
    auto bar = FullBar(store);
    int n = kLines;
    for (auto _ : state)
        bar->AddText(0x2000000, ChatLine(n++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatBarAddLine);

void BM_ChatBarScrollPixel(benchmark::State& state)
{
    ChatLineStore store;
    auto bar = FullBar(store);
    RichTextSprite& view = *bar->GetTabView(0);
    int position = 0;
    for (auto _ : state) {
        position = position + 1 > view.GetMaxScrollPos() ? 0 : position + 1;
        view.SetScrollPos(position);
        view.RenderText();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatBarScrollPixel);

// The floor of a line added: the same line's text, without markup, drawn by FreeType
// alone into a row of the tab's width.
void BM_FreeTypeAloneSameLine(benchmark::State& state)
{
    ChatLineStore store;
    auto bar = FullBar(store);
    const RichTextSprite& view = *bar->GetTabView(0);
    std::string text;
    Brisk::StripMarkupCopy(&text, ChatLine(kLines), 4096);
    const int width = view.GetWidth();
    const int height = std::max(1, view.GetLineHeight()) * 2;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kMonoFile, 0, &face) != 0) {
        state.SkipWithError("no FreeType face");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kFontSize);
    Platform::Surface surface(width, height);
    for (auto _ : state) {
        surface.FillAll(0);
        int pen = 0;
        int y = 0;
        for (unsigned char c : text) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            if (pen + static_cast<int>(glyph->advance.x >> 6) > width) {
                pen = 0;
                y += height / 2;
            }
            const int left = pen + glyph->bitmap_left;
            const int top = y + kFontSize - glyph->bitmap_top;
            for (int row = 0; row < static_cast<int>(glyph->bitmap.rows); ++row) {
                if (top + row < 0 || top + row >= height)
                    continue;
                uint32_t* out = surface.Row(top + row);
                for (int column = 0; column < static_cast<int>(glyph->bitmap.width); ++column) {
                    const int x = left + column;
                    const unsigned coverage = glyph->bitmap.buffer[row * glyph->bitmap.pitch + column];
                    if (x >= 0 && x < width && coverage)
                        out[x] = coverage * 0x010101u;
                }
            }
            pen += static_cast<int>(glyph->advance.x >> 6);
        }
        benchmark::DoNotOptimize(surface.Row(0));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FreeTypeAloneSameLine);

}  // namespace
