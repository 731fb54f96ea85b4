// A 600 x 200 chat pane taking 60 lines a second: the time to add one line (lay it out
// and render the visible lines again) and to scroll by one pixel (render the visible
// lines again), side by side in the same run with two floors: the same visible text
// drawn by FreeType alone, loading, rendering and blitting every glyph with no cache,
// as a pane without the shared glyph cache would, and the visible text after each
// added line drawn from a glyph cache over FreeType (each glyph rendered once, then
// blended from its coverage); and the floor a chat line added is held to: the same
// glyph cache doing what the pane does for a line, the pixels moved up by the new
// line's rows and only the new line drawn, with its colours, links and shadow, into
// the same pixels the pane holds.
#include "engine/core/StringUtil.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/GameFonts.h"
#include "platform/video/Surface.h"
#include "ui/text/RichTextLink.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 200;
constexpr int kFontSize = 14;
constexpr uint32_t kPaneColor = 0xC7C7C7;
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
        .color = kPaneColor,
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

// Takes the rendered glyph in `slot` into the cache's entry (its advance is left to the caller).
void KeepGlyph(const FT_GlyphSlot slot, CachedGlyph& glyph)
{
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width * glyph.rows));
    for (int row = 0; row < glyph.rows; ++row)
        for (int column = 0; column < glyph.width; ++column)
            glyph.coverage[static_cast<size_t>(row * glyph.width + column)] = slot->bitmap.buffer[row * slot->bitmap.pitch + column];
}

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
        KeepGlyph(face->glyph, glyph);
        glyph.advance = static_cast<int>(face->glyph->advance.x >> 6);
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

// The reference's face sized as the pane's font request sizes it: a cell of kFontSize
// pixels over the face's Windows ascent and descent, the glyphs stretched across to
// half that width, advances in whole pixels. Glyphs are cached as above.
class PaneGlyphs {
public:
    PaneGlyphs()
    {
        if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, kMonoFile, 0, &face_) != 0)
            return;
        const double units = face_->units_per_EM;
        double ascent = face_->ascender, descent = -face_->descender, average = units / 2;
        if (auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                ascent = os2->usWinAscent;
                descent = os2->usWinDescent;
            }
            if (os2->xAvgCharWidth > 0)
                average = os2->xAvgCharWidth;
        }
        const double em = kFontSize * units / (ascent + descent);
        if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0)
            return;
        ascent_ = static_cast<int>(std::lround(ascent * em / units));
        FT_Matrix stretch{static_cast<FT_Fixed>(std::lround(kFontSize / 2 / (average * em / units) * 65536.0)), 0, 0, 0x10000};
        FT_Set_Transform(face_, &stretch, nullptr);
        ready_ = true;
    }
    ~PaneGlyphs()
    {
        if (face_)
            FT_Done_Face(face_);
        if (library_)
            FT_Done_FreeType(library_);
    }
    PaneGlyphs(const PaneGlyphs&) = delete;
    PaneGlyphs& operator=(const PaneGlyphs&) = delete;

    bool Ready() const { return ready_; }
    int Ascent() const { return ascent_; }
    // The advance is in 26.6 pixels, rounded to whole ones.
    const CachedGlyph& Of(unsigned char c)
    {
        CachedGlyph& glyph = cache_[c];
        if (glyph.loaded)
            return glyph;
        glyph.loaded = true;
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0)
            return glyph;
        KeepGlyph(face_->glyph, glyph);
        glyph.advance = static_cast<int>((face_->glyph->advance.x + 32) & ~static_cast<FT_Pos>(63));
        return glyph;
    }
    int Width(std::string_view text)
    {
        int64_t pen = 0;
        for (unsigned char c : text)
            pen += Of(c).advance;
        return static_cast<int>((pen + 32) >> 6);
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int ascent_ = 0;
    bool ready_ = false;
    std::array<CachedGlyph, 256> cache_;
};

// One run of a chat line as the pane shows it: its shown text and colour (0xRRGGBB).
struct ShownRun {
    std::string text;
    uint32_t rgb = 0;
};

// The runs a chat line shows, read by the markup's rules as the pane reads them:
// coordinate groups become links, colour tokens change the colour, a link shows its
// text in the link colours (a pilot's link in the colour it stands in), "~~" is a tilde.
void ShownRuns(const std::string& line, std::vector<ShownRun>& runs)
{
    runs.clear();
    std::string text = line;
    RichTextMarkup::LinkifyCoordinates(text);
    uint32_t colour = kPaneColor, previous = kPaneColor;
    const auto add = [&runs](std::string_view shown, uint32_t colorRef) {
        if (!shown.empty())
            runs.push_back(ShownRun{std::string(shown), Brisk::ColorRefToRgb(colorRef)});
    };
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('~', position);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('~', open + 1);
        if (close == std::string::npos) {
            add(std::string_view(text).substr(position), colour);
            break;
        }
        add(std::string_view(text).substr(position, open - position), colour);
        position = close + 1;
        const std::string_view token = std::string_view(text).substr(open + 1, close - open - 1);
        uint32_t named = 0;
        if (token.empty()) {
            add("~", colour);
        } else if (RichTextMarkup::TokenColor(token, true, colour, kPaneColor, previous, named)) {
            if (named != colour)
                previous = colour, colour = named;
        } else if (token.substr(0, 6) == "{link}") {
            RichTextLink link;
            RichTextMarkup::LinkToken shown;
            if (!RichTextMarkup::ParseLink(token.substr(6), link, shown))
                break;
            add(shown.shown, shown.item ? RichTextMarkup::kItemLinkColor : shown.user ? colour : RichTextMarkup::kLinkColor);
        }
    }
}

// What the pane's transparent surface holds for text: every pixel a run drew takes
// the run's colour, its alpha from how bright the blended pixel came out against the
// run's colour; the shadow's pixels take the shadow's alpha. Nearly every drawn pixel
// is a blend over a clear pixel or over the run's own shadow, so each colour keeps its
// 256 blends over each with their alphas, found by the blend's brightest channel.
class TransparentText {
public:
    static constexpr uint32_t kShadowPixel = 0x000001;
    static constexpr uint32_t kShadowAlpha = 204;  // 0.8 of 256

    struct Colour {
        uint32_t rgb = 0;
        float length = 0;
        int shift = 0;  // of the brightest channel
        std::array<uint32_t, 256> overClear{}, overShadow{};  // blended over a clear or shadow pixel, by coverage
        std::array<uint32_t, 256> clearBlendOf{}, clearAlphaOf{}, shadowBlendOf{}, shadowAlphaOf{};  // by the brightest channel's value
    };

    static uint32_t Blend(uint32_t target, uint32_t colour, unsigned coverage)
    {
        if (coverage >= 255)
            return (target & 0xFF000000u) | colour;
        uint32_t result = target & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int t = static_cast<int>(target >> shift & 0xFF), c = static_cast<int>(colour >> shift & 0xFF);
            result |= static_cast<uint32_t>(t + ((c - t) * static_cast<int>(coverage) + (c >= t ? 127 : -127)) / 255) << shift;
        }
        return result;
    }

    Colour& Of(uint32_t rgb)
    {
        for (Colour& colour : colours_)
            if (colour.rgb == rgb)
                return colour;
        Colour& colour = colours_.emplace_back();
        colour.rgb = rgb;
        colour.length = Length(rgb);
        const uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
        colour.shift = r >= g && r >= b ? 16 : g >= b ? 8 : 0;
        for (unsigned coverage = 256; coverage-- > 0;) {
            const uint32_t blend = Blend(0, rgb, coverage), overShadow = Blend(kShadowPixel, rgb, coverage);
            colour.overClear[coverage] = blend;
            colour.clearBlendOf[blend >> colour.shift & 0xFF] = blend;
            colour.clearAlphaOf[blend >> colour.shift & 0xFF] = AlphaPixel(colour, blend);
            colour.overShadow[coverage] = overShadow;
            colour.shadowBlendOf[overShadow >> colour.shift & 0xFF] = overShadow;
            colour.shadowAlphaOf[overShadow >> colour.shift & 0xFF] = AlphaPixel(colour, overShadow);
        }
        return colour;
    }

    // The pixel once its alpha is set (a drawn pixel whose alpha byte is still clear).
    static uint32_t WithAlpha(const Colour& colour, uint32_t pixel)
    {
        if (pixel == kShadowPixel)
            return pixel | kShadowAlpha << 24;
        const uint32_t brightest = pixel >> colour.shift & 0xFF;
        if (colour.clearBlendOf[brightest] == pixel)
            return colour.clearAlphaOf[brightest];
        return colour.shadowBlendOf[brightest] == pixel ? colour.shadowAlphaOf[brightest] : AlphaPixel(colour, pixel);
    }

private:
    static float Length(uint32_t rgb)
    {
        const float r = static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, g = static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
                    b = static_cast<float>(rgb & 0xFF) / 255.0f;
        return std::sqrt(r * r + g * g + b * b);
    }
    static uint32_t AlphaPixel(const Colour& colour, uint32_t pixel)
    {
        const float alpha = std::min(std::max(Length(pixel) / colour.length * 256.0f, 1.3f), 255.3f);
        return colour.rgb | static_cast<uint32_t>(alpha) << 24;
    }

    std::deque<Colour> colours_;  // kept in place: drawing holds two at once
};

// Draws chat lines into a surface of the pane's size as the pane draws a line: run by
// run, the shadow one pixel down and right, then the text, each cut to the run's box
// (from its left to the pane's right edge, the line's rows; the shadow's box moved
// with it) and to the rows being drawn; then the run's new pixels take their alpha.
class ReferenceLines {
public:
    ReferenceLines(PaneGlyphs& glyphs, Platform::Surface& surface, int lineHeight) : glyphs_(glyphs), surface_(surface), lineHeight_(lineHeight) {}

    // Starts drawing rows [top, bottom): nothing inked there yet.
    void Cut(int top, int bottom)
    {
        top_ = top;
        bottom_ = bottom;
        inkRight_ = 0;
    }
    // The shadow a line whose top is at `y` casts (into the rows being drawn).
    void Shadow(const std::vector<ShownRun>& runs, int y)
    {
        int x = 0;
        for (const ShownRun& run : runs) {
            Glyphs(run.text, x + 1, y + 1, x + 1, text_.Of(TransparentText::kShadowPixel));
            x += glyphs_.Width(run.text);
        }
    }
    void Line(const std::vector<ShownRun>& runs, int y)
    {
        int x = 0;
        for (const ShownRun& run : runs) {
            TransparentText::Colour& colour = text_.Of(run.rgb);
            Glyphs(run.text, x + 1, y + 1, x + 1, text_.Of(TransparentText::kShadowPixel));
            Glyphs(run.text, x, y, x, colour);
            // Every pixel inked since the last run's alphas lies right of this run's left.
            for (int row = std::max(y, top_); row < std::min(y + lineHeight_, bottom_); ++row) {
                uint32_t* pixels = surface_.Row(row);
                for (int column = x; column < inkRight_; ++column)
                    if (pixels[column] != 0 && (pixels[column] >> 24) == 0)
                        pixels[column] = TransparentText::WithAlpha(colour, pixels[column]);
            }
            inkRight_ = 0;
            x += glyphs_.Width(run.text);
        }
    }

private:
    void Glyphs(std::string_view text, int x, int y, int left, const TransparentText::Colour& colour)
    {
        const int top = std::max(y, top_), bottom = std::min({y + lineHeight_, bottom_, kHeight});
        const int baseline = y + glyphs_.Ascent();
        int64_t pen = 0;
        for (unsigned char c : text) {
            const CachedGlyph& glyph = glyphs_.Of(c);
            const int glyphX = x + static_cast<int>((pen + 32) >> 6) + glyph.left, glyphY = baseline - glyph.top;
            pen += glyph.advance;
            const int columnFrom = std::max(0, left - glyphX), columnTo = std::min(glyph.width, kWidth - glyphX);
            for (int row = std::max(0, top - glyphY); row < std::min(glyph.rows, bottom - glyphY); ++row) {
                uint32_t* pixels = surface_.Row(glyphY + row) + glyphX;
                const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(row * glyph.width);
                for (int column = columnFrom; column < columnTo; ++column) {
                    const unsigned a = coverage[column];
                    if (a == 0)
                        continue;
                    const uint32_t d = pixels[column];
                    pixels[column] = d == 0                                 ? colour.overClear[a]
                                     : d == TransparentText::kShadowPixel ? colour.overShadow[a]
                                                                          : TransparentText::Blend(d, colour.rgb, a);
                    inkRight_ = std::max(inkRight_, glyphX + column + 1);
                }
            }
        }
    }

    PaneGlyphs& glyphs_;
    Platform::Surface& surface_;
    TransparentText text_;
    int lineHeight_;
    int top_ = 0, bottom_ = 0, inkRight_ = 0;
};

// The floor of a chat line added, doing the pane's work for it with the cached glyphs:
// the line read for its colours and links, measured (it fits, so it takes one line),
// the pane's pixels moved up by the line's rows, those rows cleared, the shadow the
// line above casts into them drawn again, then the line with its shadow, each pixel's
// alpha set as the pane's transparent surface holds it. Before it is timed, it and the
// pane add the same lines from the same pixels and every pixel is compared
// (`differing_pixels`, 0; the benchmark fails otherwise).
void BM_CachedGlyphsScrollNewLine(benchmark::State& state)
{
    auto pane = ChatPane();
    PaneGlyphs glyphs;
    if (!glyphs.Ready()) {
        state.SkipWithError("no FreeType face");
        return;
    }
    const int lineHeight = pane->GetLineHeight();
    int n = 0;
    for (; n < 40; ++n)
        AddLine(*pane, n);
    pane->RenderText();
    const Platform::Surface& paneSurface = *pane->GetSurface()->GetSurface();
    Platform::Surface surface(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(surface.Row(y), paneSurface.Row(y), kWidth * sizeof(uint32_t));
    ReferenceLines lines(glyphs, surface, lineHeight);
    std::vector<ShownRun> previous, current;
    ShownRuns(ChatLine(n - 1), previous);
    const auto addLine = [&] {
        ShownRuns(ChatLine(n++), current);
        int width = 0;
        for (const ShownRun& run : current)
            width += glyphs.Width(run.text);
        benchmark::DoNotOptimize(width <= kWidth);
        const int y = kHeight - lineHeight;
        std::memmove(surface.Row(0), surface.Row(lineHeight), static_cast<size_t>(y) * static_cast<size_t>(surface.Pitch()));
        for (int row = y; row < kHeight; ++row)
            std::memset(surface.Row(row), 0, kWidth * sizeof(uint32_t));
        lines.Cut(y, kHeight);
        lines.Shadow(previous, y - lineHeight);
        lines.Line(current, y);
        std::swap(previous, current);
    };
    int64_t differing = 0;
    for (int check = 0; check < 40; ++check) {
        AddLine(*pane, n);
        pane->RenderText();
        addLine();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += paneSurface.Pixel(x, y) != surface.Pixel(x, y);
    }
    state.counters["differing_pixels"] = static_cast<double>(differing);
    if (differing != 0) {
        state.SkipWithError("the reference's pixels differ from the pane's");
        return;
    }
    for (auto _ : state) {
        addLine();
        benchmark::DoNotOptimize(surface.Row(0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedGlyphsScrollNewLine);

}  // namespace
