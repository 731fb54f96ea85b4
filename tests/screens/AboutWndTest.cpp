/*
 * Opens the about screen in a window and checks its frame and text placement, the exact form of
 * the credit text and what a click on the close button leaves behind. The tests go through Open(),
 * then read state from the window's getters, the inherited manager_ and the error list of the
 * recording host. The credit checks split the text on newlines and address lines by fixed index,
 * so adding or removing a credit line shifts the numbers used there.
 */
#include "screens/community/AboutWnd.h"

#include "engine/gfx/Bitmap.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// Cuts at each newline and keeps the empty pieces, so n newlines give n + 1 lines: "a\n" gives "a"
// and "", and an empty text gives one empty line. The line count checked below depends on this.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // After a final newline start equals text.size(), which substr accepts and answers with an
    // empty string.
    lines.push_back(text.substr(start));
    return lines;
}

// The about screen in a real window under SDL's dummy driver, in a fresh folder with
// the border map of the sample installation (written once for all tests).
class AboutWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    AboutWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        // Members are constructed before this body runs, so dir_ exists by the time of the copy,
        // and the file is in place before a test calls Open().
        CopySampleFile("data/interface/Defs/About.def");
    }

    // The window is added to the manager's list before OnAttached() is called by hand. The tests
    // do not delete the returned pointer.
    AboutWnd* Open()
    {
        auto* wnd = new AboutWnd();
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }

    KvTest::TempDir dir_{true};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36}}};
};

TEST_F(AboutWndTest, TheScreenShowsTheCreditsOverItsFrame)
{
    AboutWnd* wnd = Open();
    EXPECT_EQ(wnd->GetTitle()->GetText(), "About");
    EXPECT_EQ(wnd->GetDefPath(), "data\\Interface\\defs\\About.def");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();  // the sample installation has the border map
    EXPECT_EQ(wnd->GetActionMenu(), nullptr);
    EXPECT_EQ(manager_.GetCurrentScreen(), wnd);

    RichTextSprite* text = wnd->GetText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetX(), 114);
    EXPECT_EQ(text->GetY(), 146);
    EXPECT_EQ(text->GetWidth(), 740);
    EXPECT_EQ(text->GetHeight(), 576);
    EXPECT_EQ(text->GetFontName(), "vt100");
    EXPECT_EQ(text->GetFontSize(), 16);
    EXPECT_EQ(text->GetColor(), 0xC0B4B0u);
    // The text lies above the frame's own children.
    EXPECT_GT(text->GetZ(), wnd->GetCloseButton()->GetZ());
    EXPECT_GT(text->GetZ(), wnd->GetTitle()->GetZ());

    // Its surface, made when asked for, holds more than the key colour.
    const Brisk::Bitmap* surface = text->GetSurface();
    ASSERT_NE(surface, nullptr);
    // Counts pixels in the top left 400 x 40 area that differ from the key colour. The mask drops
    // the top byte, so alpha plays no part in the comparison.
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x)
            inked += (surface->GetPixel(x, y) & 0xFFFFFFu) != 0xFF00FFu;
    EXPECT_GT(inked, 100);
}

TEST_F(AboutWndTest, TheCreditLinesKeepTheirForms)
{
    const std::vector<std::string> lines = SplitLines(Open()->GetText()->GetText());
    // An assertion that ends the test, because the lines below index up to 25 without a further
    // check.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "~{green}~Wharfhold~{lightgreen}~: ~{green}~Korvane~{lightgreen}~!");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and the rest of the line is left open.
    EXPECT_EQ(lines[1].rfind("~{lightgreen}~", 0), 0u);
    EXPECT_EQ(lines[3], "~{green}~* ~{white}~Wharfhold is made possible by players in the community who purchase admiral tokens!");
    EXPECT_EQ(lines[5], "~{cyan}~Wharfhold Staff:");
    EXPECT_EQ(lines[10], "~{yellow}~Art:");
    EXPECT_EQ(lines[19], "~{pink}~Sound and Music:");
    EXPECT_EQ(lines[23].rfind("~{green}~Contact: ~{lightgreen}~", 0), 0u);
    EXPECT_EQ(lines[24].rfind("~{green}~Twitter: ~{lightgreen}~", 0), 0u);
    EXPECT_EQ(lines[25].rfind("~{green}~Facebook: ~{lightgreen}~", 0), 0u);
    for (size_t blank : {2u, 4u, 9u, 18u, 22u})
        EXPECT_EQ(lines[blank], " ") << blank;

    // Each credit: four blanks, the name in a 19-character column, the role in brackets.
    struct Credit {
        size_t line;
        const char* color;
        const char* role;
    };
    const std::vector<Credit> credits = {
        {6, "cyan", "Design, Programming"},      {7, "cyan", "Senior Programmer"},     {8, "cyan", "Programmer"},
        {11, "yellow", "Backgrounds"},           {12, "yellow", "Portraits, Interface"}, {13, "yellow", "HUD"},
        {14, "yellow", "Portraits"},             {15, "yellow", "Planetary Terrain"},  {16, "yellow", "Ships and FX"},
        {17, "yellow", "Modeling & Texturing"},
    };
    for (const Credit& credit : credits) {
        // The braces of the colour tags are escaped because a regex would otherwise read them as a
        // repeat count.
        const std::string color = std::string("~\\{") + credit.color + "\\}~";
        // One character that is no blank plus 18 more make the 19-character column, padding
        // included. The role goes in unescaped, which works as long as it holds no regex
        // metacharacters.
        const std::regex form("    ~\\{white\\}~[^~ ][^~]{18}" + color + "\\(~\\{white\\}~" + credit.role +
                              color + "\\)");
        EXPECT_TRUE(std::regex_match(lines[credit.line], form)) << lines[credit.line];
    }
    for (size_t sound : {20u, 21u})
        EXPECT_TRUE(std::regex_match(lines[sound], std::regex("    ~\\{white\\}~[^ ~][^~]*"))) << lines[sound];
}

TEST_F(AboutWndTest, TheCloseButtonClosesTheScreenAndItsText)
{
    AboutWnd* wnd = Open();
    const ButtonWnd* close = wnd->GetCloseButton();
    Click(close->GetX() + close->GetWidth() / 2, close->GetY() + close->GetHeight() / 2);
    EXPECT_TRUE(wnd->IsClosed());
    EXPECT_EQ(wnd->GetText(), nullptr);
    EXPECT_EQ(manager_.GetCurrentScreen(), nullptr);
    // Runs the list once more after the close. Nothing is checked afterwards and wnd is no longer
    // touched; the step only has to complete.
    manager_.List().Update(0.0);
}

}  // namespace
