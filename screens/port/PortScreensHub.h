#pragma once

#include "protocol/roles/PortScreens.h"

class AtomSmasher;
class BankWnd;
class LoneStarWnd;
class PoliceWnd;
class RefineryWnd;
class ShipyardWnd;
class WharfholdInfo;

// The station messages' way to the port and star-dock screens that are open now: each
// screen registers itself while it is open, and the hub is the installed PortScreens
// while at least one is registered, so a message for a screen that is not open is
// answered false (dropped) and, with none open, logged as not handled by its caller.
// The bar takes the lounge's answers, the atom smasher and the refinery their results;
// each answers false here until it registers. Main thread only; a screen unregisters
// before it is destroyed.
class PortScreensHub : public PortScreens {
public:
    static PortScreensHub& Instance();

    void SetBank(BankWnd* bank);
    void SetPolice(PoliceWnd* police);
    void SetPortInfo(WharfholdInfo* info);
    void SetShipyard(ShipyardWnd* shipyard);
    void SetAtomSmasher(AtomSmasher* smasher);
    void SetRefinery(RefineryWnd* refinery);
    void SetBar(LoneStarWnd* bar);
    // A screen forgets itself as it closes.
    void Forget(const void* screen);

    BankWnd* GetBank() const { return bank_; }
    PoliceWnd* GetPolice() const { return police_; }
    WharfholdInfo* GetPortInfo() const { return info_; }
    LoneStarWnd* GetBar() const { return bar_; }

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

private:
    PortScreensHub() = default;
    // Installed while any screen is registered, removed with the last.
    void UpdateInstallation();

    BankWnd* bank_ = nullptr;
    PoliceWnd* police_ = nullptr;
    WharfholdInfo* info_ = nullptr;
    ShipyardWnd* shipyard_ = nullptr;
    AtomSmasher* smasher_ = nullptr;
    RefineryWnd* refinery_ = nullptr;
    LoneStarWnd* bar_ = nullptr;
};
