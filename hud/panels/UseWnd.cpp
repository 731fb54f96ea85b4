/*
 * Shows the ship's hardware slots in bays that tabs open and close, and turns a click on an item
 * into a use request. Pointer handlers find the slot with SlotAt and its kind with KindAt, where 0
 * stands for nothing there. Both the mouse and UseKind end in UseHardware, which runs its checks,
 * charges energy and only then sends. PostDraw and SlotAt work out the icon positions separately
 * and have to agree.
 */
#include "hud/panels/UseWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "protocol/requests/SessionRequests.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "space/GObj.h"
#include "ui/PointerState.h"
#include "ui/WndHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Tab ids run upwards from here in bay order, so OnCommand gets the bay back by subtraction:
// 0x1AE2 is bay 2.
constexpr int32_t kFirstTabId = 0x1AE0;
constexpr float kWarpKeepAway = 1300.0f;

// When keyAction is not -1, hover becomes the snprintf format with the key's name as its one
// argument, so it must hold exactly one %s.
struct KindInfo {
    int32_t keyAction;  // -1: no key
    const char* hover;  // null: none
    int32_t icon;
};

KindInfo InfoOf(int32_t kind)
{
    switch (kind) {
    case 1: return {13, "[%s] Fire a Nuke", 0};
    case 2: return {14, "[%s] Fire a G-14 Negotiator missile", 1};
    case 3: return {15, "[%s] Lay a Mine", 2};
    case 4: return {-1, "Deploy a Beacon", 3};
    case 5: return {-1, "Deploy a Biodome", 4};
    case 6: return {19, "[%s] Deploy a Flak Cannon", 5};
    case 7: return {20, "[%s] Deploy a Laser Cannon", 6};
    case 8: return {-1, nullptr, 0};
    case 9: return {-1, "Talk to passenger", 7};
    case 10: return {16, "[%s] Lay a Compound Mine", 8};
    default: return {-1, nullptr, 0};
    }
}

std::unique_ptr<Brisk::Sprite> Named(const char* name)
{
    auto sprite = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*sprite, name);
    return sprite;
}

}  // namespace

// The divisions round up so that a partly filled bay counts: at 5 slots to a bay, 11 slots would
// take 3 bays. slotCount_ has to be declared ahead of bayCount_, and that ahead of shownBays_,
// since members are initialised in declaration order and each value here uses the one before.
UseWnd::UseWnd(const UseWndSetup& setup)
    : Wnd(0, kTop, 200, 620, -1.0), setup_(setup), slotCount_(std::clamp(setup.slotCount, 0, kMaxSlots)),
      bayCount_((slotCount_ + kSlotsPerBay - 1) / kSlotsPerBay),
      shownBays_(std::clamp((std::clamp(setup.initialSlots, 0, kMaxSlots) + kSlotsPerBay - 1) / kSlotsPerBay, 0, bayCount_))
{
    for (int32_t bay = 0; bay < bayCount_; ++bay) {
        ButtonLook look;
        look.skinName = "RightButtonPurple";
        look.skinKind = ButtonLook::kSkinSprite;
        look.labelKind = -1;
        auto tab = std::make_unique<ButtonWnd>(kBayStepX * bay, kTop + kBayStepY * bay, 32, 32, look);
        tab->SetID(kFirstTabId + bay);
        tab->SetTooltip("Open a display of your ship's hardware bays.", 0);
        bayTabs_[bay].Reset(std::move(tab));
    }
    icons_ = Named("UseIcons");
    slotFrame_ = Named("HardwareHUDhoriz");
    slotFrame_->SetZ(800000, false);
    rail_ = Named("HardwareHUDvert");
    rail_->SetZ(800000, false);
    ResetItemState();
}

UseWnd::~UseWnd() = default;

ButtonWnd* UseWnd::GetBayTab(int32_t bay) const
{
    return bay >= 0 && bay < kMaxBays ? bayTabs_[bay].get() : nullptr;
}

void UseWnd::OnAttached()
{
    for (ChildPart<ButtonWnd>& tab : bayTabs_) {
        tab.Attach(*this);
        if (tab)
            tab->SetLayer(0);
    }
    LayoutBays();
}

void UseWnd::OnChildClosed(Wnd* child)
{
    for (ChildPart<ButtonWnd>& tab : bayTabs_)
        tab.Forget(child);
}

// An open bay's tab stands at that bay's right edge, while the closed ones keep their own height
// but share the edge of the last open bay. With 2 of 4 bays open the x positions are 1, 2, 2 and 2
// steps.
void UseWnd::LayoutBays()
{
    for (int32_t bay = 0; bay < bayCount_; ++bay) {
        if (!bayTabs_[bay])
            continue;
        const int32_t x = bay < shownBays_ ? kBayStepX * (bay + 1) : kBayStepX * shownBays_;
        bayTabs_[bay]->MoveTo(x, kTop + kBayStepY * bay, true);
    }
    Invalidate();
}

void UseWnd::SetVisibleCount(int32_t bays)
{
    const int32_t shown = std::clamp(bays, 0, bayCount_);
    if (shown == shownBays_)
        return;
    shownBays_ = shown;
    LayoutBays();
}

bool UseWnd::OnCommand(int32_t id)
{
    const int32_t bay = id - kFirstTabId;
    if (bay < 0 || bay >= bayCount_)
        return false;
    // The tab of an open bay closes it together with the bays after it: with 3 open, the tab of
    // bay 1 leaves only bay 0.
    if (bay < shownBays_)
        SetVisibleCount(bay);
    else
        ShowUpTo(bay);
    return true;
}

int32_t UseWnd::SlotsInBay(int32_t bay) const
{
    if (bay < bayCount_ - 1)
        return kSlotsPerBay;
    // A remainder of 0 means the last bay is full, not empty: at 5 per bay, 10 slots would give 5
    // and 11 would give 1.
    const int32_t rest = slotCount_ % kSlotsPerBay;
    return rest == 0 ? kSlotsPerBay : rest;
}

int32_t UseWnd::SlotAt(int32_t x, int32_t y) const
{
    for (int32_t bay = shownBays_ - 1; bay >= 0; --bay) {
        const int32_t left = kBayStepX * bay;
        if (x < left || x >= left + kBayStepX)
            continue;
        // Tries every position even in a short last bay, so the result can lie past slotCount_;
        // KindAt answers 0 for that, as it does for -1.
        for (int32_t k = 0; k < kSlotsPerBay; ++k) {
            const int32_t top = 54 + kBayStepY * bay + kSlotStep * k;
            if (y >= top && y < top + kIconSize)
                return kSlotsPerBay * bay + k;
        }
    }
    return -1;
}

int32_t UseWnd::KindAt(int32_t slot) const
{
    if (slot < 0 || slot >= slotCount_ || !setup_.ship)
        return 0;
    return setup_.ship->GetSlot(slot);
}

bool UseWnd::HasItemAt(int32_t x, int32_t y) const
{
    return shownBays_ > 0 && KindAt(SlotAt(x, y)) != 0;
}

std::string UseWnd::HoverText(int32_t kind) const
{
    const KindInfo info = InfoOf(kind);
    if (!info.hover)
        return {};
    if (info.keyAction < 0)
        return info.hover;
    const std::string key = setup_.keyName ? setup_.keyName(info.keyAction) : std::string();
    char text[128];
    std::snprintf(text, sizeof text, info.hover, key.c_str());
    return text;
}

int32_t UseWnd::IconFrame(int32_t kind, int32_t charges)
{
    // The frame number rises as charges are spent: 4 or more give frame 8, 3 gives 9, 1 gives 11,
    // and 0 or less gives 12.
    if (kind == 10)
        return charges >= 4 ? 8 : 12 - std::max(charges, 0);
    return InfoOf(kind).icon;
}

int32_t UseWnd::IconFrameAt(int32_t slot) const
{
    const int32_t kind = KindAt(slot);
    // Only a compound mine's picture shows what is left of it.
    const int32_t charges = kind == 10 && setup_.charges ? setup_.charges(slot) : 4;
    return IconFrame(kind, charges);
}

int32_t UseWnd::EnergyCost(int32_t kind, bool onSurface)
{
    if (!IsUsableHardwareKind(kind))
        return 0;
    if (kind == 2)
        return 300;
    if ((kind == 6 || kind == 7) && onSurface)
        return 150;
    return 400;
}

bool UseWnd::OnMouseMove(int32_t x, int32_t y)
{
    Wnd::OnMouseMove(x, y);
    const int32_t slot = SlotAt(x, y);
    // The kit being placed stays the slot a confirming click uses.
    if (!placing_)
        hoverSlot_ = slot;
    const std::string text = HoverText(KindAt(slot));
    if (!text.empty()) {
        if (setup_.status)
            setup_.status(text, false);
        if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
            pointer->SetCursor(2, true, false);
    }
    return HasItemAt(x, y);
}

bool UseWnd::OnLButtonDown(int32_t x, int32_t y)
{
    Wnd::OnLButtonDown(x, y);
    return HasItemAt(x, y);
}

// The item is used on release, and the slot is the one under the pointer at that moment, not where
// the button went down.
bool UseWnd::OnLButtonUp(int32_t x, int32_t y)
{
    Wnd::OnLButtonUp(x, y);
    const bool hit = HasItemAt(x, y);
    if (hit)
        UseHardware(SlotAt(x, y));
    return hit;
}

int64_t UseWnd::Now() const
{
    return setup_.clockMs ? setup_.clockMs() : static_cast<int64_t>(UiTickMs());
}

void UseWnd::Refuse(const std::string& text)
{
    if (setup_.status)
        setup_.status(text, true);
}

bool UseWnd::IsNearWarpTunnel() const
{
    const GObj* ship = setup_.session ? setup_.session->PlayerShip() : nullptr;
    if (!ship)
        return false;
    bool near = false;
    setup_.session->ForEachObject([&](const GObj& object) {
        // The distance must be strictly below 1300: an object 500 away in x and 1200 in y is
        // exactly 1300 off and does not count.
        if (object.State().objectType == 3 && std::hypot(object.GetX() - ship->GetX(), object.GetY() - ship->GetY()) < kWarpKeepAway)
            near = true;
    });
    return near;
}

// Picks the highest slot holding the kind and returns that attempt's result; if it is refused,
// lower slots of the same kind are not tried.
bool UseWnd::UseKind(int32_t kind)
{
    for (int32_t slot = slotCount_ - 1; slot >= 0; --slot)
        if (KindAt(slot) == kind)
            return UseHardware(slot);
    return false;
}

// Each refusal returns before this method charges energy or sets the time stamps, so a refused try
// does not delay the next one. True means the request was sent, except for kind 5 on a surface,
// where PlaceBiodome may supply the answer.
bool UseWnd::UseHardware(int32_t slot)
{
    if (slot == kHoverSlot)
        slot = hoverSlot_;
    const SessionView* session = setup_.session;
    SessionCommands* commands = setup_.commands;
    if (slot < 0 || slot >= slotCount_ || !session || !commands || !session->PlayerShip())
        return false;
    const GObj& ship = *session->PlayerShip();
    const int64_t now = Now();
    const int64_t sinceAny = now - lastUse_, sinceSlot = now - slotLastUse_[slot];
    // Both gaps must have passed, one since the last use of any slot and one since this slot's; a
    // gap exactly met is enough. A negative difference, as when the clock runs backwards, is
    // refused too.
    if (sinceAny < 0 || sinceAny < kAnyUseGapMs || sinceSlot < 0 || sinceSlot < kSlotUseGapMs)
        return false;
    const int32_t kind = KindAt(slot);
    if (kind == 0)
        return false;
    // Noted ahead of the checks below, so a use that they refuse is recorded as well.
    lastUsedKind_ = kind;
    commands->NoteHardwareUse(kind);
    const bool usable = IsUsableHardwareKind(kind);
    const bool onSurface = session->IsOnSurface();
    if (usable) {
        const ClientStarSystem* system = session->ShownStarSystem();
        if (system && system->IsProtectedSpace()) {
            Refuse("You cannot use ship hardware inside U.N. controlled space!");
            return false;
        }
        if (session->IsDockedScreenUp()) {
            Refuse("You can only use hardware in open space or on a planet's surface.");
            return false;
        }
    }
    if (!onSurface && IsMineOrCannonKind(kind) && IsNearWarpTunnel()) {
        Refuse("You cannot deploy mines or cannons too near a warp tunnel.");
        return false;
    }
    Brisk::Vector2 place = ship.GetPosition();
    if (onSurface) {
        const ClientPlanet* planet = session->CurrentPlanet();
        const ClientColony* colony = planet ? planet->GetColony() : nullptr;
        if (IsMineOrCannonKind(kind) && colony && colony->Data().abandoned) {
            Refuse("You cannot deploy mines or cannons on an abandoned planet.");
            return false;
        }
        if (kind == 5) {
            bool accepted = false;
            // A false result ends the call with whatever accepted holds, before the energy charge
            // and the request further down.
            if (!PlaceBiodome(slot, place, accepted))
                return accepted;
        }
        if (kind == 6 || kind == 7) {
            if (!colony || colony->IsHostile()) {
                Refuse("You may only place planetary defense cannons if you own a colony on the planet.");
                return false;
            }
        }
    }
    if (session->IsWarpEngaged())
        return false;
    if (setup_.isTradeOpen && setup_.isTradeOpen()) {
        Refuse("Can't use hardware while in a trade. Use the trade list instead.");
        return false;
    }
    // Stays 0 in the request unless a missile is launched below.
    uint32_t projectileId = 0;
    if (usable) {
        const int32_t cost = EnergyCost(kind, onSurface);
        // The energy must exceed the cost, so exactly 400 is too little for a cost of 400. Written
        // as a negation, the test also refuses an energy that is not a number.
        if (!(session->Energy() > static_cast<float>(cost))) {
            char text[64];
            std::snprintf(text, sizeof text, "We need %d energy to use that hardware.", cost);
            Refuse(text);
            return false;
        }
        commands->SetEnergy(session->Energy() - static_cast<float>(cost));
        if (kind == 1 || kind == 2) {
            // The missile flies at once; the request names it so the server's copy
            // takes its place.
            projectileId = static_cast<uint32_t>(commands->LaunchMissile(kind));
        } else if (kind != 5) {
            commands->PlaySound(53, 165);
        }
    }
    lastUse_ = slotLastUse_[slot] = now;
    if (IsMineOrCannonKind(kind))
        commands->StampMineDeployment(now);
    SessionRequests::SendUseHardware(static_cast<uint8_t>(slot),
                                     {place.x, place.y, ship.State().heading, ship.GetVelocity().x, ship.GetVelocity().y}, projectileId);
    return true;
}

void UseWnd::Draw(const Brisk::Rect& clip)
{
    icons_->Draw(clip);
}

void UseWnd::PostDraw()
{
    Platform::Surface* target = Brisk::GetBackSurface();
    const Brisk::Rect screen{0, 0, UiScreenWidth(), UiScreenHeight()};
    // The same few sprites serve all slots, so frame and position are set anew before each draw.
    auto drawAt = [&](Brisk::Sprite& sprite, int32_t frame, int32_t x, int32_t y, const Brisk::Rect& clip) {
        sprite.SetFrame(static_cast<uint32_t>(frame));
        sprite.SetX(x);
        sprite.SetY(y);
        sprite.DrawClipped(clip, target);
    };
    const int32_t frameHeight = slotFrame_->GetFrameHeight();
    for (int32_t bay = 0; bay < shownBays_; ++bay) {
        const int32_t left = kBayStepX * bay, top = kTop + kBayStepY * bay;
        const int32_t slots = SlotsInBay(bay);
        Brisk::Rect railClip = screen;
        // In a last bay that is not full, the rail is cut by one frame and one icon height for
        // each slot it lacks: with 2 slots out of 5, three such heights go.
        if (bay == bayCount_ - 1 && bay == shownBays_ - 1)
            railClip.bottom = top + rail_->GetFrameHeight() - (kSlotsPerBay - slots) * (frameHeight + kIconSize);
        drawAt(*rail_, 0, left + kIconSize, top, railClip);
        for (int32_t k = 0; k < slots; ++k) {
            drawAt(*slotFrame_, 0, left, top + kSlotStep * k, screen);
            const int32_t slot = kSlotsPerBay * bay + k;
            if (KindAt(slot) != 0)
                drawAt(*icons_, IconFrameAt(slot), left, 54 + kBayStepY * bay + kSlotStep * k, screen);
        }
        // Each slot draws only the frame above it, so this one closes the bay: 3 slots take 4
        // frames.
        drawAt(*slotFrame_, 0, left, top + kSlotStep * slots, screen);
    }
}
