#pragma once

#include "engine/core/Geometry.h"
#include "ui/ChildPart.h"
#include "ui/Wnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brisk {
class Sprite;
}
class ClientShip;
class GBiodome;
class SessionCommands;
class SessionView;

// What the hardware-use bar is made with.
struct UseWndSetup {
    // The ship's slot count and the slots shown at first (0: collapsed). Counts above
    // 64 are taken as 64, negative ones as 0.
    int32_t slotCount = 0;
    int32_t initialSlots = 0;
    // The session the hardware is used in and what a use changes in it; without them
    // every use is refused.
    const SessionView* session = nullptr;
    SessionCommands* commands = nullptr;
    // The player's ship record, read only; without it every slot is empty.
    const ClientShip* ship = nullptr;
    // The charges left of a compound-mine slot; without it a full stack.
    std::function<int32_t(int32_t slot)> charges;
    // The display name of a key action's primary key.
    std::function<std::string(int32_t action)> keyName;
    // A line for the status bar: a hover label, or a refusal shown 4 s with a flash.
    std::function<void(const std::string& text, bool refusal)> status;
    // A player-to-player trade is open.
    std::function<bool()> isTradeOpen;
    // A line for the chat bar's status; without it the status line takes it.
    std::function<void(const std::string& text)> chatStatus;
    // The millisecond clock; without it the toolkit's.
    std::function<int64_t()> clockMs;
};

// The ship-hardware panel on the left of the game view: the ship's slots as icon
// columns ("bays") of eight, each opened and closed by its purple tab. A click on an
// icon, or a hardware key, uses that hardware: the bar checks the local rules (pace,
// place, energy), charges the energy and sends the use request (28).
//
// A biodome kit used on a planet surface first places its dome: a translucent prop
// dome follows the pointer on the 128-unit grid until a click into the world confirms
// the place (the request then carries it), a second use cancels, or the server's new
// dome near the place ends it. The prop lives in the session's object list; the bar
// finds it again by its id, so a prop the session dropped is never touched.
//
// Every table indexed by the server's slot count is bounded: at most 64 slots and 8
// bays whatever the server says. A refused use tells the player why (or nothing, for
// a use too soon or without a ship) and sends nothing.
class UseWnd : public Wnd {
public:
    static constexpr int32_t kMaxSlots = 64;
    static constexpr int32_t kMaxBays = 8;
    static constexpr int32_t kSlotsPerBay = 8;
    static constexpr int32_t kBayStepX = 67;
    static constexpr int32_t kBayStepY = 33;
    static constexpr int32_t kIconSize = 64;
    static constexpr int32_t kSlotStep = 68;
    static constexpr int32_t kTop = 50;
    static constexpr int64_t kAnyUseGapMs = 350;
    static constexpr int64_t kSlotUseGapMs = 600;
    static constexpr int32_t kHoverSlot = -1000;
    static constexpr float kCellSize = 128.0f;
    static constexpr int32_t kGridCells = 64;
    // How far the ship may be from the place it confirms, and how near the server's
    // new dome must stand to end the placement.
    static constexpr float kPlacementReach = 512.0f;
    static constexpr float kPlacedNear = 256.0f;
    static constexpr uint8_t kPropAlpha = 112;

    explicit UseWnd(const UseWndSetup& setup);
    ~UseWnd() override;

    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnCommand(int32_t id) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Tick(double seconds) override;
    // Every tick: it follows the placement.
    double NextTickDueIn() const override { return 0.0; }
    // Takes the placement prop out of the session before the bar goes.
    void Close() override;

    void ResetItemState() { slotLastUse_.fill(kNeverUsed); }
    void SetVisibleCount(int32_t bays);
    void ShowUpTo(int32_t bay) { SetVisibleCount(bay + 1); }
    void ShowAll() { ShowUpTo(bayCount_ - 1); }
    bool HasVisibleItems() const { return shownBays_ > 0; }
    bool IsExpanded() const { return shownBays_ == bayCount_; }
    int32_t GetSlotCount() const { return slotCount_; }
    int32_t GetBayCount() const { return bayCount_; }
    int32_t GetShownBays() const { return shownBays_; }
    ButtonWnd* GetBayTab(int32_t bay) const;

    // The slot under a point among the shown bays, -1 for none.
    int32_t SlotAt(int32_t x, int32_t y) const;
    bool HasItemAt(int32_t x, int32_t y) const;
    // The hardware kind in a slot (0 empty).
    int32_t KindAt(int32_t slot) const;
    // The use rules; kHoverSlot is the slot under the pointer. True when accepted.
    bool UseHardware(int32_t slot);
    // The use by kind: the last slot holding it.
    bool UseKind(int32_t kind);
    bool FireNuke() { return UseKind(1); }
    bool FireNegotiator() { return UseKind(2); }
    bool LayMine() { return UseKind(3); }
    bool DeployFlakCannon() { return UseKind(6); }
    bool DeployLaserCannon() { return UseKind(7); }
    bool LayCompoundMine() { return UseKind(10); }
    bool FireAnyMissile() { return FireNuke() || FireNegotiator(); }
    bool LayAnyMine() { return LayCompoundMine() || LayMine(); }
    bool DeployAnyCannon() { return DeployLaserCannon() || DeployFlakCannon(); }
    int32_t GetLastUsedKind() const { return lastUsedKind_; }

    // --- biodome placement (UseWndPlacement.cpp)
    bool IsPlacing() const { return placing_; }
    void SetPlacing(bool on);
    // The session's click into the world while placing: the use confirmed at the
    // place under the pointer. False when nothing is being placed or a docked screen
    // is up.
    bool ConfirmPlacementClick();
    // The server made a building at a world point: a placement confirmed within 256
    // units of it is done.
    void OnObjectCreatedAt(float x, float y);
    // The far corner of the grid cell under the pointer, the cell kept on the map.
    Brisk::Vector2 PlacementPoint() const;
    Brisk::Vector2 GetPlacedPoint() const { return placementPoint_; }
    // The prop dome while it stands in the session, else null.
    const GBiodome* GetPlacementProp() const;

    // The hover text of a kind with the key name filled in; empty for none.
    std::string HoverText(int32_t kind) const;
    // The icon frame of a kind ("UseIcons"), given a compound mine's charges.
    static int32_t IconFrame(int32_t kind, int32_t charges);
    // The icon frame a slot shows now, its charges read for a compound mine.
    int32_t IconFrameAt(int32_t slot) const;
    // The energy a use costs: 0 for kinds that are no usable hardware.
    static int32_t EnergyCost(int32_t kind, bool onSurface);
    static bool IsUsableHardwareKind(int32_t kind) { return (kind >= 1 && kind <= 7) || kind == 10; }
    static bool IsMineOrCannonKind(int32_t kind) { return kind == 3 || kind == 6 || kind == 7 || kind == 10; }

private:
    static constexpr int64_t kNeverUsed = -1000000;

    void LayoutBays();
    int64_t Now() const;
    void Refuse(const std::string& text);
    // Slots in the bay: 8, the last one slotCount mod 8 (8 when that is 0).
    int32_t SlotsInBay(int32_t bay) const;
    bool IsNearWarpTunnel() const;
    // The biodome kit on a surface: placing starts, cancels or is confirmed. Answers
    // whether the use goes on to be charged and sent (with the place in `place`);
    // `accepted` is the answer of a use that ends here.
    bool PlaceBiodome(int32_t slot, Brisk::Vector2& place, bool& accepted);
    void CreatePlacementProp();
    void RemovePlacementProp();
    void UpdatePlacementProp();
    Brisk::Vector2 PointerWorldPosition() const;

    UseWndSetup setup_;
    std::array<ChildPart<ButtonWnd>, kMaxBays> bayTabs_;
    int32_t slotCount_;
    int32_t bayCount_;
    int32_t shownBays_;
    std::unique_ptr<Brisk::Sprite> icons_;
    std::unique_ptr<Brisk::Sprite> slotFrame_;
    std::unique_ptr<Brisk::Sprite> rail_;
    int32_t hoverSlot_ = -1;
    int64_t lastUse_ = kNeverUsed;
    std::array<int64_t, kMaxSlots> slotLastUse_{};
    int32_t lastUsedKind_ = 0;
    bool placing_ = false;
    bool confirming_ = false;
    Brisk::Vector2 placementPoint_;
    int32_t propId_ = 0;
};
