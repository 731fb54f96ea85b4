#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/colony/ColonyDetailRequests.h"
#include "hud/map/SystemHoldingsFilter.h"
#include "protocol/roles/HoldingsScreen.h"

class HoldingsWnd;
class ScreenHost;

// What reaches the holdings screen from below it: the colony-list handler's rows, the
// export's detail requests and the galaxy map's one-system filter. Installed by the
// client for its life, it hands each call to the open holdings screen the host knows.
// With none open the list's calls are dropped (the colony registry still takes the
// rows), and a detail request or a filter is logged as not handled.
class HoldingsAnswers final : public HoldingsScreen, public ColonyDetailRequests, public SystemHoldingsFilter {
public:
    explicit HoldingsAnswers(const ScreenHost& host);
    HoldingsAnswers(const HoldingsAnswers&) = delete;
    HoldingsAnswers& operator=(const HoldingsAnswers&) = delete;

    // --- HoldingsScreen
    void BeginList(uint32_t total, bool clearFirst) override;
    void ShowTotal(uint32_t total) override;
    void AddRow(const HoldingsSummary& row) override;
    void AddColonyDetails(const ClientColony& colony) override;
    void AddHolding(int32_t location) override;
    // --- ColonyDetailRequests
    void RequestColonyDetails(int location) override;
    // --- SystemHoldingsFilter
    void FilterToSystem(int32_t system) override;

private:
    HoldingsWnd* Screen() const;

    const ScreenHost& host_;
    Brisk::ScopedService<HoldingsScreen> listInstalled_ {*this};
    Brisk::ScopedService<ColonyDetailRequests> requestsInstalled_ {*this};
    Brisk::ScopedService<SystemHoldingsFilter> filterInstalled_ {*this};
};
