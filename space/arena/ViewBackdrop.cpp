#include "space/arena/ViewBackdrop.h"

#include "platform/Surface.h"

bool ViewBackdrop::Key::operator==(const Key& other) const
{
    return picture == other.picture && surface == other.surface && Brisk::RectsEqual(area, other.area) && ambientLight == other.ambientLight;
}

ViewBackdrop::ViewBackdrop() = default;
ViewBackdrop::~ViewBackdrop() = default;

bool ViewBackdrop::Restore(const Key& key, Platform::Surface& back)
{
    if (!hasKept_ || !copy_ || !(key == kept_))
        return false;
    const Brisk::Rect& a = key.area;
    if (!back.Blit(a.left, a.top, *copy_, Platform::PixelRect{0, 0, a.Width(), a.Height()}, false))
        return false;
    ++restored_;
    return true;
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
}
