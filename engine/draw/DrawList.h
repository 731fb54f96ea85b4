#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <atomic>
#include <unordered_map>
#include <vector>

namespace Brisk {

class DrawListElement;

// The elements of one screen layer in depth order, with a grid of 64 x 64-pixel
// cells that remembers what changed: any change marks the cells under a rectangle
// dirty for the next two draw passes, and a pass repaints, in z order, only the
// elements over dirty cells, each clipped to those cells. Every element gets each
// update's time. Removal is deferred: a removed element stays drawn and ticked until
// the next update, which takes it out and destroys it, spending at most about 20 ms
// on destruction per update once 32 or more are pending.
//
// The list owns its elements and destroys those still in it (and those still
// pending destruction) when it goes; pooled space effects are handed back to their
// pool instead. The grid covers the whole screen, its last row and column reaching
// past the screen's edge when the size is not a multiple of 64. A list may be linked
// to another, which then receives every invalidation first.
//
// A list with a backdrop colour paints its dirty cells with it before the elements,
// so whatever left or shrank leaves no pixels behind even where no element lies
// under it; without one (the default) the cells keep what was drawn there before,
// for an owner that paints the whole picture under the list itself. Each pass keeps
// the area it repainted (`LastDrawnArea`), which is all a present of the frame needs
// to show.
class DrawList {
public:
    static constexpr int32_t kCellSize = 64;

    // Told after each element an update ticked, before the next one ticks: the owner
    // of a list whose elements leave work behind carries it out there, so the order
    // between elements holds. What it does may add, remove or destroy elements as a
    // tick may.
    class AfterEachTick {
    public:
        virtual void ElementTicked() = 0;

    protected:
        ~AfterEachTick() = default;
    };

    static constexpr int32_t kHighestZ = 1000000000;

    DrawList(int32_t width, int32_t height);
    virtual ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Inserts an element (null is ignored); with `onTop`, or when the element asks
    // for it, at the list's next top z. The list then owns it.
    void Add(DrawListElement* element, bool onTop);
    // Schedules an element for destruction at the next update (null is ignored).
    void Remove(DrawListElement* element);
    // Takes an element out of the drawing order now, without destroying it, and
    // invalidates its area; it keeps its owner and may be added again.
    void Detach(DrawListElement* element);
    void QueueResort(DrawListElement* element);
    void QueueDetach(DrawListElement* element);

    // Ticks every element, re-sorts, detaches, then destroys pending elements.
    void Update(double seconds);
    // The same update, telling `afterEach` after every element it ticked.
    void Update(double seconds, AfterEachTick& afterEach);
    // How long updates may be left out before one changes something: 0 while an
    // element waits to be re-sorted, detached or destroyed, else the soonest answer of
    // the elements an update ticks (DrawListElement::NextTickDueIn).
    double NextTickDueIn() const;
    // The incremental draw pass.
    void Draw();
    // Draws every shown element once over the whole screen, which becomes the last
    // drawn area; the grid stays as it is.
    void DrawAll();
    // Draws every shown element over each of these areas (which must not overlap),
    // clipped to it, in z order within each area: what the list drawn whole shows
    // there, and nothing outside them. The areas, clipped to the screen, become the
    // last drawn area; the grid stays as it is.
    void DrawAllOver(const std::vector<Rect>& areas);

    void Invalidate(const Rect& r);
    void InvalidateAll();
    // Whether a cell is still to be repainted by a coming draw pass.
    bool HasDirtyCells() const;
    // The dirty cells as rectangles that do not overlap, clipped to the screen: what
    // the next draw pass repaints.
    std::vector<Rect> DirtyArea() const;
    // Paints dirty cells with this 32-bit colour before the elements in each pass.
    void SetBackdrop(uint32_t colour);
    void ClearBackdrop() { hasBackdrop_ = false; }
    bool HasBackdrop() const { return hasBackdrop_; }
    // The screen area the last draw pass repainted (its dirty cells, clipped to the
    // screen), as rectangles that do not overlap; empty when nothing was dirty.
    const std::vector<Rect>& LastDrawnArea() const { return lastDrawnArea_; }
    int32_t NextZ() const;
    Rect GetCellRect(int32_t column, int32_t row) const;
    void SetCell(int32_t column, int32_t row, uint8_t value);
    // The cell's value; 0 outside the grid.
    uint8_t GetCell(int32_t column, int32_t row) const;
    void ClearDirty(uint8_t value);
    // Empties the element set and the queues without destroying or telling anything:
    // for an owner that disposed of the elements itself.
    void ClearQueues();
    void DeleteAll();
    void FlushDetaches();
    void FlushDeletes();
    // Tells the element's watchers that still live, then erases its registry entry.
    static void NotifyRemoveWatchers(DrawListElement* element);
    virtual void AddRemoveWatcher(DrawListElement* element, DrawListElement* watcher);
    virtual void RestoreSurfaces();

    void SetLinkedList(DrawList* linked) { linked_ = linked; }
    DrawList* GetLinkedList() const { return linked_; }
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    bool Contains(const DrawListElement* element) const;
    // The element set in z order, lowest first.
    std::vector<DrawListElement*> Elements() const;
    // Moves on whenever the element set changes (an element added, taken out or put
    // in a new place of the order, the set emptied) and is never the same for two
    // lists: an owner that keeps something for each element of the set (what kind of
    // element it is) knows by it that the set is still the one it was taken from.
    uint64_t SetVersion() const { return setVersion_; }
    // Hands `visit` each element in z order, lowest first, without copying the set,
    // until a visit answers false; answers whether every visit answered true. A visit
    // must not add, remove or re-sort elements (a walk that may, as a tick, walks a
    // copy from `Elements`).
    template <typename Visit> bool VisitElements(Visit&& visit) const
    {
        const std::vector<DrawListElement*>& ordered = Ordered();
        for (size_t i = 0; i < ordered.size(); ++i)
            if (!visit(ordered[i]))
                return false;
        return true;
    }
    size_t PendingDeleteCount() const { return pending_.size(); }
    // Draw calls the last draw pass made: one per element and dirty cell, one per
    // rectangle of dirty cells for a plain sprite drawn merged, or one per whole-drawn
    // element.
    int64_t LastDrawCalls() const { return lastDrawCalls_; }

    // Called by every element's destructor: each live list forgets it.
    static void ElementDestroyed(DrawListElement* element);

private:
    // The end of an update once its elements were ticked: re-sorts, detaches, destroys.
    void FinishUpdate();
    struct SortKey {
        int32_t z;
        int32_t id;
        const DrawListElement* address;
        bool operator<(const SortKey& other) const;
    };

    // The cell range under a rectangle, clamped to the grid; false when empty.
    bool CellRange(const Rect& r, int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow, int32_t& lastRow) const;
    void Insert(DrawListElement* element);
    bool EraseFromSet(DrawListElement* element);
    // Drops the element from the set and every queue without touching it.
    void Forget(DrawListElement* element);
    // Destroys an element, or hands a pooled effect back to its pool.
    void Dispose(DrawListElement* element);
    // Collects the dirty cells as rectangles (runs of a row, merged with the same run
    // of the row above) clipped to `screen`.
    void CollectDirtyArea(const Rect& screen, std::vector<Rect>& area) const;

    // The set in z order as a plain row, made again on first use after the set changed:
    // the walks of every frame (the frame key, the ticks) read a row instead of
    // following the set's nodes.
    const std::vector<DrawListElement*>& Ordered() const;
    // The set changed: its row in z order is made again, and its version moves on.
    void SetChanged()
    {
        orderedValid_ = false;
        setVersion_ = ++setVersions_;
    }

    std::map<SortKey, DrawListElement*> elements_;
    mutable std::vector<DrawListElement*> ordered_;
    mutable bool orderedValid_ = false;
    std::unordered_map<const DrawListElement*, SortKey> keys_;
    std::vector<DrawListElement*> resort_;
    std::set<DrawListElement*> detach_;
    std::set<DrawListElement*> pending_;
    std::vector<uint8_t> grid_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    DrawList* linked_ = nullptr;
    int64_t lastDrawCalls_ = 0;
    std::vector<Rect> lastDrawnArea_;
    uint32_t backdrop_ = 0;
    bool hasBackdrop_ = false;
    uint64_t removals_ = 0;  // elements taken out of the set, ever
    // Every list's set versions come from one count, so no two lists share one.
    static inline std::atomic<uint64_t> setVersions_{0};
    uint64_t setVersion_ = ++setVersions_;
};

}  // namespace Brisk
