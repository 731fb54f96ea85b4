/*
 * Keeps the one shared system record, fills in its desktop size and works out the frame interval.
 */
#include "shell/startup/SystemInfo.h"

#include "platform/video/Display.h"

#include <algorithm>

SystemInfo& GetSystemInfo()
{
    static SystemInfo info;
    return info;
}

double FrameIntervalFor(int refreshRate)
{
    // 60 Hz gives 1/60 - 0.002, about 14.7 ms; 144 Hz is clamped to 100 and gives 8 ms.
    const double interval = 1.0 / double(std::clamp(refreshRate, 24, 100)) - 0.002;
    return std::max(interval, 0.008);
}

void ReadSystemMetrics(SystemInfo& info)
{
    Platform::DesktopMode mode;
    if (!Platform::QueryDesktopMode(mode) || mode.width <= 0 || mode.height <= 0)
        return;
    info.desktopWidth = info.desktopCopyWidth = mode.width;
    info.desktopHeight = info.desktopCopyHeight = mode.height;
}
