#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/PortScreens.h"
#include "ui/ScreenKind.h"

#include <functional>

class ClientCommodity;
class ScreenHost;
class StarDockMain;

// The station messages' way to the port, star-dock and bar screens (and the colony's
// atom smasher and refinery, whose results come as station results): each answer goes
// to the open screen of its kind, which the screen host knows, as a call of that
// screen's own. An answer for a kind with no screen open is answered false, so the
// message handler's own fallback runs (a resource conversion result tries the next
// screen; a police result then leaves the credits alone). Installed as `PortScreens`
// for its life, which is the client's. Main thread only.
//
// A change of a station's goods reaches the screens that list them (`StationChanged`).
class PortAnswers final : public PortScreens {
public:
    // `starDock` answers the open star dock, whose rooms (shipyard, bank, police) are
    // refreshed with it; null when none is open.
    PortAnswers(ScreenHost& host, std::function<StarDockMain*()> starDock);

    bool ShowStationTradeResult(uint8_t result, uint32_t value) override;
    bool ShowShipyardResult(uint8_t result, uint32_t value) override;
    bool ShowAtomSmasherResult(uint8_t result) override;
    bool ShowRefinerySellResult(uint8_t result, uint32_t value) override;
    bool ShowBankResult(uint8_t result, uint32_t value) override;
    bool ShowPoliceResult(const PoliceResult& result) override;
    bool ShowRobberyResult(uint8_t result) override;
    bool OfferColonists(uint32_t count) override;
    bool SetColonistsTaken(uint32_t count) override;
    bool ShowBarAnswer(const BarAnswer& answer) override;
    bool ShowRecruitResult(uint32_t value) override;
    bool ShowDiceGame(const DiceGame& game) override;

    // The docked station's goods changed: with `changed` (one commodity) the merchant
    // docks, the star dock's shipyard rows of that item and the sell screen list
    // again; without, the merchant docks, the bar and the open star dock's rooms
    // (a shipyard, bank or police screen opened on its own is left as it is).
    void StationChanged(const ClientCommodity* changed);

private:
    // The open screen of `kind` when it is a room of the open star dock.
    template <typename Room>
    Room* DockRoom(ScreenKind kind, const StarDockMain* dock) const;

    ScreenHost& host_;
    std::function<StarDockMain*()> starDock_;
    Brisk::ScopedService<PortScreens> installed_;
};
