/*
 * Checks how text given to a pane becomes lines, coloured cells and link rectangles. Most tests
 * put one marked-up string through AddText and RenderText, then read the result back from the
 * surface cell by cell or from the lines and links the pane kept. Markup and wrapping are held to
 * tables of input and expected result, so a new rule is best added as another row. Links are read
 * after a render, because drawing is what gives them their place.
 */
#include "ui/text/RichTextSprite.h"

#include "engine/gfx/ColorTable.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/TestWndManager.h"
#include "ui/text/RichTextMarkup.h"

#include <gtest/gtest.h>

namespace {

using namespace UiTest;

// The pane stands at (100, 50) and not at the origin, so that link rectangles, which are in screen
// pixels, show whether the pane's position was added.
std::unique_ptr<RichTextSprite> Shown(const std::string& text, int columns = 40, int rows = 2)
{
    auto pane = MakePane(100, 50, columns, rows);
    pane->AddText(text, 0, false, false, 65535, true, false);
    pane->RenderText();
    return pane;
}

// The cell and pixel sums in the other tests rest on these two constants; if the font gave another
// cell size, this test would tell why they fail.
TEST(RichTextTest, TheCellIsMeasuredFromTheRealFont)
{
    auto pane = MakePane(0, 0, 40, 2);
    EXPECT_EQ(pane->GetCharWidth(), kCellWidth);
    EXPECT_EQ(pane->GetLineHeight(), kCellHeight);
    EXPECT_EQ(pane->GetCharsPerLine(), 40);
}

TEST(RichTextTest, ColourTokensSetTheColourOfWhatFollows)
{
    const uint32_t green = Rgb(0x00B000), red = Rgb(0x0000B0);
    MakePane(0, 0, 1, 1);  // loads the colour table
    const uint32_t entry3 = Rgb(Brisk::ColorTable::ColorAt(3));
    // A colour of 0 stands for a blank cell in the table below, so a black entry 3 could not be
    // told from text that was not drawn.
    ASSERT_NE(entry3, 0u);
    struct Case {
        const char* text;
        int column;
        uint32_t colour;  // 0: the cell is blank
    } cases[] = {
        {"~{NORMAL}~x", 0, Rgb(kDefaultColor)},
        {"~{color}300,0,0~x", 0, 0x2C0000},  // 300 modulo 256 = 44
        {"~{color}10~x", 0, 0x0AC7C7},        // only red is read
        {"~hcff8000~x", 0, 0xFF8000},
        {"~#ff8000~x", 0, 0xFF8000},
        {"~c3~x", 0, entry3},
        {"~c999~x", 0, 0},  // black: nothing shows on the transparent surface
        {"~{green}~a~{red}~b~{prevcolor}~c", 0, green},
        {"~{green}~a~{red}~b~{prevcolor}~c", 1, red},
        {"~{green}~a~{red}~b~{prevcolor}~c", 2, green},
        {"~{unknown}~x", 0, Rgb(kDefaultColor)},
    };
    // Token names are read in either case, and an unknown one vanishes without changing the
    // colour. A colour token with one number replaces red alone: 10 over the default gives
    // 0x0AC7C7. After green and then red, the previous-colour token goes back to green.
    for (const Case& c : cases) {
        auto pane = Shown(c.text);
        EXPECT_EQ(CellColor(*pane, 0, c.column), c.colour) << c.text << " column " << c.column;
    }
    // Without colour codes the code tokens vanish and the colour stays.
    for (const char* text : {"~hcff8000~x", "~#ff8000~x", "~{color}10,20,30~x"}) {
        auto pane = MakePane(0, 0, 40, 2);
        pane->colorCodesEnabled = false;
        pane->AddText(text, 0, false, false, 65535, true, false);
        pane->RenderText();
        EXPECT_EQ(CellColor(*pane, 0, 0), Rgb(kDefaultColor)) << text;
        // One inked cell and then a blank one: the token is neither obeyed nor shown, and it takes
        // no room.
        EXPECT_EQ(InkedCells(*pane, 0, 2), "x.") << text;
    }
}

TEST(RichTextTest, TildesTokensAndLimitsShapeWhatIsDrawn)
{
    const std::string token65(65, 'a');
    std::string tokens256, tokens257;
    for (int i = 0; i < 256; ++i)
        tokens256 += "~{green}~";
    tokens257 = tokens256 + "~{red}~";
    struct Case {
        std::string text;
        std::string inked;
    } cases[] = {
        {"a~~b", "xxx..."},
        {"ab ~{link}nothing~ cd", "xx...."},
        {"ab ~cd", "xx...."},
        {"ab~{link}:x~cd", "xx...."},
        // Drawn whole without the first tilde; its closing tilde opens a token that never closes.
        {"~" + token65 + "~b", std::string(65, 'x') + ".."},
        {tokens256 + "x", "x."},
        {tokens257 + "x", ".."},
    };
    // A doubled tilde draws as one, so "a~~b" inks three cells. A token that never closes, a link
    // without a colon and a link with nothing before the colon each end the drawing of the line:
    // what stood before stays, what follows is missing. With 256 tokens the "x" is drawn; one more
    // token and it is not.
    for (const Case& c : cases) {
        auto pane = Shown(c.text, static_cast<int>(c.inked.size()) + 2, 1);
        pane->SetScrollPos(0);
        pane->RenderText();
        EXPECT_EQ(InkedCells(*pane, 0, static_cast<int>(c.inked.size())), c.inked) << c.text.substr(0, 40);
    }
    // A run of 2,048 characters before a tilde ends the line; one less is drawn.
    for (size_t length : {2047u, 2048u}) {
        // 2,060 columns hold either run and the "b" on one line, so wrapping cannot split the run
        // before the limit is reached. Looking at the first cell is enough, as the run of 2,048 is
        // left out from its start.
        auto pane = MakePane(0, 0, 2060, 1);
        pane->AddText(std::string(length, 'a') + "~{green}~b", 0, false, false, 65535, true, false);
        ASSERT_EQ(pane->GetLineCount(), 1);
        pane->RenderText();
        EXPECT_EQ(InkedCells(*pane, 0, 1), length < 2048 ? "x" : ".");
    }
}

TEST(RichTextTest, LinkTokensRecordLinksWhereTheirTextIsDrawn)
{
    struct Case {
        const char* text;
        int kind, value, x, y, userId, second;
        uint32_t colour;
    } cases[] = {
        {"~{link}41:Docking~", 9, 41, 0, 0, 0, 0, Rgb(RichTextMarkup::kLinkColor)},
        {"~{link}12,7:[12,7]~", 16, 0, 12, 7, 0, 0, Rgb(RichTextMarkup::kLinkColor)},
        {"~{link}usr5:pilot~", 3, 0, 0, 0, 5, 0, Rgb(kDefaultColor)},
        {"~{link}99:x~", 9, 0, 0, 0, 0, 0, Rgb(RichTextMarkup::kLinkColor)},
        {"~{link}i50:x~", 9, 0, 0, 0, 0, 0, Rgb(RichTextMarkup::kItemLinkColor)},
        {"~{link}i5-3:x~", 5, 0, 0, 0, 0, 3, Rgb(RichTextMarkup::kItemLinkColor)},
        {"~{link}4-2:x~", 9, 4, 0, 0, 0, 2, Rgb(RichTextMarkup::kLinkColor)},
    };
    // The target before the colon decides the kind and which field is filled: "12,7" gives kind 16
    // with x and y, "usr5" kind 3 with userId 5 in the ordinary text colour, "4-2" kind 9 with
    // value 4 and second 2. The targets "99" and "i50" still record a link, but with value 0. "go
    // " takes three cells, so each link begins at column 3.
    for (const Case& c : cases) {
        auto pane = Shown(std::string("go ") + c.text);
        ASSERT_EQ(pane->GetLinks().size(), 1u) << c.text;
        const RichTextLink& link = pane->GetLinks()[0];
        EXPECT_EQ(link.kind, c.kind) << c.text;
        EXPECT_EQ(link.value, c.value) << c.text;
        EXPECT_EQ(link.x, c.x) << c.text;
        EXPECT_EQ(link.y, c.y) << c.text;
        EXPECT_EQ(link.userId, c.userId) << c.text;
        EXPECT_EQ(link.second, c.second) << c.text;
        EXPECT_EQ(CellColor(*pane, 0, 3), c.colour) << c.text;
        // The rectangle covers the shown text, in screen pixels.
        EXPECT_EQ(link.left, 100 + 3 * kCellWidth);
        EXPECT_EQ(link.top, 50);
        EXPECT_EQ(link.bottom, 50 + kCellHeight);
        EXPECT_GT(link.right, link.left);
    }
    auto docking = Shown("~{link}41:Docking~");
    // Only the seven letters of "Docking" count towards the width, not the target before them.
    EXPECT_EQ(docking->GetLinks()[0].right, 100 + 7 * kCellWidth);
    // Moving the pane carries its links.
    docking->MoveTo(110, 60, false);
    EXPECT_EQ(docking->GetLinks()[0].left, 110);
    EXPECT_EQ(docking->GetLinks()[0].top, 60);

    // This form has no separate shown text: what follows the colon is the address itself.
    auto url = Shown("~{link}url:example~");
    ASSERT_EQ(url->GetLinks().size(), 1u);
    EXPECT_EQ(url->GetLinks()[0].address, "example");
}

TEST(RichTextTest, PlayerTextCarriesOnlyHarmlessLinks)
{
    struct Case {
        const char* text;
        bool linked;
    } cases[] = {
        {"~{link}12,7:[12,7]~", true},    {"~{link}usr5:pilot~", true}, {"~{link}41:Docking~", true},
        {"~{link}i27:Log out~", false},   {"~{link}i8-1:Options~", false}, {"~{link}i5:x~", false},
    };
    for (const Case& c : cases) {
        auto pane = MakePane(0, 0, 40, 1);
        // Set before the text is added and drawn. A refused target costs only the link: its words
        // are drawn all the same.
        pane->SetPlayerText(true);
        pane->AddText(c.text, 0, false, false, 65535, true, false);
        pane->RenderText();
        EXPECT_EQ(pane->GetLinks().size(), c.linked ? 1u : 0u) << c.text;
        EXPECT_NE(CellColor(*pane, 0, 0), 0u) << c.text;  // the shown text is still drawn
    }
    // A player's tilde, escaped where it is put into markup, shows as typed.
    EXPECT_EQ(RichTextMarkup::Escape("a~{link}i27:x~"), "a~~{link}i27:x~~");
    auto pane = MakePane(0, 0, 40, 1);
    // This pane is not marked as player text, so escaping alone keeps the link from forming.
    // "<pilot>" inks 7 cells, a space follows, and the 13 characters typed by the player show as
    // they are, both tildes included.
    pane->AddText("<pilot> " + RichTextMarkup::Escape("~{link}i27:x~"), 0, false, false, 65535, true, false);
    pane->RenderText();
    EXPECT_TRUE(pane->GetLinks().empty());
    EXPECT_EQ(InkedCells(*pane, 0, 24), std::string(7, 'x') + "." + std::string(13, 'x') + "...");
}

TEST(RichTextTest, CoordinatesBecomeLinks)
{
    struct Case {
        const char* text;
        const char* linked;
    } cases[] = {
        {"at (12, 7) now", "at ~{link}12,7:[12,7]~ now"},
        {"at [12,7]", "at ~{link}12,7:[12,7]~"},
        {"(1,2,3)", "~{link}1,2:[1,2]~"},
        {"(12 7)", "(12 7)"},
        {"(a,b)", "(a,b)"},
        {"(1234567890,12345678)", "(1234567890,12345678)"},
        {"(1,2) and (3,4)", "~{link}1,2:[1,2]~ and ~{link}3,4:[3,4]~"},
        {"[5,6] before (1,2)", "~{link}5,6:[5,6]~ before ~{link}1,2:[1,2]~"},
        {"[5,6) mixed", "~{link}5,6:[5,6]~ mixed"},
        // Token text is left alone: the linker's own links, and coordinates in any token.
        {"~{link}12,7:[12,7]~", "~{link}12,7:[12,7]~"},
        {"go ~{link}12,7:[12,7]~ and (3,4)", "go ~{link}12,7:[12,7]~ and ~{link}3,4:[3,4]~"},
        {"~{red}~(1,2)~{normal}~", "~{red}~~{link}1,2:[1,2]~~{normal}~"},
        {"~{link}9,9:(9,9)~ [1,1]", "~{link}9,9:(9,9)~ ~{link}1,1:[1,1]~"},
        {"~{link}1,2:[1,2] unclosed", "~{link}1,2:[1,2] unclosed"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Works on the string in place and returns how many links it made. The brackets may be
        // mixed and come out square, spaces are dropped, and a third number is lost: "(1,2,3)"
        // becomes a link to 1,2. Without a comma, or with numbers as long as those in the table,
        // the text stays as it was.
        RichTextMarkup::LinkifyCoordinates(text);
        EXPECT_EQ(text, c.linked) << c.text;
        // A linked text run through again is unchanged.
        const std::string once = text;
        // SetText links whatever it is given, so text that already holds links has to pass through
        // untouched, or a link would be wrapped inside another.
        EXPECT_EQ(RichTextMarkup::LinkifyCoordinates(text), 0) << c.text;
        EXPECT_EQ(text, once) << c.text;
    }
    // Text set again through SetText (which links) keeps its link and its shown text.
    auto linkedPane = MakePane(0, 0, 40, 2);
    linkedPane->SetText("at (12, 7) now", false);
    linkedPane->SetText("~{link}12,7:[12,7]~ now", false);
    linkedPane->RenderText();
    ASSERT_EQ(linkedPane->GetLines().size(), 1u);
    EXPECT_EQ(linkedPane->GetLines()[0].text, "~{link}12,7:[12,7]~ now");
    ASSERT_EQ(linkedPane->GetLinks().size(), 1u);
    auto pane = MakePane(0, 0, 40, 2);
    // Here the third argument is on, so AddText links as well. GetText still gives back the text
    // as it was passed in, without the link token.
    pane->AddText("go to (12, 7)", 0, true, false, 65535, true, false);
    pane->RenderText();
    ASSERT_EQ(pane->GetLinks().size(), 1u);
    EXPECT_EQ(pane->GetLinks()[0].kind, 16);
    EXPECT_EQ(pane->GetText(), "go to (12, 7)");
}

// Gives each line's stored text, with its tokens and its closing line feed, not the characters as
// drawn.
std::vector<std::string> LinesOf(const RichTextSprite& pane)
{
    std::vector<std::string> lines;
    for (const TextLine& line : pane.GetLines())
        lines.push_back(line.text);
    return lines;
}

TEST(RichTextTest, TextIsWrappedInCells)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int columns;
        int lineLimit;
        Lines lines;
    } cases[] = {
        {"a\tb", 40, 65535, {"a     b"}},
        {"x\r\ny", 40, 65535, {"x\n", "y"}},
        {"line\n", 40, 65535, {"line\n", ""}},
        {"abcdefghijklmnopqrstuvwxy", 10, 65535, {"abcdefghi", "jklmnopqr", "stuvwxy"}},
        {"one two three four", 10, 65535, {"one two ", "three four"}},
        {"one two three four", 10, 1, {"one two three "}},
        {"~{green}~green ~{red}~red", 10, 65535, {"~{green}~green ~{red}~red"}},  // tokens take no cells
        {"~{green}~green ~{red}~red", 8, 65535, {"~{green}~green ", "~{red}~red"}},
        {"well-known", 8, 65535, {"well-", "known"}},
    };
    // A tab becomes five spaces, a carriage return is dropped, and a line feed stays at the end of
    // its line, so a text that ends in one gets an empty last line. A word too long for the line
    // is cut one cell short of the width, 9 letters of 10, though whole words may fill all 10.
    // With a limit of one line, the rest of the text is not laid out.
    for (const Case& c : cases) {
        auto pane = MakePane(0, 0, c.columns, 4);
        pane->AddText(c.text, 0, false, false, c.lineLimit, true, false);
        EXPECT_EQ(LinesOf(*pane), c.lines) << c.text;
    }
    // Continuation lines are indented in indent mode and four cells narrower.
    auto pane = MakePane(0, 0, 10, 4);
    pane->indentContinuation = true;
    // Continuation lines have 6 of the 10 cells, so "cccc dddd", which needs 9, is split again.
    // The return value is the number of lines added.
    EXPECT_EQ(pane->AddText("aaaa bbbb cccc dddd", 0, false, false, 65535, true, false), 3);
    EXPECT_EQ(LinesOf(*pane), (Lines{"aaaa bbbb ", "cccc ", "dddd"}));
    EXPECT_FALSE(pane->GetLines()[0].continuation);
    EXPECT_TRUE(pane->GetLines()[2].continuation);
    // A second AddText starts on a new line; the full text keeps both.
    pane->AddText("eeee", 0, false, false, 65535, true, false);
    EXPECT_EQ(pane->GetText(), "aaaa bbbb cccc dddd\neeee");
    // Texts that are empty or too long are ignored; past the line limit nothing is laid out.
    EXPECT_EQ(pane->AddText("", 0, false, false, 65535, true, false), 0);
    EXPECT_EQ(pane->AddText(std::string(RichTextSprite::kMostTextBytes + 1, 'a'), 0, false, false, 65535, true, false), 0);
    // Text refused for its size leaves no trace, but text past the line limit is still kept:
    // "more" returns 0 and yet appears in GetText.
    pane->maxLines = pane->GetLineCount();
    EXPECT_EQ(pane->AddText("more", 0, false, false, 65535, true, false), 0);
    EXPECT_EQ(pane->GetText(), "aaaa bbbb cccc dddd\neeee\nmore");
}

TEST(RichTextTest, ScrollingMovesByPixelsAndKeepsLineColours)
{
    auto pane = MakePane(0, 0, 20, 3);
    pane->AddText("~{green}~one\ntwo\nthree\nfour\nfive\nsix", 0, false, false, 65535, true, false);
    pane->RenderText();
    EXPECT_EQ(pane->GetMaxScrollPos(), 6 * kCellHeight - 3 * kCellHeight);
    EXPECT_EQ(pane->GetVisibleLines(), 3);
    pane->SetScrollPos(5);
    EXPECT_EQ(pane->GetFirstLine(), 0);
    EXPECT_EQ(pane->GetLineOffset(), -5);
    EXPECT_EQ(pane->GetVisibleLines(), 5);
    pane->SetScrollPos(1000);
    EXPECT_TRUE(pane->IsAtBottom());
    EXPECT_EQ(pane->GetFirstLine(), 3);
    pane->RenderText();
    // "four" starts in the green that "one" switched on.
    EXPECT_EQ(CellColor(*pane, 0, 0), Rgb(0x00B000));
    pane->SetScrollFraction(0.0f);
    EXPECT_EQ(pane->GetScrollPos(), 0);
    EXPECT_FLOAT_EQ(pane->GetScrollFraction(), 0.0f);

    // Lines added below the view get their start colours although they are not drawn.
    auto chat = MakePane(0, 0, 20, 2);
    chat->autoScrollAtBottom = true;
    chat->AddText("a\nb", 0, false, false, 65535, true, false);
    chat->RenderText();
    chat->AddText("~{red}~c\nd\ne\nf", 0, false, false, 65535, true, false);
    EXPECT_TRUE(chat->IsAtBottom());
    chat->RenderText();
    EXPECT_EQ(chat->GetFirstLine(), 4);
    EXPECT_EQ(CellColor(*chat, 0, 0), Rgb(0x0000B0));
}

TEST(RichTextTest, ALostSurfaceIsDrawnAgain)
{
    auto pane = MakePane(0, 0, 10, 1);
    pane->AddText("abc", 0, false, false, 65535, true, false);
    pane->RenderText();
    pane->GetSurface()->GetSurface()->MarkLost();
    // No RenderText follows here: restoring must bring back both the surface and its picture.
    pane->RestoreSurfaces();
    EXPECT_EQ(InkedCells(*pane, 0, 4), "xxx.");
}

}  // namespace
