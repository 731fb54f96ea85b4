/*
 * Checks a frame window that stretches a skin to its size, and the draggable kind built on it. The
 * first tests call the window directly. The drag tests queue pointer motions and button changes in
 * a feed and pump them through the window manager, then compare the frame's position, the capture,
 * the snap silhouette and the parent's log. A drag keeps the distance between pointer and frame it
 * had at the move that started it, so most expected positions are the pointer less that distance.
 * Windows that close leave the draw list only at its next Update.
 */
#include "ui/widgets/DragStretchWnd.h"
#include "ui/widgets/StretchWnd.h"

#include "engine/draw/StretchSprite.h"
#include "platform/input/VirtualKeys.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;

TEST(StretchWndTest, TheSkinsHotSpotShiftsTheSpriteNotTheWindow)
{
    // The last two numbers of Hot are its hot spot, (3, 4). The sprite is therefore expected at
    // 100 - 3 and 200 - 4 while the window itself reports the place it was given.
    UiTest::SkinRegistry skins({{"Hot", 1, 10, 10, 3, 4}, {"Plain", 2, 12, 6}});
    StretchWnd hot(0, 0, 50, 40, "Hot", nullptr);
    hot.SetX(100);
    hot.SetY(200);
    EXPECT_EQ(hot.GetStretchSprite().GetX(), 97);
    EXPECT_EQ(hot.GetStretchSprite().GetY(), 196);
    EXPECT_EQ(hot.GetX(), 100);
    EXPECT_EQ(hot.GetY(), 200);

    // A size of -1 is the skin's; the stretched image follows every size change.
    StretchWnd plain(5, 5, -1, -1, "Plain", nullptr);
    EXPECT_EQ(plain.GetWidth(), 12);
    EXPECT_EQ(plain.GetHeight(), 6);
    EXPECT_EQ(plain.GetStretchSprite().GetWidth(), 12);
    // The size is set after construction, so the stretched image has to follow the setters and not
    // just the constructor's values.
    plain.SetWidth(30);
    plain.SetHeight(20);
    EXPECT_EQ(plain.GetStretchSprite().GetWidth(), 30);
    EXPECT_EQ(plain.GetStretchSprite().GetHeight(), 20);
    EXPECT_EQ(plain.GetFrameCount(), 2);
    plain.SetFrame(1);
    EXPECT_EQ(plain.GetBitmap(), skins.Registry().Find("Plain")->GetFrame(1));
    // The stretched image was made again from the new frame.
    EXPECT_EQ(plain.GetStretchSprite().GetStretchedBitmap()->GetPixel(29, 19), UiTest::FrameColor(1));

    // An unknown skin leaves it empty, at -1 when it asked for the skin's size.
    StretchWnd unknown(0, 0, -1, 8, "Nothing", nullptr);
    EXPECT_EQ(unknown.GetFrameCount(), 0);
    EXPECT_EQ(unknown.GetBitmap(), nullptr);
    EXPECT_EQ(unknown.GetWidth(), -1);
}

TEST(StretchWndTest, ARightClickGoesToTheParentAsAChildsRightClick)
{
    UiTest::SkinRegistry skins({{"Plain", 1, 12, 6}});
    RecordingParentWnd parent;
    StretchWnd frame(10, 10, 20, 20, "Plain", nullptr);
    EXPECT_TRUE(frame.OnRButtonDown(15, 15));  // no parent: taken
    parent.AttachChild(&frame, Wnd::kNextChildSlot, nullptr, false);
    EXPECT_TRUE(frame.OnRButtonDown(15, 15));
    // Both the press and the release reach the parent as a right click, with the coordinates
    // unchanged. The point (40, 40) lies outside the frame, which covers 10..29 on both axes, so
    // it is refused and leaves no entry. The press made before there was a parent left none
    // either.
    EXPECT_TRUE(frame.OnRButtonUp(16, 17));
    EXPECT_FALSE(frame.OnRButtonUp(40, 40));
    EXPECT_EQ(parent.log, (std::vector<std::string>{"right click 15,15", "right click 16,17"}));
}

// A draggable frame of 100 x 60 at (200, 200) under a parent, on a 1024 x 768 screen.
class DragStretchWndTest : public UiTest::WindowFixture {
protected:
    // The drag bounds are worked out from the screen size, so the numbers in these tests hold for
    // 1024 x 768 only.
    DragStretchWndTest() : WindowFixture(1024, 768) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
        frame_ = new DragStretchWnd(200, 200, 100, 60, "Panel");
        frame_->SetID(5);
        parent_->AttachChild(frame_, Wnd::kNextChildSlot, nullptr, false);
    }
    // Presses at (210, 210), moves 10 pixels right to start the drag, then to each point.
    void DragThrough(std::initializer_list<std::pair<int, int>> points)
    {
        feed_->Motion(210, 210);
        feed_->Button(true, 210, 210);
        // The frame is still at (200, 200) when this move starts the drag, so from here on it sits
        // at the pointer less (20, 10). A pointer at (455, 375) puts it at (435, 365).
        feed_->Motion(220, 210);
        for (const auto& [x, y] : points)
            feed_->Motion(x, y);
        Pump();
    }
    void Release(int x, int y)
    {
        feed_->Button(false, x, y);
        Pump();
    }

    UiTest::ManualUiClock clock_;
    UiTest::HeldUiKeys keys_;
    UiTest::SkinRegistry skins_{{{"Panel", 1, 20, 20}}};
    RecordingParentWnd* parent_ = nullptr;
    DragStretchWnd* frame_ = nullptr;
};

TEST_F(DragStretchWndTest, TheFrameFollowsThePointerWithinItsBoundsAndHoldsTheCapture)
{
    auto* big = new DragStretchWnd(0, 0, 840, 576, "Panel");
    const Brisk::Rect bounds = big->GetDragBounds();
    EXPECT_EQ(bounds.left, 51 - 840);
    EXPECT_EQ(bounds.top, 38 - 576);
    EXPECT_EQ(bounds.right, 1024 - 102);
    EXPECT_EQ(bounds.bottom, 768 - 38);
    // Left and top are inclusive while right and bottom are exclusive: 5000 is cut to 922 - 1 =
    // 921, and -5000 to 38 - 576 = -538. At the left limit 51 columns of the frame still reach
    // onto the screen, so it can always be grabbed again.
    int32_t x = 5000, y = -5000;
    big->ClampToDragBounds(x, y);
    EXPECT_EQ(x, 921);
    EXPECT_EQ(y, -538);
    // It was never attached to a parent or a list, so the test has to delete it.
    delete big;

    DragThrough({{250, 230}});
    EXPECT_TRUE(frame_->IsDragging());
    EXPECT_EQ(manager_.GetCapture(), frame_);
    // The drag counts from the move that started it.
    EXPECT_EQ(frame_->GetX(), 230);
    EXPECT_EQ(frame_->GetY(), 220);
    feed_->Motion(5000, 5000);
    Pump();
    const Brisk::Rect own = frame_->GetDragBounds();
    EXPECT_EQ(frame_->GetX(), own.right - 1);
    EXPECT_EQ(frame_->GetY(), own.bottom - 1);
    Release(5000, 5000);
    EXPECT_FALSE(frame_->IsDragging());
    EXPECT_EQ(manager_.GetCapture(), nullptr);
    // The log holds at least one entry before the first move, then the two moves and the end. The
    // final entry carries the clamped position and not the raw pointer.
    ASSERT_GE(parent_->log.size(), 4u);
    EXPECT_EQ(parent_->log[1], "drag move 5 230,220");
    EXPECT_EQ(parent_->log.back(), "drag end 5 " + std::to_string(own.right - 1) + "," + std::to_string(own.bottom - 1));
}

TEST_F(DragStretchWndTest, NearATargetASilhouetteShowsAndTheDropLandsCentredOnIt)
{
    // The target is a point with a reach, measured to the frame's centre. Centring a 100 x 60
    // frame on (500, 400) puts its corner at (450, 370).
    frame_->AddSnapTarget(500, 400, 20);
    // The frame's centre is at (250, 230); the target needs it within 20 pixels.
    DragThrough({{400, 350}});
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    feed_->Motion(455, 375);  // frame at (435, 365), centre (485, 395): 15.8 away
    Pump();
    StretchWnd* preview = frame_->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(manager_.List().Contains(preview));
    EXPECT_EQ(preview->GetX(), 450);
    EXPECT_EQ(preview->GetY(), 370);
    EXPECT_EQ(preview->GetZ(), frame_->GetZ() - 5);
    // The silhouette lies under the pointer during the drag, so it must not take mouse input away
    // from the frame.
    EXPECT_FALSE(preview->ConsumesMouse());
    Release(455, 375);
    EXPECT_EQ(frame_->GetX(), 450);
    EXPECT_EQ(frame_->GetY(), 370);
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    EXPECT_EQ(parent_->log.back(), "drag end 5 450,370");
    // The frame lets go of its silhouette at the drop, but the list drops the window only in this
    // update. After that the old pointer is good for comparing and nothing else.
    manager_.List().Update(0.0);
    EXPECT_FALSE(manager_.List().Contains(preview));

    // A drag that starts near the target shows nothing until the frame comes near
    // again; moving out of reach takes the silhouette away.
    feed_->Motion(460, 380);
    feed_->Button(true, 460, 380);
    // The second drag starts with the frame at (450, 370), so the distance is again (20, 10). The
    // move to (470, 385) puts the centre at (500, 405), just 5 pixels from the target, yet nothing
    // shows because the frame has not been out of reach since the drag began.
    feed_->Motion(470, 380);
    feed_->Motion(470, 385);
    Pump();
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    feed_->Motion(600, 600);
    feed_->Motion(470, 385);
    Pump();
    EXPECT_NE(frame_->GetPreview(), nullptr);
    feed_->Motion(600, 600);
    Pump();
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    Release(600, 600);
    EXPECT_EQ(frame_->GetX(), 450 + 130);
}

TEST_F(DragStretchWndTest, AltOrControlHoldsTheSnapOffUntilReleased)
{
    frame_->AddSnapTarget(500, 400, 20);
    keys_.held.insert(Platform::VirtualKey::Control);
    DragThrough({{455, 375}});
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    // A further move within reach while Control is still down must not bring the silhouette up
    // either.
    feed_->Motion(456, 375);
    Pump();
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    // Holding a key only suppresses the silhouette. The drag began far from the target, so the
    // frame need not leave and return as it must after starting close by.
    keys_.held.clear();
    feed_->Motion(457, 375);  // still near: shown at once
    Pump();
    EXPECT_NE(frame_->GetPreview(), nullptr);
    keys_.held.insert(Platform::VirtualKey::Menu);
    feed_->Motion(458, 375);
    Pump();
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    Release(458, 375);
    EXPECT_EQ(frame_->GetX(), 438);  // no snap
}

TEST_F(DragStretchWndTest, ARefusedDropGoesBackToTheLastDraggedPlaceOrTheStart)
{
    class Picky : public DragStretchWnd {
    public:
        using DragStretchWnd::DragStretchWnd;
        // Refuses 400 and beyond, which covers the snapped place at 450 and also the dragged one
        // at 435.
        bool CanDropAt(int32_t x, int32_t) override { return x < 400; }
    };
    // The fixture's own frame covers the same area and would compete for the press, so it is
    // closed and flushed from the list first. It must not be used in the rest of this test.
    frame_->Close();
    manager_.List().Update(0.0);
    auto* picky = new Picky(200, 200, 100, 60, "Panel");
    parent_->AttachChild(picky, Wnd::kNextChildSlot, nullptr, false);
    picky->AddSnapTarget(500, 400, 20);
    // Last dragged to (435, 365), then released with the silhouette at (450, 370): refused.
    DragThrough({{400, 230}, {455, 375}});
    ASSERT_NE(picky->GetPreview(), nullptr);
    feed_->Button(false, 455, 375);
    Pump();
    // The frame returns to where it was last dragged, although CanDropAt would refuse 435 as well:
    // the fallback place is not put to the same question.
    EXPECT_EQ(picky->GetX(), 435);
    EXPECT_EQ(picky->GetY(), 365);
    EXPECT_EQ(picky->GetPreview(), nullptr);

    picky->SetReturnToStart(true);
    feed_->Motion(440, 370);
    feed_->Button(true, 440, 370);
    feed_->Motion(450, 370);
    // This takes the frame to x 685, which is refused. Without the return to the start it would
    // stay there instead of going back to 435.
    feed_->Motion(700, 370);
    feed_->Button(false, 700, 370);
    Pump();
    EXPECT_EQ(picky->GetX(), 435);
    EXPECT_EQ(picky->GetY(), 365);
}

TEST_F(DragStretchWndTest, AFrameClosedWhileItsSilhouetteShowsLeavesNothingBehind)
{
    frame_->AddSnapTarget(500, 400, 20);
    DragThrough({{455, 375}});
    StretchWnd* preview = frame_->GetPreview();
    ASSERT_NE(preview, nullptr);
    frame_->Close();
    // The silhouette and the capture are given up at once on closing, before the list has removed
    // either window.
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    EXPECT_EQ(manager_.GetCapture(), nullptr);
    manager_.List().Update(0.0);
    EXPECT_FALSE(manager_.List().Contains(preview));
    EXPECT_FALSE(manager_.List().Contains(frame_));
}

TEST_F(DragStretchWndTest, ASilhouetteTheListDestroyedComesBackWhileDragging)
{
    frame_->AddSnapTarget(500, 400, 20);
    DragThrough({{455, 375}});
    StretchWnd* preview = frame_->GetPreview();
    ASSERT_NE(preview, nullptr);
    manager_.List().Remove(preview);
    manager_.List().Update(0.0);  // the list destroys it; the frame hears of it
    EXPECT_EQ(frame_->GetPreview(), nullptr);
    // The wish to show a silhouette outlives the window itself, which lets the next Tick make a
    // new one without any pointer motion.
    EXPECT_TRUE(frame_->IsPreviewShown());
    frame_->Tick(0.01);
    EXPECT_NE(frame_->GetPreview(), nullptr);
    Release(455, 375);
    // The drop still snaps after the replacement: unsnapped, the frame would be at 435.
    EXPECT_EQ(frame_->GetX(), 450);
}

}  // namespace
