#pragma once

#include <cstdint>

struct GalaxyRecord;

// What the login server's galaxy list message fills: the galaxy list window. The
// message asks the client object for it (LoginServerEvents::OpenServerListWnd), which
// answers null when no list window can be shown; the message is then ignored.
class GalaxyListTarget {
public:
    virtual ~GalaxyListTarget() = default;

    virtual void SetGalaxyCount(int32_t count) = 0;
    virtual void AddRegularServer(const GalaxyRecord& record) = 0;
    virtual void AddBlitzServer(const GalaxyRecord& record) = 0;
    virtual void SetPlayersOnline(int32_t total) = 0;
    // Sorts and rebuilds the rows.
    virtual void RefreshGalaxies() = 0;
};
