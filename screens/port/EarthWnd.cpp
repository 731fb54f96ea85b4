/*
 * Shows Earth as a clickable picture with a recruiting panel that opens over it. pictureView_
 * records which of the two views is active: a click on the picture opens the panel and sets its
 * maximum, while Done or the close button returns to the picture. The exit button works in both
 * views and asks the server to leave the location. A refused recruitment comes back through
 * HandleRecruitResult as a message in the panel.
 */
#include "screens/port/EarthWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "game/settings/GalaxySettings.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/ColonistWnd.h"
#include "screens/port/PortMenuPicture.h"
#include "screens/port/StarDockMain.h"
#include "ui/PointerState.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>

namespace {

constexpr const char* kPicture = "data\\Interface\\Earth_9.jpg";
constexpr int32_t kEarthWndHandCursor = 2;
constexpr int32_t kEarthWndArrowCursor = 0;
constexpr int32_t kEarthWndCargoColonists = 8;

bool HasUNProtection(const GalaxySettings* settings)
{
    // Missing settings count as protection being in force.
    return !settings || settings->IsUNProtectionFinite();
}

}  // namespace

EarthWnd::EarthWnd(const BuySellSetup& trading, ClientPlanet* planet, int32_t x, int32_t y, int32_t width, int32_t height, bool earthClosed,
                   const GalaxySettings* settings)
    : Wnd(x, y, width, height, -1.0)
    , ships_(trading.ships)
    , planet_(planet)
    , earthClosed_(earthClosed)
    , settings_(settings)
{
    picture_ = PortMenuPicture::Load(kPicture, x, y, width, height);
    // The clickable spot is scaled to the window's size and position, while the panel, its two
    // buttons and the title below use fixed coordinates that ignore x and y.
    pictureArea_ = PortMenuPicture::ScaleSpot(Brisk::Rect {0, 24, 913, 633}, x, y, width, height);
    exitArea_ = Brisk::Rect {x + width - 131, y + height - 58, x + width - 3, y + height - 12};

    ownExit_ = std::make_unique<ButtonWnd>(x + width - 128, y + height - 58, 128, 58, "ExitTriangle", ButtonLook::kSkinSprite, false);
    ownExit_->SetID(kExitId);
    // The button gives up its own hand cursor; OnMouseMove shows the hand over exitArea_ instead.
    ownExit_->SetHandCursor(false);
    ownExit_->SetStopsHover(false);
    exit_ = ownExit_.get();
    // This button and Done lie within the panel's rectangle, 312 to 712 across and 134 to 504
    // down, so moving the panel means moving them too.
    ownClose_ = std::make_unique<ButtonWnd>(688, 139, 18, 18, "BlueXButton36", ButtonLook::kSkinSprite, false);
    ownClose_->SetID(kCloseId);
    close_ = ownClose_.get();
    ownDone_ = std::make_unique<ButtonWnd>(437, 449, 150, 40,
        ButtonLook { .skinName = "BlueButtonHuge", .label = "Done", .fontSize = 20, .labelInsetY = 8, .fontName = "Courier" });
    ownDone_->SetID(kDoneId);
    done_ = ownDone_.get();
    ownPanel_ = std::make_unique<ColonistWnd>(trading, 312, 134, 400, 370, earthClosed_, HasUNProtection(settings_));
    panel_ = ownPanel_.get();
    ownTitle_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 300, .y = 72, .width = 424, .height = 100, .text = "Earth", .fontName = "Venus Rising", .fontSize = 20, .charWidth = -1, .color = 0xC7C7C7, .alignment = 1 });
    title_ = ownTitle_.get();
}

EarthWnd::~EarthWnd() = default;

void EarthWnd::PostDraw()
{
    picture_->PostDraw();
}

void EarthWnd::Draw(const Brisk::Rect& clip)
{
    picture_->Draw(clip);
}

void EarthWnd::OnAttached()
{
    // release() passes ownership on with the attachment. The plain pointers stay in use
    // afterwards, until OnChildClosed clears them.
    AttachChild(ownPanel_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownTitle_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownExit_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownDone_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownClose_.release(), kNextChildSlot, nullptr, false);
    // The parts must be attached and known before this puts the screen into its picture view.
    ShowPanel(false);
}

void EarthWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(exit_);
    forget(close_);
    forget(done_);
    forget(panel_);
    forget(title_);
    Wnd::OnChildClosed(child);
}

void EarthWnd::ShowPanel(bool shown)
{
    // The exit button and the title are left out, so they stay visible in both views.
    for (Wnd* part : {static_cast<Wnd*>(panel_), static_cast<Wnd*>(done_), static_cast<Wnd*>(close_)}) {
        if (part)
            part->SetHidden(!shown, true);
    }
    if (panel_)
        panel_->Invalidate();
    pictureView_ = !shown;
}

bool EarthWnd::OnMouseMove(int32_t x, int32_t y)
{
    Wnd::OnMouseMove(x, y);
    // While the panel is open, the cursor is left alone and the picture claims no hover.
    if (!pictureView_)
        return false;
    const bool over = StarDockMain::Inside(pictureArea_, x, y) || StarDockMain::Inside(exitArea_, x, y);
    ShowPointerCursor(over ? kEarthWndHandCursor : kEarthWndArrowCursor);
    return over;
}

bool EarthWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // The press state is read before the base class handles the release. Only a release that
    // belongs to a press on this window, in picture view, can open the panel.
    const bool pressedHere = IsPressed();
    if (pictureView_ && pressedHere)
        ClickPicture(x, y);
    Wnd::OnLButtonUp(x, y);
    return false;
}

void EarthWnd::ClickPicture(int32_t x, int32_t y)
{
    if (!StarDockMain::Inside(pictureArea_, x, y))
        return;
    ShowPanel(true);
    PreparePickUp();
}

// The maximum is the ship's free cargo space: 30 free holds allow 30 colonists, while a negative
// figure or no ship gives 0. A closed Earth or absent protection also forces 0, and then the
// panel's action sends nothing.
void EarthWnd::PreparePickUp()
{
    if (!panel_)
        return;
    const ClientShip* ship = ships_.PlayerShip();
    int32_t maximum = ship ? std::max(ship->GetFreeCargoSpace(), 0) : 0;
    if (!HasUNProtection(settings_) || earthClosed_)
        maximum = 0;
    // The item code here is a cargo index, matching SetCargoIndexKind(true) in the panel's
    // constructor; the purchase request names ColonistWnd::kColonistItem instead. Sell mode does
    // not affect that request, which is always a Buy.
    panel_->SetItem(BuySellItem { .sellMode = true, .title = std::string("Pick Up Colonists"), .itemCode = kEarthWndCargoColonists, .maximum = maximum, .force = true });
}

bool EarthWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kDoneId:
    case kCloseId:
        ShowPanel(false);
        return true;
    case kExitId:
        LeaveEarth();
        return true;
    default:
        return false;
    }
}

void EarthWnd::LeaveEarth()
{
    const ClientStarSystem* system = planet_ ? planet_->GetStarSystem() : nullptr;
    // The request needs the system's id, so without a planet or its system nothing is sent.
    if (!system)
        return;
    // The last argument tells whether the system's planets are already loaded on this client.
    SessionRequests::SendLeaveLocation(0, static_cast<uint32_t>(system->GetId()), static_cast<uint32_t>(-1),
                                       system->ArePlanetsLoaded() ? 1 : 0);
}

bool EarthWnd::HandleRecruitResult(int32_t code)
{
    // True means the refusal was shown; other codes, or a panel already gone, give false.
    if (code != kRefusedCode || !panel_)
        return false;
    panel_->SetMessage(ColonistWnd::kWarNews);
    return true;
}
