#include "client/frontend/SplashWnd.h"

#include "client/frontend/SplashImage.h"
#include "engine/gfx/Bitmap.h"
#include "ui/widgets/StretchWnd.h"

#include <memory>
#include <utility>

SplashWnd::SplashWnd(int32_t x, int32_t y, int32_t width, int32_t height) : Wnd(x, y, width, height, -1.0)
{
    auto original = std::make_unique<Brisk::Bitmap>();
    if (original->Load(SplashImage::Current().path, Brisk::LoadOptions{.systemMemory = true}) == Brisk::Bitmap::kLoaded
        && original->Width() > 0 && width > 0 && height > 0) {
        // A picture just loaded at the window's own size is what its resized copy would
        // be, pixel for pixel (the load already wrote every key-coloured pixel as the
        // key): it is kept itself rather than copied into a new surface.
        if (original->Width() == width && original->Height() == height)
            picture_ = std::move(original);
        else
            picture_ = original->CreateResizedCopy(width, height, true);
    }
    ownPictureWnd_ = std::make_unique<StretchWnd>(x, y, width, height, "", picture_.get());
    pictureWnd_ = ownPictureWnd_.get();
    pictureWnd_->SetHidden(true, false);
}

SplashWnd::~SplashWnd()
{
    NotifyClosed();
}

void SplashWnd::OnAttached()
{
    if (ownPictureWnd_)
        AttachChild(ownPictureWnd_.release(), kNextChildSlot, nullptr, false);
}

void SplashWnd::OnChildClosed(Wnd* child)
{
    if (child == pictureWnd_)
        pictureWnd_ = nullptr;
}

void SplashWnd::Close()
{
    if (IsClosed())
        return;
    NotifyClosed();
    Wnd::Close();
}

void SplashWnd::ShowPicture(bool shown)
{
    if (pictureWnd_)
        pictureWnd_->SetHidden(!shown, false);
}

bool SplashWnd::IsPictureShown() const
{
    return pictureWnd_ && !pictureWnd_->IsHidden();
}

void SplashWnd::NotifyClosed()
{
    if (auto notice = std::move(closedNotice_)) {
        closedNotice_ = nullptr;
        notice();
    }
}
