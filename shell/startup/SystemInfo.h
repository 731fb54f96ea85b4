#pragma once

#include <cstdint>

// The program-wide record of the desktop, the pointer and the frame pacing that the
// start-up fills and the main loop, the client object and the input code read.
// Before `ReadSystemMetrics` runs it holds a 1600 x 900 desktop. Main thread only.
struct SystemInfo {
    int32_t desktopWidth = 1600;
    int32_t desktopHeight = 900;
    // The copy the client object hands to the screen layout before it reads "client.cfg".
    int32_t desktopCopyWidth = 1600;
    int32_t desktopCopyHeight = 900;
    bool running = true;
    bool pointerInside = true;
    int32_t osMajorVersion = 6;
    // Seconds between frames; see FrameIntervalFor.
    double frameInterval = 0.015;
    // The longest a step's messages may hold its tick back: the messages after that
    // wait for the next step.
    double keyDrainThreshold = 0.125;
};

SystemInfo& GetSystemInfo();

// Seconds between frames for a display refresh rate: one refresh between 24 and
// 100 Hz, 2 ms early so the frame is ready in time, never below 8 ms. A rate of 0
// (unknown) counts as 24.
double FrameIntervalFor(int refreshRate);

// The desktop size into the record (both copies); unchanged when the video system
// cannot tell.
void ReadSystemMetrics(SystemInfo& info);
