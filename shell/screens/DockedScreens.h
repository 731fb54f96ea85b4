#pragma once

#include "protocol/roles/TradeScreens.h"
#include "screens/colony/ColonyImageCache.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/port/DockRooms.h"
#include "space/DockedScreenHost.h"
#include "ui/Wnd.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brisk {
class DrawList;
}
class ClientColony;
class ClientPlanet;
class ClientStarSystem;
class EarthWnd;
class GalaxySettings;
class StarDockMain;
class TradeWnd;
class WharfholdInfo;
class WharfholdMain;

// The screens a placement puts in place of the view (the trading port's and the star
// dock's picture menus, Earth, a colony's surface) and the trade screen the server opens, for the life of
// the game world. It adds each screen to the client's root draw list, which owns it,
// and follows it only while it is open (a screen may close itself, and the list then
// destroys its parts before it), so it never reaches a screen that is closed or gone. Installed as the session's docked-screen
// host. The client's TradeAnswers hands it the trade messages while no trade screen is
// open; the trade screen it opens is made known to the screen host, which the
// messages then reach.
//
// Without a root draw list nothing opens. A placement naming the screen of the same
// system that is open already keeps it. The robbery reports of the server's notices
// go to the open merchant docks (the screen host knows them) and are dropped while
// those are not open.
class DockedScreens final : public DockedScreenHost, public TradeScreens {
public:
    struct Collaborators {
        Brisk::DrawList* root = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        // The session's Comm alert; nothing when empty.
        std::function<void(bool)> setCommAlert;
        // What the colony screen asks of the session (status line, chat, downloads,
        // the quick actions' view of the ship, the star's light, the screen session);
        // its pictures come from this object's own cache.
        ColonyWnd::Hooks colonyHooks;
        // The open re-creation screen takes the galaxy's answer to its purchase; logged
        // as not handled when empty.
        std::function<void(uint8_t)> recreateResult;
        // The galaxy's closed-Earth flag, read when Earth opens; open when empty.
        std::function<bool()> earthClosed;
        // The galaxy's settings (Earth's U.N. protection); none: the protection counts as given.
        const GalaxySettings* settings = nullptr;
        // The music an opening asks for (the star dock's, the colony's counted); none
        // when empty.
        std::function<void(int track, bool counted)> openingMusic;
        // Puts a full-size screen the server opened (the trade) where the dispatched
        // screens go; it stays at its own place when empty.
        std::function<void(Wnd&)> placeScreen;
        // What the picture menus are handed: the window commands and the screen host's
        // record of the rooms they open themselves.
        DockRooms rooms;
        // The open merchant docks (port information screen), or null.
        std::function<WharfholdInfo*()> openPortInfo;
    };

    explicit DockedScreens(const Collaborators& collaborators);
    ~DockedScreens();
    DockedScreens(const DockedScreens&) = delete;
    DockedScreens& operator=(const DockedScreens&) = delete;

    void OpenPort(ClientStarSystem* system);
    void OpenStarDock(ClientStarSystem* system);
    void OpenEarth(ClientPlanet* earth);
    // The colony's surface; a placement at the colony that is open keeps it.
    void OpenColony(ClientColony* colony);
    void CloseColony();
    // Closes the port, star-dock and Earth screens (open space again).
    void CloseDockedScreens();
    // Closes every screen this object opened, the trade screen too.
    void CloseAll();

    // Each screen while it is open; null from the moment it closes.
    WharfholdMain* GetPort() const;
    StarDockMain* GetStarDock() const;
    EarthWnd* GetEarth() const;
    ColonyWnd* GetColony() const { return colony_.Get(); }
    TradeWnd* GetTrade() const;
    // The colony pictures the surface screens of this game world share.
    ColonyImageCache& ColonyImages() { return colonyImages_; }

    // --- DockedScreenHost
    bool LeaveDockedScreen() override;
    bool IsColonyScreenOpen() const override { return colony_.Get() != nullptr; }
    bool CloseTradeScreen() override;
    bool OfferRecruitResult(int code) override;
    bool ReportRobberyReputation(int32_t figure, int32_t change) override;
    bool ReportRobberyAmount(bool caught, const std::string& text) override;

    // --- TradeScreens, while no trade screen is open
    void SetCommAlert() override;
    void OpenTrade(const TradeOffer& offer) override;
    void HandleTradeStep(const TradeOffer& offer) override;
    void ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets) override;
    void ShowPurchaseResult(uint8_t result, float amount, uint32_t value) override;
    void ShowRecreateResult(uint8_t result, float amount) override;
    void SetMinimumPurchase(uint8_t amount) override;
    void ShowReferralResult(uint8_t result) override;

private:
    // Told by the draw list when a watched screen is destroyed.
    class Watcher : public Wnd {
    public:
        explicit Watcher(DockedScreens& owner);
        void OnElementDestroyed(Brisk::DrawListElement* element) override;

    private:
        DockedScreens& owner_;
    };

    void Show(Wnd* screen, int32_t z);
    void Forget(const Brisk::DrawListElement* screen);
    void ClosePort();
    void CloseStarDock();
    void CloseEarth();

    Collaborators collaborators_;
    Watcher watcher_;
    WndRef<WharfholdMain> port_;
    WndRef<StarDockMain> starDock_;
    WndRef<EarthWnd> earth_;
    WndRef<ColonyWnd> colony_;
    // The colony pictures, loaded once for the game world.
    ColonyImageCache colonyImages_;
    WndRef<TradeWnd> trade_;
    int portSystem_ = -1;
    int starDockSystem_ = -1;
};
