// A rich-text pane makes its surface when it is first drawn or asked for, not with the
// widget. Held to the plain form (the surface made at once, every pass drawn): the same
// steps end in the same pixels and links, however many passes waited for the surface,
// with colours running on from line to line and the previous-colour token.
#include "tests/ui/RichTextFixture.h"

#include "engine/gfx/BackBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FileRichTextLazySurfaceTest {
namespace {

std::unique_ptr<RichTextSprite> Cell(const std::string& text, int shadow, uint32_t key)
{
    UiTest::MakePane(0, 0, 1, 1);  // loads the colour table
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = 12,
        .y = 20,
        .width = 200,
        .height = 48,
        .text = text,
        .fontName = "Courier New",
        .fontSize = 14,
        .color = 0xC7C7C7,
        .keyColor = key,
        .shadowDepth = shadow,
        .systemMemory = true });
}

std::vector<uint32_t> PixelsOf(RichTextSprite& pane)
{
    const Platform::Surface& surface = *pane.GetSurface()->GetSurface();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

// A pane made as the plain form makes it, and its twin made lazily; each step goes to
// both, the plain one with the surface made at once.
struct Twins {
    std::unique_ptr<RichTextSprite> plain;
    std::unique_ptr<RichTextSprite> lazy;

    Twins(const std::string& text, int shadow, uint32_t key)
    {
        RichTextSprite::ForceEagerSurface(true);
        plain = Cell(text, shadow, key);
        RichTextSprite::ForceEagerSurface(false);
        lazy = Cell(text, shadow, key);
    }
    void Both(const std::function<void(RichTextSprite&)>& step)
    {
        RichTextSprite::ForceEagerSurface(true);
        step(*plain);
        RichTextSprite::ForceEagerSurface(false);
        step(*lazy);
    }
    void ExpectSame(const std::string& where)
    {
        EXPECT_EQ(PixelsOf(*lazy), PixelsOf(*plain)) << where;
        const std::vector<RichTextLink>& a = lazy->GetLinks();
        const std::vector<RichTextLink>& b = plain->GetLinks();
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i].kind == b[i].kind && a[i].name == b[i].name && a[i].left == b[i].left && a[i].top == b[i].top
                        && a[i].right == b[i].right && a[i].bottom == b[i].bottom)
                << where << " link " << i;
    }
};

void Add(RichTextSprite& pane, const std::string& text)
{
    pane.AddText(text, 0, true, false, 65535, true, false);
    pane.RenderText();
}

TEST(RichTextLazySurfaceTest, PassesThatWaitedForTheSurfaceDrawAsThePlainFormDraws)
{
    struct Case {
        const char* name;
        std::function<void(RichTextSprite&)> steps;
    };
    const std::vector<Case> cases = {
        {"made with text", [](RichTextSprite&) {}},
        {"text set again", [](RichTextSprite& p) { p.SetText("~{yellow}~Orion ~{link}usr12:Captain~ 1,250", false); }},
        {"colours run on over passes",
         [](RichTextSprite& p) {
             Add(p, "~{green}~open green");
             Add(p, "still green ~{red}~now red");
             Add(p, "~{prevcolor}~back to the colour before");
             Add(p, "~{prevcolor}~and again");
         }},
        {"scrolled past lines never drawn",
         [](RichTextSprite& p) {
             for (int i = 0; i < 8; ++i)
                 Add(p, i % 3 == 0 ? "~{yellow}~[Corp] the colour runs on" : "~{prevcolor}~line (12, 7)");
             p.SetScrollPos(3 * p.GetLineHeight() + 5);
             p.RenderText();
         }},
        {"widened, then the surface asked for again",
         [](RichTextSprite& p) {
             Add(p, "~{blue}~narrow");
             p.SetWidth(120);
             Add(p, "~{prevcolor}~after the resize");
             p.CreateSurface();
         }},
        {"drawn, then changed",
         [](RichTextSprite& p) {
             p.GetSurface();
             Add(p, "~{red}~a change after the first draw");
             p.SetHighlighted(true);
             p.RenderText();
         }},
    };
    const uint32_t keys[] = {0xFF00FF, 0x102030};
    for (const Case& c : cases)
        for (int shadow : {0, 3})
            for (uint32_t key : keys) {
                Twins twins("~{cyan}~Vega III~{normal}~ 4,000 ~{link}usr7:Pilot~", shadow, key);
                twins.Both(c.steps);
                twins.ExpectSame(std::string(c.name) + " shadow " + std::to_string(shadow) + " key " + std::to_string(key));
            }
}

TEST(RichTextLazySurfaceTest, OnlyARowThatIsDrawnOrAskedForHoldsASurface)
{
    Platform::Surface back {640, 480};
    Platform::Surface* saved = Brisk::GetBackSurface();
    Brisk::SetBackSurface(&back);
    back.FillAll(0);

    std::vector<std::unique_ptr<RichTextSprite>> rows;
    for (int i = 0; i < 2000; ++i) {
        rows.push_back(Cell("~{green}~Colony " + std::to_string(i), 2, 0xFF00FF));
        rows.back()->RenderText();
    }
    for (const auto& row : rows)
        EXPECT_FALSE(row->HasSurface());

    // Drawn where it shows: the surface is made, drawn, and copied to the screen.
    auto opaque = Cell("~{green}~Colony 5", 2, 0x102030);
    opaque->RenderText();
    EXPECT_FALSE(opaque->HasSurface());
    opaque->Draw(Brisk::Rect {0, 0, 640, 480});
    opaque->PostDraw();
    ASSERT_TRUE(opaque->HasSurface());
    const Platform::Surface& drawn = *opaque->GetSurface()->GetSurface();
    int differing = 0, inked = 0;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            differing += (back.Pixel(12 + x, 20 + y) & 0xFFFFFF) != (drawn.Pixel(x, y) & 0xFFFFFF);
            inked += (drawn.Pixel(x, y) & 0xFFFFFF) != 0x102030;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 20);

    // Clipped away or hidden, nothing is made.
    rows[6]->Draw(Brisk::Rect {300, 300, 640, 480});
    rows[6]->PostDraw();
    rows[7]->Hide();
    rows[7]->Draw(Brisk::Rect {0, 0, 640, 480});
    rows[7]->PostDraw();
    EXPECT_FALSE(rows[6]->HasSurface());
    EXPECT_FALSE(rows[7]->HasSurface());
    // A link looked for under the pointer needs the pass that places the links.
    EXPECT_EQ(rows[8]->GetLinkAt(15, 25), nullptr);
    EXPECT_TRUE(rows[8]->HasSurface());
    Brisk::SetBackSurface(saved);
}

}  // namespace
}  // namespace FileRichTextLazySurfaceTest
