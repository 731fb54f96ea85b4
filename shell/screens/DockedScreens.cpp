/*
 * Puts the docked screens and the trade screen on the root draw list and follows them through refs
 * that turn null once a screen closes. An opening first checks whether it can or need go ahead,
 * then closes the docked screen in place, builds the new one, stores its ref and shows it. Trade
 * is kept apart: it lies on another layer and opens over a docked screen without closing it. A
 * watcher hears of destroyed screens and clears the system numbers kept beside the port and
 * star-dock refs. Robbery, store and re-creation messages are handed on to other objects.
 */
#include "shell/screens/DockedScreens.h"

#include "shell/screens/OpeningMusic.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/ElementRegistry.h"
#include "game/galaxy/ClientStarSystem.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/port/EarthWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/TradeWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/port/WharfholdMain.h"
#include "screens/store/PremiumStoreAnswers.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenKind.h"

#include <utility>

namespace {

// Docked screens lie under every floating screen and HUD window.
constexpr int32_t kDockedScreenZ = 200;

} // namespace

DockedScreens::Watcher::Watcher(DockedScreens& owner)
    : owner_(owner)
{
    // In no list itself, but a watcher must be known to the registry to be told.
    Brisk::ElementRegistry::Instance().Enter(this);
}

void DockedScreens::Watcher::OnElementDestroyed(Brisk::DrawListElement* element)
{
    owner_.Forget(element);
}

DockedScreens::DockedScreens(const Collaborators& collaborators)
    : collaborators_(collaborators)
    , watcher_(*this)
    , colonyImages_(collaborators.width, collaborators.height)
{
    // Installed last, when the members are ready, since the session can reach this object from
    // here on.
    Brisk::ServiceSlot<DockedScreenHost>::Install(this);
}

DockedScreens::~DockedScreens()
{
    // The screens are closed while the watcher, the refs and the picture cache still exist,
    // because an open colony screen holds a pointer to that cache. The host slot is given up only
    // afterwards, so it still answers during the closing.
    CloseAll();
    Brisk::ServiceSlot<DockedScreenHost>::Remove(this);
}

// Takes a screen just made with new and gives it to the root list, which owns it from the Add on;
// nothing here deletes it. Callers check beforehand that there is a root, as it is used here
// without a test. The layer and the draw list are set before the screen goes in, and the watcher
// is added so that Forget runs when the screen is destroyed.
void DockedScreens::Show(Wnd* screen, int32_t z)
{
    screen->SetZ(z, false);
    screen->SetDrawList(collaborators_.root);
    collaborators_.root->Add(screen, false);
    screen->OnAttached();
    screen->Invalidate();
    Brisk::ElementRegistry::Instance().AddWatcher(screen, &watcher_);
}

WharfholdMain* DockedScreens::GetPort() const
{
    return port_.Get();
}

StarDockMain* DockedScreens::GetStarDock() const
{
    return starDock_.Get();
}

EarthWnd* DockedScreens::GetEarth() const
{
    return earth_.Get();
}

TradeWnd* DockedScreens::GetTrade() const
{
    return trade_.Get();
}

void DockedScreens::OpenPort(ClientStarSystem* system)
{
    // No system counts as -1. With the port of system 7 open, a call for 7 keeps it and a call for
    // 8 replaces it. The ref is tested as well, since -1 is also the number kept while no port is
    // open, and without that test a port with no system would never open.
    const int systemId = system ? system->GetId() : -1;
    if (!collaborators_.root || (port_ && portSystem_ == systemId))
        return;
    // One docked screen at a time.
    CloseDockedScreens();
    auto* port = new WharfholdMain(system, 0, 0, collaborators_.width, collaborators_.height, collaborators_.rooms);
    // The ref and the system number are set before Show, so code that runs while the screen is
    // attached already finds the port open.
    port_ = port;
    portSystem_ = systemId;
    Show(port, kDockedScreenZ);
}

void DockedScreens::OpenStarDock(ClientStarSystem* system)
{
    const int systemId = system ? system->GetId() : -1;
    if (!collaborators_.root || (starDock_ && starDockSystem_ == systemId))
        return;
    CloseDockedScreens();
    auto* dock = new StarDockMain(system, 0, 0, collaborators_.width, collaborators_.height, collaborators_.rooms);
    starDock_ = dock;
    starDockSystem_ = systemId;
    Show(dock, kDockedScreenZ);
    if (collaborators_.openingMusic)
        collaborators_.openingMusic(OpeningMusic::kStarDockTrack, false);
}

void DockedScreens::OpenEarth(ClientPlanet* earth)
{
    // Asked for before anything closes, so a missing setup leaves the present screen up. Unlike
    // the other docked screens, Earth has no check for being open already: a second call closes
    // the screen and builds a new one.
    const std::optional<PortScreenSetup> setup = collaborators_.rooms.RoomSetup("OpenEarth");
    if (!collaborators_.root || !setup)
        return;
    CloseDockedScreens();
    auto* screen = new EarthWnd(setup->Panel(), earth, 0, 0, collaborators_.width, collaborators_.height, collaborators_.earthClosed && collaborators_.earthClosed(),
                                collaborators_.settings);
    earth_ = screen;
    Show(screen, kDockedScreenZ);
}

void DockedScreens::OpenColony(ClientColony* colony)
{
    // Compares the colony pointer that the open screen holds, so no separate number has to be kept
    // or cleared for it.
    if (!collaborators_.root || (colony_ && colony_->GetColony() == colony))
        return;
    CloseDockedScreens();
    // Works on a copy, so the shared hooks stay whole for the next opening when this set is moved
    // into the screen. The images pointer leads to this object's own cache.
    ColonyWnd::Hooks hooks = collaborators_.colonyHooks;
    hooks.images = &colonyImages_;
    auto* screen = new ColonyWnd(colony, 0, 0, collaborators_.width, collaborators_.height, std::move(hooks));
    colony_ = screen;
    Show(screen, kDockedScreenZ);
    if (collaborators_.openingMusic)
        collaborators_.openingMusic(OpeningMusic::kColonyTrack, true);
}

void DockedScreens::CloseColony()
{
    // The ref is emptied before the screen is told to close, so a call that comes back in during
    // the closing finds no colony open and can't close it twice. The other closing methods follow
    // the same order.
    if (ColonyWnd* colony = std::exchange(colony_, nullptr).Get()) {
        colony->CloseBuildingScreens();
        colony->Close();
    }
}

void DockedScreens::ClosePort()
{
    if (WharfholdMain* port = std::exchange(port_, nullptr).Get())
        port->CloseSubScreens();
    portSystem_ = -1;
}

void DockedScreens::CloseStarDock()
{
    if (StarDockMain* dock = std::exchange(starDock_, nullptr).Get())
        dock->CloseSubScreens();
    starDockSystem_ = -1;
}

void DockedScreens::CloseEarth()
{
    if (EarthWnd* earth = std::exchange(earth_, nullptr).Get())
        earth->Close();
}

void DockedScreens::CloseDockedScreens()
{
    CloseColony();
    CloseEarth();
    CloseStarDock();
    ClosePort();
}

void DockedScreens::CloseAll()
{
    CloseDockedScreens();
    if (TradeWnd* trade = std::exchange(trade_, nullptr).Get())
        trade->Close();
}

// Runs for whichever watched screen was destroyed and looks at the refs, not at the element. That
// matters when a port is replaced: if the old one is destroyed after the new one is stored, the
// port ref is set and the new system number is kept.
void DockedScreens::Forget(const Brisk::DrawListElement*)
{
    // The screens' refs answer null once a screen closed; the places go with them.
    if (!port_)
        portSystem_ = -1;
    if (!starDock_)
        starDockSystem_ = -1;
}

bool DockedScreens::LeaveDockedScreen()
{
    // Asks the first open screen in this order to leave by its own way out, and doesn't empty the
    // ref itself. True means that a screen was asked, not that it has gone.
    if (colony_)
        colony_->LeaveColony(false);
    else if (earth_)
        earth_->LeaveEarth();
    else if (starDock_)
        starDock_->LeaveDock();
    else if (port_)
        port_->LeavePort();
    else
        return false;
    return true;
}

bool DockedScreens::CloseTradeScreen()
{
    TradeWnd* trade = std::exchange(trade_, nullptr).Get();
    if (!trade)
        return false;
    trade->Close();
    return true;
}

bool DockedScreens::OfferRecruitResult(int code)
{
    // False both when Earth is not open and when its screen doesn't take the code, so the caller
    // can't tell the two apart.
    return earth_ && earth_->HandleRecruitResult(code);
}

bool DockedScreens::ReportRobberyReputation(int32_t figure, int32_t change)
{
    WharfholdInfo* docks = collaborators_.openPortInfo ? collaborators_.openPortInfo() : nullptr;
    if (docks)
        docks->SetReputationReport(figure, change);
    return docks != nullptr;
}

bool DockedScreens::ReportRobberyAmount(bool caught, const std::string& text)
{
    WharfholdInfo* docks = collaborators_.openPortInfo ? collaborators_.openPortInfo() : nullptr;
    if (!docks)
        return false;
    if (caught)
        docks->SetCaughtAmount(text);
    else
        docks->SetRobbedCashAmount(text);
    return true;
}

void DockedScreens::SetCommAlert()
{
    if (collaborators_.setCommAlert)
        collaborators_.setCommAlert(true);
}

void DockedScreens::OpenTrade(const TradeOffer& offer)
{
    // As with Earth, the setup is fetched first, so without one a trade screen that is open stays
    // as it was.
    const std::optional<PortScreenSetup> setup = collaborators_.rooms.RoomSetup("OpenTrade");
    if (!collaborators_.root || !setup)
        return;
    // The old trade screen goes before the new one is built, so the ref never has to stand for
    // two.
    if (TradeWnd* old = std::exchange(trade_, nullptr).Get())
        old->Close();
    auto* trade = new TradeWnd(*setup, static_cast<int32_t>(offer.partnerId), offer.flag, offer.partnerName,
                               static_cast<int32_t>(offer.second));
    trade_ = trade;
    Show(trade, InterfaceScreen::kLayer);
    // Known to the screen host as the open trade, which the trade steps reach.
    collaborators_.rooms.Track(ScreenKind::Trade, *trade);
    // Placed only after it has been shown and tracked, so the callback gets a screen that is
    // already on the draw list and known to the host.
    if (collaborators_.placeScreen)
        collaborators_.placeScreen(*trade);
    // Always a new history step, also over a trade screen that was open.
    PushScreenHistory(NumberOf(ScreenKind::Trade), static_cast<int32_t>(offer.partnerId), 0.0f, -1);
}

// The steps below belong to an open trade screen or to the premium store; with
// neither open they have nothing to change.
void DockedScreens::HandleTradeStep(const TradeOffer&)
{
    Brisk::LogNotHandled("TradeWnd", "HandleTradeStep");
}

void DockedScreens::ShowTradeablePlanets(const std::vector<TradeablePlanet>&)
{
    Brisk::LogNotHandled("TradeWnd", "ShowTradeablePlanets");
}

void DockedScreens::ShowPurchaseResult(uint8_t result, float amount, uint32_t value)
{
    PremiumStoreAnswers::PurchaseResult(result, amount, value);
}

void DockedScreens::ShowRecreateResult(uint8_t result, float)
{
    // Only the result code is handed on; the amount that comes with it is not used.
    if (collaborators_.recreateResult)
        collaborators_.recreateResult(result);
    else
        Brisk::LogNotHandled("TradeScreens", "ShowRecreateResult");
}

void DockedScreens::SetMinimumPurchase(uint8_t amount)
{
    PremiumStoreAnswers::PromoDollarsUsed(amount);
}

void DockedScreens::ShowReferralResult(uint8_t result)
{
    PremiumStoreAnswers::ReferralResult(result);
}
