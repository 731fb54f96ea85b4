/*
 * Keeps one process-wide ambient light level, which sprites read at each unlit normal-mapped blit.
 */
#include "engine/draw/SpaceView.h"

namespace Brisk {
namespace {

float ambientLightLevel = 0.4f;

}  // namespace

void SetAmbientLightLevel(float level)
{
    ambientLightLevel = level;
}

float GetAmbientLightLevel()
{
    return ambientLightLevel;
}

}  // namespace Brisk
