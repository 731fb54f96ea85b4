/*
 * Steps a windowed client through its screen effects with fixed frame times and reads the results
 * back from the pixels of the back surface. A requested screen fade captures the finished picture,
 * holds the world back while that picture darkens, and hands over to a fade-in of the splash. The
 * frame-rate text is checked both for its pixels and for the cells of the world's draw list that
 * it marks for redrawing. Both tests paint the back surface a known colour first, so that what is
 * found there afterwards must have been drawn.
 */
#include <gtest/gtest.h>

#include "client/frontend/SplashWnd.h"
#include "engine/core/Geometry.h"
#include "shell/startup/FrameStats.h"
#include "tests/shell/fixtures/WindowedClient.h"

namespace FileScreenEffectsTest {
namespace {

// Its green part is 0x80, or 128, which leaves room to see it both darkened and gone.
constexpr uint32_t kScreenColour = 0xFF6080A0u;

// The frame-rate text and the fades of a client started up windowed.
class ScreenEffectsTest : public ShellTest::WindowedClientTest {};

int Green(uint32_t pixel)
{
    // The shift binds before the mask: 0xFF6080A0 gives 0xFF6080, and its lowest byte is 0x80.
    return int(pixel >> 8 & 0xFF);
}

TEST_F(ScreenEffectsTest, AScreenFadeHoldsTheWorldBackThenFadesTheSplashIn)
{
    EnterWorldShown();
    int draws = 0;

    FillBack(kScreenColour);
    client_->Effects().RequestScreenFade();
    // The request alone starts nothing that is checked here; the picture is taken from the back
    // surface after a draw, so the colour has to be filled in before this call.
    client_->AfterDraw();
    EXPECT_FLOAT_EQ(client_->Effects().HoldTimer(), 0.5f);
    ASSERT_TRUE(client_->Effects().ScreenFade().IsActive());
    // Blackened after the capture, so that the screen colour found below can only come from the
    // captured picture.
    FillBack(0xFF000000u);

    // Its time runs only once the captured picture is on the screen.
    client_->Update(0.1);
    EXPECT_FLOAT_EQ(client_->Effects().ScreenFade().Timer(), 0.77f);
    draws += WorldDrawnIn([this] { client_->Draw(); });
    EXPECT_EQ(Back().Pixel(5, 5), kScreenColour) << "the captured screen, not yet darker";
    EXPECT_EQ(draws, 0) << "the world waits while the hold runs";

    int heldFrames = 0;
    bool darkerSeen = false;
    // The limit of 100 frames, 5 s of fade time, turns a fade that never ends into a failed check
    // instead of a hang.
    for (int frame = 0; frame < 100 && client_->Effects().ScreenFade().IsActive(); ++frame) {
        draws += WorldDrawnIn([this] { Frame(0.05); });
        // The draw count is never reset, so this adds one for each frame up to the first that
        // draws the world and nothing after it. The 0.4 s left make 8 frames of 0.05 s; the checks
        // below allow 7 as well, for rounding.
        heldFrames += draws == 0;
        const int green = Green(Back().Pixel(5, 5));
        // Strictly between black and the full colour: neither an untouched picture nor a black
        // screen counts as darkening.
        darkerSeen |= green > 0 && green < Green(kScreenColour);
    }
    EXPECT_FALSE(client_->Effects().ScreenFade().IsActive());
    EXPECT_TRUE(darkerSeen);
    // 0.4 s of the hold were left after the first 0.1 s frame.
    EXPECT_GE(heldFrames, 7);
    EXPECT_LE(heldFrames, 8);
    EXPECT_GT(draws, 0);

    // At its end the splash window's picture fades in, drawn by the client meanwhile.
    SplashWnd* splash = client_->Effects().GetSplashWnd();
    ASSERT_NE(splash, nullptr) << "the splash window opens for the fade";
    ASSERT_TRUE(client_->Effects().SplashFade().IsActive());
    EXPECT_EQ(client_->Effects().SplashFade().GetDirection(), Fade::Direction::In);
    EXPECT_FLOAT_EQ(client_->Effects().SplashFade().Timer(), 2.4f);
    EXPECT_FALSE(splash->IsPictureShown()) << "the client draws the picture while it fades";
    // 60 frames of 0.05 s are 3 s, enough to outlast the 2.4 s of the fade.
    for (int frame = 0; frame < 60; ++frame)
        Frame(0.05);
    EXPECT_FALSE(client_->Effects().SplashFade().IsActive());
    EXPECT_TRUE(splash->IsPictureShown()) << "the window shows its picture again";
}

TEST_F(ScreenEffectsTest, TheFrameRateTextShowsOverTheWorldWhileSwitchedOn)
{
    client_->Effects().CreateFrameRateText();
    FrameStats stats;
    // 130 frames of 1/64 s come to just over 2 s of measured time, and 1/64 is exact in binary, so
    // the sum gathers no rounding error.
    for (int frame = 0; frame < 130; ++frame)
        stats.Update(1.0f / 64.0f);
    const Brisk::Rect text{10, 32, 300, 176};
    auto greenPixels = [&] {
        int count = 0;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x)
                count += Green(Back().Pixel(x, y)) > 100;
        return count;
    };

    struct Case {
        bool shown;
        bool inWorld;
        bool drawn;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        // The switch can only be flipped, so it is flipped just when it differs from the case. The
        // cases share one client and each starts from the state the last one left.
        if (client_->Effects().IsFrameRateShown() != c.shown)
            client_->Effects().ToggleFrameRate();
        if (c.inWorld)
            EnterWorldShown();
        else
            client_->World().LeaveWorld();
        client_->Effects().NoteFrameStats(stats);
        FillBack(0xFF000000u);
        // The world's list starts clean, so what is marked afterwards is what the
        // text asked it to redraw.
        Brisk::DrawList* world = c.inWorld ? &client_->World().Arena()->World().Objects() : nullptr;
        for (int pass = 0; world && pass < 4; ++pass)
            world->Draw();
        client_->Effects().DrawFrameRate();
        EXPECT_EQ(greenPixels() > 20, c.drawn) << "shown " << c.shown << ", in the world " << c.inWorld;
        if (!world)
            continue;
        int marked = 0;
        for (int32_t row = 0; row < world->Rows(); ++row) {
            for (int32_t column = 0; column < world->Columns(); ++column) {
                Brisk::Rect overlap;
                const bool underText = Brisk::IntersectRect(world->GetCellRect(column, row), text, overlap);
                const bool dirty = world->GetCell(column, row) != 0;
                marked += dirty;
                // Checks both directions for every cell: those the text's rectangle touches are
                // marked when the text is drawn, and no others are. An unmarked cell under the
                // text would leave old digits standing.
                EXPECT_EQ(dirty, c.drawn && underText) << "cell " << column << "," << row;
            }
        }
        // Guards the loop above, which would also pass if the grid were empty or no cell lay under
        // the text.
        EXPECT_EQ(marked > 0, c.drawn);
    }
}

}  // namespace
}  // namespace FileScreenEffectsTest
