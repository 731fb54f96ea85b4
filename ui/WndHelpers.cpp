/*
 * Looks up the clock, the screen and the sprite registry on each call, so every helper still
 * answers when its service is not installed. The time helpers build on UiTickMs, so the stamps
 * given to them must come from it too.
 */
#include "ui/WndHelpers.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpriteRegistry.h"
#include "ui/UiClock.h"
#include "ui/UiScreen.h"

namespace {

constexpr int32_t kLongAgoMs = 100000000;

}  // namespace

uint32_t UiTickMs()
{
    if (const UiClock* clock = Brisk::ServiceSlot<UiClock>::Get())
        return clock->NowMs();
    return static_cast<uint32_t>(Brisk::GetTickMs());
}

int32_t MillisecondsSince(uint32_t stamp)
{
    // The unsigned difference stays right when the 32-bit clock wraps: stamp 0xFFFFFFF0 and time
    // 0x10 give 32.
    const int32_t elapsed = static_cast<int32_t>(UiTickMs() - stamp);
    return elapsed < 0 || elapsed > kLongAgoMs ? kLongAgoMs : elapsed;
}

float SecondsSince(uint32_t stamp)
{
    return static_cast<float>(MillisecondsSince(stamp)) * 0.001f;
}

double SecondsUntilMoreThan(uint32_t stamp, int32_t milliseconds)
{
    // The extra one keeps the limit strict: 500 with 200 elapsed gives 0.301 seconds, and at 500
    // elapsed 0.001 is still left.
    const int32_t left = milliseconds + 1 - MillisecondsSince(stamp);
    return left > 0 ? double(left) * 0.001 : 0.0;
}

int32_t UiScreenWidth()
{
    const UiScreen* screen = Brisk::ServiceSlot<UiScreen>::Get();
    return screen ? screen->GetScreenWidth() : 1024;
}

int32_t UiScreenHeight()
{
    const UiScreen* screen = Brisk::ServiceSlot<UiScreen>::Get();
    return screen ? screen->GetScreenHeight() : 768;
}

uint32_t RgbToColorRef(uint32_t colour)
{
    return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

void ApplyNamedSprite(Brisk::Sprite& sprite, const std::string& name)
{
    if (const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get())
        registry->SetSprite(sprite, name);
    else
        Brisk::LogNotHandled("SpriteRegistry", "SetSprite");
}
