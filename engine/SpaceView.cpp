/*
 * Holds the installed space view, null at first, and the ambient light level, 0.4 until set and
 * stored without clamping.
 */
#include "engine/SpaceView.h"

namespace Brisk {
namespace {

SpaceView* installedView = nullptr;
float ambientLightLevel = 0.4f;

}  // namespace

void InstallSpaceView(SpaceView* view)
{
    installedView = view;
}

SpaceView* GetSpaceView()
{
    return installedView;
}

void SetAmbientLightLevel(float level)
{
    ambientLightLevel = level;
}

float GetAmbientLightLevel()
{
    return ambientLightLevel;
}

}  // namespace Brisk
