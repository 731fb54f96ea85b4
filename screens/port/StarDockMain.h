#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/LiveRef.h"
#include "screens/port/DockRooms.h"
#include "ui/ScreenKind.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>

namespace Brisk {
class Sprite;
}
class BankWnd;
class ButtonWnd;
class ClientStarSystem;
class PoliceWnd;
class ShipyardWnd;
class StarbaseFastButtons;

// The picture menu of a star dock: one full-screen picture of the dock with hot spots
// for the shipyard, the bank, the police headquarters and the token store, and an exit
// button that leaves the dock. A click opens what it was pressed and released on;
// pressing in one spot and releasing in another opens nothing. The shipyard, the bank
// and the police open over the dock as its children (one of each at a time) and
// forget themselves as they close; each is made known to the screen host as the open
// screen of its kind, so the server's answers reach it. The token store opens the
// premium store screen, as the game menu's "Admirals Club" does, through the window
// commands the dock is handed (without them it is logged as not handled).
//
// A missing picture leaves the menu black (and the image reader's error box); without
// a star system the exit sends nothing.
class StarDockMain : public Wnd {
public:
    static constexpr int32_t kExitId = 1;
    static constexpr int32_t kSubScreenId = 57200;
    static constexpr int32_t kBankKind = NumberOf(ScreenKind::Bank);
    static constexpr int32_t kPoliceKind = NumberOf(ScreenKind::Police);
    static constexpr int32_t kShipyardKind = NumberOf(ScreenKind::Shipyard);

    // The four hot spots, in the order a click tries them.
    enum Spot { kShipyard = 0, kBank = 1, kPolice = 2, kTokenStore = 3, kNoSpot = -1 };

    StarDockMain(ClientStarSystem* system, int32_t x, int32_t y, int32_t width, int32_t height, DockRooms rooms = {});
    ~StarDockMain() override;

    // --- window
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // Left and top edges are outside, right and bottom edges inside.
    static bool Inside(const Brisk::Rect& spot, int32_t x, int32_t y);
    // The hot spots authored for a 1024 x 768 screen, for the normal or the other dock;
    // the menu scales them to its own size.
    static Brisk::Rect AuthoredSpot(Spot spot, bool alternativeDock);
    // The first hot spot that holds the point, or kNoSpot.
    Spot SpotAt(int32_t x, int32_t y) const;

    void OpenBank(bool withHistory);
    void OpenPolice(bool withHistory);
    void OpenShipyard(bool withHistory);
    // Sends the leave request for the dock's system.
    void LeaveDock();
    // Closes the open sub-screens and the dock itself.
    void CloseSubScreens();

    BankWnd* GetBank() const { return bank_; }
    PoliceWnd* GetPolice() const { return police_; }
    ShipyardWnd* GetShipyard() const { return shipyard_; }
    ButtonWnd* GetExitButton() const { return exit_; }
    StarbaseFastButtons* GetFastButtons() const { return fastButtons_; }
    const Brisk::Rect& GetSpot(Spot spot) const { return spots_[spot]; }

private:
    void AttachSubScreen(Wnd* screen, ScreenKind kind, bool withHistory);

    Brisk::LiveRef<ClientStarSystem> system_;
    DockRooms rooms_;
    bool alternativeDock_ = false;
    std::unique_ptr<Brisk::Sprite> picture_;
    Brisk::Rect spots_[4];
    Brisk::Rect exitRect_;
    std::unique_ptr<ButtonWnd> ownExit_;
    ButtonWnd* exit_ = nullptr;
    BankWnd* bank_ = nullptr;
    PoliceWnd* police_ = nullptr;
    ShipyardWnd* shipyard_ = nullptr;
    StarbaseFastButtons* fastButtons_ = nullptr;
    Spot pressed_ = kNoSpot;
};
