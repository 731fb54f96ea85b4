/*
 * Fits a menu picture and its hot spots to the size on screen; both functions need the same
 * position and size for the spots to match the picture.
 */
#include "screens/port/PortMenuPicture.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"

namespace {

// The size the hot spots were drawn for.
constexpr int32_t kPortMenuAuthoredWidth = 1024;
constexpr int32_t kPortMenuAuthoredHeight = 768;

}  // namespace

namespace PortMenuPicture {

std::unique_ptr<Brisk::Sprite> Load(const char* path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    auto picture = std::make_unique<Brisk::Sprite>(false);
    Brisk::Bitmap loaded;
    // If loading or resizing fails, the sprite is still returned and positioned, but has no frame.
    if (loaded.Load(path, Brisk::LoadOptions { .systemMemory = true }) == Brisk::Bitmap::kLoaded) {
        if (std::unique_ptr<Brisk::Bitmap> scaled = loaded.CreateResizedCopy(width, height, true))
            picture->AddFrame(scaled.release(), false);
    }
    picture->SetX(x);
    picture->SetY(y);
    return picture;
}

Brisk::Rect ScaleSpot(const Brisk::Rect& authored, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Multiplying before dividing keeps the integer result: 512 at width 1280 gives 640, whereas
    // 512 / 1024 first would give 0.
    return Brisk::Rect { x + authored.left * width / kPortMenuAuthoredWidth, y + authored.top * height / kPortMenuAuthoredHeight,
                         x + authored.right * width / kPortMenuAuthoredWidth, y + authored.bottom * height / kPortMenuAuthoredHeight };
}

}  // namespace PortMenuPicture
