#include "space/arena/ViewBackdrop.h"

#include "platform/video/Surface.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Runs of a row whose gap is at most this many cells (of eight pixels) are copied
// back as one: a short stretch of extra pixels costs less than another copy call.
constexpr int kBackdropJoinedGapCells = 2;

// Inline: a frame at rest compares every area it notes with the last frame's.
bool SameRect(const Brisk::Rect& a, const Brisk::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool ViewBackdrop::Key::operator==(const Key& other) const
{
    return picture == other.picture && surface == other.surface && Brisk::RectsEqual(area, other.area) && ambientLight == other.ambientLight;
}

ViewBackdrop::ViewBackdrop() = default;
ViewBackdrop::~ViewBackdrop() = default;

void ViewBackdrop::BeginFrame()
{
    std::swap(lastTrail_, trail_);
    trail_.pixels = 0;
    trail_.whole = false;
    tracking_ = false;
    replaying_ = false;
}

bool ViewBackdrop::Restore(const Key& key, Platform::Surface& back)
{
    if (!hasKept_ || !copy_ || !(key == kept_))
        return false;
    // The last frame's trail was noted over this same copy (it started from it under
    // the same key, and a new copy is only taken under a new key or after a frame
    // that drew the backdrop, which notes no trail).
    const bool partly = lastTrail_.whole && lastTrail_.version == back.Version();
    lastTrail_.whole = false;
    if (partly) {
        if (!RestoreTrail(back))
            return false;
        ++partlyRestored_;
    } else {
        const Brisk::Rect& a = key.area;
        if (!back.Blit(a.left, a.top, *copy_, Platform::PixelRect{0, 0, a.Width(), a.Height()}, false))
            return false;
    }
    ++restored_;
    StartTrail();
    // The last trail was noted over this copy's area: its areas may be noted again.
    replaying_ = partly;
    return true;
}

bool ViewBackdrop::RestoreTrail(Platform::Surface& back)
{
    const Platform::Surface& copy = *copy_;
    if (back.IsLocked() || back.IsLost() || copy.IsLocked() || copy.IsLost())
        return false;
    // The kept area lies inside the back buffer (see Offer) and the runs inside the
    // area, so every row copied is in both pictures. One writable row moves the back
    // buffer's version on once for all the runs.
    const Brisk::Rect& a = kept_.area;
    uint32_t* const target = back.Row(0);
    const uint32_t* const source = copy.Row(0);
    const ptrdiff_t targetStride = back.Pitch() / 4, sourceStride = copy.Pitch() / 4;
    // A run of a row that is its colour and a few stars is filled (the stores alone:
    // the copy is not read), the stars written back after all the runs; any other
    // run is copied.
    const std::vector<TrailRuns::Run>& runs = runs_.Of(lastTrail_.cells, kBackdropJoinedGapCells);
    for (const TrailRuns::Run& run : runs) {
        const int row = run.y - a.top;
        uint32_t* const to = target + run.y * targetStride + run.left;
        if (rows_.IsFilled(row))
            rows_.Fill(row, to, run.right - run.left);
        else
            std::memcpy(to, source + row * sourceStride + (run.left - a.left), static_cast<size_t>(run.right - run.left) * 4);
    }
    // The stars the fills left out, found once for runs and an index that stay as
    // they were (at rest, frame after frame).
    if (trailStarsWalk_ != runs_.Walks() || trailStarsIndex_ != indexes_) {
        trailStars_.clear();
        for (const TrailRuns::Run& run : runs)
            rows_.ForEachStar(run.y - a.top, run.left - a.left, run.right - a.left,
                              [&](int column, uint32_t pixel) { trailStars_.push_back(Star{a.left + column, run.y, pixel}); });
        trailStarsWalk_ = runs_.Walks();
        trailStarsIndex_ = indexes_;
    }
    for (const Star& star : trailStars_)
        target[star.y * targetStride + star.x] = star.pixel;
    return true;
}

bool ViewBackdrop::RestoreAreas(const std::vector<Brisk::Rect>& areas, Platform::Surface& back)
{
    if (!hasKept_ || !copy_)
        return false;
    const Platform::Surface& copy = *copy_;
    if (back.IsLocked() || back.IsLost() || copy.IsLocked() || copy.IsLost())
        return false;
    if (areas.empty())
        return true;
    const Brisk::Rect& a = kept_.area;
    uint32_t* const target = back.Row(0);
    const uint32_t* const source = copy.Row(0);
    const ptrdiff_t targetStride = back.Pitch() / 4, sourceStride = copy.Pitch() / 4;
    for (Brisk::Rect r : areas) {
        r.ClipTo(a);
        if (r.Width() <= 0 || r.Height() <= 0)
            continue;
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(target + y * targetStride + r.left, source + (y - a.top) * sourceStride + (r.left - a.left), static_cast<size_t>(r.Width()) * 4);
    }
    return true;
}

void ViewBackdrop::StartTrail()
{
    trail_.cells.Reset(kept_.area);
    trail_.noted.clear();
    trail_.pixels = 0;
    trail_.whole = false;
    tracking_ = true;
    replaying_ = false;
}

void ViewBackdrop::MarkNoted()
{
    for (const Brisk::Rect& r : trail_.noted)
        trail_.cells.Mark(r);
    replaying_ = false;
}

void ViewBackdrop::Offer(const Key& key, const Platform::Surface& back)
{
    const bool again = hasOffered_ && key == offered_;
    offered_ = key;
    hasOffered_ = true;
    if (!again || (hasKept_ && key == kept_))
        return;
    hasKept_ = false;
    const Brisk::Rect& a = key.area;
    // Only an area wholly inside the back buffer is kept, so that a copy put back
    // writes exactly the pixels the clear and the stars wrote.
    if (a.Width() <= 0 || a.Height() <= 0 || a.left < 0 || a.top < 0 || a.right > back.Width() || a.bottom > back.Height())
        return;
    if (!copy_ || copy_->Width() != a.Width() || copy_->Height() != a.Height())
        copy_ = std::make_unique<Platform::Surface>(a.Width(), a.Height());
    if (!copy_->Blit(0, 0, back, Platform::PixelRect{a.left, a.top, a.Width(), a.Height()}, false))
        return;
    kept_ = key;
    hasKept_ = true;
    rows_.Index(*copy_);
    ++indexes_;
    // The view now holds exactly the copy: what this frame draws over it can be noted.
    StartTrail();
}

void ViewBackdrop::NoteDrawn(const Brisk::Rect& area)
{
    if (!tracking_)
        return;
    Brisk::Rect r = area;
    r.ClipTo(kept_.area);
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    trail_.pixels += int64_t(r.Width()) * r.Height();
    // Once the areas add up to the view, copying it whole is as cheap and simpler.
    if (trail_.pixels >= int64_t(kept_.area.Width()) * kept_.area.Height()) {
        NoteUnbounded();
        return;
    }
    const size_t at = trail_.noted.size();
    if (replaying_ && at < lastTrail_.noted.size() && SameRect(lastTrail_.noted[at], r)) {
        trail_.noted.push_back(r);
        return;
    }
    if (replaying_)
        MarkNoted();
    trail_.noted.push_back(r);
    trail_.cells.Mark(r);
}

void ViewBackdrop::NoteUnbounded()
{
    tracking_ = false;
}

void ViewBackdrop::EndFrame(const Platform::Surface& back)
{
    if (!tracking_)
        return;
    tracking_ = false;
    // A back buffer still locked may yet be written through its pixels without its
    // version moving on: its trail is not trusted.
    if (back.IsLocked() || back.IsLost())
        return;
    if (replaying_) {
        // Every area noted so far was the last frame's: with as many of them, the
        // cells are the last trail's (which the restore at this frame's start has
        // read and nothing reads again).
        if (trail_.noted.size() == lastTrail_.noted.size()) {
            std::swap(trail_.cells, lastTrail_.cells);
            replaying_ = false;
        } else {
            MarkNoted();
        }
    }
    trail_.whole = true;
    trail_.version = back.Version();
}
