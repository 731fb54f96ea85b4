// The rich text's two shortcuts, each held to its plain form. A text changed in place
// is wrapped again only from just before the change until its lines meet the old
// ones: the same lines, positions and pixels as a whole layout of the same text in a
// fresh pane. On a transparent pane the text-alpha pass looks only where ink was
// drawn: the same pixels as the pass along every segment's whole rectangle.
#include "tests/ui/RichTextFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Words of every kind the wrap treats apart: short and long (longer than a line),
// hyphenated, colour tokens, coordinates the auto-linker links, line feeds.
std::string RandomText(std::mt19937& random, size_t words)
{
    static const char* const kPieces[] = {"ore",   "cargo",   "station", "rim-ward", "~{red}~alert~{normal}~", "(12, 7)", "[40,22]",
                                          "\n",    "fuel",    "a",       "pirates",  "antidisestablishmentarianism-and-more-of-it",
                                          "\n\n",  "medicine", "~hcff8000~150~{normal}~"};
    std::string text;
    for (size_t i = 0; i < words; ++i) {
        text += kPieces[random() % std::size(kPieces)];
        text += random() % 5 == 0 ? "  " : " ";
    }
    return text;
}

void ExpectSameLayout(RichTextSprite& edited, const std::string& text, int step)
{
    auto whole = UiTest::MakePane(0, 0, 20, 6);
    whole->markupEnabled = edited.markupEnabled;
    whole->SetText(text, false);
    const std::vector<TextLine>& got = edited.GetLines();
    const std::vector<TextLine>& want = whole->GetLines();
    ASSERT_EQ(got.size(), want.size()) << "after edit " << step;
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].text, want[i].text) << "line " << i << " after edit " << step;
        ASSERT_EQ(got[i].laidOutPosition, want[i].laidOutPosition) << "line " << i << " after edit " << step;
        ASSERT_EQ(got[i].continuation, want[i].continuation) << "line " << i << " after edit " << step;
    }
    // The whole layout drawn where the edited pane stands (colours traced from the
    // top by the render that follows a layout): the same pixels. A pane scrolled
    // past the end of a text that shrank stays there until scrolled; a fresh pane
    // cannot stand there.
    if (edited.GetScrollPos() > edited.GetMaxScrollPos())
        return;
    whole->SetScrollPos(edited.GetScrollPos());
    whole->Clear(false);
    whole->SetText(text, false);
    ASSERT_EQ(whole->GetScrollPos(), edited.GetScrollPos());
    const Platform::Surface& a = *edited.GetSurface()->GetSurface();
    const Platform::Surface& b = *whole->GetSurface()->GetSurface();
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "pixel " << x << "," << y << " after edit " << step;
}

TEST(RichTextRewrapTest, EditsAnywhereLayOutAsAWholeLayoutDoes)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 4; ++round) {
        std::string text = RandomText(random, 120);
        auto edited = UiTest::MakePane(0, 0, 20, 6);
        edited->markupEnabled = round % 2 == 0;
        edited->SetText(text, false);
        for (int step = 0; step < 150; ++step) {
            const size_t at = random() % (text.size() + 1);
            switch (random() % 6) {
            case 0: text.insert(at, 1, ' '); break;
            case 1: text.insert(at, 1, '\n'); break;
            case 2: text.insert(at, "x~{green}~y"); break;
            case 3: text.insert(at, 1, static_cast<char>('a' + random() % 26)); break;
            default:
                if (at < text.size())
                    text.erase(at, 1 + random() % 12);
                break;
            }
            if (text.empty())
                text = "a";
            edited->SetText(text, false);
            ExpectSameLayout(*edited, text, step);
            if (HasFatalFailure())
                return;
            // The next edit is laid out and drawn somewhere else in the text.
            edited->SetScrollPos(static_cast<int32_t>(random() % static_cast<uint32_t>(edited->GetMaxScrollPos() + 1)));
        }
    }
}

// Typing one character at a time at the start and at the end of a long text, as the
// edit field's keystrokes do.
TEST(RichTextRewrapTest, TypingAtEitherEndKeepsTheWholeLayout)
{
    std::mt19937 random(7);
    for (bool atStart : {true, false}) {
        std::string text = RandomText(random, 200);
        auto edited = UiTest::MakePane(0, 0, 20, 6);
        edited->SetText(text, false);
        for (int step = 0; step < 60; ++step) {
            const char typed = step % 9 == 8 ? ' ' : static_cast<char>('a' + step % 26);
            text.insert(atStart ? static_cast<size_t>(step) : text.size(), 1, typed);
            edited->SetText(text, false);
            ExpectSameLayout(*edited, text, step);
            if (HasFatalFailure())
                return;
        }
    }
}

// A chat pane as the game makes one: shadows, colour and link tokens, wrapped
// continuation lines, a transparent surface; drawn at several scroll positions and
// highlighted, each picture compared pixel for pixel with the plain pass's.
TEST(RichTextInkTest, TheAlphaPassOverDrawnInkGivesThePlainPassPixels)
{
    UiTest::MakePane(0, 0, 1, 1);  // loads the colour table
    std::mt19937 random(99);
    for (int shadow : {0, 2, 3}) {
        auto pane = std::make_unique<RichTextSprite>(0, 0, 300, 120, "Courier New", 14, shadow, 0xFF00FF, 0xC7C7C7, true, 0, false, false);
        pane->indentContinuation = shadow == 2;
        for (int line = 0; line < 40; ++line)
            pane->AddText(RandomText(random, 3 + random() % 12), 0, true, false, 65535, true, false);
        for (int step = 0; step < 6; ++step) {
            pane->SetScrollPos(pane->GetMaxScrollPos() * step / 5);
            pane->SetHighlighted(step == 3);
            pane->RenderText();
            const Platform::Surface& fast = *pane->GetSurface()->GetSurface();
            std::vector<uint32_t> fastPixels;
            for (int y = 0; y < fast.Height(); ++y)
                for (int x = 0; x < fast.Width(); ++x)
                    fastPixels.push_back(fast.Pixel(x, y));
            RichTextSprite::ForcePlainTextAlpha(true);
            pane->RenderText();
            RichTextSprite::ForcePlainTextAlpha(false);
            const Platform::Surface& plain = *pane->GetSurface()->GetSurface();
            size_t i = 0;
            for (int y = 0; y < plain.Height(); ++y)
                for (int x = 0; x < plain.Width(); ++x, ++i)
                    ASSERT_EQ(fastPixels[i], plain.Pixel(x, y)) << "pixel " << x << "," << y << " shadow " << shadow << " step " << step;
        }
    }
}

}  // namespace
