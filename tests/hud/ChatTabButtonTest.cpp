// The chat bar's tab buttons: their skins built from the left, middle and right
// pieces for the label's length, their places along the top strip, and making them
// again after the display lost its surfaces. With them the bar's redraw over a screen
// that covers the view, and the strip it docks in.
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatTabButton.h"
#include "platform/video/Surface.h"
#include "tests/hud/ChatBarFixture.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

namespace FileChatTabButtonTest {
namespace {

using namespace HudTest;

TEST(ChatTabButtonTest, PiecesStandEveryElevenPixelsUpToTheRightCap)
{
    struct Row {
        const char* label;
        int32_t width;
        std::vector<int32_t> middles;
        int32_t right;
    };
    const Row rows[] = {
        {"Chat", 40, {5, 16, 24}, 35},                   // 30 inside: the last middle pulled back to end at 35
        {"Tells", 45, {5, 16, 27, 29}, 40},              // 35 inside
        {"Invasions", 65, {5, 16, 27, 38, 49}, 60},      // 55 inside, a whole number of middles
        {"Everything", 70, {5, 16, 27, 38, 49, 54}, 65}, // 60 inside
        {"", 20, {4}, 15},                               // 10 inside: one middle, pulled back to 4
    };
    for (const Row& row : rows) {
        const ChatTabLayout layout = ChatTabButton::Layout(std::string(row.label).size());
        EXPECT_EQ(layout.width, row.width) << row.label;
        EXPECT_EQ(layout.middleXs, row.middles) << row.label;
        EXPECT_EQ(layout.rightX, row.right) << row.label;
        // Every middle piece ends inside the room between the caps.
        for (int32_t x : layout.middleXs)
            EXPECT_LE(x + ChatTabButton::kMiddleStep, layout.rightX) << row.label;
    }
}

class ChatTabBarTest : public ChatBarFixture {
protected:
    static uint32_t PixelOf(const Brisk::Sprite& skin, int32_t frame, int x, int y)
    {
        return skin.GetFrame(frame)->GetSurface()->Pixel(x, y);
    }
};

// Each frame of the skin is that frame of the three pieces, side by side, with
// nothing stretched: the caps keep their five pixels and the middle covers the rest.
TEST_F(ChatTabBarTest, EachFrameIsMadeOfTheThreePiecesOfThatFrame)
{
    const std::unique_ptr<Brisk::Sprite> skin = ChatTabButton::MakeSkin(4);
    ASSERT_EQ(skin->FrameCount(), 2u);
    for (int32_t frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(skin->GetFrame(frame)->Width(), 40);
        EXPECT_EQ(skin->GetFrame(frame)->Height(), 16);
        for (int x : {0, 4})
            EXPECT_EQ(PixelOf(*skin, frame, x, 8), UiTest::FrameColor(frame, kTabLeftColor)) << x;
        for (int x : {5, 20, 34})
            EXPECT_EQ(PixelOf(*skin, frame, x, 8), UiTest::FrameColor(frame)) << x;
        for (int x : {35, 39})
            EXPECT_EQ(PixelOf(*skin, frame, x, 15), UiTest::FrameColor(frame, kTabRightColor)) << x;
    }
}

// The buttons follow each other along the top strip, six pixels apart, each as wide
// as its skin; after a loss of the display's surfaces they are made again in the same
// places, the shown tab's button still lit, and a click still switches tabs.
TEST_F(ChatTabBarTest, ButtonsLineUpAndComeBackAfterASurfaceLoss)
{
    ChatBar* bar = Make();
    bar->SelectTab(2);
    auto places = [&] {
        std::vector<std::pair<int32_t, int32_t>> xs;
        for (const ChatBar::Tab& tab : bar->GetTabs())
            xs.emplace_back(tab.button ? tab.button->GetX() : -1, tab.button ? tab.button->GetWidth() : -1);
        return xs;
    };
    const std::vector<std::pair<int32_t, int32_t>> expected {{7, 70}, {83, 75}, {164, 40}, {210, 65}, {281, 45}};
    EXPECT_EQ(places(), expected);
    const ButtonWnd* before = bar->GetTabs()[2].button;
    EXPECT_TRUE(before->IsSelected());
    EXPECT_EQ(before->GetY(), bar->GetY() + 4);

    bar->RebuildTabButtons();
    EXPECT_EQ(places(), expected);
    const ChatBar::Tab& shown = bar->GetTabs()[2];
    ASSERT_NE(shown.button, nullptr);
    EXPECT_TRUE(shown.button->IsSelected());
    EXPECT_FALSE(bar->GetTabs()[0].button->IsSelected());
    EXPECT_EQ(shown.button->GetY(), bar->GetY() + 4);
    EXPECT_EQ(shown.button->GetParentWnd(), bar);
    UpdateUntilDeleted();

    bar->OnCommand(bar->GetTabs()[4].button->GetID());
    EXPECT_EQ(bar->GetCurrentTab(), 4);
    EXPECT_TRUE(bar->GetTabs()[4].button->IsSelected());
    EXPECT_FALSE(bar->GetTabs()[2].button->IsSelected());
}

class MainListClient : public Brisk::DrawListClient {
public:
    void ForgetElement(Brisk::DrawListElement*) override {}
    Brisk::DrawList* GetMainDrawList() override { return &main; }
    bool IsCloseToPlanet() const override { return false; }

    Brisk::DrawList main {1024, 768};

private:
    Brisk::ScopedService<Brisk::DrawListClient> installed_ {*this};
};

// Only while a screen covers the view does a change of the bar also repaint its
// place in the main list (so that it stays over the screen).
TEST_F(ChatTabBarTest, RedrawsInTheMainListOnlyWhileAScreenCoversTheView)
{
    MainListClient client;
    ChatBar* bar = Make();
    auto mainRepaintsBar = [&] {
        client.main.Draw();
        for (const Brisk::Rect& area : client.main.LastDrawnArea())
            if (area.Contains(bar->GetX() + 100, bar->GetY() + 10))
                return true;
        return false;
    };
    // A new list is dirty for its first two passes (one per back buffer).
    client.main.Draw();
    client.main.Draw();
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered);
        screenOverView_ = covered;
        bar->Resize(200, -1, -1);
        EXPECT_EQ(mainRepaintsBar(), covered);
        bar->RefreshTabs();
        EXPECT_EQ(mainRepaintsBar(), covered);
        bar->GetEntryLine()->SetEditText("hello", false, false, true);
        Enter(*bar);
        EXPECT_EQ(mainRepaintsBar(), covered);
    }
}

TEST_F(ChatTabBarTest, TheDockRectRunsFromTheBarsTopToTheViewsBottom)
{
    ChatBar* bar = Make();
    for (int32_t height : {ChatBar::kMinHeight, 131, 300}) {
        bar->Resize(height, 500, -1);
        const Brisk::Rect dock = bar->GetDockRect();
        EXPECT_EQ(dock.left, 0);
        EXPECT_EQ(dock.top, 768 - height);
        EXPECT_EQ(dock.right, 500);
        EXPECT_EQ(dock.bottom, 768);
    }
}

}  // namespace
}  // namespace FileChatTabButtonTest
