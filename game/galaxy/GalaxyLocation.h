#pragma once

// A resolved destination: a star system (by id; -1 none, -2 the system the player
// is in), its galaxy position, and optionally a planet, moon or the system's trading
// port. It names the system by id only, so it stays valid however the galaxy model
// changes after it was made; callers look the record up when they use it.
struct GalaxyLocation {
    int systemId = -1;
    float x = -1.0f;
    float y = -1.0f;
    int planetIndex = -1;
    int moonIndex = -1;
    // 1 = the system's trading port.
    int targetKind = -1;
};

constexpr int CurrentSystemId = -2;
constexpr int TargetKindPort = 1;
