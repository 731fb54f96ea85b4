#include "engine/draw/DrawList.h"

#include "engine/draw/DrawListClient.h"
#include "engine/draw/DrawListElement.h"
#include "engine/draw/ElementRegistry.h"
#include "engine/draw/PooledEffect.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Surface.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Brisk::DrawList;
using Brisk::DrawListElement;
using Brisk::Rect;

// What the test elements did, in order.
struct Journal {
    std::vector<std::string> events;
    int destroyed = 0;
};

// A plain rectangle that records its ticks, draws and destruction.
class Box : public DrawListElement {
public:
    Box(Journal& journal, std::string name, Rect r, int32_t z = kDefaultZ) : journal_(journal), name_(std::move(name))
    {
        SetX(r.left);
        SetY(r.top);
        SetWidth(r.Width());
        SetHeight(r.Height());
        SetZ(z, false);
    }
    ~Box() override
    {
        ++journal_.destroyed;
        if (destroyDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(destroyDelayMs));
    }

    void Tick(double) override { journal_.events.push_back("tick " + name_); }
    bool IsHidden() const override { return hidden; }
    void PostDraw() override { journal_.events.push_back("post " + name_); }
    void Draw(const Rect& clip) override
    {
        clips.push_back(clip);
        journal_.events.push_back("draw " + name_);
    }
    void Invalidate() override
    {
        if (GetDrawList())
            GetDrawList()->Invalidate(GetBoundingRect());
    }
    void OnElementDestroyed(DrawListElement* element) override { told.push_back(element); }
    bool ConsumesMouse() const override { return false; }

    bool hidden = false;
    int destroyDelayMs = 0;
    std::vector<Rect> clips;
    std::vector<DrawListElement*> told;

private:
    Journal& journal_;
    std::string name_;
};

// An effect of the session's pool: handed back, never destroyed by a list.
class PooledBox : public Box, public Brisk::PooledEffect {
public:
    using Box::Box;
    bool IsEffect() const override { return true; }
    bool IsPooled() const override { return pooled; }
    void RemoveEffect() override { ++returned; }

    bool pooled = true;
    int returned = 0;
};

std::vector<std::pair<int, int>> DirtyCells(const DrawList& list)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < list.Rows(); ++row)
        for (int column = 0; column < list.Columns(); ++column)
            if (list.GetCell(column, row) > 0)
                cells.emplace_back(column, row);
    return cells;
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() : list(1024, 768) { list.ClearDirty(0); }

    Box* Make(const std::string& name, Rect r, int32_t z = DrawListElement::kDefaultZ)
    {
        auto* box = new Box(journal, name, r, z);
        list.Add(box, false);
        return box;
    }

    Journal journal;
    DrawList list;
};

TEST_F(DrawListTest, NewElementsAndNextZ)
{
    const int32_t first = DrawListElement::PeekNextId();
    Box a(journal, "a", Rect{});
    Box b(journal, "b", Rect{});
    EXPECT_EQ(a.GetID(), first);
    EXPECT_EQ(b.GetID(), first + 1);
    EXPECT_EQ(a.GetZ(), 2210);
    EXPECT_EQ(list.NextZ(), 0);
    Make("top", Rect{0, 0, 1, 1}, 999999999);
    EXPECT_EQ(list.NextZ(), 1000000000);
    Make("higher", Rect{0, 0, 1, 1}, 1000000005);
    EXPECT_EQ(list.NextZ(), 1000000000);
}

TEST_F(DrawListTest, ZOrderDrawsLowestFirstAndTiesInCreationOrder)
{
    Make("high", Rect{0, 0, 10, 10}, 500);
    Make("first", Rect{0, 0, 10, 10}, 100);
    Make("second", Rect{0, 0, 10, 10}, 100);
    Box* top = Make("auto", Rect{0, 0, 10, 10}, 5);
    (void)top;
    list.ClearDirty(0);
    list.SetCell(0, 0, 1);
    list.Draw();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"draw auto", "post auto", "draw first", "post first", "draw second", "post second",
                                                        "draw high", "post high"}));

    // On top, or asking for it, takes the next z over everything.
    auto* onTop = new Box(journal, "onTop", Rect{0, 0, 10, 10}, 1);
    list.Add(onTop, true);
    EXPECT_EQ(onTop->GetZ(), 501);
    auto* autoTop = new Box(journal, "autoTop", Rect{0, 0, 10, 10}, 1);
    autoTop->SetAutoTop(true);
    list.Add(autoTop, false);
    EXPECT_EQ(autoTop->GetZ(), 502);
}

// The walk in place and the copy meet the elements in z order (ties in creation
// order) after each change of the set: elements added, a re-sort, a removal, all
// removed; the walk stops at the first visit that answers false.
TEST_F(DrawListTest, VisitingWalksTheElementsOfTheCopyInItsOrder)
{
    Box* high = Make("high", Rect{0, 0, 10, 10}, 500);
    Box* middle = Make("middle", Rect{0, 0, 10, 10}, 300);
    Box* first = Make("first", Rect{0, 0, 10, 10}, 100);
    EXPECT_EQ(list.Elements(), (std::vector<DrawListElement*>{first, middle, high}));
    Box* gone = Make("gone", Rect{0, 0, 10, 10}, 200);
    Box* tie = Make("tie", Rect{0, 0, 10, 10}, 100);
    EXPECT_EQ(list.Elements(), (std::vector<DrawListElement*>{first, tie, gone, middle, high}));
    middle->SetZ(50, true);
    list.Update(0.0);
    EXPECT_EQ(list.Elements(), (std::vector<DrawListElement*>{middle, first, tie, gone, high}));
    list.Detach(gone);
    delete gone;
    list.Update(0.0);
    const auto visited = [&](size_t stopAfter) {
        std::vector<DrawListElement*> seen;
        const bool whole = list.VisitElements([&](DrawListElement* element) {
            seen.push_back(element);
            return seen.size() < stopAfter;
        });
        return std::pair(seen, whole);
    };
    const std::vector<DrawListElement*> copy = list.Elements();
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy.front(), middle);
    EXPECT_EQ(visited(100), std::pair(copy, true));
    EXPECT_EQ(visited(2), std::pair(std::vector<DrawListElement*>(copy.begin(), copy.begin() + 2), false));
    DrawList empty(64, 64);
    EXPECT_TRUE(empty.VisitElements([](DrawListElement*) { return false; }));
    list.DeleteAll();
    EXPECT_TRUE(list.Elements().empty());
    EXPECT_TRUE(list.VisitElements([](DrawListElement*) { return false; }));
}

// The pass keeps the z order while the set is unchanged; each pass must still draw
// the set as it is then: after an element added, one detached, a re-sort and an
// element added by another's drawing during the pass before.
TEST_F(DrawListTest, EveryPassDrawsTheSetAsItIsThen)
{
    class Adder : public Box {
    public:
        using Box::Box;
        void Draw(const Rect& clip) override
        {
            Box::Draw(clip);
            if (add != nullptr)
                GetDrawList()->Add(std::exchange(add, nullptr), false);
        }
        DrawListElement* add = nullptr;
    };
    auto pass = [this] {
        journal.events.clear();
        list.ClearDirty(0);
        list.SetCell(0, 0, 1);
        list.Draw();
        std::vector<std::string> drawn;
        for (const std::string& event : journal.events)
            if (event.rfind("draw ", 0) == 0)
                drawn.push_back(event.substr(5));
        return drawn;
    };
    using Names = std::vector<std::string>;
    Box* a = Make("a", Rect{0, 0, 10, 10}, 100);
    Box* b = Make("b", Rect{0, 0, 10, 10}, 200);
    EXPECT_EQ(pass(), (Names{"a", "b"}));
    EXPECT_EQ(pass(), (Names{"a", "b"}));
    Make("c", Rect{0, 0, 10, 10}, 150);
    EXPECT_EQ(pass(), (Names{"a", "c", "b"}));
    list.Detach(a);
    EXPECT_EQ(pass(), (Names{"c", "b"}));
    b->SetZ(50, true);
    list.Update(0.0);
    EXPECT_EQ(pass(), (Names{"b", "c"}));
    auto* adder = new Adder(journal, "adder", Rect{0, 0, 10, 10}, 10);
    adder->add = new Box(journal, "added", Rect{0, 0, 10, 10}, 300);
    list.Add(adder, false);
    EXPECT_EQ(pass(), (Names{"adder", "b", "c"}));
    EXPECT_EQ(pass(), (Names{"adder", "b", "c", "added"}));
    list.Add(a, false);
    EXPECT_EQ(pass(), (Names{"adder", "b", "a", "c", "added"}));
}

TEST_F(DrawListTest, InvalidationMarksTheCellsUnderARectangle)
{
    struct Case {
        Rect r;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {{0, 0, 64, 64}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // right and bottom edges count
        {{-100, -100, -50, -50}, {{0, 0}}},                  // wholly above and left: cell (0, 0)
        {{10, 10, 20, 20}, {{0, 0}}},
        {{130, 70, 140, 75}, {{2, 1}}},
        {{1000, 760, 5000, 5000}, {{15, 11}}},  // clamped to the grid
        {{5, 5, 5, 60}, {}},                    // empty
        {{5, 60, 50, 5}, {}},
    };
    for (const Case& c : cases) {
        list.ClearDirty(0);
        list.Invalidate(c.r);
        EXPECT_EQ(DirtyCells(list), c.cells) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
        for (const auto& [column, row] : c.cells)
            EXPECT_EQ(list.GetCell(column, row), 2);
    }
}

TEST(DrawListGridTest, CoversScreensWhoseSizeIsNoMultipleOf64)
{
    DrawList list(1000, 700);
    EXPECT_EQ(list.Columns(), 16);
    EXPECT_EQ(list.Rows(), 11);
    list.ClearDirty(0);
    list.Invalidate(Rect{980, 690, 999, 699});  // the right and bottom strips
    EXPECT_EQ(DirtyCells(list), (std::vector<std::pair<int, int>>{{15, 10}}));

    // A new list starts all dirty, so the first frame draws everything.
    DrawList fresh(128, 64);
    EXPECT_EQ(DirtyCells(fresh).size(), 2u);
    EXPECT_EQ(fresh.GetCell(1, 0), 2);
}

TEST_F(DrawListTest, AddingAShownElementMarksItsCellsAndAHiddenOneNothing)
{
    auto* hidden = new Box(journal, "hidden", Rect{200, 200, 300, 300});
    hidden->hidden = true;
    list.Add(hidden, false);
    EXPECT_TRUE(DirtyCells(list).empty());
    Make("shown", Rect{0, 0, 64, 64});
    EXPECT_EQ(DirtyCells(list).size(), 4u);
}

TEST_F(DrawListTest, OnlyDirtyCellsAreRedrawnClippedToTheCellForTwoPasses)
{
    Box* big = Make("big", Rect{0, 0, 300, 300});
    list.ClearDirty(0);
    big->clips.clear();
    list.Invalidate(Rect{70, 70, 80, 80});  // cell (1, 1) only
    list.Draw();
    ASSERT_EQ(big->clips.size(), 1u);
    EXPECT_TRUE(SameRect(big->clips[0], Rect{64, 64, 128, 128}));
    EXPECT_EQ(list.GetCell(1, 1), 1);
    list.Draw();
    EXPECT_EQ(big->clips.size(), 2u);
    EXPECT_EQ(list.GetCell(1, 1), 0);
    list.Draw();  // nothing changed: nothing drawn
    EXPECT_EQ(big->clips.size(), 2u);
    EXPECT_EQ(list.LastDrawCalls(), 0);

    // Elements away from the dirty cells are not drawn at all; hidden and skipped ones never.
    Box* far = Make("far", Rect{600, 600, 610, 610});
    Box* skipped = Make("skipped", Rect{0, 0, 10, 10});
    skipped->SetSkipDraw(true);
    Box* hidden = Make("hidden", Rect{0, 0, 10, 10});
    hidden->hidden = true;
    list.ClearDirty(0);
    list.Invalidate(Rect{0, 0, 10, 10});
    far->clips.clear();
    list.Draw();
    EXPECT_TRUE(far->clips.empty());
    EXPECT_TRUE(skipped->clips.empty());
    EXPECT_TRUE(hidden->clips.empty());
}

// A list with a backdrop paints its dirty cells before the elements, so a removed
// element leaves nothing; every pass keeps the area it repainted as rectangles (runs
// of a row, grown down over rows with the same run). Without one the cells keep
// their pixels.
TEST_F(DrawListTest, ABackdropRepaintsTheDirtyCellsAndEachPassKeepsItsArea)
{
    Platform::Surface back(1024, 768);
    back.FillAll(0xFF111111);
    Platform::Surface* saved = Brisk::GetBackSurface();
    Brisk::SetBackSurface(&back);
    Box* gone = Make("gone", Rect{70, 70, 140, 80});
    list.SetBackdrop(0xFF000000);
    EXPECT_EQ(DirtyCells(list).size(), size_t(list.Columns() * list.Rows())) << "a new backdrop repaints everything";
    list.ClearDirty(0);
    list.Remove(gone);
    list.Update(0.0);  // cells (1, 1) and (2, 1)
    list.Invalidate(Rect{0, 200, 10, 300});  // cells (0, 3) and (0, 4)
    list.Draw();
    const std::vector<Rect> expected = {Rect{64, 64, 192, 128}, Rect{0, 192, 64, 320}};
    auto area = list.LastDrawnArea();
    ASSERT_EQ(area.size(), expected.size());
    for (size_t i = 0; i < area.size(); ++i)
        EXPECT_TRUE(SameRect(area[i], expected[i])) << i << ": " << area[i].left << "," << area[i].top << " - " << area[i].right << ","
                                                    << area[i].bottom;
    EXPECT_EQ(back.Pixel(100, 100), 0xFF000000u);
    EXPECT_EQ(back.Pixel(191, 127), 0xFF000000u);
    EXPECT_EQ(back.Pixel(5, 319), 0xFF000000u);
    EXPECT_EQ(back.Pixel(192, 100), 0xFF111111u);
    EXPECT_EQ(back.Pixel(10, 10), 0xFF111111u);
    list.Draw();
    EXPECT_EQ(list.LastDrawnArea().size(), 2u) << "the second pass of the same cells";
    list.Draw();
    EXPECT_TRUE(list.LastDrawnArea().empty());

    list.ClearBackdrop();
    back.FillAll(0xFF222222);
    list.Invalidate(Rect{70, 70, 80, 80});
    list.Draw();
    EXPECT_EQ(back.Pixel(100, 100), 0xFF222222u);
    Brisk::SetBackSurface(saved);
}

// An element that detaches another while the pass draws: the detached one, later in
// z order, is not drawn by that pass; one detached and added back before its turn is.
// A whole draw repaints the whole screen, so the area a present of the frame shows
// is the screen, not what the incremental pass before it repainted; the next
// incremental pass keeps only its own area again.
TEST_F(DrawListTest, AWholeDrawLeavesTheWholeScreenAsTheLastDrawnArea)
{
    Make("near", Rect{0, 0, 10, 10});
    Box* far = Make("far", Rect{600, 600, 610, 610});
    list.ClearDirty(0);
    list.Invalidate(Rect{0, 0, 10, 10});
    list.Draw();
    ASSERT_EQ(list.LastDrawnArea().size(), 1u);
    EXPECT_TRUE(SameRect(list.LastDrawnArea()[0], Rect{0, 0, 64, 64}));
    EXPECT_TRUE(far->clips.empty());

    list.DrawAll();
    const Rect screen = Brisk::ScreenBounds();
    ASSERT_EQ(far->clips.size(), 1u);
    EXPECT_TRUE(SameRect(far->clips[0], screen));
    ASSERT_EQ(list.LastDrawnArea().size(), 1u);
    EXPECT_TRUE(SameRect(list.LastDrawnArea()[0], screen)) << "what the far element drew is in the area shown";

    list.Draw();
    ASSERT_EQ(list.LastDrawnArea().size(), 1u) << "the second pass of the marked cell";
    EXPECT_TRUE(SameRect(list.LastDrawnArea()[0], Rect{0, 0, 64, 64}));
    list.Draw();
    EXPECT_TRUE(list.LastDrawnArea().empty());
}

TEST_F(DrawListTest, ElementsDetachedDuringThePassAreNotDrawn)
{
    class Detacher : public Box {
    public:
        using Box::Box;
        void Draw(const Rect& clip) override
        {
            Box::Draw(clip);
            if (leave)
                GetDrawList()->Detach(leave);
            if (readd) {
                GetDrawList()->Detach(readd);
                GetDrawList()->Add(readd, false);
            }
        }
        DrawListElement* leave = nullptr;
        DrawListElement* readd = nullptr;
    };
    auto* first = new Detacher(journal, "first", Rect{0, 0, 10, 10}, 1);
    list.Add(first, false);
    Box* gone = Make("gone", Rect{0, 0, 10, 10}, 2);
    Box* back = Make("back", Rect{0, 0, 10, 10}, 3);
    first->leave = gone;
    first->readd = back;
    list.ClearDirty(0);
    list.Invalidate(Rect{0, 0, 10, 10});
    gone->clips.clear();
    back->clips.clear();
    list.Draw();
    EXPECT_TRUE(gone->clips.empty());
    EXPECT_EQ(back->clips.size(), 1u);
    EXPECT_FALSE(list.Contains(gone));
    delete gone;
}

TEST_F(DrawListTest, AWholeDrawnElementIsDrawnOnceUnclipped)
{
    Box* whole = Make("whole", Rect{0, 0, 300, 300});
    whole->SetDrawsWhole(true);
    list.ClearDirty(0);
    list.Invalidate(Rect{0, 0, 200, 200});
    list.Draw();
    ASSERT_EQ(whole->clips.size(), 1u);
    EXPECT_TRUE(SameRect(whole->clips[0], Brisk::ScreenBounds()));
    EXPECT_EQ(list.LastDrawCalls(), 1);
}

TEST_F(DrawListTest, UpdateTicksEveryElementInZOrderAndAppliesResorts)
{
    Box* b = Make("b", Rect{0, 0, 1, 1}, 20);
    Box* a = Make("a", Rect{0, 0, 1, 1}, 10);
    a->hidden = true;  // hidden elements are ticked too
    list.Update(0.01);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"tick a", "tick b"}));

    // A z change with re-sort moves the element at the next update, not before.
    b->SetZ(5, true);
    journal.events.clear();
    list.ClearDirty(0);
    list.SetCell(0, 0, 2);
    a->hidden = false;
    list.Draw();
    EXPECT_EQ(journal.events.front(), "draw a");
    list.Update(0.01);
    EXPECT_EQ(list.Elements(), (std::vector<DrawListElement*>{b, a}));
    EXPECT_EQ(list.Elements().size(), 2u);
}

// The owner told after each element: it records where it was told and may add or
// destroy elements as a tick may.
class AfterEachRecorder : public DrawList::AfterEachTick {
public:
    explicit AfterEachRecorder(Journal& journal) : journal_(journal) {}
    void ElementTicked() override
    {
        journal_.events.push_back("after");
        if (onFirst) {
            auto work = std::move(onFirst);
            onFirst = nullptr;
            work();
        }
    }

    std::function<void()> onFirst;

private:
    Journal& journal_;
};

TEST_F(DrawListTest, AnUpdateTellsItsOwnerAfterEachTickedElementAndTicksNothingAddedMeanwhile)
{
    class Spawner : public Box {
    public:
        Spawner(Journal& journal, Rect r, int32_t z) : Box(journal, "a", r, z), journal_(journal) {}
        void Tick(double seconds) override
        {
            Box::Tick(seconds);
            if (made == nullptr) {
                made = new Box(journal_, "made in a tick", Rect{0, 0, 1, 1}, 1);
                GetDrawList()->Add(made, false);
            }
        }
        Box* made = nullptr;

    private:
        Journal& journal_;
    };
    auto* spawner = new Spawner(journal, Rect{0, 0, 1, 1}, 10);
    list.Add(spawner, false);
    Box* doomed = Make("b", Rect{0, 0, 1, 1}, 20);
    Box* hidden = Make("c", Rect{0, 0, 1, 1}, 30);
    hidden->SetOutOfView(true);
    Make("d", Rect{0, 0, 1, 1}, 40);

    AfterEachRecorder owner(journal);
    Box* addedByOwner = nullptr;
    owner.onFirst = [&] {
        // Work carried out after the first element destroys the next one at once and
        // adds another below every element: neither is ticked in this update.
        delete doomed;
        addedByOwner = new Box(journal, "made by the owner", Rect{0, 0, 1, 1}, 0);
        list.Add(addedByOwner, false);
    };
    list.Update(0.01, owner);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"tick a", "after", "tick d", "after"}));
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_TRUE(list.Contains(spawner->made));
    EXPECT_TRUE(list.Contains(addedByOwner));

    // The next update ticks them, in z order, as the plain update would.
    journal.events.clear();
    list.Update(0.01, owner);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"tick made by the owner", "after", "tick made in a tick", "after",
                                                        "tick a", "after", "tick d", "after"}));
}

TEST_F(DrawListTest, AZChangedWithoutResortDoesNotLoseTheElement)
{
    Box* a = Make("a", Rect{0, 0, 10, 10}, 10);
    Make("b", Rect{0, 0, 10, 10}, 20);
    a->SetZ(30, false);  // misuse the list must survive
    list.Detach(a);
    EXPECT_FALSE(list.Contains(a));
    list.Add(a, false);
    EXPECT_EQ(list.Elements().back(), a);
    list.Add(a, false);  // added twice: still once
    EXPECT_EQ(list.Elements().size(), 2u);
}

TEST_F(DrawListTest, RemovedElementsLiveUntilTheNextUpdateAndAreDestroyedOnce)
{
    Box* gone = Make("gone", Rect{100, 100, 120, 120});
    list.Remove(gone);
    list.Remove(gone);  // twice before the update: destroyed once
    EXPECT_TRUE(gone->IsPendingDelete());
    EXPECT_TRUE(list.Contains(gone));
    list.ClearDirty(0);
    list.SetCell(1, 1, 2);
    list.Draw();
    EXPECT_EQ(journal.events.back(), "post gone");

    list.ClearDirty(0);
    list.Update(0.01);
    EXPECT_EQ(journal.events.back(), "tick gone");
    EXPECT_EQ(journal.destroyed, 1);
    EXPECT_EQ(list.PendingDeleteCount(), 0u);
    EXPECT_EQ(DirtyCells(list), (std::vector<std::pair<int, int>>{{1, 1}}));  // its last area
    list.Update(0.01);
    EXPECT_EQ(journal.destroyed, 1);
}

TEST_F(DrawListTest, DestructionStopsAfterEvery32ElementsOnce20MsWent)
{
    for (int i = 0; i < 100; ++i) {
        Box* box = Make("box", Rect{0, 0, 1, 1});
        box->destroyDelayMs = 1;
        list.Remove(box);
    }
    list.Update(0.0);
    EXPECT_EQ(journal.destroyed, 32);
    EXPECT_EQ(list.PendingDeleteCount(), 68u);
    EXPECT_TRUE(list.Elements().empty());  // all left the drawing order at once
    while (list.PendingDeleteCount() > 0)
        list.Update(0.0);
    EXPECT_EQ(journal.destroyed, 100);
}

TEST_F(DrawListTest, ManyPendingDeletesAreAllDestroyedInTheEnd)
{
    // More than one update can destroy: the rest waits instead of being dropped.
    constexpr int kCount = 100005;
    for (int i = 0; i < kCount; ++i)
        list.Remove(new Box(journal, "b", Rect{}));
    list.Update(0.0);
    EXPECT_GE(journal.destroyed, 1);
    while (list.PendingDeleteCount() > 0)
        list.Update(0.0);
    EXPECT_EQ(journal.destroyed, kCount);
}

TEST_F(DrawListTest, WatchersAreToldOnlyWhileTheyLive)
{
    Box* element = Make("element", Rect{0, 0, 1, 1});
    Box* watcher = Make("watcher", Rect{0, 0, 1, 1});
    Box* doomed = Make("doomed", Rect{0, 0, 1, 1});
    Box outsider(journal, "outsider", Rect{});  // never in a list: no entry
    list.AddRemoveWatcher(element, watcher);
    list.AddRemoveWatcher(element, watcher);  // twice: told twice
    list.AddRemoveWatcher(element, doomed);
    list.AddRemoveWatcher(&outsider, watcher);  // no entry: nothing
    list.Remove(doomed);
    list.Update(0.0);
    list.Remove(element);
    list.Update(0.0);
    EXPECT_EQ(watcher->told, (std::vector<DrawListElement*>{element, element}));
    EXPECT_FALSE(Brisk::ElementRegistry::Instance().HasEntry(element));
    EXPECT_TRUE(Brisk::ElementRegistry::Instance().Watchers(&outsider).empty());
}

TEST(DrawListLifetimeTest, EveryWayOfDestroyingClearsTheRegistry)
{
    Journal journal;
    const size_t before = Brisk::ElementRegistry::Instance().Size();
    auto* direct = new Box(journal, "direct", Rect{0, 0, 10, 10});
    {
        DrawList list(256, 256);
        auto* kept = new Box(journal, "kept", Rect{0, 0, 10, 10});
        auto* pending = new Box(journal, "pending", Rect{0, 0, 10, 10});
        list.Add(kept, false);
        list.Add(pending, false);
        list.Add(direct, false);
        list.AddRemoveWatcher(kept, direct);
        delete direct;  // destroyed behind the list's back: the list forgets it
        list.Update(0.0);
        list.Draw();
        EXPECT_EQ(list.Elements().size(), 2u);
        EXPECT_TRUE(Brisk::ElementRegistry::Instance().Watchers(kept).empty());
        list.Remove(pending);
        list.FlushDetaches();  // out of the set, not yet destroyed
    }
    // The list destroyed what it held and what was still waiting.
    EXPECT_EQ(journal.destroyed, 3);
    EXPECT_EQ(Brisk::ElementRegistry::Instance().Size(), before);

    DrawList list(256, 256);
    list.Add(new Box(journal, "x", Rect{}), false);
    list.DeleteAll();
    EXPECT_EQ(journal.destroyed, 4);
    EXPECT_EQ(Brisk::ElementRegistry::Instance().Size(), before);
}

TEST_F(DrawListTest, PooledEffectsGoBackToTheirPool)
{
    auto* effect = new PooledBox(journal, "effect", Rect{0, 0, 5, 5});
    list.Add(effect, false);
    list.Remove(effect);
    list.Update(0.0);
    EXPECT_EQ(effect->returned, 1);
    EXPECT_EQ(journal.destroyed, 0);
    EXPECT_FALSE(effect->IsPendingDelete());
    list.Add(effect, false);
    list.DeleteAll();
    EXPECT_EQ(effect->returned, 2);

    auto* loose = new PooledBox(journal, "loose", Rect{});
    loose->pooled = false;  // an effect made on its own is destroyed like any element
    list.Add(loose, false);
    list.Remove(loose);
    list.Update(0.0);
    EXPECT_EQ(journal.destroyed, 1);
    delete effect;
}

class RecordingClient : public Brisk::DrawListClient {
public:
    void ForgetElement(DrawListElement* element) override { forgotten.push_back(element); }
    DrawList* GetMainDrawList() override { return nullptr; }
    bool IsCloseToPlanet() const override { return false; }
    std::vector<DrawListElement*> forgotten;
};

TEST_F(DrawListTest, RemovingTellsTheClientToForgetTheElement)
{
    RecordingClient client;
    Brisk::ServiceSlot<Brisk::DrawListClient>::Install(&client);
    Box* box = Make("box", Rect{});
    list.Remove(box);
    Brisk::ServiceSlot<Brisk::DrawListClient>::Install(nullptr);
    EXPECT_EQ(client.forgotten, (std::vector<DrawListElement*>{box}));
}

TEST_F(DrawListTest, LinkedListsReceiveEveryInvalidationFirst)
{
    DrawList main(1024, 768);
    DrawList root(1024, 768);
    main.SetLinkedList(&root);
    list.SetLinkedList(&main);
    main.ClearDirty(0);
    root.ClearDirty(0);
    list.Invalidate(Rect{300, 300, 310, 310});
    EXPECT_EQ(DirtyCells(main), (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(DirtyCells(root), (std::vector<std::pair<int, int>>{{4, 4}}));
    list.InvalidateAll();
    EXPECT_EQ(root.GetCell(15, 11), 2);
}

}  // namespace
