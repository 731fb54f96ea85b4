/*
 * Runs a port's picture menu. The constructor scales four click areas to the window's size, and
 * pointer moves and button releases both look them up through SpotAt. A release then opens or
 * closes a room, or sends the request to leave. Child windows are held as plain pointers that
 * OnChildClosed sets back to null, so code that uses one later tests it first.
 */
#include "screens/port/WharfholdMain.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/CargoNames.h"
#include "hud/panels/PortFastButtons.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/port/PortMenuPicture.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdInfo.h"
#include "ui/PointerState.h"
#include "ui/ScreenKind.h"

#include <utility>

namespace {

constexpr const char* kWharfholdMainPicture = "data\\Interface\\WharfholdMain.jpg";
constexpr int32_t kWharfholdMainHandCursor = 2;
constexpr int32_t kWharfholdMainArrowCursor = 0;

}  // namespace

WharfholdMain::WharfholdMain(ClientStarSystem* system, int32_t x, int32_t y, int32_t width, int32_t height, DockRooms rooms)
    : Wnd(x, y, width, height, -1.0)
    , system_(system)
    , rooms_(std::move(rooms))
{
    // The loop needs the Spot values to run from 0 to 3 without a gap, because they index spots_
    // directly.
    for (int spot = kDocks; spot <= kInn; ++spot)
        spots_[spot] = PortMenuPicture::ScaleSpot(AuthoredSpot(static_cast<Spot>(spot)), x, y, width, height);
    picture_ = PortMenuPicture::Load(kWharfholdMainPicture, x, y, width, height);
}

WharfholdMain::~WharfholdMain() = default;

Brisk::Rect WharfholdMain::AuthoredSpot(Spot spot)
{
    static const Brisk::Rect kSpots[4] = {{521, 312, 689, 467}, {896, 640, 1024, 768}, {116, 267, 302, 474}, {782, 464, 1016, 660}};
    // A value outside the four spots, such as kNoSpot (-1), gives an empty rectangle instead of
    // indexing outside the table.
    return spot >= kDocks && spot <= kInn ? kSpots[spot] : Brisk::Rect {};
}

WharfholdMain::Spot WharfholdMain::SpotAt(int32_t x, int32_t y) const
{
    // The first hit in enum order wins, which matters where areas overlap. At the authored size
    // the point (950, 650) lies in both the exit and the inn, and the exit (1) is found before the
    // inn (3).
    for (int spot = kDocks; spot <= kInn; ++spot) {
        if (StarDockMain::Inside(spots_[spot], x, y))
            return static_cast<Spot>(spot);
    }
    return kNoSpot;
}

void WharfholdMain::PostDraw()
{
    picture_->PostDraw();
}

void WharfholdMain::Draw(const Brisk::Rect& clip)
{
    picture_->Draw(clip);
}

void WharfholdMain::OnAttached()
{
    // Attaching again while the column is still there must not add a second one.
    if (fastButtons_)
        return;
    FastButtonsSetup setup;
    // The callbacks hold a plain pointer to this menu, so the column must not outlive it.
    setup.leave = [this] { LeavePort(); };
    setup.lastPurchase = [this] {
        // Without a world or a player character the column is told that the last purchase is
        // unknown.
        const ClientCharacter* player = rooms_.world ? rooms_.world->GetPlayerCharacter() : nullptr;
        return player ? player->GetLastPurchase() : PortFastButtons::kUnknownPurchase;
    };
    // The resources are the items from the unknown one's code on, in cargo order.
    setup.cargoAbbreviation = [](int32_t item) { return CargoAbbreviation(item - PortFastButtons::kUnknownPurchase, true); };
    // A function key typed into the options screen's key boxes is a binding, not a purchase.
    setup.isBindingKeys = rooms_.isBindingKeys;
    fastButtons_ = new PortFastButtons(setup);
    fastButtons_->UpdateAllButtons();
    AttachChild(fastButtons_, PortFastButtons::kLayer, nullptr, false);
}

void WharfholdMain::OnChildClosed(Wnd* child)
{
    // Forgetting the closed window here keeps CloseSubScreens and OpenMerchantDocks from calling
    // Close on it again.
    if (child == docks_)
        docks_ = nullptr;
    if (child == fastButtons_)
        fastButtons_ = nullptr;
    Wnd::OnChildClosed(child);
}

bool WharfholdMain::OnMouseMove(int32_t x, int32_t y)
{
    Wnd::OnMouseMove(x, y);
    const bool over = SpotAt(x, y) != kNoSpot;
    ShowPointerCursor(over ? kWharfholdMainHandCursor : kWharfholdMainArrowCursor);
    return over;
}

bool WharfholdMain::OnLButtonUp(int32_t x, int32_t y)
{
    // Read before the base class handles the release, so the test below uses the state from before
    // it. A release without a press on this window does nothing more.
    const bool pressedHere = IsPressed();
    Wnd::OnLButtonUp(x, y);
    if (!pressedHere)
        return false;
    const Spot spot = SpotAt(x, y);
    // This comes before the switch, so without a port record even a click on the bar leaves. With
    // a record, a click outside the spots falls through to the default case.
    if (!system_ || !system_->GetWharfhold() || spot == kExit) {
        LeavePort();
        return false;
    }
    switch (spot) {
    case kDocks: OpenMerchantDocks(); break;
    case kBar: ToggleBar(); break;
    case kInn: rooms_.Open(ScreenKind::Inn); break;
    default: break;
    }
    return false;
}

void WharfholdMain::ToggleBar()
{
    // The bar's button opens the bar, or closes it when it is open.
    if (Wnd* bar = rooms_.Find(ScreenKind::Bar))
        bar->Close();
    else
        rooms_.Open(ScreenKind::Bar);
}

void WharfholdMain::OpenMerchantDocks()
{
    // An empty setup ends the call before the open docks are closed, so they stay on screen.
    const std::optional<PortScreenSetup> setup = rooms_.RoomSetup("OpenMerchantDocks");
    if (!setup)
        return;
    if (docks_)
        docks_->Close();
    // If the old docks report their closing only after this assignment, OnChildClosed no longer
    // matches them and the new pointer stays.
    docks_ = new WharfholdInfo(*setup, rooms_.Commands(), system_ ? system_->GetWharfhold() : nullptr);
    docks_->SetID(StarDockMain::kSubScreenId);
    AttachChild(docks_, kTopOfList, nullptr, true);
    rooms_.Track(ScreenKind::PortInfo, *docks_);
    docks_->Invalidate();
}

void WharfholdMain::LeavePort()
{
    if (!system_)
        return;
    // The cast turns -1 into 4294967295, the largest uint32_t.
    SessionRequests::SendLeaveLocation(0, static_cast<uint32_t>(system_->GetId()), static_cast<uint32_t>(-1),
                                       system_->ArePlanetsLoaded() ? 1 : 0);
}

void WharfholdMain::CloseSubScreens()
{
    // The docks go first, while the menu that holds them is still open.
    if (docks_)
        docks_->Close();
    Close();
}
