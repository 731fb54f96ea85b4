#pragma once

#include <cstdint>
#include <string>

namespace Brisk {
class Bitmap;
class SpriteRegistry;
}

namespace CorpLogos {

// A corporation's logo in its two team colours. Each of the twenty logos is a
// registry sprite "CorpLogo%04d": frame 0 the picture, frame 1 the mask painted in
// the primary colour, frame 2 the mask painted in the secondary colour (key-coloured
// pixels of a mask are left alone).
//
// Drawing fails quietly: without a registry, without that sprite, or with a frame
// missing, the surface is left exactly as it was and the answer is false, so a screen
// keeps the picture it showed before.
constexpr int32_t kCount = 20;
constexpr int32_t kWidth = 250;
constexpr int32_t kHeight = 300;

// "CorpLogo0007" for 7.
std::string CorpLogoName(int32_t logo);

// The logo after stepping by `step` (the arrows step by one), wrapping 19 -> 0 and
// 0 -> 19.
int32_t StepCorpLogo(int32_t logo, int32_t step);

// Paints the logo from `sprites` onto a 250 x 300 surface; true when it was drawn
// (without a registry the call is logged as not handled).
bool DrawCorpLogo(const Brisk::SpriteRegistry* sprites, Brisk::Bitmap& surface, int32_t logo, int32_t primary, int32_t secondary);

} // namespace CorpLogos
