#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/PictureDrawing.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace SampleData {
namespace {

constexpr uint8_t kEffectKey[3] = {255, 0, 255};

// How an effect's frames are drawn; each kind changes from frame to frame so an
// animation shows as one.
enum class EffectShape {
    Glow,   // a bright core fading out, growing over the frames (shots, blasts, smoke)
    Ring,   // a ring widening over the frames (shock waves, the warp, the halo)
    Swirl,  // a ring with a bright arc turning over the frames (the warp tunnels)
    Rock,   // a lumpy grey rock turned a little further each frame (asteroids)
    Beam,   // a horizontal streak, brightest along its middle (ray weapons)
};

// One space sprite: its name, shape, frame count, square frame size (a beam is a
// quarter as high) and colour.
struct SpaceEffect {
    const char* name;
    EffectShape shape;
    int frames;
    int size;
    uint8_t color[3];
};

// The sprites the space view names for its objects and effects that no picture of
// the sample installation gives: asteroids, warp tunnels, beacons, the ball, the
// Enter Mode halo, explosions, smoke, sparks and every shot and special weapon.
constexpr SpaceEffect kSpaceEffects[] = {
    {"WarpTunnel", EffectShape::Swirl, 8, 96, {80, 140, 255}},
    {"WarpTunnel2", EffectShape::Swirl, 8, 96, {110, 200, 255}},
    {"WarpAnim", EffectShape::Ring, 8, 64, {120, 230, 255}},
    {"LargeAsteroids", EffectShape::Rock, 8, 32, {130, 120, 110}},
    {"SmallAsteroids", EffectShape::Rock, 8, 16, {120, 115, 110}},
    {"SpaceBeacon", EffectShape::Glow, 4, 24, {90, 240, 120}},
    {"SoccerBall", EffectShape::Glow, 1, 16, {240, 240, 240}},
    {"EnterModeHalo", EffectShape::Ring, 1, 64, {90, 240, 120}},
    {"BlueExplosion", EffectShape::Glow, 8, 48, {90, 150, 255}},
    {"SmallExplosion", EffectShape::Glow, 8, 32, {255, 170, 60}},
    {"SmallExplosionRed", EffectShape::Glow, 8, 32, {255, 80, 50}},
    {"SmallExplosionRedTiny", EffectShape::Glow, 8, 16, {255, 80, 50}},
    {"Smoke", EffectShape::Glow, 8, 24, {120, 120, 120}},
    {"DamageRing", EffectShape::Ring, 8, 32, {255, 150, 60}},
    {"Sparks", EffectShape::Glow, 4, 16, {255, 240, 120}},
    {"Sparkly", EffectShape::Glow, 8, 32, {230, 230, 255}},
    {"PeaShooter", EffectShape::Glow, 4, 8, {255, 255, 160}},
    {"FusionBlast", EffectShape::Glow, 4, 16, {120, 255, 200}},
    {"ExplosiveCharge", EffectShape::Glow, 4, 12, {255, 140, 40}},
    {"AlienBullet", EffectShape::Glow, 4, 12, {170, 255, 60}},
    {"SpitterAlienBullet", EffectShape::Glow, 4, 12, {200, 255, 90}},
    {"TurretBullet", EffectShape::Glow, 4, 8, {255, 220, 120}},
    {"TurretLaserBullet", EffectShape::Glow, 4, 8, {255, 90, 90}},
    {"SolarCannonBullet", EffectShape::Glow, 4, 12, {255, 230, 80}},
    {"SolarCannonBulletUpgraded", EffectShape::Glow, 4, 14, {255, 200, 60}},
    {"SolarCannonBulletSuper", EffectShape::Glow, 4, 16, {255, 160, 40}},
    {"EMPBlast", EffectShape::Ring, 8, 48, {150, 200, 255}},
    {"PhotonTorpedo", EffectShape::Glow, 4, 16, {255, 120, 255}},
    {"PulseRifle", EffectShape::Glow, 4, 10, {120, 220, 255}},
    {"ReverseGuns", EffectShape::Glow, 4, 16, {255, 255, 255}},
    {"AntiGravityBomb", EffectShape::Glow, 4, 20, {180, 120, 255}},
    {"SupernovaWeapon", EffectShape::Ring, 8, 64, {255, 250, 200}},
    {"DeathRay", EffectShape::Beam, 1, 32, {255, 60, 200}},
};

uint8_t Shade(uint8_t value, float strength)
{
    return uint8_t(std::clamp(float(value) * strength, 0.0f, 255.0f));
}

// Frame `frame` of the effect at its place on the sheet: pixels left at the key
// colour are not drawn.
void DrawEffectFrame(Picture& sheet, const SpaceEffect& effect, int frame)
{
    const int size = effect.size, height = effect.shape == EffectShape::Beam ? std::max(2, size / 4) : size;
    const int left = frame * size;
    const float half = size / 2.0f, progress = effect.frames > 1 ? float(frame) / float(effect.frames - 1) : 1.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - height / 2.0f) / half;
            const float r = std::sqrt(dx * dx + dy * dy), angle = std::atan2(dy, dx);
            float strength = 0.0f;
            switch (effect.shape) {
            case EffectShape::Glow: {
                const float reach = 0.45f + 0.5f * progress;
                strength = r < reach ? 1.0f - r / reach * 0.6f : 0.0f;
                break;
            }
            case EffectShape::Ring: {
                const float radius = 0.3f + 0.6f * progress;
                strength = std::abs(r - radius) < 0.12f ? 1.0f : 0.0f;
                break;
            }
            case EffectShape::Swirl: {
                const float turn = float(frame) * 2.0f * float(M_PI) / float(effect.frames);
                const float arc = std::fmod(angle - turn + 4.0f * float(M_PI), 2.0f * float(M_PI));
                strength = r > 0.55f && r < 0.95f ? 0.45f + 0.55f * (arc < float(M_PI) / 2 ? 1.0f : 0.0f) : r < 0.55f ? 0.2f : 0.0f;
                break;
            }
            case EffectShape::Rock: {
                const float lumps = 0.75f + 0.15f * std::sin(3.0f * angle + float(frame)) + 0.08f * std::cos(5.0f * angle);
                strength = r < lumps ? 1.0f - 0.4f * (dx + dy + 2.0f) / 4.0f : 0.0f;
                break;
            }
            case EffectShape::Beam:
                strength = 1.0f - std::abs(dy) * 2.0f;
                break;
            }
            if (strength <= 0.05f)
                continue;
            const uint8_t color[3] = {Shade(effect.color[0], strength), Shade(effect.color[1], strength), Shade(effect.color[2], strength)};
            // Pure magenta would read as the key colour and vanish.
            const uint8_t kept[3] = {color[0], uint8_t(std::max<int>(color[1], 1)), color[2]};
            Put(sheet, left + x, y, kept);
        }
}

// Adds every space sprite to the sample definitions, each a sheet of its frames side
// by side with the hot spot at a frame's middle, and writes the sheets.
bool WriteSpaceEffectSprites(const std::string& root)
{
    const std::string data = root + "/data/";
    std::string definitions;
    for (const SpaceEffect& effect : kSpaceEffects) {
        const int height = effect.shape == EffectShape::Beam ? std::max(2, effect.size / 4) : effect.size;
        Picture sheet = Blank(effect.size * effect.frames, height, 3, kEffectKey);
        for (int frame = 0; frame < effect.frames; ++frame)
            DrawEffectFrame(sheet, effect, frame);
        const std::string file = std::string("sprites/space/") + effect.name + ".png";
        if (!EncodePng(data + file, sheet))
            return false;
        definitions += std::string("sprite ") + effect.name + "\nmemory 0\nframes " + std::to_string(effect.frames) + "x1\nimage sheet\nfile "
                       + file + "\nhotspot " + std::to_string(effect.size / 2) + "," + std::to_string(height / 2) + "\n";
    }
    std::ofstream file(data + "sprites.def", std::ios::binary | std::ios::app);
    file << definitions;
    return bool(file.flush());
}

// Named after the definitions so it runs after them and before the pack is built.
const SampleWriter registration("sprites.def+spaceeffects", &WriteSpaceEffectSprites);

}  // namespace
}  // namespace SampleData
