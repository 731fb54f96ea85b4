#pragma once

#include <memory>

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Surface;
}

// The picture shown while the game's data loads: the "loading" text above an empty
// bar with the full bar drawn over it up to the progress value. The value is written
// by the loaders and eases towards 1 at every drawing, so the bar keeps moving during
// a long file. After loading the three pictures are drawn darker and darker until
// they are gone. A picture that is missing from the data folder is left out (its
// load shows the graphics layer's error), the rest still draws.
class LoadingScreen {
public:
    static constexpr const char* kTextPicture = "data\\intro\\LoadingText.jpg";
    static constexpr const char* kEmptyBarPicture = "data\\intro\\LoadingBarEmpty.png";
    static constexpr const char* kFullBarPicture = "data\\intro\\LoadingBarFull.png";
    // The start value, shown before the first loader reports.
    static constexpr float kFirstProgress = 0.05f;

    LoadingScreen();
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    void Load();
    void Release();
    bool IsLoaded() const { return text_ != nullptr; }

    // A value in [0, 1]; others are brought into it.
    void SetProgress(float progress);
    float Progress() const { return progress_; }

    // Draws into `target` (null: the back buffer) of the screen size, darkened by
    // `darken` (0 plain, 255 gone: nothing is drawn), then moves the progress
    // towards 1.
    void Draw(Platform::Surface* target, int screenWidth, int screenHeight, int darken);

private:
    std::unique_ptr<Brisk::Bitmap> text_;
    std::unique_ptr<Brisk::Bitmap> emptyBar_;
    std::unique_ptr<Brisk::Bitmap> fullBar_;
    float progress_ = kFirstProgress;
};
