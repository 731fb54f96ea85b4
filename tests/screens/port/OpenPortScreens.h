#pragma once

#include "engine/draw/DrawList.h"
#include "protocol/roles/PortScreens.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/WharfholdInfo.h"

#include <algorithm>
#include <cstdint>

// The station messages' answers as the screens' tests give them. The client's own (the
// shell's PortAnswers, which finds the open screen of each kind through the screen
// host) is not in these programs: this finds the open screen of each kind among the
// test window's screens instead and calls it as the client's does. A kind with no open
// screen answers false. A test installs it (Brisk::ScopedService<PortScreens>) for the
// message it hands to a handler, so between messages no port screen answers.
namespace PortTest {

class OpenPortScreens final : public PortScreens {
public:
    explicit OpenPortScreens(const Brisk::DrawList& list) : list_(list) {}

    bool ShowStationTradeResult(uint8_t result, uint32_t value) override
    {
        return Reach<WharfholdInfo>([&](WharfholdInfo& screen) { screen.ShowTradeResult(result, static_cast<int32_t>(value)); });
    }
    bool ShowShipyardResult(uint8_t result, uint32_t value) override
    {
        return Reach<ShipyardWnd>([&](ShipyardWnd& screen) { screen.HandleResult(result, static_cast<int32_t>(value)); });
    }
    bool ShowAtomSmasherResult(uint8_t result) override
    {
        return Reach<AtomSmasher>([&](AtomSmasher& screen) { screen.ShowConvertResult(result); });
    }
    bool ShowRefinerySellResult(uint8_t result, uint32_t value) override
    {
        return Reach<RefineryWnd>([&](RefineryWnd& screen) { screen.ShowSellResult(result, value); });
    }
    bool ShowBankResult(uint8_t result, uint32_t value) override
    {
        return Reach<BankWnd>([&](BankWnd& screen) { screen.HandleResult(result, static_cast<int32_t>(value)); });
    }
    bool ShowPoliceResult(const PoliceResult& result) override
    {
        return Reach<PoliceWnd>([&](PoliceWnd& screen) { screen.HandlePoliceAnswer(result); });
    }
    bool ShowRobberyResult(uint8_t result) override
    {
        return Reach<WharfholdInfo>([&](WharfholdInfo& screen) { screen.HandleRobberyResult(result); });
    }
    bool OfferColonists(uint32_t count) override
    {
        return Reach<LoneStarWnd>([&](LoneStarWnd& screen) { screen.OfferColonists(Capped(count)); });
    }
    bool SetColonistsTaken(uint32_t count) override
    {
        return Reach<LoneStarWnd>([&](LoneStarWnd& screen) { screen.SetColonistsTaken(Capped(count)); });
    }
    bool ShowBarAnswer(const BarAnswer& answer) override
    {
        return Reach<LoneStarWnd>([&](LoneStarWnd& screen) { screen.HandleBarAnswer(answer); });
    }
    bool ShowRecruitResult(uint32_t value) override
    {
        return Reach<LoneStarWnd>([&](LoneStarWnd& screen) { screen.ShowRecruitResult(Capped(value)); });
    }
    bool ShowDiceGame(const DiceGame& game) override
    {
        return Reach<LoneStarWnd>([&](LoneStarWnd& screen) { screen.HandleDiceGame(game); });
    }

private:
    // The last open screen of the kind in the window's list, called; false with none.
    template <typename Screen, typename Call>
    bool Reach(Call call) const
    {
        Screen* found = nullptr;
        for (Brisk::DrawListElement* element : list_.Elements()) {
            auto* screen = dynamic_cast<Screen*>(element);
            if (screen && !screen->IsClosed())
                found = screen;
        }
        if (found)
            call(*found);
        return found != nullptr;
    }
    static int32_t Capped(uint32_t value) { return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)); }

    const Brisk::DrawList& list_;
};

}  // namespace PortTest
