/*
 * Owns three pictures that are loaded and released together, and a progress value that sets how
 * much of the full bar is drawn. Draw needs Load first and does nothing without it; each drawing
 * also moves the progress on, so the bar's speed depends on the frame rate as well as on
 * SetProgress.
 */
#include "shell/startup/LoadingScreen.h"

#include "engine/core/Geometry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"

#include <algorithm>

namespace {

std::unique_ptr<Brisk::Bitmap> LoadPicture(const char* path)
{
    // The result of Load is ignored and the bitmap is returned even on failure, so IsLoaded can
    // test one pointer for all three and Draw can dereference them.
    auto picture = std::make_unique<Brisk::Bitmap>();
    picture->Load(path, Brisk::LoadOptions{.systemMemory = true});
    return picture;
}

void LoadingScreenDrawPicture(Brisk::Bitmap& picture, int x, int y, Platform::Surface* target, const Brisk::Rect* source, int darken)
{
    // The cap comes before the cast because a byte would wrap: 300 would become 44, nearly plain.
    if (darken > 0)
        picture.BlitDarkened(x, y, target, source, uint8_t(std::min(darken, 255)));
    else
        picture.Blit(x, y, target, source, false);
}

}  // namespace

LoadingScreen::LoadingScreen() = default;
LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::Load()
{
    text_ = LoadPicture(kTextPicture);
    emptyBar_ = LoadPicture(kEmptyBarPicture);
    fullBar_ = LoadPicture(kFullBarPicture);
    progress_ = kFirstProgress;
}

void LoadingScreen::Release()
{
    text_.reset();
    emptyBar_.reset();
    fullBar_.reset();
}

void LoadingScreen::SetProgress(float progress)
{
    progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void LoadingScreen::Draw(Platform::Surface* target, int screenWidth, int screenHeight, int darken)
{
    if (!IsLoaded())
        return;
    // Fully faded the pictures are gone; drawing them black would cover what lies
    // beneath (the intro's splash picture).
    if (darken >= 255) {
        progress_ = std::min(progress_ * 0.95f + 0.05f, 1.0f);
        return;
    }
    // A null target would only reach a locked back buffer; the loading screen draws
    // between frames, when nothing holds the lock.
    if (!target)
        target = Brisk::GetDisplayDevice().BackSurface();
    if (!target)
        return;
    // At a height of 768 the bar's top is 614 and the text's is 570.
    const int barTop = int(0.8 * screenHeight);
    LoadingScreenDrawPicture(*text_, screenWidth / 2 - 256, barTop - 44, target, nullptr, darken);
    const int barLeft = (screenWidth - emptyBar_->Width()) / 2;
    LoadingScreenDrawPicture(*emptyBar_, barLeft, barTop, target, nullptr, darken);
    // Only the left part is copied: a 400 pixel bar at 0.5 shows its first 200 columns, and its
    // left edge stays put as it grows.
    const int filled = int(float(fullBar_->Width()) * progress_);
    if (filled > 0) {
        const Brisk::Rect part{0, 0, filled, fullBar_->Height()};
        LoadingScreenDrawPicture(*fullBar_, (screenWidth - fullBar_->Width()) / 2, barTop, target, &part, darken);
    }
    // Covers 5% of the remaining distance: 0.05 becomes 0.0975, and 0.5 becomes 0.525.
    progress_ = std::min(progress_ * 0.95f + 0.05f, 1.0f);
}
