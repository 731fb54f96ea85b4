/*
 * Checks how a screen history grows, is walked and is cut, using a fresh ScreenHistory in each
 * test and no window. Pushes fill it, steps move the current index, and the kinds and the index
 * are read back, often through Describe. The kinds are plain small numbers, so a whole history
 * compares as one string.
 */
#include "ui/ScreenHistory.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The kinds of the entries, oldest first, and the current index: "1 4 | 1".
std::string Describe(const ScreenHistory& history)
{
    std::string out;
    for (size_t i = 0; i < history.GetSize(); ++i)
        out += std::to_string(history.At(i).kind) + " ";
    return out + "| " + std::to_string(history.GetIndex());
}

constexpr int32_t kA = 1, kB = 2, kC = 3, kD = 4;

TEST(ScreenHistoryTest, OpeningAfterGoingBackCutsTheForwardPart)
{
    ScreenHistory history;
    EXPECT_EQ(history.Push(kA, 10, 0.0f, -1), 0);
    history.Push(kB, 0, 0.0f, -1);
    history.Push(kC, 0, 0.0f, -1);
    ASSERT_NE(history.StepBack(), nullptr);
    const ScreenHistoryEntry* first = history.StepBack();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, kA);
    EXPECT_EQ(first->argument, 10);
    // D opened from A: A keeps the view it was left at.
    EXPECT_EQ(history.Push(kD, 0, 0.25f, 7), 1);
    EXPECT_EQ(Describe(history), "1 4 | 1");
    EXPECT_FLOAT_EQ(history.At(0).view, 0.25f);
    EXPECT_EQ(history.At(0).extra, 7);
    // The view 0.25 and extra 7 passed with D belong to the entry being left; D itself starts with
    // 0 and -1.
    EXPECT_EQ(history.At(1).extra, -1);
    EXPECT_EQ(history.At(1).view, 0.0f);
}

// While the back button re-opens an entry, an opener that pushes anyway keeps the
// forward part.
TEST(ScreenHistoryTest, APushWhileNavigatingKeepsTheForwardPart)
{
    ScreenHistory history;
    for (int32_t kind : {kA, kB, kC})
        history.Push(kind, 0, 0.0f, -1);
    history.StepBack();
    history.SetNavigating(true);
    // The current index is 1 here, so without the flag D would replace C and give "1 2 4 | 2".
    history.Push(kD, 0, 0.0f, -1);
    history.SetNavigating(false);
    EXPECT_EQ(Describe(history), "1 2 3 4 | 3");
}

TEST(ScreenHistoryTest, BackAndForwardStopAtTheEnds)
{
    ScreenHistory history;
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.StepForward(), nullptr);
    // Clearing an empty history is harmless: the two pushes after it still end at index 1.
    history.Clear();
    for (int32_t kind : {kA, kB})
        history.Push(kind, 0, 0.0f, -1);
    EXPECT_EQ(history.StepForward(), nullptr);
    EXPECT_EQ(history.GetIndex(), 1);
    EXPECT_EQ(history.StepBack()->kind, kA);
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.GetIndex(), 0);
    EXPECT_EQ(history.StepForward()->kind, kB);
    EXPECT_EQ(history.GetIndex(), 1);
    history.Clear();
    EXPECT_EQ(Describe(history), "| -1");
    EXPECT_EQ(history.StepBack(), nullptr);
}

TEST(ScreenHistoryTest, TheOldestEntryGoesPastAHundred)
{
    ScreenHistory history;
    for (int32_t kind = 1; kind <= 100; ++kind)
        history.Push(kind, 0, 0.0f, -1);
    EXPECT_EQ(history.GetSize(), 100u);
    // The 101st push drops kind 1 from the front, so kinds 2 to 101 fill places 0 to 99 and the
    // index stays 99.
    EXPECT_EQ(history.Push(101, 0, 0.0f, -1), 99);
    EXPECT_EQ(history.GetSize(), 100u);
    EXPECT_EQ(history.At(0).kind, 2);
    EXPECT_EQ(history.At(99).kind, 101);
    EXPECT_EQ(history.StepBack()->kind, 100);
}

}  // namespace
