#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "hud/chat/ChatBar.h"
#include "platform/video/Surface.h"
#include "tests/hud/ChatBarFixture.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

namespace {

using namespace HudTest;

// The chat bar drawn by the real draw list into a back buffer: the edge tiles, the
// solid background where no part covers it, the text of a line in the shown tab, and
// the red focus frame around the entry line while the player types.
class ChatBarDrawingTest : public ChatBarFixture {
protected:
    // The display device sets the back buffer and the blits' bounds in the program.
    ChatBarDrawingTest()
    {
        Brisk::SetBackSurface(&back_);
        Brisk::SetBlitBounds(1024, 768);
    }
    ~ChatBarDrawingTest() override
    {
        Brisk::SetBackSurface(saved_);
        Brisk::SetBlitBounds(0, 0);
    }

    void DrawAll()
    {
        back_.FillAll(kBlack);
        manager_.List().Update(0.0);
        manager_.List().InvalidateAll();
        manager_.List().Draw();
    }
    // Pixels of a rectangle unlike `colour`.
    int Differing(const Brisk::Rect& rect, uint32_t colour) const
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += back_.Pixel(x, y) != colour;
        return count;
    }

    static constexpr uint32_t kBlack = 0xFF000000;
    Platform::Surface back_ {1024, 768};
    Platform::Surface* saved_ = Brisk::GetBackSurface();
};

TEST_F(ChatBarDrawingTest, TilesBackgroundTextAndFocusFrame)
{
    ChatBar* bar = Make();
    const int32_t x = bar->GetX(), y = bar->GetY();
    DrawAll();
    EXPECT_EQ(back_.Pixel(x + 3, y + 60), UiTest::FrameColor(0));  // the left edge tile
    EXPECT_EQ(back_.Pixel(x + 9, y + 60), kBlack);  // no background yet

    bar->ToggleBackground();
    DrawAll();
    EXPECT_EQ(back_.Pixel(x + 9, y + 60), ChatBar::kSolidBackground);
    const RichTextSprite& view = *bar->GetTabView(0);
    // The view's last row lies under the entry divider.
    const Brisk::Rect text {view.GetX(), view.GetY(), view.GetX() + view.GetWidth(), view.GetY() + view.GetHeight() - 1};
    EXPECT_EQ(Differing(text, ChatBar::kSolidBackground), 0);
    bar->AddText(0x1000000, "Docked at Orion Station.");
    DrawAll();
    EXPECT_GT(Differing(text, ChatBar::kSolidBackground), 50);

    // Toggle mode: the frame shows only while typing.
    options_.chatKeepsFocus = false;
    const Wnd& entry = *bar->GetEntryLine();
    const int32_t left = entry.GetX(), top = entry.GetY();
    bar->SetEntryActive(false);
    DrawAll();
    EXPECT_NE(back_.Pixel(left - 2, top + 5), 0xFFD70000u);
    bar->SetEntryActive(true);
    DrawAll();
    EXPECT_EQ(back_.Pixel(left - 2, top + 5), 0xFFD70000u);
    EXPECT_EQ(back_.Pixel(left - 1, top + 5), 0xFF870000u);
}

}  // namespace
