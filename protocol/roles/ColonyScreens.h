#pragma once

// The open colony screens of the in-space session, refreshed when a colony record
// changed: the colony screen and its building screens redraw or rebuild what they
// show. The session installs it; with none installed no colony screen is open and
// nothing is refreshed.
class ColonyScreens {
public:
    virtual void RefreshColonyScreens() = 0;

protected:
    ~ColonyScreens() = default;
};
