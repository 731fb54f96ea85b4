#pragma once

#include "space/bodies/GWarpTunnel.h"
#include "tests/support/BlitFixtures.h"

namespace SpaceTest {

// How many ticks of 1/20 s a tunnel runs before its picture changes, at most 100: the
// tunnel is given four frames of its own first (no sprite pack here).
inline int TicksToFirstTunnelStep(GWarpTunnel& tunnel)
{
    while (tunnel.FrameCount() < 4)
        tunnel.AddFrame(KvTest::MakeBitmap(8, 8, [](int, int) { return 0xFF00FFu; }).release(), false);
    const int32_t start = tunnel.GetCurrentFrame();
    for (int tick = 1; tick <= 100; ++tick) {
        tunnel.Tick(0.05);
        if (tunnel.GetCurrentFrame() != start)
            return tick;
    }
    return 100;
}

}  // namespace SpaceTest
