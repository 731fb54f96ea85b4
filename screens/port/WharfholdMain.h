#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/LiveRef.h"
#include "screens/port/DockRooms.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>

namespace Brisk {
class Sprite;
}
class ClientStarSystem;
class PortFastButtons;
class WharfholdInfo;

// The picture menu of a trading port: one full-screen picture of the port with hot
// spots for the merchant docks, the bar, the inn and the exit. A click on the docks
// opens the merchant docks over the menu (one at a time), made known to the screen host
// as the open port information screen; the bar and the inn open through the window
// commands the menu is handed, and the bar's spot closes the bar when it is open. The exit, or any click while the system has no port record, leaves the port.
// A missing picture leaves the menu
// black; without a star system the leave request is not sent.
class WharfholdMain : public Wnd {
public:
    enum Spot { kDocks = 0, kExit = 1, kBar = 2, kInn = 3, kNoSpot = -1 };

    WharfholdMain(ClientStarSystem* system, int32_t x, int32_t y, int32_t width, int32_t height, DockRooms rooms = {});
    ~WharfholdMain() override;

    // --- window
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    // Puts the port's quick-action column (F1 to F7) over the picture.
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // The hot spots authored for a 1024 x 768 screen; the menu scales them to its size.
    static Brisk::Rect AuthoredSpot(Spot spot);
    Spot SpotAt(int32_t x, int32_t y) const;
    const Brisk::Rect& GetSpot(Spot spot) const { return spots_[spot]; }

    void OpenMerchantDocks();
    // Opens the bar, or closes the open one.
    void ToggleBar();
    void LeavePort();
    // Closes the merchant docks and the menu itself.
    void CloseSubScreens();

    WharfholdInfo* GetMerchantDocks() const { return docks_; }
    PortFastButtons* GetFastButtons() const { return fastButtons_; }

private:
    Brisk::LiveRef<ClientStarSystem> system_;
    DockRooms rooms_;
    std::unique_ptr<Brisk::Sprite> picture_;
    Brisk::Rect spots_[4];
    WharfholdInfo* docks_ = nullptr;
    PortFastButtons* fastButtons_ = nullptr;
};
