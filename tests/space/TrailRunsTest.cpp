/*
 * Feeds one TrailRuns object a sequence of marked grids and checks each answer against a direct
 * walk of the same grid. The expected runs come from DrawnCells::ForEachRun, and the Walks()
 * counter shows whether TrailRuns walked the grid or handed back what it kept. Both run lists are
 * turned into text before they are compared.
 */
#include "space/arena/DrawnCells.h"
#include "space/arena/TrailRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brisk::Rect;

std::vector<TrailRuns::Run> Walked(const DrawnCells& cells, int gapCells)
{
    std::vector<TrailRuns::Run> runs;
    cells.ForEachRun(gapCells, [&](int y, int left, int right) { runs.push_back(TrailRuns::Run{y, left, right}); });
    return runs;
}

// Writes each run as row, left and right, so y 3, left 1, right 5 gives "3:1-5 " and a failed
// comparison prints readable runs.
std::string Text(const std::vector<TrailRuns::Run>& runs)
{
    std::string text;
    for (const TrailRuns::Run& run : runs)
        text += std::to_string(run.y) + ":" + std::to_string(run.left) + "-" + std::to_string(run.right) + " ";
    return text;
}

DrawnCells Marked(const Rect& view, const std::vector<Rect>& drawn)
{
    DrawnCells cells;
    cells.Reset(view);
    for (const Rect& r : drawn)
        cells.Mark(r);
    return cells;
}

// The kept runs are the walk's runs, frame after frame: the same grid is not walked
// again, and any grid that differs (a cell more, a cell less, another row, another
// view, nothing marked, another gap) is.
TEST(TrailRunsTest, KeptRunsAreTheWalksRunsAndAnyOtherGridIsWalkedAgain)
{
    const Rect view{10, 20, 1610, 920};
    // The last rectangle crosses the right and bottom edges of the view, 1700 against 1610 and
    // 1000 against 920.
    const std::vector<Rect> scene{{40, 30, 90, 60}, {100, 30, 130, 45}, {600, 500, 1200, 510}, {1590, 900, 1700, 1000}};
    struct Frame {
        const char* what;
        DrawnCells cells;
        int gap;
        bool walked;
    };
    std::vector<Rect> oneMore = scene, oneLess = scene, moved = scene;
    oneMore.push_back(Rect{300, 300, 301, 301});
    oneLess.pop_back();
    moved[0] = Rect{40, 31, 90, 61};
    // The order matters: `walked` is relative to the entry just above, since one TrailRuns sees
    // them all.
    const std::vector<Frame> frames{
        {"the first frame", Marked(view, scene), 2, true},
        {"the same marks", Marked(view, scene), 2, false},
        {"the same marks again", Marked(view, scene), 2, false},
        {"a cell more", Marked(view, oneMore), 2, true},
        {"a rectangle fewer", Marked(view, oneLess), 2, true},
        {"a rectangle a row lower", Marked(view, moved), 2, true},
        {"the same again", Marked(view, moved), 2, false},
        {"a wider gap joined", Marked(view, moved), 4, true},
        {"another view", Marked(Rect{0, 0, 1600, 900}, moved), 4, true},
        {"nothing marked", Marked(view, {}), 4, true},
        {"still nothing", Marked(view, {}), 4, false},
        {"marked again", Marked(view, scene), 2, true},
    };
    TrailRuns runs;
    for (const Frame& frame : frames) {
        // Read before Of(), which is the call that may raise the counter.
        const int64_t walks = runs.Walks();
        EXPECT_EQ(Text(runs.Of(frame.cells, frame.gap)), Text(Walked(frame.cells, frame.gap))) << frame.what;
        EXPECT_EQ(runs.Walks() != walks, frame.walked) << frame.what;
    }
}

}  // namespace
