/*
 * Keeps one non-owning pointer per screen and hands each server result straight to the screen it
 * belongs to, inside the same call, with no queue for a screen that opens later. The setters and
 * Forget change a pointer first and then run UpdateInstallation, which works out from the pointers
 * whether the hub should occupy the PortScreens slot. The result methods only read the pointers,
 * so they depend on each screen having registered and on its leaving before it is destroyed.
 */
#include "screens/port/PortScreensHub.h"

#include "engine/core/ServiceSlot.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/WharfholdInfo.h"

#include <algorithm>
#include <cstdint>

PortScreensHub& PortScreensHub::Instance()
{
    static PortScreensHub hub;
    return hub;
}

void PortScreensHub::SetBank(BankWnd* bank)
{
    // Passing null unregisters the screen as well, since the slot is decided from the pointers
    // after the change.
    bank_ = bank;
    UpdateInstallation();
}

void PortScreensHub::SetPolice(PoliceWnd* police)
{
    police_ = police;
    UpdateInstallation();
}

void PortScreensHub::SetPortInfo(WharfholdInfo* info)
{
    info_ = info;
    UpdateInstallation();
}

void PortScreensHub::SetShipyard(ShipyardWnd* shipyard)
{
    shipyard_ = shipyard;
    UpdateInstallation();
}

void PortScreensHub::SetAtomSmasher(AtomSmasher* smasher)
{
    smasher_ = smasher;
    UpdateInstallation();
}

void PortScreensHub::SetRefinery(RefineryWnd* refinery)
{
    refinery_ = refinery;
    UpdateInstallation();
}

bool PortScreensHub::ShowAtomSmasherResult(uint8_t result)
{
    if (!smasher_)
        return false;
    smasher_->ShowConvertResult(result);
    return true;
}

bool PortScreensHub::ShowRefinerySellResult(uint8_t result, uint32_t value)
{
    if (!refinery_)
        return false;
    refinery_->ShowSellResult(result, value);
    return true;
}

void PortScreensHub::SetBar(LoneStarWnd* bar)
{
    bar_ = bar;
    UpdateInstallation();
}

// Compares addresses instead of taking a type, so one call serves every kind of screen. A screen
// whose place was already taken by a newer one of its kind matches nothing and leaves the newer
// one registered. Null matches only pointers that are already null.
void PortScreensHub::Forget(const void* screen)
{
    if (screen == bar_)
        bar_ = nullptr;
    if (screen == bank_)
        bank_ = nullptr;
    if (screen == police_)
        police_ = nullptr;
    if (screen == info_)
        info_ = nullptr;
    if (screen == shipyard_)
        shipyard_ = nullptr;
    if (screen == smasher_)
        smasher_ = nullptr;
    if (screen == refinery_)
        refinery_ = nullptr;
    UpdateInstallation();
}

void PortScreensHub::UpdateInstallation()
{
    // A new screen pointer has to be added to this condition as well as to Forget. Otherwise the
    // hub would leave the slot while that screen was the only one registered.
    if (bank_ || police_ || info_ || shipyard_ || smasher_ || refinery_ || bar_)
        Brisk::ServiceSlot<PortScreens>::Install(this);
    else
        Brisk::ServiceSlot<PortScreens>::Remove(this);
}

bool PortScreensHub::ShowStationTradeResult(uint8_t result, uint32_t value)
{
    if (!info_)
        return false;
    // The cast keeps the bits, so 4294967295 arrives as -1, unlike the counts for the bar, which
    // are capped.
    info_->ShowTradeResult(result, static_cast<int32_t>(value));
    return true;
}

bool PortScreensHub::ShowShipyardResult(uint8_t result, uint32_t value)
{
    if (!shipyard_)
        return false;
    shipyard_->HandleResult(result, static_cast<int32_t>(value));
    return true;
}

bool PortScreensHub::ShowRobberyResult(uint8_t result)
{
    if (!info_)
        return false;
    info_->HandleRobberyResult(result);
    return true;
}

bool PortScreensHub::ShowBankResult(uint8_t result, uint32_t value)
{
    if (!bank_)
        return false;
    bank_->HandleResult(result, static_cast<int32_t>(value));
    return true;
}

bool PortScreensHub::ShowPoliceResult(const PoliceResult& result)
{
    if (!police_)
        return false;
    police_->HandlePoliceAnswer(result);
    return true;
}

bool PortScreensHub::OfferColonists(uint32_t count)
{
    if (!bar_)
        return false;
    // The cap keeps a large count positive: 3000000000 becomes 2147483647 instead of turning
    // negative in the cast.
    bar_->OfferColonists(static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)));
    return true;
}

bool PortScreensHub::SetColonistsTaken(uint32_t count)
{
    if (!bar_)
        return false;
    bar_->SetColonistsTaken(static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)));
    return true;
}

bool PortScreensHub::ShowBarAnswer(const BarAnswer& answer)
{
    if (!bar_)
        return false;
    bar_->HandleBarAnswer(answer);
    return true;
}

bool PortScreensHub::ShowRecruitResult(uint32_t value)
{
    if (!bar_)
        return false;
    bar_->ShowRecruitResult(static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)));
    return true;
}

bool PortScreensHub::ShowDiceGame(const DiceGame& game)
{
    if (!bar_)
        return false;
    bar_->HandleDiceGame(game);
    return true;
}
