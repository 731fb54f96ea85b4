/*
 * Checks that a screen session which forwards to another finds its target afresh whenever it is
 * called. A lambda returns a local pointer, and the test moves that pointer from null to a
 * recording session and back while the forwarding object stays the same. One set of checks for the
 * answers without a session runs in each null phase; the recording session's log shows what got
 * through in between.
 */
#include "ui/CurrentScreenSession.h"

#include "tests/ui/RecordingScreenSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Compares all four edges with zero, so a rectangle of no area at 5,5 would still count as filled;
// the answer without a session must be zeros throughout.
bool AllEmpty(const ScreenSession::HudRects& rects)
{
    for (const Brisk::Rect& r : rects) {
        if (r.left || r.top || r.right || r.bottom)
            return false;
    }
    return true;
}

// The screen session a screen is handed follows whichever session stands at each
// call: what it is told reaches that session and its answers are that session's;
// between sessions it answers as no session does and what it is told goes nowhere.
TEST(CurrentScreenSessionTest, EachCallReachesTheSessionStandingThenAndNoneAnswersNone)
{
    // Captured by reference below, so assigning it swaps the session without touching current.
    ScreenSession* standing = nullptr;
    CurrentScreenSession current {[&standing] { return standing; }};
    auto expectNone = [&current](const char* when) {
        EXPECT_FALSE(current.HasSession()) << when;
        EXPECT_FALSE(current.IsScreenOpen()) << when;
        // Starting at 7 shows that the call writes zeros itself rather than leaving the arguments
        // alone.
        int32_t x = 7, y = 7;
        current.GetScreenPosition(x, y);
        EXPECT_EQ(x, 0) << when;
        EXPECT_EQ(y, 0) << when;
        EXPECT_TRUE(AllEmpty(current.GetHudRects())) << when;
        EXPECT_FALSE(current.IsChatEntryFocused()) << when;
        EXPECT_FALSE(current.IsInTransition()) << when;
        EXPECT_FALSE(current.IsBiodomeModal()) << when;
        current.SetScreenOpen(1);
        current.SetHudLayout(1, 2, 3, 4);
        current.RedrawHud();
        current.DeferScreenClose();
    };
    expectNone("before any session");

    {
        UiTest::RecordingScreenSession session;
        session.screenOpen = true;
        session.screenX = 40;
        session.screenY = 50;
        session.hudRects[2] = Brisk::Rect {1, 2, 3, 4};
        session.chatFocused = true;
        session.inTransition = true;
        session.biodomeModal = true;
        standing = &session;
        EXPECT_TRUE(current.HasSession());
        EXPECT_TRUE(current.IsScreenOpen());
        int32_t x = 0, y = 0;
        current.GetScreenPosition(x, y);
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 50);
        const ScreenSession::HudRects rects = current.GetHudRects();
        EXPECT_EQ(rects[2].left, 1);
        EXPECT_EQ(rects[2].top, 2);
        EXPECT_EQ(rects[2].right, 3);
        EXPECT_EQ(rects[2].bottom, 4);
        EXPECT_TRUE(current.IsChatEntryFocused());
        EXPECT_TRUE(current.IsInTransition());
        EXPECT_TRUE(current.IsBiodomeModal());
        current.SetScreenOpen(1);
        current.SetHudLayout(10, 20, 300, 400);
        current.RedrawHud();
        current.DeferScreenClose();
        EXPECT_EQ(session.log, (Log {"screen open 1", "layout 10,20 300x400", "redraw hud", "defer close"}));
        // The pointer is cleared while the session is still alive, so its log can be read
        // afterwards: four lines before the second round of calls and four after it.
        standing = nullptr;
        expectNone("after the session went");
        EXPECT_EQ(session.log.size(), 4u) << "nothing reached the session that went";
    }
    expectNone("with the session gone");
}

TEST(CurrentScreenSessionTest, MadeWithoutAFunctionItIsNeverASession)
{
    CurrentScreenSession none;
    EXPECT_FALSE(none.HasSession());
    EXPECT_FALSE(none.IsChatEntryFocused());
    none.SetScreenOpen(1);
    none.RedrawHud();
}

}  // namespace
