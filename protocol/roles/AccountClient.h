#pragma once

#include <cstdint>

// What the account handlers (the galaxy's id lists and the view-mode message) ask of
// the client object: the account's values and age, the rankings' page and the view
// mode. The client installs it for its life; the space session and the galaxy
// settings read the time since the first run too. With none installed the queries
// answer as each says and every other call is logged as not handled.
class AccountClient {
public:
    // The galaxy's account values: A goes to the client and its settings; with
    // `surfaceOverlayByRange` the planet-surface overlay marks the open cells within
    // reach of the entrance instead of the surface's marked cells.
    virtual void SetAccountValues(int32_t a, int32_t b, bool surfaceOverlayByRange) = 0;
    // The account's age as the galaxy list reported it. None installed: 0.
    virtual int64_t AccountAgeSeconds() const = 0;
    // The rankings screen opens on its monthly page.
    virtual void SetMonthlyRankings(bool on) = 0;
    // Seconds since the client first ran. None installed: -1 (unknown).
    virtual int64_t SecondsSinceFirstRun() const = 0;
    virtual void SetViewModeFlag() = 0;
    virtual void SetViewMode(int mode) = 0;

protected:
    ~AccountClient() = default;
};
