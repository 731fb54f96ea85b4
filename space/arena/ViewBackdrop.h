#pragma once

#include "engine/core/Geometry.h"
#include "space/arena/BackdropRows.h"
#include "space/arena/DrawnCells.h"
#include "space/arena/TrailRuns.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class Surface;
}

// A copy of the in-space view's backdrop (the view cleared, the nebulae and the
// stars, before any object is drawn) kept while that backdrop stands still: a frame
// at rest copies it back instead of clearing the whole view and plotting every star
// again. The copy is taken only once the same backdrop was drawn twice in a row, so
// flight, where the stars move each frame, never pays for it; and it is used only
// while everything the backdrop depends on (`Key`) is what it was when taken. A back
// buffer that is locked or lost, or a view reaching past it, leaves nothing kept: the
// caller draws the backdrop itself.
//
// A frame that started from the kept backdrop notes where its objects drew; the next
// frame copies back only those areas when the back buffer is exactly as that frame
// left it (its version unchanged: nothing else drew into it since) and every object
// told where it drew: row by row in memory order, the areas that overlap or lie a few
// pixels apart put back as one run (the pixels between them hold the copy already).
// A row of the copy that is one colour and a few stars (see BackdropRows) is put
// back as a fill of each run and its stars written after, any other row copied.
// Anything else (an object that cannot bound its drawing,
// something else writing into the back buffer, a new key) copies the whole view back,
// which overwrites whatever was there as the clear would.
class ViewBackdrop {
public:
    struct Key {
        // The star field's picture version.
        uint64_t picture = 0;
        // The back buffer's own number: a new back buffer is a new picture.
        uint64_t surface = 0;
        Brisk::Rect area;
        float ambientLight = 0.0f;

        bool operator==(const Key& other) const;
    };

    ViewBackdrop();
    ~ViewBackdrop();
    ViewBackdrop(const ViewBackdrop&) = delete;
    ViewBackdrop& operator=(const ViewBackdrop&) = delete;

    // A frame begins: what the last frame noted is what this one may copy back.
    void BeginFrame();
    // Copies the kept backdrop over its area of `back` (only what the last frame drew
    // over, when that is sound) when it was taken under `key`; false (nothing
    // written) otherwise.
    bool Restore(const Key& key, Platform::Surface& back);
    // Whether a copy taken under `key` is kept.
    bool IsKept(const Key& key) const { return hasKept_ && copy_ && key == kept_; }
    // Copies the kept backdrop over exactly `areas` of `back` (cut to the kept area),
    // nothing around them; false (nothing written) when either picture is locked or
    // lost or nothing is kept. Leaves the trail of the frame before as it was: the
    // back buffer's version, moved on, tells the next frame not to trust it.
    bool RestoreAreas(const std::vector<Brisk::Rect>& areas, Platform::Surface& back);
    // The backdrop was just drawn into `back` under `key`: a copy is kept when the
    // frame before drew the same one.
    void Offer(const Key& key, const Platform::Surface& back);
    // An object of this frame drew inside `area` (clipped to the view here).
    void NoteDrawn(const Brisk::Rect& area);
    // Something of this frame drew where it cannot tell.
    void NoteUnbounded();
    // The frame's drawing over the backdrop ended with `back` as it is now.
    void EndFrame(const Platform::Surface& back);

    // Frames whose backdrop was copied back, for the tests and the benchmarks; of
    // those, the frames that copied back only what the frame before drew over.
    int64_t RestoredFrames() const { return restored_; }
    int64_t PartlyRestoredFrames() const { return partlyRestored_; }

private:
    // Where one frame drew over the kept backdrop.
    struct Trail {
        DrawnCells cells;
        // The areas noted, cut to the view, in the order noted.
        std::vector<Brisk::Rect> noted;
        int64_t pixels = 0;
        uint64_t version = 0;
        // Every drawing noted was bounded and the frame's end was seen.
        bool whole = false;
    };

    bool RestoreTrail(Platform::Surface& back);
    void StartTrail();
    // Marks the areas noted so far, first to last, and ends the replay.
    void MarkNoted();

    std::unique_ptr<Platform::Surface> copy_;
    // The copy's rows as their colour and stars, indexed when it is taken.
    BackdropRows rows_;
    // The last trail's runs, walked again only when the trail differs.
    TrailRuns runs_;
    // The stars of the copy under those runs, in the view's pixels, found again when
    // the runs are walked again or the copy is indexed anew.
    struct Star {
        int32_t x = 0;
        int32_t y = 0;
        uint32_t pixel = 0;
    };
    std::vector<Star> trailStars_;
    int64_t trailStarsWalk_ = -1;
    int64_t trailStarsIndex_ = -1;
    int64_t indexes_ = 0;
    Key kept_;
    Key offered_;
    bool hasKept_ = false;
    bool hasOffered_ = false;
    // The trail being noted this frame (while `tracking_`) and the last frame's.
    Trail trail_;
    Trail lastTrail_;
    bool tracking_ = false;
    // At rest a frame notes the very areas the last one did, in the same order: while
    // it does, its cells are left unmarked, and at its end the last trail's cells are
    // taken as they stand. The first area that differs marks all noted before it.
    bool replaying_ = false;
    int64_t restored_ = 0;
    int64_t partlyRestored_ = 0;
};
