#include "space/arena/ViewBackdrop.h"

#include "platform/Surface.h"

#include <utility>

bool ViewBackdrop::Key::operator==(const Key& other) const
{
    return picture == other.picture && surface == other.surface && Brisk::RectsEqual(area, other.area) && ambientLight == other.ambientLight;
}

ViewBackdrop::ViewBackdrop() = default;
ViewBackdrop::~ViewBackdrop() = default;

void ViewBackdrop::BeginFrame()
{
    std::swap(lastTrail_, trail_);
    trail_.areas.clear();
    trail_.pixels = 0;
    trail_.whole = false;
    tracking_ = false;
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
    return true;
}

bool ViewBackdrop::RestoreTrail(Platform::Surface& back)
{
    const Brisk::Rect& a = kept_.area;
    for (const Brisk::Rect& r : lastTrail_.areas)
        if (!back.Blit(r.left, r.top, *copy_, Platform::PixelRect{r.left - a.left, r.top - a.top, r.Width(), r.Height()}, false))
            return false;
    return true;
}

void ViewBackdrop::StartTrail()
{
    trail_.areas.clear();
    trail_.pixels = 0;
    trail_.whole = false;
    tracking_ = true;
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
    trail_.areas.push_back(r);
}

void ViewBackdrop::NoteUnbounded()
{
    tracking_ = false;
    trail_.areas.clear();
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
    trail_.whole = true;
    trail_.version = back.Version();
}
