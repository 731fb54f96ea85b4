#include "hud/panels/UseWnd.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "space/weapons/GBiodome.h"
#include "ui/PointerState.h"
#include "ui/WndHelpers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kPropObjectType = 12;
constexpr int32_t kPropDepth = 1200;
constexpr float kCellScale = 0.0078125f;

// The grid cell of a world coordinate, kept on the 64-cell map (a point off the map,
// or no number at all, takes the nearest edge cell).
int32_t CellOf(float world)
{
    return Brisk::SaturatingInt(world * kCellScale, 0, UseWnd::kGridCells - 1);
}

}  // namespace

void UseWnd::Close()
{
    RemovePlacementProp();
    placing_ = false;
    Wnd::Close();
}

void UseWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    UpdatePlacementProp();
}

void UseWnd::SetPlacing(bool on)
{
    if (on == placing_)
        return;
    placing_ = on;
    if (!on) {
        RemovePlacementProp();
        return;
    }
    CreatePlacementProp();
    // The ship holds still while its pilot picks the place.
    if (setup_.commands)
        setup_.commands->AnchorShip();
}

bool UseWnd::ConfirmPlacementClick()
{
    if (!placing_ || !setup_.session || setup_.session->IsDockedScreenUp())
        return false;
    confirming_ = true;
    UseHardware(kHoverSlot);
    confirming_ = false;
    return true;
}

void UseWnd::OnObjectCreatedAt(float x, float y)
{
    if (std::hypot(x - placementPoint_.x, y - placementPoint_.y) < kPlacedNear)
        SetPlacing(false);
}

bool UseWnd::PlaceBiodome(int32_t slot, Brisk::Vector2& place, bool& accepted)
{
    accepted = true;
    if (!placing_) {
        hoverSlot_ = slot;
        SetPlacing(true);
        return false;
    }
    if (!confirming_) {
        SetPlacing(false);
        return false;
    }
    const Brisk::Vector2 point = PlacementPoint();
    const GObj& ship = *setup_.session->PlayerShip();
    if (std::hypot(point.x - ship.GetX(), point.y - ship.GetY()) > kPlacementReach) {
        const std::string text = "Could not deploy biodome: ship is too far from placement location.";
        if (setup_.chatStatus)
            setup_.chatStatus(text);
        else
            Refuse(text);
        accepted = false;
        return false;
    }
    placementPoint_ = point;
    place = point;
    setup_.commands->SetEnterMode(false);
    return true;
}

Brisk::Vector2 UseWnd::PointerWorldPosition() const
{
    int32_t x = UiScreenWidth() / 2, y = UiScreenHeight() / 2;
    if (const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->GetMousePos(x, y);
    return setup_.session ? setup_.session->ScreenToWorld(x, y) : Brisk::Vector2(0.0f, 0.0f);
}

Brisk::Vector2 UseWnd::PlacementPoint() const
{
    const Brisk::Vector2 world = PointerWorldPosition();
    return Brisk::Vector2(static_cast<float>(CellOf(world.x) + 1) * kCellSize,
                          static_cast<float>(CellOf(world.y) + 1) * kCellSize);
}

const GBiodome* UseWnd::GetPlacementProp() const
{
    if (propId_ == 0 || !setup_.session)
        return nullptr;
    const GObj* found = setup_.session->FindObject(propId_);
    if (!found || found->State().removed || found->IsPendingDelete() || !found->Is(ObjectKind::Biodome))
        return nullptr;
    return static_cast<const GBiodome*>(found);
}

void UseWnd::CreatePlacementProp()
{
    if (!setup_.session || !setup_.commands)
        return;
    // The id the dome's making takes from the client's count, kept so the bar finds
    // its prop again.
    auto dome = std::make_unique<GBiodome>(PeekNextObjectId(), 0);
    // A prop: no fixed body, nothing to enter or bump into.
    dome->SetHidden(true);
    dome->SetSpriteName("BiodomeGround");
    // The dome's picture is shared with every real dome: the prop's translucency goes
    // on a copy of its own.
    if (Brisk::Bitmap* shared = dome->GetFrame(0)) {
        std::unique_ptr<Brisk::Bitmap> own = shared->CreateResizedCopy(shared->Width(), shared->Height(), true);
        dome->DetachFrames();
        dome->SetFramesShared(false);
        if (own) {
            own->SetAlpha(kPropAlpha);
            dome->AddFrame(own.release(), false);
        }
    }
    dome->SetLighting(false, true);
    dome->SetFrame(0);
    dome->SetTint(150, 150, 150, 10);
    dome->MutableState().objectType = kPropObjectType;
    dome->MutableState().typeName = "Placement prop dome";
    dome->SetZ(kPropDepth, false);
    dome->SetClipRect(setup_.session->ViewRect());
    const Brisk::Vector2 point = PlacementPoint();
    dome->SetPosition(point.x, point.y);
    propId_ = setup_.commands->AddProp(std::move(dome));
    if (!GetPlacementProp())
        propId_ = 0;
}

void UseWnd::RemovePlacementProp()
{
    if (GetPlacementProp())
        setup_.commands->RemoveProp(propId_);
    propId_ = 0;
}

void UseWnd::UpdatePlacementProp()
{
    if (!placing_ || propId_ == 0)
        return;
    if (!GetPlacementProp()) {
        // The session dropped the prop (a new location, the dome destroyed): the
        // placement ends with it.
        propId_ = 0;
        placing_ = false;
        return;
    }
    setup_.commands->MoveProp(propId_, PlacementPoint());
}
