/*
 * Registers the game's font files, hands out shared fonts, and draws or measures text in a
 * rectangle. Both file routines walk the same numbered paths, so the files added at the start are
 * the ones removed at the end. Drawing first settles where its pixels come from, the display's
 * current lock or the surface itself, then passes them to the platform's text layout.
 */
#include "engine/gfx/GameFonts.h"

#include "engine/core/Log.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/GraphicsHost.h"
#include "platform/text/Fonts.h"
#include "platform/files/Path.h"
#include "platform/video/Surface.h"
#include "platform/text/TextLayout.h"

namespace Brisk {
namespace {

constexpr int kGameFontCount = 5;

std::string GameFontPath(int number)
{
    return Platform::NativePath("data\\ship" + std::to_string(number) + ".dat");
}

}  // namespace

bool LoadGameFonts()
{
    bool loaded = true;
    // The file is added before `loaded` is tested, so one failure does not keep the remaining
    // files from being registered.
    for (int number = 1; number <= kGameFontCount; ++number)
        loaded = Platform::AddFontFile(GameFontPath(number)) && loaded;
    if (!loaded)
        ShowErrorMessage("Error", "Can't load font!");
    return loaded;
}

void UnloadGameFonts()
{
    for (int number = 1; number <= kGameFontCount; ++number) {
        const int tries = number <= 2 ? 1001 : 1;
        // The removal sits in the loop condition, so the body is empty and the first failed
        // removal ends the tries for that file.
        for (int i = 0; i < tries && Platform::RemoveFontFile(GameFontPath(number)); ++i) {
        }
    }
}

int FontWeightOf(int weight)
{
    switch (weight) {
    case 1:
        return 700;
    case 2:
        return 900;
    default:
        return 400;
    }
}

std::shared_ptr<Platform::Font> CreateGameFont(const std::string& face, int height, int width, int weight, bool antialiased, bool italic)
{
    Platform::FontRequest request;
    request.face = face;
    request.height = height;
    request.width = width;
    request.weight = weight;
    request.antialiased = antialiased;
    request.italic = italic;
    std::string error;
    std::shared_ptr<Platform::Font> font = Platform::Font::Shared(request, error);
    if (!font)
        AppendLogString("debug.log", "font \"" + face + "\": " + error, true, false);
    return font;
}

// Swaps the first and third bytes and drops the top one: 0x00112233 becomes 0x00332211. The same
// swap serves both directions.
uint32_t ColorRefToRgb(uint32_t colorRef)
{
    return (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | (colorRef >> 16 & 0xFF);
}

int DrawTextInRect(Platform::Surface* target, Platform::Font& font, std::string_view text, Rect& rect, uint32_t format, uint32_t colorRef,
                   const Rect* clip)
{
    Platform::TextBox box{rect.left, rect.top, rect.right, rect.bottom};
    int height = 0;
    // Measuring returns before the target is looked at, so it needs no surface; left and top stay
    // as given.
    if (format & Platform::TextFormat::kCalcRect) {
        height = Platform::TextLayout::Measure(font, text, box, format);
        rect.right = box.right;
        rect.bottom = box.bottom;
        return height;
    }
    Platform::PixelTarget pixels;
    const LockedSurface* locked = GetLockedBackBuffer();
    // A held lock supplies the pixels itself, because the other branch turns a locked surface away
    // and would draw nothing.
    if ((!target || target == GetBackSurface()) && locked) {
        pixels = Platform::PixelTarget{locked->pixels, locked->pitch, locked->width, locked->height};
    } else {
        if (!target)
            target = GetBackSurface();
        if (!target || target->IsLocked() || target->IsLost())
            return 0;
        pixels = Platform::PixelTarget{target->Row(0), target->Pitch(), target->Width(), target->Height()};
    }
    // ClipRect takes a width and a height, where TextBox above takes the right and bottom edges.
    Platform::ClipRect cut;
    if (clip)
        cut = Platform::ClipRect{clip->left, clip->top, clip->Width(), clip->Height()};
    return Platform::TextLayout::Draw(font, pixels, text, box, format, ColorRefToRgb(colorRef), clip ? &cut : nullptr);
}

}  // namespace Brisk
