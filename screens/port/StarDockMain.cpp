/*
 * Turns mouse input over a dock picture into rooms opened as child windows. The constructor picks
 * the picture and the set of hot spots from the wharfhold's flag, scales the spots, and builds the
 * exit button that OnAttached later hands over as a child. The bank, the police and the shipyard
 * follow one path: get a setup, close the old window, make a new one, then AttachSubScreen. The
 * raw child pointers do not own; OnChildClosed clears them, so a non-null pointer stands for a
 * child that is still open. The exit button and the fast buttons both end in LeaveDock, which
 * sends a request and leaves the window open.
 */
#include "screens/port/StarDockMain.h"

#include "ui/ScreenKind.h"
#include "ui/CurrentScreenSession.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "game/galaxy/ClientWharfhold.h"
#include "hud/panels/StarbaseFastButtons.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/port/BankWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/port/PortMenuPicture.h"
#include "screens/port/ShipyardWnd.h"
#include "ui/PointerState.h"
#include "ui/ScreenHistory.h"
#include "ui/widgets/ButtonWnd.h"

#include <utility>

namespace {

constexpr const char* kStarDockMainPicture = "data\\Interface\\StarDockMatte.jpg";
constexpr const char* kOtherPicture = "data\\Interface\\StarDockMatteEvil.jpg";
constexpr int32_t kStarDockMainHandCursor = 2;
constexpr int32_t kStarDockMainArrowCursor = 0;
constexpr int32_t kExitWidth = 128;
constexpr int32_t kExitHeight = 58;

}  // namespace

StarDockMain::StarDockMain(ClientStarSystem* system, int32_t x, int32_t y, int32_t width, int32_t height, DockRooms rooms)
    : Wnd(x, y, width, height, -1.0)
    , system_(system)
    , rooms_(std::move(rooms))
{
    // Without a system or a wharfhold the flag stays false, which gives the normal picture and
    // spots.
    const ClientWharfhold* port = system_ ? system_->GetWharfhold() : nullptr;
    alternativeDock_ = port && port->GetData().starBaseFlag;
    // The dock covers the screen layout, so scaling to its own size is the layout's scaling.
    for (int spot = kShipyard; spot <= kTokenStore; ++spot)
        spots_[spot] = PortMenuPicture::ScaleSpot(AuthoredSpot(static_cast<Spot>(spot), alternativeDock_), x, y, width, height);
    // Used by OnMouseMove for the hand cursor; the click itself comes from the button, through
    // OnCommand. At 1024 x 768 this is 893 to 1021 across and 710 to 756 down.
    exitRect_ = Brisk::Rect {width - 131, height - 58, width - 3, height - 12};

    // Draw and PostDraw use picture_ without a null check, so they rely on an object being set
    // here.
    picture_ = PortMenuPicture::Load(alternativeDock_ ? kOtherPicture : kStarDockMainPicture, x, y, width, height);

    // Owned here until OnAttached releases it to the window tree; exit_ keeps pointing at the same
    // button afterwards.
    ownExit_ = std::make_unique<ButtonWnd>(width - kExitWidth, height - kExitHeight, kExitWidth, kExitHeight, "ExitTriangle",
                                           ButtonLook::kSkinSprite, false);
    ownExit_->SetID(kExitId);
    ownExit_->SetHoverLook(false);
    ownExit_->SetStopsHover(false);
    exit_ = ownExit_.get();
}

// Defined here because the header only forward-declares Sprite and ButtonWnd, and unique_ptr needs
// the complete types to delete them.
StarDockMain::~StarDockMain() = default;

Brisk::Rect StarDockMain::AuthoredSpot(Spot spot, bool alternativeDock)
{
    static const Brisk::Rect kNormal[4] = {{59, 329, 558, 703}, {728, 0, 975, 430}, {430, 67, 607, 229}, {581, 543, 750, 670}};
    static const Brisk::Rect kOther[4] = {{230, 468, 482, 698}, {672, 159, 964, 339}, {564, 17, 693, 151}, {689, 365, 888, 550}};
    // Also catches kNoSpot, whose -1 would otherwise index in front of the tables.
    if (spot < kShipyard || spot > kTokenStore)
        return {};
    return alternativeDock ? kOther[spot] : kNormal[spot];
}

bool StarDockMain::Inside(const Brisk::Rect& spot, int32_t x, int32_t y)
{
    // With the normal shipyard spot, 59 to 558 across, x = 59 misses while 60 and 558 hit. Two
    // spots sharing an edge therefore never both claim a point on it.
    return spot.left < x && x <= spot.right && spot.top < y && y <= spot.bottom;
}

StarDockMain::Spot StarDockMain::SpotAt(int32_t x, int32_t y) const
{
    // The authored spots do not overlap in either dock, so at the authored size the order of the
    // tests does not change the answer.
    for (int spot = kShipyard; spot <= kTokenStore; ++spot) {
        if (Inside(spots_[spot], x, y))
            return static_cast<Spot>(spot);
    }
    return kNoSpot;
}

void StarDockMain::PostDraw()
{
    picture_->PostDraw();
}

void StarDockMain::Draw(const Brisk::Rect& clip)
{
    picture_->Draw(clip);
}

void StarDockMain::OnAttached()
{
    // The quick-action column (F1 to F7) while a session is there to leave to.
    if (!fastButtons_ && rooms_.screenSession && rooms_.screenSession->HasSession()) {
        FastButtonsSetup setup;
        setup.leave = [this] { LeaveDock(); };
        setup.lastPurchase = [this] {
            // Looked up on each call, not captured once, so a player who is missing now or changes
            // later is handled.
            const ClientCharacter* player = rooms_.world ? rooms_.world->GetPlayerCharacter() : nullptr;
            return player ? player->GetLastPurchase() : PortFastButtons::kUnknownPurchase;
        };
        setup.isEnterModeKey = rooms_.isEnterModeKey;
        // A function key typed into the options screen's key boxes is a binding.
        setup.isBindingKeys = rooms_.isBindingKeys;
        // The raw pointer is kept for the getter and the null test above, which prevents a second
        // column; OnChildClosed resets it.
        fastButtons_ = new StarbaseFastButtons(setup);
        fastButtons_->UpdateAllButtons();
        AttachChild(fastButtons_, StarbaseFastButtons::kLayer, nullptr, false);
    }
    // After release() ownExit_ is empty, so a second attach would not add the button again.
    if (ownExit_)
        AttachChild(ownExit_.release(), kNextChildSlot, nullptr, false);
}

// Compares addresses, so the closing of a replaced window leaves the pointer to its successor
// alone.
void StarDockMain::OnChildClosed(Wnd* child)
{
    if (child == exit_)
        exit_ = nullptr;
    if (child == bank_)
        bank_ = nullptr;
    if (child == police_)
        police_ = nullptr;
    if (child == shipyard_)
        shipyard_ = nullptr;
    if (child == fastButtons_)
        fastButtons_ = nullptr;
    Wnd::OnChildClosed(child);
}

bool StarDockMain::OnMouseMove(int32_t x, int32_t y)
{
    Wnd::OnMouseMove(x, y);
    if (Inside(exitRect_, x, y)) {
        ShowPointerCursor(kStarDockMainHandCursor);
        return true;
    }
    // The result tells the caller whether the point is over something clickable; elsewhere the
    // arrow is put back, or the hand would stay after leaving a spot.
    const bool over = SpotAt(x, y) != kNoSpot;
    ShowPointerCursor(over ? kStarDockMainHandCursor : kStarDockMainArrowCursor);
    return over;
}

bool StarDockMain::OnLButtonDown(int32_t x, int32_t y)
{
    Wnd::OnLButtonDown(x, y);
    // Remembers where the press began, kNoSpot included, for OnLButtonUp to compare with.
    pressed_ = SpotAt(x, y);
    return true;
}

bool StarDockMain::OnLButtonUp(int32_t x, int32_t y)
{
    // The press state and pressed_ are read before the base handler and the reset below, either of
    // which may change them.
    const bool pressedHere = IsPressed();
    const Spot released = SpotAt(x, y);
    const Spot pressed = pressed_;
    Wnd::OnLButtonUp(x, y);
    // Cleared on every release, whatever the outcome, so an old press cannot pair with a later
    // release.
    pressed_ = kNoSpot;
    // In the normal dock at its authored size, a press at (100, 400) is the shipyard and a release
    // at (800, 100) is the bank: they differ, so nothing opens.
    if (!pressedHere || released == kNoSpot || released != pressed)
        return false;
    switch (released) {
    case kShipyard: OpenShipyard(true); break;
    case kBank: OpenBank(true); break;
    case kPolice: OpenPolice(true); break;
    // Unlike the other three, this screen is not a child of the dock and no pointer to it is kept.
    case kTokenStore: rooms_.Open(ScreenKind::PremiumStore); break;
    default: break;
    }
    return false;
}

bool StarDockMain::OnCommand(int32_t sender)
{
    if (sender == kExitId) {
        LeaveDock();
        return true;
    }
    return false;
}

// Shared last step of the three room openers. The caller has already stored its pointer, so
// OnChildClosed can recognise the window from the moment it is attached.
void StarDockMain::AttachSubScreen(Wnd* screen, ScreenKind kind, bool withHistory)
{
    screen->SetID(kSubScreenId);
    AttachChild(screen, kTopOfList, nullptr, true);
    // The HUD's side bars are drawn over the screens: told of the screen, they step
    // aside rather than cover its title row and take its close button's click.
    if (rooms_.screenSession)
        rooms_.screenSession->SetScreenOpen(1);
    // Passing false opens the room without adding an entry to the screen history.
    if (withHistory)
        PushScreenHistory(NumberOf(kind), 0, 0.0f, -1);
    rooms_.Track(kind, *screen);
    screen->Invalidate();
}

void StarDockMain::OpenBank(bool withHistory)
{
    // Asked for before the old window is closed: if no setup is available, a bank that is already
    // open stays.
    const std::optional<PortScreenSetup> setup = rooms_.RoomSetup("OpenBank");
    if (!setup)
        return;
    if (bank_)
        bank_->Close();
    bank_ = new BankWnd(*setup);
    AttachSubScreen(bank_, ScreenKind::Bank, withHistory);
}

void StarDockMain::OpenPolice(bool withHistory)
{
    const std::optional<PortScreenSetup> setup = rooms_.RoomSetup("OpenPolice");
    if (!setup)
        return;
    if (police_)
        police_->Close();
    police_ = new PoliceWnd(*setup);
    AttachSubScreen(police_, ScreenKind::Police, withHistory);
}

void StarDockMain::OpenShipyard(bool withHistory)
{
    const std::optional<PortScreenSetup> setup = rooms_.RoomSetup("OpenShipyard");
    if (!setup)
        return;
    if (shipyard_)
        shipyard_->Close();
    // The wharfhold may be null here, when there is no system or the system has none.
    shipyard_ = new ShipyardWnd(setup->Panel(), rooms_.Commands(), system_ ? system_->GetWharfhold() : nullptr);
    AttachSubScreen(shipyard_, ScreenKind::Shipyard, withHistory);
}

void StarDockMain::LeaveDock()
{
    if (!system_)
        return;
    // The dock is not closed here. The -1 is sent as an unsigned value, 4294967295.
    SessionRequests::SendLeaveLocation(0, static_cast<uint32_t>(system_->GetId()), static_cast<uint32_t>(-1),
                                       system_->ArePlanetsLoaded() ? 1 : 0);
}

void StarDockMain::CloseSubScreens()
{
    // The rooms are closed before the dock, while it is still there to receive their
    // OnChildClosed.
    if (shipyard_)
        shipyard_->Close();
    if (bank_)
        bank_->Close();
    if (police_)
        police_->Close();
    Close();
}
