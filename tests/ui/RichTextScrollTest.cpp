// A render pass after lines were added or changed, or the pane scrolled towards the
// end, moves the rows that stay and draws only the rows of the lines that changed. Held to the plain pass
// (the surface filled, every visible line drawn): the same pixels and the same links,
// pixel for pixel, for chat panes with and without shadows, transparent and opaque,
// with continuation lines and colours running from one line into the next.
#include "tests/ui/RichTextFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace FileRichTextScrollTest {
namespace {

// Chat lines of every kind the pass draws apart: colour tokens (one left open so the
// colour runs on), links, the previous-colour token, long lines that wrap, line feeds,
// and ink at the bottom of the cell, whose shadow falls into the next line.
std::string ChatLine(std::mt19937& random)
{
    static const char* const kPieces[] = {"~{green}~<Pilot>~{normal}~", "heading to (12, 7) with ore", "~{link}usr12:Captain~",
                                          "~{yellow}~[Corp] the colour runs on", "~{prevcolor}~back again", "fuel",
                                          "~hcff8000~150~{normal}~ credits", "antidisestablishmentarianism-and-more-of-it",
                                          "\n", "~{red}~Warning:~{normal}~ pirates near [40,22]", "docked", "a", "__low_ink__ gjpqy,;"};
    std::string text;
    const size_t words = 1 + random() % 14;
    for (size_t i = 0; i < words; ++i) {
        text += kPieces[random() % std::size(kPieces)];
        text += ' ';
    }
    return text;
}

std::unique_ptr<RichTextSprite> ChatPane(int shadow, uint32_t key, int height)
{
    auto pane = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = 30,
        .y = 40,
        .width = 280,
        .height = height,
        .fontName = "Courier New",
        .fontSize = 14,
        .color = 0xC7C7C7,
        .keyColor = key,
        .shadowDepth = shadow,
        .systemMemory = true });
    pane->indentContinuation = shadow != 3;
    pane->autoScrollAtBottom = true;
    return pane;
}

std::vector<uint32_t> Pixels(RichTextSprite& pane)
{
    const Platform::Surface& surface = *pane.GetSurface()->GetSurface();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

void ExpectSameLinks(RichTextSprite& fast, RichTextSprite& plain, const std::string& where)
{
    ASSERT_EQ(fast.GetLinks().size(), plain.GetLinks().size()) << where;
    for (size_t i = 0; i < fast.GetLinks().size(); ++i) {
        const RichTextLink& a = fast.GetLinks()[i];
        const RichTextLink& b = plain.GetLinks()[i];
        EXPECT_TRUE(a.kind == b.kind && a.name == b.name && a.x == b.x && a.y == b.y && a.left == b.left && a.top == b.top
                    && a.right == b.right && a.bottom == b.bottom)
            << where << " link " << i;
    }
}

// The same steps go to two panes; one renders as it chooses, the other always whole.
TEST(RichTextScrollTest, AddedAndEditedLinesAndScrollsDrawThePlainPassPixelsAndLinks)
{
    UiTest::MakePane(0, 0, 1, 1);  // loads the colour table
    // Heights of whole lines (the top row at a line's start, where a deep shadow
    // from above reaches in) and of lines cut at the bottom.
    const int lineHeight = ChatPane(0, 0xFF00FF, 100)->GetLineHeight();
    ASSERT_GT(lineHeight, 3);
    struct Case {
        int shadow;
        uint32_t key;
        int height;
    };
    for (const Case& c : {Case{2, 0xFF00FF, 12 * lineHeight}, Case{0, 0xFF00FF, 9 * lineHeight + 6}, Case{3, 0xFF00FF, 11 * lineHeight + 3}, Case{3, 0xFF00FF, 11 * lineHeight}, Case{6, 0xFF00FF, 11 * lineHeight}, Case{6, 0x102030, 10 * lineHeight + 2},
                          Case{2, 0x102030, 10 * lineHeight + 1}, Case{2, 0xFF00FF, 10 * lineHeight - 1}}) {
        const std::string name = "shadow " + std::to_string(c.shadow) + " key " + std::to_string(c.key) + " height " + std::to_string(c.height);
        std::mt19937 random(static_cast<unsigned>(c.height));
        auto fast = ChatPane(c.shadow, c.key, c.height);
        auto plain = ChatPane(c.shadow, c.key, c.height);
        for (int step = 0; step < 70; ++step) {
            const unsigned action = random() % 13;
            if (action >= 10) {
                // Typed into the text in place: a character, a space or a line feed.
                std::string text = fast->GetText();
                const size_t at = text.empty() ? 0 : random() % text.size();
                text.insert(at, 1, action == 10 ? 'x' : action == 11 ? ' ' : '\n');
                fast->SetText(text, false);
                plain->SetText(text, false);
            } else if (action < 6) {
                const std::string line = ChatLine(random);
                fast->AddText(line, 0, true, false, 65535, true, false);
                plain->AddText(line, 0, true, false, 65535, true, false);
            } else {
                // Pixel scrolls both ways, a jump back to the top, and back to the end.
                const int to = action == 6 ? fast->GetScrollPos() + 1 + static_cast<int>(random() % 40)
                             : action == 7 ? fast->GetScrollPos() - static_cast<int>(random() % 30)
                             : action == 8 ? 0
                                           : fast->GetMaxScrollPos();
                fast->SetScrollPos(to);
                plain->SetScrollPos(to);
            }
            fast->RenderText();
            RichTextSprite::ForcePlainRender(true);
            plain->RenderText();
            RichTextSprite::ForcePlainRender(false);
            const std::string where = name + " step " + std::to_string(step);
            ASSERT_EQ(Pixels(*fast), Pixels(*plain)) << where;
            ExpectSameLinks(*fast, *plain, where);
            if (HasFatalFailure())
                return;
        }
    }
}

// What the pass cannot know from its lines sends it back to the whole pass: another
// colour, a highlight, the surface drawn into from outside, the lines replaced.
TEST(RichTextScrollTest, ChangesBesideTheLinesDrawTheWholePane)
{
    UiTest::MakePane(0, 0, 1, 1);
    std::mt19937 random(7);
    auto fast = ChatPane(2, 0xFF00FF, 180);
    auto plain = ChatPane(2, 0xFF00FF, 180);
    for (int step = 0; step < 40; ++step) {
        const std::string line = ChatLine(random);
        fast->AddText(line, 0, true, false, 65535, true, false);
        plain->AddText(line, 0, true, false, 65535, true, false);
        switch (step % 5) {
        case 1:
            fast->SetHighlighted(step % 2 == 1);
            plain->SetHighlighted(step % 2 == 1);
            break;
        case 2:
            fast->GetSurface()->GetSurface()->Fill(0, 0, 50, 50, 0xFF123456);
            break;
        case 3:
            fast->SetFirstColumn(step % 3);
            plain->SetFirstColumn(step % 3);
            break;
        case 4: {
            const std::string text = fast->GetText() + "\nreplaced " + std::to_string(step);
            fast->SetText(text, false);
            plain->SetText(text, false);
            break;
        }
        default:
            break;
        }
        fast->RenderText();
        RichTextSprite::ForcePlainRender(true);
        plain->RenderText();
        RichTextSprite::ForcePlainRender(false);
        ASSERT_EQ(Pixels(*fast), Pixels(*plain)) << "step " << step;
        ExpectSameLinks(*fast, *plain, "step " + std::to_string(step));
    }
}

}  // namespace
}  // namespace FileRichTextScrollTest
