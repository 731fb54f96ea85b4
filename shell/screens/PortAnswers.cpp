/*
 * Looks up the open screen of one kind in the screen host for each server answer, calls one method
 * on it and returns whether such a screen was found. A true return therefore says nothing about
 * whether the trade, purchase or robbery itself succeeded. No screen pointer is kept between
 * calls, so a screen that has closed is simply not found the next time. StationChanged instead
 * passes one change on to several screens, and checks the shipyard, bank and police against the
 * star dock open at that moment.
 */
#include "shell/screens/PortAnswers.h"

#include "screens/bar/LoneStarWnd.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/JettisonWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdInfo.h"
#include "shell/screens/ScreenHost.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// A count or code from the wire as the screens take it: past the largest int32 it
// stays at the largest.
int32_t Capped(uint32_t value)
{
    // The cap comes before the cast because a larger value would turn negative as an int32: 5
    // stays 5, while 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

}  // namespace

// installed_ is the last member, so the host and the star dock function are set before this object
// can be reached as the service, and it is withdrawn before they are destroyed.
PortAnswers::PortAnswers(ScreenHost& host, std::function<StarDockMain*()> starDock)
    : host_(host), starDock_(std::move(starDock)), installed_(*this)
{
}

template <typename Room>
Room* PortAnswers::DockRoom(ScreenKind kind, const StarDockMain* dock) const
{
    Room* room = dock ? host_.OpenScreen<Room>(kind) : nullptr;
    // The kind alone is not enough: a screen opened on its own has another parent than the dock
    // and is answered as null, as is everything when no dock is open.
    return room && room->GetParentWnd() == dock ? room : nullptr;
}

bool PortAnswers::ShowStationTradeResult(uint8_t result, uint32_t value)
{
    WharfholdInfo* info = host_.OpenScreen<WharfholdInfo>(ScreenKind::PortInfo);
    // The value keeps its 32 bits and is read as signed, so 4294967295 arrives as -1; Capped would
    // turn it into 2147483647 instead.
    if (info)
        info->ShowTradeResult(result, static_cast<int32_t>(value));
    return info != nullptr;
}

bool PortAnswers::ShowShipyardResult(uint8_t result, uint32_t value)
{
    ShipyardWnd* shipyard = host_.OpenScreen<ShipyardWnd>(ScreenKind::Shipyard);
    if (shipyard)
        shipyard->HandleResult(result, static_cast<int32_t>(value));
    return shipyard != nullptr;
}

bool PortAnswers::ShowAtomSmasherResult(uint8_t result)
{
    AtomSmasher* smasher = host_.OpenScreen<AtomSmasher>(ScreenKind::AtomSmasher);
    if (smasher)
        smasher->ShowConvertResult(result);
    return smasher != nullptr;
}

bool PortAnswers::ShowRefinerySellResult(uint8_t result, uint32_t value)
{
    RefineryWnd* refinery = host_.OpenScreen<RefineryWnd>(ScreenKind::Refinery);
    // Unlike the trade, shipyard and bank results, the value is handed on here without a cast.
    if (refinery)
        refinery->ShowSellResult(result, value);
    return refinery != nullptr;
}

bool PortAnswers::ShowBankResult(uint8_t result, uint32_t value)
{
    BankWnd* bank = host_.OpenScreen<BankWnd>(ScreenKind::Bank);
    if (bank)
        bank->HandleResult(result, static_cast<int32_t>(value));
    return bank != nullptr;
}

bool PortAnswers::ShowPoliceResult(const PoliceResult& result)
{
    PoliceWnd* police = host_.OpenScreen<PoliceWnd>(ScreenKind::Police);
    if (police)
        police->HandlePoliceAnswer(result);
    return police != nullptr;
}

bool PortAnswers::ShowRobberyResult(uint8_t result)
{
    WharfholdInfo* info = host_.OpenScreen<WharfholdInfo>(ScreenKind::PortInfo);
    if (info)
        info->HandleRobberyResult(result);
    return info != nullptr;
}

bool PortAnswers::OfferColonists(uint32_t count)
{
    LoneStarWnd* bar = host_.OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    if (bar)
        bar->OfferColonists(Capped(count));
    return bar != nullptr;
}

bool PortAnswers::SetColonistsTaken(uint32_t count)
{
    LoneStarWnd* bar = host_.OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    if (bar)
        bar->SetColonistsTaken(Capped(count));
    return bar != nullptr;
}

bool PortAnswers::ShowBarAnswer(const BarAnswer& answer)
{
    LoneStarWnd* bar = host_.OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    if (bar)
        bar->HandleBarAnswer(answer);
    return bar != nullptr;
}

bool PortAnswers::ShowRecruitResult(uint32_t value)
{
    LoneStarWnd* bar = host_.OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    if (bar)
        bar->ShowRecruitResult(Capped(value));
    return bar != nullptr;
}

bool PortAnswers::ShowDiceGame(const DiceGame& game)
{
    LoneStarWnd* bar = host_.OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    if (bar)
        bar->HandleDiceGame(game);
    return bar != nullptr;
}

void PortAnswers::StationChanged(const ClientCommodity* changed)
{
    // The merchant docks list the station's goods, whichever of them changed.
    if (WharfholdInfo* info = host_.OpenScreen<WharfholdInfo>(ScreenKind::PortInfo))
        info->Refresh();
    // Asked once per change, so the shipyard, bank and police are all compared with the same dock.
    const StarDockMain* dock = starDock_ ? starDock_() : nullptr;
    ShipyardWnd* shipyard = DockRoom<ShipyardWnd>(ScreenKind::Shipyard, dock);
    if (changed) {
        if (shipyard)
            shipyard->RebuildItemLists(false, changed);
        if (JettisonWnd* jettison = host_.OpenScreen<JettisonWnd>(ScreenKind::Jettison))
            jettison->RebuildCargoList(true);
        // A single commodity ends here, which leaves the bar, bank and police untouched.
        return;
    }
    if (LoneStarWnd* bar = host_.OpenScreen<LoneStarWnd>(ScreenKind::Bar))
        bar->Refresh();
    if (shipyard)
        shipyard->RebuildItemLists(false, nullptr);
    if (BankWnd* bank = DockRoom<BankWnd>(ScreenKind::Bank, dock))
        bank->Refresh();
    if (PoliceWnd* police = DockRoom<PoliceWnd>(ScreenKind::Police, dock))
        police->Refresh();
}
