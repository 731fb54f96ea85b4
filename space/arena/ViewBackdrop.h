#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>

namespace Platform {
class Surface;
}

// A copy of the in-space view's backdrop (the view cleared, the nebulae and the
// stars, before any object is drawn) kept while that backdrop stands still: a frame
// at rest copies it back instead of clearing the whole view and plotting every star
// again. The copy is taken only once the same backdrop was drawn twice in a row, so
// flight, where the stars move each frame, never pays for it; and it is used only
// while everything the backdrop depends on (`Key`) is what it was when taken. Since
// it covers the whole view, whatever else wrote into the back buffer since is
// overwritten as the clear would. A back buffer that is locked or lost, or a view
// reaching past it, leaves nothing kept: the caller draws the backdrop itself.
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

    // Copies the kept backdrop over its area of `back` when it was taken under `key`;
    // false (nothing written) otherwise.
    bool Restore(const Key& key, Platform::Surface& back);
    // The backdrop was just drawn into `back` under `key`: a copy is kept when the
    // frame before drew the same one.
    void Offer(const Key& key, const Platform::Surface& back);

    // Frames whose backdrop was copied back, for the tests and the benchmarks.
    int64_t RestoredFrames() const { return restored_; }

private:
    std::unique_ptr<Platform::Surface> copy_;
    Key kept_;
    Key offered_;
    bool hasKept_ = false;
    bool hasOffered_ = false;
    int64_t restored_ = 0;
};
