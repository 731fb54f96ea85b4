#pragma once

#include <cstdint>

// What the camera asks of the client object about observing: whether the player is
// an observer, and whether the client shows a spectator view of its own. An observer
// whose ship rides on another object and who has no spectator view is shown that
// object. While none is installed the player is no observer, and the camera follows
// the player's ship.
class ObserverView {
public:
    virtual ~ObserverView() = default;

    virtual bool IsObserverMode() const = 0;
    virtual bool ShowsSpectatorView() const = 0;
};
