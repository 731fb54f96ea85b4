/*
 * Plays mouse presses, moves, releases and frame ticks against one pane and checks what they leave
 * on the clipboard, in the pane's surface and with the test window manager. Each test first lays
 * its text out through Show. Points are given as cells and turned into screen points, while
 * surface pixels count from the pane's own corner. A press followed by a move to another cell
 * starts a selection and the release copies it; a press and a release on a link hand that link to
 * the manager instead.
 */
#include "ui/text/RichTextSprite.h"

#include "platform/input/Clipboard.h"
#include "platform/video/Window.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/TestWndManager.h"

#include <gtest/gtest.h>

namespace {

using namespace UiTest;

// A pane of 20 x 4 cells at (100, 50) in the manager's list, with a real window
// under SDL's dummy driver for the clipboard.
class RichTextSelectionTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and keeps the test body from running, so no test meets the
    // null pane_. After release() the unique_ptr no longer holds the pane, and pane_ is a plain
    // pointer that the fixture itself never deletes.
    void SetUp() override
    {
        Platform::WindowOptions options;
        options.width = 320;
        options.height = 240;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        pane_ = MakePane(100, 50, 20, 4).release();
        manager_.List().Add(pane_, false);
    }
    void Show(const std::string& text)
    {
        // The third argument, off here, would turn coordinates into links; 65535 is the line
        // limit, far above what these texts need.
        pane_->AddText(text, 0, false, false, 65535, true, false);
        pane_->RenderText();
    }
    // The screen point inside a cell.
    static int X(int column) { return 100 + column * kCellWidth + 2; }
    static int Y(int row) { return 50 + row * kCellHeight + 3; }
    // The press must land off a link: there OnLButtonDown returns true and the expectation fails.
    void Drag(int fromColumn, int fromRow, int toColumn, int toRow)
    {
        EXPECT_FALSE(pane_->OnLButtonDown(X(fromColumn), Y(fromRow)));
        pane_->OnMouseMove(X(toColumn), Y(toRow));
        pane_->OnLButtonUp(X(toColumn), Y(toRow));
    }
    // Goes in through the manager, unlike Drag, which calls the pane directly; the edge scroll
    // test needs it for a point outside the pane.
    void Move(int x, int y)
    {
        Platform::Message move;
        move.kind = Platform::MessageKind::MouseMove;
        move.x = x;
        move.y = y;
        manager_.Deliver(move, 1000);
    }

    UiTest::TestWndManager manager_{400, 300};
    std::unique_ptr<Platform::Window> window_;
    RichTextSprite* pane_ = nullptr;
};

TEST_F(RichTextSelectionTest, ADragCopiesTheCellsItCovered)
{
    Show("abcdefgh ~{green}~green text\nsecond line");
    ASSERT_TRUE(Platform::SetClipboardText("before"));
    // Both end cells belong to the selection: columns 2 to 5 of "abcdefgh" give "cdef". Columns
    // count shown characters only, so the green word begins at column 9 although a token stands
    // before it.
    Drag(2, 0, 5, 0);
    EXPECT_EQ(Platform::GetClipboardText(), "cdef");
    EXPECT_TRUE(manager_.IsFocusClaimed());
    EXPECT_FALSE(pane_->IsSelectionShown());

    // Across two lines of the text: a line break between them, markup left out.
    Drag(6, 0, 2, 1);
    EXPECT_EQ(Platform::GetClipboardText(), "gh green text\r\nsec");
    Drag(9, 0, 13, 0);
    EXPECT_EQ(Platform::GetClipboardText(), "green");

    // A click without a drag copies nothing.
    ASSERT_TRUE(Platform::SetClipboardText("kept"));
    // Drag still sends a move, but to the very point of the press, and that starts no selection.
    Drag(3, 1, 3, 1);
    EXPECT_EQ(Platform::GetClipboardText(), "kept");
}

TEST_F(RichTextSelectionTest, WrappedLinesAreCopiedWithoutABreak)
{
    pane_->indentContinuation = true;
    Show("aaaa bbbb cccc dddd eeee ffff gggg");  // wraps after "dddd "
    ASSERT_EQ(pane_->GetLineCount(), 2);
    // The first line fills all 20 cells, with "dddd" at 15 to 18 and its space at 19. "eeee"
    // stands at columns 4 to 7 of the next row, so the copied space is the one that ended the
    // first line.
    Drag(15, 0, 4 + 3, 1);  // the continuation line is indented by four cells
    EXPECT_EQ(Platform::GetClipboardText(), "dddd eeee");
}

TEST_F(RichTextSelectionTest, TheSelectionIsHighlightedWhileDragging)
{
    Show("abcdefgh");
    pane_->OnLButtonDown(X(1), Y(0));
    EXPECT_TRUE(pane_->OnMouseMove(X(4), Y(0)));
    EXPECT_TRUE(pane_->IsSelectionShown());
    // Nothing is rendered by the test after the move, so the highlight must already be in the
    // surface. Cells 1 and 4 are the two ends of the selection; 0 and 5 are their neighbours
    // outside it.
    const Platform::Surface& surface = *pane_->GetSurface()->GetSurface();
    EXPECT_EQ(surface.Pixel(1 * kCellWidth, 0), RichTextSprite::kSelectionColor);
    EXPECT_EQ(surface.Pixel(4 * kCellWidth + 7, 15), RichTextSprite::kSelectionColor);
    EXPECT_NE(surface.Pixel(5 * kCellWidth + 1, 1), RichTextSprite::kSelectionColor);
    EXPECT_NE(surface.Pixel(0, 0), RichTextSprite::kSelectionColor);

    // Text added meanwhile waits, in order, until the selection is over and five
    // seconds have passed.
    EXPECT_EQ(pane_->AddText("later", 0, false, false, 65535, true, false), 0);
    EXPECT_EQ(pane_->AddText("last", 0, false, false, 65535, true, false), 0);
    EXPECT_EQ(pane_->DeferredCount(), 2u);
    pane_->OnLButtonUp(X(4), Y(0));
    // A tenth of a second falls short of the five, so both texts still wait and the pane keeps its
    // one line.
    pane_->Tick(0.1);
    EXPECT_EQ(pane_->DeferredCount(), 2u);
    EXPECT_EQ(pane_->GetLineCount(), 1);
}

TEST_F(RichTextSelectionTest, LinksShowTheHandAndGoToTheManagerWhenClicked)
{
    Show("see ~{link}41:Docking~ now");
    manager_.cursors.clear();
    EXPECT_TRUE(pane_->OnMouseMove(X(5), Y(0)));
    EXPECT_EQ(manager_.cursors, std::vector<int32_t>{2});
    EXPECT_FALSE(pane_->OnMouseMove(X(1), Y(0)));

    // Over a link the press returns true, where a press that may begin a selection returns false.
    // The release that follows uses the press up, so a second release has nothing to open.
    EXPECT_TRUE(pane_->OnLButtonDown(X(5), Y(0)));
    pane_->OnLButtonUp(X(5), Y(0));
    ASSERT_EQ(manager_.links.size(), 1u);
    EXPECT_EQ(manager_.links[0].value, 41);
    // A release over the link without the press on the pane opens nothing.
    pane_->OnLButtonUp(X(5), Y(0));
    EXPECT_EQ(manager_.links.size(), 1u);

    // While text is selected, hovering a link keeps the cursor.
    pane_->OnLButtonDown(X(0), Y(0));
    pane_->OnMouseMove(X(2), Y(0));
    // Cleared once the selection has begun, so that only a cursor set by the move over the link
    // would be counted.
    manager_.cursors.clear();
    pane_->OnMouseMove(X(6), Y(0));
    EXPECT_TRUE(manager_.cursors.empty());
}

TEST_F(RichTextSelectionTest, TheRightClickMenuOffersBothCopies)
{
    Show("~{green}~plain (1,2)");
    EXPECT_TRUE(pane_->OnRButtonUp(X(1), Y(0)));
    ASSERT_EQ(manager_.popupRows.size(), 2u);
    EXPECT_EQ(manager_.popupRows[0].text, "Copy");
    EXPECT_EQ(manager_.popupRows[0].command, 20000);
    EXPECT_EQ(manager_.popupRows[1].text, "Copy with codes");
    EXPECT_EQ(manager_.popupRows[1].command, 20001);
    // The menu leaves the text with the manager, tokens included. Which copy is made depends only
    // on the flag given to CopyToClipboard: false drops the tokens, true keeps them.
    EXPECT_EQ(manager_.GetStatusText(), "~{green}~plain (1,2)");
    ASSERT_TRUE(RichTextSprite::CopyToClipboard(manager_.GetStatusText(), false));
    EXPECT_EQ(Platform::GetClipboardText(), "plain (1,2)");
    ASSERT_TRUE(RichTextSprite::CopyToClipboard(manager_.GetStatusText(), true));
    EXPECT_EQ(Platform::GetClipboardText(), "~{green}~plain (1,2)");

    pane_->copyMenuEnabled = false;
    EXPECT_FALSE(pane_->OnRButtonUp(X(1), Y(0)));
    EXPECT_FALSE(pane_->OnRButtonUp(X(1), Y(9)));
}

// CharIndexAt packs a cell into one number, the column plus the row times kRowStride. The points
// at 99 and 49 lie one pixel left of the pane and one pixel above it.
TEST_F(RichTextSelectionTest, PointsOutsideTheTextStartNoSelection)
{
    EXPECT_EQ(pane_->CharIndexAt(X(1), Y(0)), -1);  // no lines yet
    Show("abc\ndefgh");
    EXPECT_EQ(pane_->CharIndexAt(99, Y(0)), -1);
    EXPECT_EQ(pane_->CharIndexAt(X(1), 49), -1);
    EXPECT_EQ(pane_->CharIndexAt(X(1), Y(1)), 1 + RichTextSprite::kRowStride);
    EXPECT_EQ(pane_->CharIndexAt(X(15), Y(0)), 3);   // limited to the line
    EXPECT_EQ(pane_->CharIndexAt(X(1), Y(3)), 1 + RichTextSprite::kRowStride);  // rows past the text
}

TEST_F(RichTextSelectionTest, HoldingThePointerBelowTheEdgeScrollsFasterWithTime)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    Show(text);
    // The edge scroll belongs to a drag, so a selection is begun inside the pane before the
    // pointer leaves it.
    pane_->OnLButtonDown(X(0), Y(0));
    pane_->OnMouseMove(X(3), Y(1));
    ASSERT_TRUE(pane_->IsSelectionShown());
    Move(X(1), 50 + 4 * kCellHeight + 10);  // just below the bottom edge
    std::vector<int> steps;
    int last = pane_->GetScrollPos();
    for (int frame = 0; frame < 160; ++frame) {
        pane_->Tick(0.021);
        // Since last is renewed in each frame, a sample is the pixels moved by one Tick: 1 after
        // 0.021 seconds, 2 after about 1.7 and 3 after about 3.2. The text is long enough that its
        // end is not reached on the way.
        if (frame == 0 || frame == 80 || frame == 150)
            steps.push_back(pane_->GetScrollPos() - last);
        last = pane_->GetScrollPos();
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    // Away from the edge nothing moves.
    Move(X(1), Y(1));
    last = pane_->GetScrollPos();
    pane_->Tick(0.05);
    EXPECT_EQ(pane_->GetScrollPos(), last);
}

}  // namespace
