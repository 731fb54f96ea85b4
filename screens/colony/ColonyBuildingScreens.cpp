#include "screens/colony/ColonyBuildingScreens.h"

#include "engine/core/ServiceSlot.h"

#include <algorithm>

ColonyBuildingScreens& ColonyBuildingScreens::Instance()
{
    static ColonyBuildingScreens registry;
    return registry;
}

void ColonyBuildingScreens::Add(const void* screen, std::function<void()> refresh)
{
    Forget(screen);
    screens_.emplace_back(screen, std::move(refresh));
    // The colony's surface screen, when it is up, stays the installed one and
    // refreshes these screens with its own.
    if (!Brisk::ServiceSlot<ColonyScreens>::Get())
        Brisk::ServiceSlot<ColonyScreens>::Install(this);
}

void ColonyBuildingScreens::Forget(const void* screen)
{
    std::erase_if(screens_, [screen](const auto& entry) { return entry.first == screen; });
    if (screens_.empty())
        Brisk::ServiceSlot<ColonyScreens>::Remove(this);
}

bool ColonyBuildingScreens::HasScreens() const
{
    return !screens_.empty();
}

bool ColonyBuildingScreens::IsOpen(const void* screen) const
{
    return std::any_of(screens_.begin(), screens_.end(), [screen](const auto& entry) { return entry.first == screen; });
}

void ColonyBuildingScreens::RefreshColonyScreens()
{
    // A refresh may close a screen (and so change the list): work on a copy.
    const auto screens = screens_;
    for (const auto& [screen, refresh] : screens) {
        if (IsOpen(screen))
            refresh();
    }
}
