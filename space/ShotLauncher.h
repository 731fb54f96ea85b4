#pragma once

struct ShotLaunch;

// What an object that fires on the server's word asks of the session: make and add
// the shot. Called by GObj's shots (GObjShots.cpp).
//
// While none answers (no session), a shot that would be launched is logged as not
// handled.
class ShotLauncher {
public:
    virtual ~ShotLauncher() = default;

    // Creates, configures and adds one shot an object fires on the server's word.
    virtual void LaunchShot(const ShotLaunch& shot) = 0;
};
