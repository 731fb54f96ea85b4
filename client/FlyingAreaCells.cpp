/*
 * Keeps the flying-area bits of the far stars right as the view changes. Build files the star
 * indices in grid cells with tight bounds, Settle records the verdicts of a view whose bits the
 * stars already carry, and Apply judges the cells against a new view and rewrites the bits where a
 * cell's verdict is mixed or has changed. Apply relies on the verdicts left by the last Settle or
 * Apply, so the area bits of filed stars must not be changed elsewhere in between.
 */
#include "client/FlyingAreaCells.h"

#include <algorithm>
#include <cmath>

namespace {

using Star = StarFieldBackground::Star;

// About this many stars a cell: few enough that a cell the area's edge crosses costs
// little, enough that judging every cell costs far less than testing every star.
constexpr double kStarsPerCell = 16.0;
// Limits the grid on a long, thin field, where the side worked out from the area can ask for more
// cells along one axis than there are stars.
constexpr int32_t kMostCellsAcross = 1024;

bool FollowsTheView(const Star& star)
{
    return star.starClass > StarFieldBackground::kLastAlwaysInsideClass && star.starClass < StarFieldBackground::kFirstNearClass
        && std::isfinite(star.x) && std::isfinite(star.y);
}

// The least and the most a coordinate's square can be over [low, high], each taken
// through the same float product as the coordinate's own square.
void SquareRange(float low, float high, float& least, float& most)
{
    const float lowSquared = low * low, highSquared = high * high;
    most = std::max(lowSquared, highSquared);
    // A range across zero has its least square at zero, not at an end: -3 to 2 gives 0 to 9, while
    // 2 to 5 gives 4 to 25.
    least = low <= 0.0f && high >= 0.0f ? 0.0f : std::min(lowSquared, highSquared);
}

int32_t CellOf(float value, float low, double span, int32_t count)
{
    if (span <= 0.0)
        return 0;
    // The highest value lands on count itself and is clamped into the last cell: with low 0, span
    // 100 and 4 cells, 100 gives 4.0 and goes to cell 3.
    const double place = (double(value) - double(low)) / span * double(count);
    return std::clamp(static_cast<int32_t>(place), 0, count - 1);
}

}  // namespace

void FlyingAreaCells::Build(const std::vector<Star>& stars)
{
    cells_.clear();
    members_.clear();
    settledInside_ = settledOutside_ = 0;
    bool any = false;
    Bounds all{};
    size_t count = 0;
    for (const Star& star : stars) {
        if (!FollowsTheView(star))
            continue;
        // Starts from the first star, as bounds that began at zero would take in the origin.
        if (!any)
            all = Bounds{star.x, star.x, star.y, star.y};
        any = true;
        all.minX = std::min(all.minX, star.x), all.maxX = std::max(all.maxX, star.x);
        all.minY = std::min(all.minY, star.y), all.maxY = std::max(all.maxY, star.y);
        ++count;
    }
    all_ = all;
    if (count == 0)
        return;

    // A grid over the stars' bounds with square cells where the bounds allow.
    const double spanX = double(all.maxX) - double(all.minX), spanY = double(all.maxY) - double(all.minY);
    const double wanted = std::max(1.0, double(count) / kStarsPerCell);
    int32_t columns = 1, rows = 1;
    if (spanX > 0.0 && spanY > 0.0) {
        // Side of a square cell: 3,200 stars want 200 cells, so over 2,000 by 1,000 it is 100,
        // which makes 20 columns and 10 rows.
        const double side = std::sqrt(spanX * spanY / wanted);
        columns = static_cast<int32_t>(std::clamp(std::ceil(spanX / side), 1.0, double(kMostCellsAcross)));
        rows = static_cast<int32_t>(std::clamp(std::ceil(spanY / side), 1.0, double(kMostCellsAcross)));
    } else if (spanX > 0.0) {
        columns = static_cast<int32_t>(std::clamp(wanted, 1.0, double(kMostCellsAcross)));
    } else if (spanY > 0.0) {
        rows = static_cast<int32_t>(std::clamp(wanted, 1.0, double(kMostCellsAcross)));
    }

    // Counting sort of the star indices by cell, in index order within a cell.
    std::vector<uint32_t> starts(size_t(columns) * size_t(rows) + 1, 0);
    std::vector<uint32_t> cellOf(stars.size(), 0);
    for (size_t i = 0; i < stars.size(); ++i) {
        const Star& star = stars[i];
        if (!FollowsTheView(star))
            continue;
        const uint32_t cell = uint32_t(CellOf(star.y, all.minY, spanY, rows) * columns + CellOf(star.x, all.minX, spanX, columns));
        cellOf[i] = cell;
        // Counted one place up, so that the running sum turns starts[c] and starts[c + 1] into
        // cell c's first and end: counts 2, 0, 3 become 0, 2, 2, 5.
        ++starts[cell + 1];
    }
    for (size_t c = 1; c < starts.size(); ++c)
        starts[c] += starts[c - 1];
    members_.resize(count);
    // A moving copy of the starts, since the cells below still need the originals.
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < stars.size(); ++i)
        if (FollowsTheView(stars[i]))
            members_[next[cellOf[i]]++] = uint32_t(i);

    for (size_t c = 0; c + 1 < starts.size(); ++c) {
        if (starts[c] == starts[c + 1])
            continue;
        const Star& first = stars[members_[starts[c]]];
        // A cell begins as mixed, so the next Apply walks it whatever verdict it reaches.
        Cell cell{first.x, first.x, first.y, first.y, starts[c], starts[c + 1], Verdict::kMixed};
        for (uint32_t m = cell.first; m < cell.end; ++m) {
            const Star& star = stars[members_[m]];
            cell.minX = std::min(cell.minX, star.x), cell.maxX = std::max(cell.maxX, star.x);
            cell.minY = std::min(cell.minY, star.y), cell.maxY = std::max(cell.maxY, star.y);
        }
        cells_.push_back(cell);
    }
}

bool FlyingAreaCells::Usable(const FlyingAreaView& view)
{
    return view.inverseZoom > 0.0f && std::isfinite(view.inverseZoom) && std::isfinite(view.centreX) && std::isfinite(view.centreY)
        && std::isfinite(view.shipX) && std::isfinite(view.shipY) && !std::isnan(view.innerRadiusSquared);
}

FlyingAreaCells::Verdict FlyingAreaCells::Judge(const Bounds& bounds, const FlyingAreaView& view)
{
    // With a positive zoom each step from a screen place to a world coordinate keeps the
    // order of its inputs, so every star's coordinates lie between the bounds' own.
    float leastX = 0.0f, mostX = 0.0f, leastY = 0.0f, mostY = 0.0f;
    SquareRange(view.WorldX(bounds.minX), view.WorldX(bounds.maxX), leastX, mostX);
    SquareRange(view.WorldY(bounds.minY), view.WorldY(bounds.maxY), leastY, mostY);
    // The sums bound the squared distance of every star in the bounds. Both ends must pass for a
    // verdict on the whole; a distance equal to either radius counts as inside, as in Holds.
    const float least = leastX + leastY, most = mostX + mostY;
    if (least >= view.innerRadiusSquared && most <= FlyingAreaView::kRadiusSquared)
        return Verdict::kInside;
    if (least > FlyingAreaView::kRadiusSquared || most < view.innerRadiusSquared)
        return Verdict::kOutside;
    return Verdict::kMixed;
}

// Writes no star: the caller must just have set the bits with this same view. An unusable view
// leaves every cell mixed.
void FlyingAreaCells::Settle(const FlyingAreaView& view)
{
    const bool usable = Usable(view);
    settledInside_ = settledOutside_ = 0;
    for (Cell& cell : cells_) {
        cell.verdict = usable ? Judge(Bounds{cell.minX, cell.maxX, cell.minY, cell.maxY}, view) : Verdict::kMixed;
        settledInside_ += cell.verdict == Verdict::kInside;
        settledOutside_ += cell.verdict == Verdict::kOutside;
    }
}

bool FlyingAreaCells::Apply(std::vector<Star>& stars, const FlyingAreaView& view)
{
    if (cells_.empty())
        return false;
    const bool usable = Usable(view);
    // Every cell already decided the way the whole field now is: nothing to walk.
    if (usable) {
        const Verdict whole = Judge(all_, view);
        if ((whole == Verdict::kInside && settledInside_ == cells_.size())
            || (whole == Verdict::kOutside && settledOutside_ == cells_.size()))
            return false;
    }
    bool changed = false;
    settledInside_ = settledOutside_ = 0;
    for (Cell& cell : cells_) {
        const Verdict verdict = usable ? Judge(Bounds{cell.minX, cell.maxX, cell.minY, cell.maxY}, view) : Verdict::kMixed;
        // A mixed cell is walked even when it was mixed before, since the area's edge may now pass
        // between other stars of it.
        const bool walk = verdict == Verdict::kMixed || verdict != cell.verdict;
        cell.verdict = verdict;
        settledInside_ += verdict == Verdict::kInside;
        settledOutside_ += verdict == Verdict::kOutside;
        if (!walk)
            continue;
        for (uint32_t m = cell.first; m < cell.end; ++m) {
            Star& star = stars[members_[m]];
            const bool inside = verdict == Verdict::kInside || (verdict == Verdict::kMixed && view.Holds(star.x, star.y));
            const uint32_t colour = inside ? star.colour | StarFieldBackground::kAreaBits : star.colour & ~StarFieldBackground::kAreaBits;
            changed |= colour != star.colour;
            star.colour = colour;
        }
    }
    return changed;
}
