#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/colony/ColonyDetailRequests.h"
#include "hud/map/SystemHoldingsFilter.h"
#include "protocol/roles/HoldingsScreen.h"
#include "screens/holdings/HoldingsWnd.h"
#include "ui/WndRef.h"

namespace ScreenTest {

// The shell's holdings answers as the screen tests need them (the shell sits above the
// screens): the colony-list handler's rows, the export's detail requests and the galaxy
// map's filter go to the holdings screen the test made known with `Track`, while it is
// open; after it closes they reach nothing.
class OpenHoldingsScreen final : public HoldingsScreen, public ColonyDetailRequests, public SystemHoldingsFilter {
public:
    HoldingsWnd* Track(HoldingsWnd* screen)
    {
        screen_ = screen;
        return screen;
    }
    HoldingsWnd* Screen() const { return screen_.Get(); }

    void BeginList(uint32_t total, bool clearFirst) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->BeginList(total, clearFirst);
    }
    void ShowTotal(uint32_t total) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->ShowTotal(total);
    }
    void AddRow(const HoldingsSummary& row) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->AddRow(row);
    }
    void AddColonyDetails(const ClientColony& colony) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->AddColonyDetails(colony);
    }
    void AddHolding(int32_t location) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->AddHolding(location);
    }
    void RequestColonyDetails(int location) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->RequestColonyDetails(location);
    }
    void FilterToSystem(int32_t system) override
    {
        if (HoldingsWnd* screen = Screen())
            screen->FilterToSystem(system);
    }

private:
    WndRef<HoldingsWnd> screen_;
    Brisk::ScopedService<HoldingsScreen> listInstalled_ {*this};
    Brisk::ScopedService<ColonyDetailRequests> requestsInstalled_ {*this};
    Brisk::ScopedService<SystemHoldingsFilter> filterInstalled_ {*this};
};

}  // namespace ScreenTest
