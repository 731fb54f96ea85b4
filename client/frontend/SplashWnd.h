#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brisk {
class Bitmap;
}
class StretchWnd;

// The splash picture behind the front end, scaled to the window: the client fades it
// in and out while the program starts and between modes, drawing the picture itself
// (GetBitmap) or letting the window show it. The picture window starts hidden. A
// picture that cannot be loaded leaves the window empty: GetBitmap answers null and
// nothing is drawn. The owner learns of the window's end through its closed notice.
class SplashWnd : public Wnd {
public:
    SplashWnd(int32_t x, int32_t y, int32_t width, int32_t height);
    ~SplashWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // The scaled picture, or null.
    Brisk::Bitmap* GetBitmap() const { return picture_.get(); }
    void ShowPicture(bool shown);
    bool IsPictureShown() const;
    // Called once when the window closes or is destroyed, whichever comes first.
    void SetClosedNotice(std::function<void()> notice) { closedNotice_ = std::move(notice); }

private:
    void NotifyClosed();

    std::unique_ptr<Brisk::Bitmap> picture_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownPictureWnd_;
    StretchWnd* pictureWnd_ = nullptr;
    std::function<void()> closedNotice_;
};
