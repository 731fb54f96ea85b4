#pragma once

class ClientCommodity;

// What the station records and the galaxy handlers ask of the in-space session when a
// system's station changes: its station object and the open trading screens. The
// session implements it and installs itself for its lifetime; while none is installed
// no station is shown, so nothing is sent.
class StationRefresh {
public:
    virtual ~StationRefresh() = default;

    // The station object of a system takes its record's position again.
    virtual void SyncStationObject(int systemId) = 0;
    // The session drops the station object of a system.
    virtual void RemoveStationObject(int systemId) = 0;
    // Open trading screens of the system's station redraw their figures.
    virtual void RefreshPortScreens(int systemId) = 0;
    // One of the station's goods changed: the open screens that list goods by item
    // update that item's rows (the others keep theirs).
    virtual void RefreshPortCommodity(int systemId, const ClientCommodity& changed) = 0;
};
