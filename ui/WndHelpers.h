#pragma once

#include <cstdint>
#include <string>

namespace Brisk {
class Sprite;
}

// Small helpers every window uses: times since a stamp of the program clock, the
// logical screen size, the colour order of the rich text and named skins.

// The low 32 bits of the toolkit's millisecond clock (see UiClock).
uint32_t UiTickMs();
// Milliseconds since a stamp; a negative difference or one above 100,000,000 (a
// stamp never set, a wrapped clock) gives 100,000,000.
int32_t MillisecondsSince(uint32_t stamp);
float SecondsSince(uint32_t stamp);
// Seconds until `MillisecondsSince(stamp)` exceeds `milliseconds`; 0 once it does.
double SecondsUntilMoreThan(uint32_t stamp, int32_t milliseconds);
// The manager's screen size, 1024 x 768 without one.
int32_t UiScreenWidth();
int32_t UiScreenHeight();
// The grey of the screens' ordinary text.
constexpr uint32_t kScreenTextGrey = 0xC7C7C7;
// 0x00RRGGBB to 0xFFBBGGRR.
uint32_t RgbToColorRef(uint32_t colour);
// Gives the sprite the frames of the named sprite of the installed sprite registry
// (`Brisk::ServiceSlot<Brisk::SpriteRegistry>`), shared. An unknown name leaves the
// sprite as it was; without a registry the call is logged as not handled.
void ApplyNamedSprite(Brisk::Sprite& sprite, const std::string& name);
