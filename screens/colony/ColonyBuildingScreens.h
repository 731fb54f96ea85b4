#pragma once

#include "protocol/roles/ColonyScreens.h"

#include <functional>
#include <utility>
#include <vector>

// The colony record handler's way to the colony building screens that are open now:
// each screen registers its refresh while it is open, and this registry is the
// installed ColonyScreens while at least one is registered and the colony's surface
// screen (which refreshes them with its own) is not up; with none, nothing is
// installed and a colony record refreshes no screen. A screen registered twice keeps
// its latest refresh. Main thread only; a screen forgets itself before it is destroyed.
class ColonyBuildingScreens : public ColonyScreens {
public:
    static ColonyBuildingScreens& Instance();

    void Add(const void* screen, std::function<void()> refresh);
    void Forget(const void* screen);
    bool IsOpen(const void* screen) const;
    bool HasScreens() const;

    void RefreshColonyScreens() override;

private:
    ColonyBuildingScreens() = default;

    std::vector<std::pair<const void*, std::function<void()>>> screens_;
};
