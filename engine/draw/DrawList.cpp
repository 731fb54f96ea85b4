/*
 * Keeps elements sorted by z and repaints only the parts of the screen that changed. The screen is
 * divided into square cells, each with a count of passes in which it must still be painted;
 * Invalidate raises the counts, and Draw paints the marked cells and lowers them. elements_ and
 * keys_ hold the same elements, one by sort key and one by pointer, and must change together.
 * Remove and QueueResort only fill queues, which an update works off after the ticks: re-sorts,
 * then detaches, then destruction.
 */
#include "engine/draw/DrawList.h"

#include "engine/core/Clock.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/DrawListElement.h"
#include "engine/draw/ElementRegistry.h"
#include "engine/draw/MergedCellDraw.h"
#include "engine/draw/PooledEffect.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"

#include <algorithm>
#include <unordered_set>

namespace Brisk {
namespace {

// A marked cell is painted in this many Draw calls, as each lowers its count by one: 2, then 1,
// then 0 for unmarked.
constexpr uint8_t kDirtyPasses = 2;
// Destruction stops for this update after every 32nd element once this much time went.
constexpr int64_t kDeleteBudgetMs = 20;
// The most elements one update destroys; the rest wait for the next update.
constexpr int64_t kMostDeletesPerUpdate = 100000;

// Every list alive, so an element destroyed outside its list can still be struck
// from it, and one that outlived its list does not touch it.
std::unordered_set<DrawList*>& LiveLists()
{
    static std::unordered_set<DrawList*> lists;
    return lists;
}

// Rounds up, so a strip narrower than a cell at the right or bottom edge still gets a cell; zero
// and negative sizes give none.
int32_t CellsFor(int32_t pixels)
{
    return pixels > 0 ? (pixels + DrawList::kCellSize - 1) / DrawList::kCellSize : 0;
}

// The merged drawing's scratch, shared by every list: passes run one at a time on the
// drawing thread, and a plain sprite's drawing starts no other pass.
MergedCellDraw& SharedMergedCellDraw()
{
    static MergedCellDraw draw;
    return draw;
}

// The element as an effect of the session's pool, or null.
PooledEffect* AsPooledEffect(DrawListElement* element)
{
    if (!element->IsEffect())
        return nullptr;
    auto* effect = dynamic_cast<PooledEffect*>(element);
    return effect && effect->IsPooled() ? effect : nullptr;
}

}  // namespace

// The id orders elements of equal z and the address those of equal id, so two different elements
// have different keys and neither displaces the other in the set. std::less is used because plain
// < on unrelated pointers has no guaranteed order.
bool DrawList::SortKey::operator<(const SortKey& other) const
{
    if (z != other.z)
        return z < other.z;
    if (id != other.id)
        return id < other.id;
    return std::less<const DrawListElement*>()(address, other.address);
}

DrawList::DrawList(int32_t width, int32_t height)
    : columns_(CellsFor(width))
    , rows_(CellsFor(height))
{
    // All cells start marked, so the first passes paint the whole screen.
    grid_.assign(size_t(columns_) * size_t(rows_), kDirtyPasses);
    LiveLists().insert(this);
}

DrawList::~DrawList()
{
    DeleteAll();
    // Elements removed but not yet destroyed when the list goes are destroyed too.
    while (!pending_.empty()) {
        // Taken from the front anew each turn: destroying one element may strike others from
        // pending_ through ElementDestroyed, which could invalidate a held iterator.
        DrawListElement* element = *pending_.begin();
        pending_.erase(pending_.begin());
        Dispose(element);
    }
    // Comes last, so that ElementDestroyed still finds this list while the elements above are
    // being destroyed.
    LiveLists().erase(this);
}

// Strikes an element from every live list and from the registry. The lists use the pointer only as
// a key and do not read the element, so its destructor may already have begun.
void DrawList::ElementDestroyed(DrawListElement* element)
{
    for (DrawList* list : LiveLists())
        list->Forget(element);
    ElementRegistry::Instance().Erase(element);
}

void DrawList::Forget(DrawListElement* element)
{
    EraseFromSet(element);
    std::erase(resort_, element);
    detach_.erase(element);
    pending_.erase(element);
}

// Uses the key stored at insertion, not one built from the element's current z and id: an element
// inserted at z 5 and since set to 9 is still found under 5. The raised removals_ tells a running
// Draw that its copied list may hold elements that have left.
bool DrawList::EraseFromSet(DrawListElement* element)
{
    auto key = keys_.find(element);
    if (key == keys_.end())
        return false;
    elements_.erase(key->second);
    keys_.erase(key);
    SetChanged();
    ++removals_;
    return true;
}

void DrawList::Insert(DrawListElement* element)
{
    // The key is taken now, so a z or id changed later without a re-sort cannot
    // lose the element in the set; adding it again replaces its old place.
    EraseFromSet(element);
    const SortKey key{element->GetZ(), element->GetID(), element};
    elements_.emplace(key, element);
    keys_.emplace(element, key);

    SetChanged();
}

bool DrawList::Contains(const DrawListElement* element) const
{
    return keys_.count(element) != 0;
}

std::vector<DrawListElement*> DrawList::Elements() const
{
    return Ordered();
}

// Rebuilds the flat list only while orderedValid_ is false. It follows key order, so a higher z
// comes later and is painted over a lower one.
const std::vector<DrawListElement*>& DrawList::Ordered() const
{
    if (!orderedValid_) {
        ordered_.clear();
        ordered_.reserve(elements_.size());
        for (const auto& [key, element] : elements_)
            ordered_.push_back(element);
        orderedValid_ = true;
    }
    return ordered_;
}

void DrawList::Add(DrawListElement* element, bool onTop)
{
    if (!element)
        return;
    // The z must be set before Insert, which freezes it in the sort key.
    if (onTop || element->IsAutoTop())
        element->SetZ(NextZ(), false);
    Insert(element);
    // A window adds its children from its SetDrawList.
    element->SetDrawList(this);
    ElementRegistry::Instance().Enter(element);
    if (!element->IsHidden())
        Invalidate(element->GetBoundingRect());
}

// Only queues the element: it stays in the set, and may still be drawn, until an update detaches
// it and then destroys it. pending_ is a set, so a second Remove before that does not queue a
// second destruction.
void DrawList::Remove(DrawListElement* element)
{
    if (!element)
        return;
    pending_.insert(element);
    element->SetPendingDelete(true);
    if (element->WantsRemoveNotice())
        if (DrawListClient* client = ServiceSlot<DrawListClient>::Get())
            client->ForgetElement(element);
    QueueDetach(element);
}

// Takes the element out of the set without destroying it and marks its area, so that what lay
// beneath is repainted.
void DrawList::Detach(DrawListElement* element)
{
    if (!element)
        return;
    EraseFromSet(element);
    Invalidate(element->GetBoundingRect());
}

void DrawList::QueueResort(DrawListElement* element)
{
    if (element && std::find(resort_.begin(), resort_.end(), element) == resort_.end())
        resort_.push_back(element);
}

void DrawList::QueueDetach(DrawListElement* element)
{
    if (element)
        detach_.insert(element);
}

void DrawList::Update(double seconds)
{
    // Ticks may add, remove or even destroy elements: walk a copy and skip what left.
    for (DrawListElement* element : Elements())
        if (Contains(element) && !element->IsOutOfView())
            element->Tick(seconds);
    FinishUpdate();
}

void DrawList::Update(double seconds, AfterEachTick& afterEach)
{
    // Elements added by a tick are not in this copy and first tick in the next update.
    for (DrawListElement* element : Elements()) {
        if (Contains(element) && !element->IsOutOfView()) {
            element->Tick(seconds);
            afterEach.ElementTicked();
        }
    }
    FinishUpdate();
}

void DrawList::FinishUpdate()
{
    std::vector<DrawListElement*> resort;
    // Swapped out first, so a re-sort queued while these are handled waits for the next update.
    resort.swap(resort_);
    for (DrawListElement* element : resort) {
        // Leaving and entering again takes a fresh key from the current z and id. The z itself
        // stays, except that an auto-top element rises to the top again.
        Detach(element);
        Add(element, false);
    }
    // Detaches follow the re-sorts, which would otherwise put a removed element back into the set,
    // and precede the deletes, because Detach still reads the element's rectangle.
    FlushDetaches();
    FlushDeletes();
}

double DrawList::NextTickDueIn() const
{
    // Queued work asks for an update at once, also when FlushDeletes used up its budget and left
    // elements in pending_.
    if (!resort_.empty() || !detach_.empty() || !pending_.empty())
        return 0.0;
    double soonest = DrawListElement::kNoTickDue;
    for (const auto& [key, element] : elements_) {
        if (!element->IsOutOfView())
            soonest = std::min(soonest, element->NextTickDueIn());
        if (soonest <= 0.0)
            return 0.0;
    }
    return soonest;
}

void DrawList::FlushDetaches()
{
    std::set<DrawListElement*> detach;
    detach.swap(detach_);
    for (DrawListElement* element : detach)
        Detach(element);
}

// A pooled effect is not deleted here: it is struck from this list's set and queues, loses its
// pending mark and only then goes to RemoveEffect.
void DrawList::Dispose(DrawListElement* element)
{
    if (PooledEffect* effect = AsPooledEffect(element)) {
        Forget(element);
        element->SetPendingDelete(false);
        effect->RemoveEffect();
        return;
    }
    delete element;
}

void DrawList::FlushDeletes()
{
    const int64_t start = GetTickMs();
    int64_t counter = 0;
    while (!pending_.empty()) {
        DrawListElement* element = *pending_.begin();
        pending_.erase(pending_.begin());
        if (element) {
            if (!AsPooledEffect(element))
                NotifyRemoveWatchers(element);
            Dispose(element);
        }
        // True at counter 31, 63, 95 and so on, that is after the 32nd, 64th and 96th element, so
        // the clock is read only once per 32 turns. Exactly 20 ms still goes on; 21 stops.
        if ((counter & 31) == 31 && GetTickMs() - start > kDeleteBudgetMs)
            return;
        if (++counter >= kMostDeletesPerUpdate)
            return;
    }
}

// Runs before the element is destroyed, so watchers get a pointer to a live object. Each watcher
// is looked up just before its call, because an earlier one may have destroyed it. Erasing the
// entry at the end keeps a second call from notifying again.
void DrawList::NotifyRemoveWatchers(DrawListElement* element)
{
    ElementRegistry& registry = ElementRegistry::Instance();
    if (!registry.HasEntry(element))
        return;
    for (DrawListElement* watcher : registry.Watchers(element))
        if (registry.HasEntry(watcher))
            watcher->OnElementDestroyed(element);
    registry.Erase(element);
}

void DrawList::AddRemoveWatcher(DrawListElement* element, DrawListElement* watcher)
{
    ElementRegistry::Instance().AddWatcher(element, watcher);
}

// Destroys at once, without the watcher notices and time budget of FlushDeletes. Contains is asked
// before each element, since destroying one may have taken others with it.
void DrawList::DeleteAll()
{
    for (DrawListElement* element : Elements())
        if (Contains(element))
            Dispose(element);
    elements_.clear();
    keys_.clear();
    SetChanged();
    ++removals_;
}

// Drops the set and the queues without destroying an element or marking a cell; afterwards this
// list will not delete those elements.
void DrawList::ClearQueues()
{
    elements_.clear();
    keys_.clear();
    SetChanged();
    ++removals_;
    resort_.clear();
    detach_.clear();
    pending_.clear();
}

void DrawList::RestoreSurfaces()
{
    for (DrawListElement* element : Elements())
        if (Contains(element))
            element->RestoreSurfaces();
}

int32_t DrawList::NextZ() const
{
    if (elements_.empty())
        return 0;
    // Added in 64 bits, so the sum cannot overflow before it is limited. Above a top z of 7 comes
    // 8; at kHighestZ new elements share that z and their ids decide the order.
    const int64_t next = int64_t(elements_.rbegin()->second->GetZ()) + 1;
    return int32_t(std::min<int64_t>(next, kHighestZ));
}

Rect DrawList::GetCellRect(int32_t column, int32_t row) const
{
    return Rect{column * kCellSize, row * kCellSize, (column + 1) * kCellSize, (row + 1) * kCellSize};
}

void DrawList::SetCell(int32_t column, int32_t row, uint8_t value)
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return;
    grid_[size_t(row) * size_t(columns_) + size_t(column)] = value;
}

// A cell outside the grid reads 0, the same as one with nothing to paint.
uint8_t DrawList::GetCell(int32_t column, int32_t row) const
{
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return 0;
    return grid_[size_t(row) * size_t(columns_) + size_t(column)];
}

void DrawList::ClearDirty(uint8_t value)
{
    std::fill(grid_.begin(), grid_.end(), value);
}

bool DrawList::CellRange(const Rect& r, int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow, int32_t& lastRow) const
{
    // Right and bottom edges count as inclusive here: an edge on a cell boundary
    // also takes the next cell.
    firstColumn = std::max(r.left / kCellSize, 0);
    lastColumn = std::min(r.right / kCellSize, columns_ - 1);
    firstRow = std::max(r.top / kCellSize, 0);
    lastRow = std::min(r.bottom / kCellSize, rows_ - 1);
    // A rectangle wholly beyond the right or bottom edge gives a first index above the last, and
    // so false.
    return firstColumn <= lastColumn && firstRow <= lastRow;
}

void DrawList::Invalidate(const Rect& r)
{
    // The linked list gets the rectangle before any test or clipping against this grid. Links must
    // not form a ring, or the calls would not end.
    if (linked_)
        linked_->Invalidate(r);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    int32_t firstColumn, lastColumn, firstRow, lastRow;
    if (!CellRange(r, firstColumn, lastColumn, firstRow, lastRow))
        return;
    for (int32_t row = firstRow; row <= lastRow; ++row)
        std::fill_n(grid_.begin() + row * columns_ + firstColumn, lastColumn - firstColumn + 1, kDirtyPasses);
}

bool DrawList::HasDirtyCells() const
{
    return std::any_of(grid_.begin(), grid_.end(), [](uint8_t cell) { return cell != 0; });
}

void DrawList::InvalidateAll()
{
    if (linked_)
        linked_->InvalidateAll();
    ClearDirty(kDirtyPasses);
}

void DrawList::SetBackdrop(uint32_t colour)
{
    // Setting the same colour again marks nothing, so it can be repeated without causing repaints.
    if (!hasBackdrop_ || backdrop_ != colour)
        InvalidateAll();
    backdrop_ = colour;
    hasBackdrop_ = true;
}

std::vector<Rect> DrawList::DirtyArea() const
{
    std::vector<Rect> area;
    CollectDirtyArea(ScreenBounds(), area);
    return area;
}

// Joins marked cells into rectangles: first each unbroken run within a row, then equal runs in
// consecutive rows. Columns 2 to 4 marked in rows 0 and 1 give, before clipping, one rectangle
// from 2 to 5 times kCellSize across and two cells high.
void DrawList::CollectDirtyArea(const Rect& screen, std::vector<Rect>& area) const
{
    area.clear();
    for (int32_t row = 0; row < rows_; ++row) {
        const uint8_t* cells = grid_.data() + size_t(row) * size_t(columns_);
        for (int32_t column = 0; column < columns_;) {
            if (cells[column] == 0) {
                ++column;
                continue;
            }
            const int32_t first = column;
            while (column < columns_ && cells[column] != 0)
                ++column;
            Rect run = GetCellRect(first, row);
            // column already stands one past the run, which makes this its exclusive right edge.
            run.right = column * kCellSize;
            run.ClipTo(screen);
            if (run.right <= run.left || run.bottom <= run.top)
                continue;
            // The same run in the row above grows down instead of starting a rectangle.
            auto above = std::find_if(area.begin(), area.end(), [&](const Rect& r) {
                return r.left == run.left && r.right == run.right && r.bottom == run.top;
            });
            if (above != area.end())
                above->bottom = run.bottom;
            else
                area.push_back(run);
        }
    }
}

void DrawList::Draw()
{
    lastDrawCalls_ = 0;
    const Rect screen = ScreenBounds();
    // Collected before painting, because the counts it is read from drop at the end of the pass.
    CollectDirtyArea(screen, lastDrawnArea_);
    if (hasBackdrop_) {
        DisplayDevice& device = GetDisplayDevice();
        for (const Rect& area : lastDrawnArea_)
            device.FillRect(GetBackSurface(), area, backdrop_);
    }
    // An element leaves the set during the pass only through a removal, so the set
    // is asked only once one has happened.
    const uint64_t removalsBefore = removals_;
    for (DrawListElement* element : Elements()) {
        if ((removals_ != removalsBefore && !Contains(element)) || element->IsHidden() || element->IsSkipDraw() || element->IsOutOfView())
            continue;
        int32_t firstColumn, lastColumn, firstRow, lastRow;
        if (!CellRange(element->GetBoundingRect(), firstColumn, lastColumn, firstRow, lastRow))
            continue;
        // An element that draws whole is painted once, with the full screen rectangle, when the
        // first marked cell in its range is met. Others are painted once per marked cell with that
        // cell's rectangle, unless the merged drawing takes them over.
        const bool whole = element->DrawsWhole();
        if (!whole && MergedCellDraw::Applies(*element)) {
            lastDrawCalls_ += SharedMergedCellDraw().Draw(*element, grid_.data(), columns_, firstColumn, lastColumn, firstRow, lastRow);
            continue;
        }
        bool drawn = false;
        for (int32_t row = firstRow; row <= lastRow && !(whole && drawn); ++row) {
            const uint8_t* cells = grid_.data() + size_t(row) * size_t(columns_);
            for (int32_t column = firstColumn; column <= lastColumn && !(whole && drawn); ++column) {
                if (cells[column] == 0)
                    continue;
                element->Draw(whole ? screen : GetCellRect(column, row));
                element->PostDraw();
                ++lastDrawCalls_;
                drawn = true;
            }
        }
    }
    // Lowered only after the element loop, since elements that share a cell must each find it
    // marked. A count of 2 becomes 1 and is painted once more; 1 becomes 0 and is done.
    for (uint8_t& cell : grid_)
        if (cell > 0)
            --cell;
}

void DrawList::DrawAll()
{
    const Rect screen = ScreenBounds();
    // The whole screen was painted, so a present of the last drawn area shows all of it,
    // not what an earlier incremental pass happened to repaint.
    lastDrawnArea_.assign(1, screen);
    // The grid is neither read nor lowered here, so marked cells stay marked for the next Draw.
    for (DrawListElement* element : Elements()) {
        if (!Contains(element) || element->IsHidden() || element->IsSkipDraw() || element->IsOutOfView())
            continue;
        element->Draw(screen);
        element->PostDraw();
    }
}

// Paints the given areas regardless of the grid, each from the lowest element to the highest; a
// part shared by two areas is painted for both.
void DrawList::DrawAllOver(const std::vector<Rect>& areas)
{
    const Rect screen = ScreenBounds();
    lastDrawCalls_ = 0;
    lastDrawnArea_.clear();
    for (Rect area : areas) {
        area.ClipTo(screen);
        if (area.right <= area.left || area.bottom <= area.top)
            continue;
        lastDrawnArea_.push_back(area);
        // Asked anew for each area, so an element that left during one is absent from the next.
        for (DrawListElement* element : Elements()) {
            if (!Contains(element) || element->IsHidden() || element->IsSkipDraw() || element->IsOutOfView())
                continue;
            if (!RectsOverlap(element->GetBoundingRect(), area))
                continue;
            element->Draw(area);
            element->PostDraw();
            ++lastDrawCalls_;
        }
    }
}

}  // namespace Brisk
