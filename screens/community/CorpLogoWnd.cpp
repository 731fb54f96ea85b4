/*
 * Shows a corporation's logo in a sprite window whose frame 0 is a picture created here at logo
 * size. ShowLogo has CorpLogos paint straight into that frame and asks for a redraw once the
 * painting has succeeded.
 */
#include "screens/community/CorpLogoWnd.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "screens/community/CorpLogos.h"

namespace {

std::unique_ptr<Brisk::Bitmap> MakeLogoPicture()
{
    auto picture = std::make_unique<Brisk::Bitmap>();
    picture->CreateSurface(CorpLogos::kWidth, CorpLogos::kHeight, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true });
    return picture;
}

} // namespace

CorpLogoWnd::CorpLogoWnd(int32_t x, int32_t y, const Brisk::SpriteRegistry* sprites)
    : SpriteWnd(x, y, CorpLogos::kWidth, CorpLogos::kHeight, MakeLogoPicture()), sprites_(sprites)
{
}

CorpLogoWnd::~CorpLogoWnd() = default;

Brisk::Bitmap* CorpLogoWnd::GetPicture() const
{
    return GetSprite()->GetFrame(0);
}

bool CorpLogoWnd::ShowLogo(int32_t logo, int32_t primary, int32_t secondary)
{
    Brisk::Bitmap* picture = GetPicture();
    // DrawCorpLogo tests the registry and all three frames before painting, so on false the old
    // picture is untouched.
    if (!picture || !CorpLogos::DrawCorpLogo(sprites_, *picture, logo, primary, secondary))
        return false;
    Redraw();
    return true;
}
