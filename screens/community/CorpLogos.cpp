#include "screens/community/CorpLogos.h"

#include "engine/core/Geometry.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ColorMath.h"
#include "screens/community/CorpTeamColors.h"

#include <cstdio>

namespace CorpLogos {
namespace {

// The logos' colours go through the overlay blend: dark parts of the picture stay
// dark, light parts take the team colour.
constexpr int kOverlayMode = Brisk::ModeNumber(Brisk::BlendMode::Overlay);

void Paint(Brisk::Bitmap& mask, Brisk::Bitmap& surface, int32_t colour)
{
    uint8_t red, green, blue;
    CorpTeamColors::CorpTeamColor(colour, red, green, blue);
    const Brisk::Rect whole { 0, 0, kWidth, kHeight };
    mask.BlitBlended(
        { .target = surface.GetSurface(), .source = &whole, .blendMode = kOverlayMode, .tint = Brisk::PackARGB(red, green, blue, 255) });
}

} // namespace

std::string CorpLogoName(int32_t logo)
{
    char name[32];
    std::snprintf(name, sizeof name, "CorpLogo%04d", logo);
    return name;
}

int32_t StepCorpLogo(int32_t logo, int32_t step)
{
    const int32_t next = (logo + step) % kCount;
    return next < 0 ? next + kCount : next;
}

bool DrawCorpLogo(const Brisk::SpriteRegistry* registry, Brisk::Bitmap& surface, int32_t logo, int32_t primary, int32_t secondary)
{
    if (!registry) {
        Brisk::LogNotHandled("SpriteRegistry", "GetSprite");
        return false;
    }
    const Brisk::Sprite* sprite = registry->Find(CorpLogoName(logo));
    if (!sprite)
        return false;
    Brisk::Bitmap* picture = sprite->GetFrame(0);
    Brisk::Bitmap* primaryMask = sprite->GetFrame(1);
    Brisk::Bitmap* secondaryMask = sprite->GetFrame(2);
    if (!picture || !primaryMask || !secondaryMask)
        return false;
    picture->BlitCopy(surface);
    // The primary colour goes on last, so it wins where the masks overlap.
    Paint(*secondaryMask, surface, secondary);
    Paint(*primaryMask, surface, primary);
    return true;
}

} // namespace CorpLogos
