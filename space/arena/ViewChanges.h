#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {
class Surface;
}

// What each object in the in-space view drew in the last frame (its key and the
// areas it wrote), so that a frame over a still camera, where only a few objects
// changed, draws again only their old and new areas: the kept backdrop is copied
// back there, the changed objects and every object touching those areas (and, in
// turn, what touches them) are drawn again whole in the frame's order, the heads-up
// list is drawn over those areas only, and the owner presents only them. The areas
// are kept as rectangles that do not overlap, so nothing is blended twice.
//
// It answers no (the frame is drawn whole) unless the owner permitted it for this
// frame, the last frame was drawn whole or this way and recorded every object in
// view with its key and bounded areas, nothing but the view's own drawing wrote into
// the back buffer since (its serial and version as the last frame left them), the
// view's own key (camera, zoom, light, star field, heads-up list) is the same, every
// object in view tells its key, every changed object tells before drawing where it
// will draw, the objects kept their order, and the areas stay under half the view.
// It never draws anything itself.
class ViewChanges {
public:
    // One object in view, in the frame's drawing order.
    struct Entry {
        const void* object = nullptr;
        uint64_t key = 0;
        // The object told its key (a kind that cannot is drawn whole).
        bool keyed = false;
        // Where it draws: after the drawing for a frame drawn whole; before it, for a
        // frame planned over changed areas (only for a kind that knows it then).
        std::vector<Brisk::Rect> areas;
        bool bounded = false;
    };

    // Whether frames may be drawn over their changed areas only: the owner's word
    // that the heads-up windows' pictures are what the last frame drew (off by
    // default: the view alone cannot tell).
    void Permit(bool permitted) { permitted_ = permitted; }
    bool IsPermitted() const { return permitted_; }
    // Whether a frame drawn whole is recorded even when not permitted, so that the
    // next frame, if permitted then, may be drawn over its changed areas (a heads-up
    // window that changed draws one frame whole, not two); off by default, as
    // recording costs asking each object in view for its key after the drawing.
    void KeepRecord(bool keep) { keepRecord_ = keep; }
    bool IsRecordKept() const { return keepRecord_; }

    // A frame drawn whole under the view's key `viewKey`: the objects it drew follow
    // through Note, then the end of the frame's drawing through EndFrame.
    void BeginWhole(uint64_t viewKey);
    void Note(Entry entry);
    // The recorded objects' keys, asked of `keyOf(object, key)` (false: it cannot
    // tell) once the frame's drawing of the objects ended.
    template <class KeyOf>
    void TakeKeys(const KeyOf& keyOf)
    {
        for (Entry& entry : last_) {
            entry.keyed = entry.object != nullptr && keyOf(entry.object, entry.key);
            valid_ = valid_ && entry.keyed;
        }
    }
    // The last frame's record cannot be trusted (drawn some other way, or not at all).
    void Forget();
    // The frame's drawing (the heads-up list included) ended with `back` as it is now.
    void EndFrame(const Platform::Surface& back);

    // Plans a frame over the changed areas from the objects in view now (each changed
    // entry with the areas it will draw); false when it must be drawn whole. On true,
    // Areas() are the rectangles to draw again (none when nothing changed) and
    // Redrawn() the indices into `now` of the objects to draw again, in order.
    bool Plan(uint64_t viewKey, const Platform::Surface& back, const std::vector<Entry>& now, const Brisk::Rect& view);
    // After a planned frame drew its objects: `now` (the drawn objects' areas as drawn)
    // becomes the record, the objects not drawn again keeping their areas.
    void Commit(std::vector<Entry> now);

    const std::vector<Brisk::Rect>& Areas() const { return areas_; }
    const std::vector<size_t>& Redrawn() const { return redrawn_; }
    // Whether the last frame was drawn over its changed areas only.
    bool LastFrameOverAreas() const { return lastOverAreas_; }
    // Frames drawn over their changed areas, for the tests and the benchmarks; of
    // those, the frames in which nothing changed, and the pixels of all the areas.
    int64_t FramesOverAreas() const { return framesOverAreas_; }
    int64_t FramesWithNoChange() const { return framesWithNoChange_; }
    int64_t AreaPixels() const { return areaPixels_; }
    void NoteWholeFrame() { lastOverAreas_ = false; }

    // The same pixels as `rects`, as rectangles that do not overlap.
    static std::vector<Brisk::Rect> DisjointCover(const std::vector<Brisk::Rect>& rects);

private:
    bool permitted_ = false;
    bool keepRecord_ = false;
    // The record of the last frame: complete only while `valid_`.
    std::vector<Entry> last_;
    uint64_t viewKey_ = 0;
    bool valid_ = false;
    bool ended_ = false;
    uint64_t backSerial_ = 0;
    uint64_t backVersion_ = 0;
    std::vector<Brisk::Rect> areas_;
    std::vector<size_t> redrawn_;
    // For each object of the planned frame, its entry in the last record (none: SIZE_MAX).
    std::vector<size_t> sources_;
    int64_t plannedPixels_ = 0;
    bool lastOverAreas_ = false;
    int64_t framesOverAreas_ = 0;
    int64_t framesWithNoChange_ = 0;
    int64_t areaPixels_ = 0;
};
