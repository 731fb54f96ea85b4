/*
 * Checks how windows take mouse and keyboard input, hold the capture and the focus, start drags,
 * and manage children, lifetimes and clip rectangles. In the input tests, events queued through
 * feed_ do nothing until Pump delivers them to the manager's windows, whose overrides append to
 * one shared log. Comparing the whole log therefore checks the order across windows as well as the
 * calls themselves. The plain window tests need no real window and call the methods directly.
 * Windows are handed to the manager's list, and a closed one stays readable until the list's next
 * Update.
 */
#include "ui/Wnd.h"

#include "tests/ui/WindowFixture.h"
#include "ui/WndHelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A window that writes down what it is told.
class RecordingWnd : public Wnd {
public:
    // With a null log nothing is written down, but the leave and close counters still work. The
    // name is put directly before each entry, so callers end it with a space.
    RecordingWnd(int x, int y, int w, int h, std::vector<std::string>* log = nullptr, const char* name = "") : Wnd(x, y, w, h, -1.0),
                                                                                                             log_(log), name_(name)
    {
    }
    bool OnMouseEnter(int32_t x, int32_t y) override
    {
        Note("enter");
        return Wnd::OnMouseEnter(x, y);
    }
    bool OnMouseLeave(int32_t x, int32_t y) override
    {
        // Leaves are counted and not logged, so the expected logs show no entry when the pointer
        // goes from one window to another.
        ++leaves;
        return Wnd::OnMouseLeave(x, y);
    }
    bool OnLButtonDown(int32_t x, int32_t y) override
    {
        // Noted before the base class tests the point, so an entry means the window was told of
        // the press, not that the press hit it.
        Note("down");
        return Wnd::OnLButtonDown(x, y);
    }
    bool OnKeyDown(int32_t key) override
    {
        Note("key " + std::to_string(key));
        // The base class still handles the key, but its answer is dropped: takesKeys alone decides
        // whether the key goes on to other windows.
        Wnd::OnKeyDown(key);
        return takesKeys;
    }
    bool OnChar(int32_t c) override
    {
        Note("char " + std::to_string(c));
        return Wnd::OnChar(c);
    }
    bool OnMouseWheel(int32_t delta) override
    {
        Note("wheel " + std::to_string(delta));
        // Taking the wheel ends its way through the list, so only the first window asked logs it.
        return true;
    }
    void OnDragStart() override { Note("drag start"); }
    void OnDragEnd() override { Note("drag end"); }
    bool OnDrag(int32_t dx, int32_t dy) override
    {
        Note("drag " + std::to_string(dx) + "," + std::to_string(dy));
        return true;
    }
    void Close() override
    {
        // Counts calls, not state changes, so a second Close on the same window would show up as
        // 2.
        ++closes;
        Wnd::Close();
    }
    void Note(const std::string& what)
    {
        if (log_)
            log_->push_back(name_ + what);
    }

    int leaves = 0;
    int closes = 0;
    bool takesKeys = false;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// The shared real-window fixture, with recording windows added to the manager's list.
class WndInputTest : public UiTest::WindowFixture {
protected:
    // The z order is set before the window joins the list; a higher z lies on top. The list takes
    // the window over, so tests keep the pointer only to look at it.
    RecordingWnd* Add(int x, int y, int w, int h, int z, const char* name)
    {
        auto* wnd = new RecordingWnd(x, y, w, h, &log_, name);
        wnd->SetZ(z, false);
        manager_.List().Add(wnd, false);
        return wnd;
    }

    std::vector<std::string> log_;
};

TEST_F(WndInputTest, TheUpperOfTwoOverlappingWindowsTakesTheMouse)
{
    RecordingWnd* lower = Add(0, 0, 100, 100, 100, "lower ");
    RecordingWnd* upper = Add(50, 50, 100, 100, 200, "upper ");
    // (25, 25) lies in the lower window only, while (75, 75) further down lies in both, so there
    // the z of 200 against 100 decides.
    feed_->Motion(25, 25);
    EXPECT_TRUE(Pump().empty());
    EXPECT_TRUE(lower->IsMouseOver());
    feed_->Motion(75, 75);
    Pump();
    EXPECT_TRUE(upper->IsMouseOver());
    EXPECT_FALSE(lower->IsMouseOver());  // it had the pointer, so it heard it leave
    EXPECT_FALSE(manager_.pointerFree);
    feed_->Button(true, 75, 75);
    feed_->Button(false, 75, 75);
    Pump();
    // The release leaves no entry because RecordingWnd does not override OnLButtonUp.
    EXPECT_EQ(log_, (std::vector<std::string>{"lower enter", "upper enter", "upper down"}));

    // A window that lets hover through shows it and the one below gets the move too.
    upper->SetStopsHover(false);
    feed_->Motion(76, 76);
    Pump();
    EXPECT_TRUE(upper->IsMouseOver());
    EXPECT_TRUE(lower->IsMouseOver());

    // Nothing there: the session gets the events.
    feed_->Motion(300, 200);
    feed_->Button(true, 300, 200);
    auto toSession = Pump();
    // The move and the press each reach the session, which makes two messages.
    EXPECT_EQ(toSession.size(), 2u);
    EXPECT_FALSE(upper->IsMouseOver());
    EXPECT_EQ(manager_.cursors.back(), 0);
}

// A closed window stays in its list until the list's next update; a click in between
// goes to what lies beneath, as the player sees it.
TEST_F(WndInputTest, AClosedWindowTakesNoInputBeforeItIsDestroyed)
{
    Add(0, 0, 100, 100, 100, "lower ");
    RecordingWnd* upper = Add(0, 0, 100, 100, 200, "upper ");
    upper->Close();
    // Pump delivers messages without updating the list itself, so the closed window is still
    // there, on top, when the click arrives.
    ASSERT_TRUE(upper->IsPendingDelete());
    feed_->Motion(25, 25);
    feed_->Button(true, 25, 25);
    feed_->Button(false, 25, 25);
    Pump();
    EXPECT_EQ(log_, (std::vector<std::string>{"lower enter", "lower down"}));
}

TEST_F(WndInputTest, TheCaptureWindowAloneGetsTheMouseAndEveryWindowHearsTheLeave)
{
    RecordingWnd* lower = Add(0, 0, 100, 100, 100, "lower ");
    RecordingWnd* upper = Add(150, 0, 100, 100, 200, "upper ");
    manager_.SetCapture(lower);
    // The point is inside the upper window, yet the capture sends the press to the lower one.
    feed_->Button(true, 160, 10);
    feed_->Motion(170, 20);
    EXPECT_TRUE(Pump().empty());
    EXPECT_EQ(log_, (std::vector<std::string>{"lower down"}));
    EXPECT_FALSE(lower->IsPressed());  // the press missed it
    // The single move accounts for one leave in each window, even in the upper one, which the
    // pointer had never entered.
    EXPECT_EQ(lower->leaves, 1);
    EXPECT_EQ(upper->leaves, 1);
    lower->ReleaseCapture();
    EXPECT_EQ(manager_.GetCapture(), nullptr);
}

TEST_F(WndInputTest, ADragStartsAfterMoreThanFourPixels)
{
    RecordingWnd* wnd = Add(0, 0, 100, 100, 100, "");
    manager_.SetCapture(wnd);
    feed_->Button(true, 10, 10);
    feed_->Motion(13, 11);  // 3 + 1 = 4: no drag
    Pump();
    EXPECT_FALSE(wnd->IsDragging());
    feed_->Motion(13, 12);  // 3 + 2 = 5
    Pump();
    EXPECT_TRUE(wnd->IsDragging());
    // The capture keeps the drag going outside the window, in signed coordinates.
    feed_->Motion(-20, -5);
    feed_->Button(false, -20, -5);
    Pump();
    EXPECT_FALSE(wnd->IsDragging());
    // The capture window hears the pointer leave on every move, so it enters again.
    EXPECT_EQ(log_, (std::vector<std::string>{"down", "enter", "drag start", "drag 0,1", "enter", "drag -33,-17", "drag end"}));

    // A release the window never saw ends the press at the next move, without a drag.
    log_.clear();
    manager_.ClearCapture();
    feed_->Button(true, 10, 10);
    Pump();
    EXPECT_TRUE(wnd->IsPressed());
    // The other window holds the capture just for the release, so the first window never hears it
    // and still counts as pressed.
    manager_.SetCapture(Add(400, 400, 200, 200, 50, "other "));
    feed_->Button(false, 10, 10);
    Pump();
    manager_.ClearCapture();
    EXPECT_TRUE(wnd->IsPressed());
    // This is 30 + 30 = 60 pixels from the press, far past the drag threshold, so a drag would
    // start here if the press were still held.
    feed_->Motion(40, 40);
    Pump();
    EXPECT_FALSE(wnd->IsPressed());
    EXPECT_FALSE(wnd->IsDragging());
    EXPECT_EQ(log_, (std::vector<std::string>{"down", "enter"}));
}

TEST_F(WndInputTest, AWindowMadeDuringAMoveHearsThePointerOnlyLater)
{
    class Spawner : public RecordingWnd {
    public:
        using RecordingWnd::RecordingWnd;
        bool OnMouseMove(int32_t x, int32_t y) override
        {
            // Only the first move makes a window; the later deliveries must meet that same one.
            if (!spawned) {
                spawned = new RecordingWnd(0, 0, 50, 50);
                // The new window lies below the spawner's 600 and its 50 by 50 area covers (20,
                // 20), so its position alone would let it hear the move that created it.
                spawned->SetZ(500, false);
                GetDrawList()->Add(spawned, false);
            }
            return Wnd::OnMouseMove(x, y);
        }
        RecordingWnd* spawned = nullptr;
    };
    auto* spawner = new Spawner(0, 0, 10, 10);
    spawner->SetZ(600, false);
    manager_.List().Add(spawner, false);
    // The new window is made (and stamped) now: a move in the same millisecond is not later.
    Platform::Message move;
    move.kind = Platform::MessageKind::MouseMove;
    move.x = 20;
    move.y = 20;
    // Delivered directly, since Pump's times run a second ahead and could not hit the exact
    // millisecond. The time is read before the window is made, so it cannot be later than the
    // window's stamp.
    manager_.Deliver(move, UiTickMs());
    ASSERT_TRUE(spawner->spawned);
    manager_.Deliver(move, spawner->spawned->GetCreationTime());
    EXPECT_FALSE(spawner->spawned->IsMouseOver());
    manager_.Deliver(move, spawner->spawned->GetCreationTime() + 1);
    EXPECT_TRUE(spawner->spawned->IsMouseOver());
}

TEST_F(WndInputTest, KeysGoToTheFocusFirstAndTheSessionAfterTheMainList)
{
    RecordingWnd* focus = Add(0, 0, 10, 10, 100, "focus ");
    RecordingWnd* other = Add(0, 0, 10, 10, 200, "other ");
    other->Hide();  // the main list hears keys and the wheel even when hidden
    focus->SetFocus();
    feed_->Key(true, SDL_SCANCODE_A, SDLK_a);
    feed_->Text("\xC3\xA9");
    feed_->Key(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    feed_->Wheel(1.0f);
    auto toSession = Pump();
    // The focus is asked first and again in its place in the list.
    EXPECT_EQ(log_, (std::vector<std::string>{"focus key 65", "other key 65", "focus key 65", "focus char 233", "focus char 233",
                                              "focus key 8", "other key 8", "focus key 8", "focus char 8", "focus char 8",
                                              "other wheel 120"}));
    EXPECT_EQ(toSession, (std::vector<Platform::MessageKind>{Platform::MessageKind::KeyDown, Platform::MessageKind::KeyDown}));

    // A focus that takes the key keeps it from everyone else.
    log_.clear();
    focus->takesKeys = true;
    feed_->Key(true, SDL_SCANCODE_B, SDLK_b);
    EXPECT_TRUE(Pump().empty());
    EXPECT_EQ(log_, (std::vector<std::string>{"focus key 66"}));

    // Hiding the focus gives it up; showing it again does not take it back.
    focus->Hide();
    EXPECT_EQ(manager_.GetFocus(), nullptr);
    focus->Show();
    EXPECT_EQ(manager_.GetFocus(), nullptr);
}

TEST_F(WndInputTest, AnEditFieldLosesTheFocusToAClickElsewhere)
{
    class Field : public RecordingWnd {
    public:
        using RecordingWnd::RecordingWnd;
        bool DropsFocusOnOutsideClick() const override { return true; }
    };
    class Claimer : public RecordingWnd {
    public:
        using RecordingWnd::RecordingWnd;
        bool OnLButtonUp(int32_t x, int32_t y) override
        {
            // Without the hit test, a release delivered for a click elsewhere could claim the
            // focus as well.
            if (HitTest(x, y))
                SetFocus();
            return Wnd::OnLButtonUp(x, y);
        }
    };
    auto* field = new Field(0, 0, 50, 20);
    manager_.List().Add(field, false);
    auto* claimer = new Claimer(100, 0, 50, 20);
    manager_.List().Add(claimer, false);

    field->SetFocus();
    feed_->Button(true, 200, 100);
    feed_->Button(false, 200, 100);
    Pump();
    EXPECT_EQ(manager_.GetFocus(), nullptr);

    field->SetFocus();
    // The click is outside the field but on the claimer, so the field's loss of focus must not
    // wipe out the claim made by the same click.
    feed_->Button(true, 110, 10);
    feed_->Button(false, 110, 10);
    Pump();
    EXPECT_EQ(manager_.GetFocus(), claimer);
}

TEST(WndTest, LifetimesCountDownToOneClose)
{
    UiTest::TestWndManager manager;
    struct Case {
        double lifetime;
        int closedAtTick;  // 0: never
    } cases[] = {{3.0, 3}, {0.05, 0}, {-1.0, 0}, {1.15, 2}};
    for (const Case& c : cases) {
        auto* wnd = new RecordingWnd(0, 0, 10, 10);
        wnd->SetLifetime(c.lifetime);
        manager.List().Add(wnd, false);
        int closedAt = 0;
        // Ticking goes on after the close to show that it is not repeated. The window may still be
        // read because the list is not updated until all cases are done.
        for (int tick = 1; tick <= 5; ++tick) {
            wnd->Tick(1.0);
            if (wnd->IsClosed() && !closedAt)
                closedAt = tick;
        }
        EXPECT_EQ(closedAt, c.closedAtTick) << c.lifetime;
        EXPECT_LE(wnd->closes, 1);
        // Windows that never ran out are closed by hand so that the final update can delete them
        // too.
        if (!wnd->IsClosed())
            wnd->Close();
    }
    manager.List().Update(0.0);
}

TEST(WndTest, ChildrenTakeTheirZFromTheParent)
{
    UiTest::TestWndManager manager;
    auto* parent = new Wnd(0, 0, 100, 100, -1.0);
    parent->SetZ(1000, false);
    manager.List().Add(parent, false);
    std::vector<int> zs;
    for (int i = 0; i < 3; ++i) {
        auto* child = new Wnd(0, 0, 10, 10, -1.0);
        parent->AttachChild(child, Wnd::kNextChildSlot, nullptr, false);
        zs.push_back(child->GetZ());
        EXPECT_TRUE(manager.List().Contains(child));
    }
    // The first automatic slot is 3 above the parent and each further one adds 2.
    EXPECT_EQ(zs, (std::vector<int>{1003, 1005, 1007}));

    auto* other = new Wnd(0, 0, 100, 100, -1.0);
    other->SetZ(1000, false);
    auto* plain = new Wnd(0, 0, 10, 10, -1.0);
    auto* next = new Wnd(0, 0, 10, 10, -1.0);
    other->AttachChild(plain, 50, nullptr, false);
    other->AttachChild(next, Wnd::kNextChildSlot, nullptr, false);
    other->AttachChild(nullptr, 5, nullptr, false);
    EXPECT_EQ(plain->GetZ(), 1050);
    // An explicit slot moves the automatic ones on: after 50 the next is 52. The null child
    // attached afterwards changes nothing for the other two.
    EXPECT_EQ(next->GetZ(), 1052);
    // Children attached before the parent had a list join it with the parent.
    EXPECT_FALSE(manager.List().Contains(plain));
    manager.List().Add(other, false);
    EXPECT_TRUE(manager.List().Contains(plain));
    EXPECT_TRUE(manager.List().Contains(next));
    EXPECT_EQ(plain->GetParentWnd(), other);
}

TEST(WndTest, ClosingAParentClosesEveryChildOnce)
{
    UiTest::TestWndManager manager;
    auto* parent = new RecordingWnd(0, 0, 100, 100);
    manager.List().Add(parent, false);
    std::vector<RecordingWnd*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(new RecordingWnd(0, 0, 10, 10));
        parent->AttachChild(children.back(), Wnd::kNextChildSlot, nullptr, false);
    }
    auto* grandChild = new RecordingWnd(0, 0, 5, 5);
    children[1]->AttachChild(grandChild, Wnd::kNextChildSlot, nullptr, false);
    parent->Close();
    EXPECT_TRUE(parent->GetChildren().empty());
    for (RecordingWnd* child : children) {
        EXPECT_EQ(child->closes, 1);
        EXPECT_TRUE(child->IsClosed());
        EXPECT_EQ(child->GetParent(), nullptr);
    }
    EXPECT_EQ(grandChild->closes, 1);
    // The parent, three children and one grandchild all wait for deletion, and the pointers above
    // stay valid until the update below. Five is well under the 32 elements an update handles at
    // least, so one is enough.
    EXPECT_EQ(manager.List().PendingDeleteCount(), 5u);
    manager.List().Update(0.0);
    EXPECT_TRUE(manager.List().Elements().empty());
}

TEST(WndTest, ClipRectsReachEveryDescendantAndLimitHits)
{
    UiTest::TestWndManager manager;
    auto* parent = new Wnd(0, 0, 200, 200, -1.0);
    manager.List().Add(parent, false);
    auto* child = new Wnd(50, 50, 100, 100, -1.0);
    auto* grandChild = new Wnd(100, 100, 100, 100, -1.0);
    parent->AttachChild(child, 10, nullptr, false);
    child->AttachChild(grandChild, 10, nullptr, false);
    parent->SetClipRect(Brisk::Rect{0, 0, 120, 120});
    EXPECT_EQ(grandChild->GetClipRect().right, 120);
    EXPECT_TRUE(grandChild->OnLButtonDown(110, 110));
    // (130, 110) is inside the grandchild's own area, so only the clip inherited from the top
    // window rejects it.
    EXPECT_FALSE(grandChild->OnLButtonDown(130, 110));
    // The right edge is exclusive: x = 120 is already outside, though y = 119 is still inside.
    EXPECT_FALSE(grandChild->HitTest(120, 119));
    // Moving the parent carries the children.
    parent->MoveTo(10, 20, false);
    // Positions are absolute, so the parent's shift of (10, 20) is added to the grandchild's (100,
    // 100).
    EXPECT_EQ(grandChild->GetX(), 110);
    EXPECT_EQ(grandChild->GetY(), 120);
    parent->MoveBy(-10, -20, false);
    EXPECT_EQ(child->GetX(), 50);
}

}  // namespace
