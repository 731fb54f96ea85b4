/*
 * Composes the colony's tinted layers once, paints those its building bits call for, and turns
 * pointer positions into hovers and clicks by testing the pixels of the same layers. A click on a
 * building becomes a window command; the Open methods make the matching screen, and
 * PlaceBuildingScreen attaches it and keeps it in screens_, one slot per Building value. Child
 * windows are held as raw pointers, which OnChildClosed clears. The title and exit button are made
 * in the constructor and attached in OnAttached, where the quick buttons are also built. Refresh
 * updates the title and buttons but not the composed layers.
 */
#include "screens/colony/ColonyWnd.h"
#include "ui/ChildPart.h"

#include "client/dialogs/CleanPollutionWnd.h"
#include "client/dialogs/SellBldgWnd.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/SurfaceLock.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/CargoNames.h"
#include "platform/video/Surface.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/ColonyImageCache.h"
#include "screens/colony/ColonyPicture.h"
#include "screens/colony/GenericBuildingWnd.h"
#include "screens/colony/RadioWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/SolarCannonWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "space/bodies/StarLight.h"
#include "ui/PointerState.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenSession.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int32_t kHandCursor = 2;
constexpr int32_t kArrowCursor = 0;
constexpr int32_t kExitButtonZ = 1275100;
constexpr uint32_t kTitleColor = 0xC7C7C7;
constexpr int32_t kCentred = 1;
// The last export kind that is colonists relabels the second quick action.
constexpr int32_t kColonyWndColonistCargo = 8;

// Both flags outlive a window and are shared by all of them. The constructor resets weaponsTaken;
// leaveToSpace keeps its last value until a click leaves the colony with weapons taken.
bool weaponsTaken = false;
bool leaveToSpace = false;

// Copies the image into the layer with the star's tint blended into every pixel; the
// key colour stays the key, and a pixel of no alpha in an image that has alpha is left
// out. Each channel blends apart from the others in both modes, so three tables of 256
// give every result.
void TintInto(const Brisk::Bitmap& image, Brisk::Bitmap& layer, const ColonyPicture::Tint& tint, bool keyed)
{
    uint8_t table[3][256];
    Brisk::BlendChannelTable(tint.blendMode, tint.red, 255, table[0]);
    Brisk::BlendChannelTable(tint.blendMode, tint.green, 255, table[1]);
    Brisk::BlendChannelTable(tint.blendMode, tint.blue, 255, table[2]);
    // If either lock fails the function returns without writing, and the layer keeps the contents
    // it was created with.
    Brisk::SurfaceLock from(image.GetSurface(), Brisk::SurfaceLock::kSource);
    Brisk::SurfaceLock to(layer.GetSurface(), Brisk::SurfaceLock::kTarget);
    if (!from.Ok() || !to.Ok())
        return;
    // The smaller of the two sizes bounds the loop, so neither surface is read or written past its
    // edge.
    const int width = std::min(image.Width(), layer.Width()), height = std::min(image.Height(), layer.Height());
    for (int row = 0; row < height; ++row) {
        const uint32_t* in = from.Row(row);
        uint32_t* out = to.Row(row);
        for (int column = 0; column < width; ++column) {
            const uint32_t p = in[column];
            // Skipping writes nothing, so the pixel keeps what the layer was created with; keyed
            // layers are created with fillAndKey set. The base layer is not keyed, and its pixels
            // of the key colour are tinted like others.
            if ((keyed && (p & 0xFFFFFFu) == ColonyPicture::kColorKey) || (image.HasPerPixelAlpha() && (p >> 24) == 0))
                continue;
            // Alpha is carried over and each colour byte looks up its own table: 0x80FF0040 keeps
            // alpha 0x80 and reads red entry 255, green entry 0 and blue entry 64.
            out[column] = (p & 0xFF000000u) | uint32_t(table[0][(p >> 16) & 255]) << 16 | uint32_t(table[1][(p >> 8) & 255]) << 8
                          | table[2][p & 255];
        }
    }
}

}  // namespace

ScreenKind ColonyWnd::KindOf(Building building)
{
    switch (building) {
    case Building::Biodome: return ScreenKind::Biodome;
    case Building::Refinery: return ScreenKind::Refinery;
    case Building::WeaponFactory: return ScreenKind::WeaponFactory;
    case Building::AtomSmasher: return ScreenKind::AtomSmasher;
    case Building::SolarCannon: return ScreenKind::SolarCannon;
    case Building::Radio: return ScreenKind::Radio;
    case Building::Generic: return ScreenKind::GenericBuilding;
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return ScreenKind::GenericBuilding;
}

void ColonyWnd::SetWeaponsTaken(bool taken)
{
    weaponsTaken = taken;
}

bool ColonyWnd::WeaponsTaken()
{
    return weaponsTaken;
}

bool ColonyWnd::LeaveToSpace()
{
    return leaveToSpace;
}

// The order in the body matters: ComposePicture needs planetType_, and UpdateTitle needs title_.
// Until OnAttached, title_ and exit_ point at objects still owned by ownTitle_ and ownExit_.
ColonyWnd::ColonyWnd(ClientColony* colony, int32_t x, int32_t y, int32_t width, int32_t height, Hooks hooks)
    : Wnd(x, y, width, height, -1.0)
    , colony_(colony)
    , hooks_(std::move(hooks))
{
    // Kept apart from the record, so the layers keep their places after ForgetColony. With -1
    // there are no file names, and ComposePicture fills every layer with a placeholder.
    planetType_ = colony_ ? colony_->GetPlanetType() : -1;
    // Both spots are 128 x 46 and measured from the lower right corner. For a 1024 x 768 window at
    // 0, 0 the space spot runs from 893, 656 to 1021, 702 and the planet spot from 893, 710 to
    // 1021, 756.
    spaceSpot_ = Brisk::Rect {x + width - 131, y + height - 112, x + width - 3, y + height - 66};
    planetSpot_ = Brisk::Rect {x + width - 131, y + height - 58, x + width - 3, y + height - 12};
    ownExit_ = std::make_unique<ButtonWnd>(x + width - 128, y + height - 128, 128, 128, "ExitTriangle2", ButtonLook::kSkinSprite, false);
    // Disabled because the button itself handles no click: HandleClick tests the two rectangles
    // above instead.
    ownExit_->SetDisabled(true);
    exit_ = ownExit_.get();
    const int32_t originX = Brisk::GlobalScreenLayout().rect.left;
    // 496 is half of the title's width of 992, which centres the box: in a window 1024 wide it
    // starts 16 pixels in.
    ownTitle_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {.x = x + width / 2 - 496 + originX,
                                                                       .y = y + 65,
                                                                       .width = 992,
                                                                       .height = 150,
                                                                       .text = "planet",
                                                                       .fontName = "Venus Rising",
                                                                       .fontSize = 20,
                                                                       .charWidth = -1,
                                                                       .color = kTitleColor,
                                                                       .alignment = kCentred});
    title_ = ownTitle_.get();
    weaponsTaken = false;
    ComposePicture();
    UpdateTitle();
}

ColonyWnd::~ColonyWnd() = default;

// Makes all ten layers, built or not, so a building finished while the window is open can be drawn
// without composing again. The light is sampled here once, and later changes in the orbit do not
// reach the picture.
void ColonyWnd::ComposePicture()
{
    // The star's colour, and its strength from the colony's own record of its orbit:
    // the star type, the star's size and the orbital distance.
    uint32_t light = ColonyPicture::kDefaultLight;
    float strength = 1.0f;
    if (colony_ && hooks_.sunlight) {
        const ColonyData& data = colony_->Data();
        // Without an intensity both defaults stay. With one but no star system, the strength is
        // used with the default colour.
        if (const std::optional<float> intensity = hooks_.sunlight(data.keptG, data.keptF, data.keptE)) {
            if (const ClientStarSystem* system = colony_->GetStarSystem())
                light = StarLight::StarLightColor(system->GetStarType(), system->GetStarSize());
            strength = *intensity;
        }
    }
    const ColonyPicture::Tint tint = ColonyPicture::LightTint(light, strength);

    picture_ = std::make_unique<Brisk::Sprite>(false);
    ColonyImageCache* cache = hooks_.images;
    for (int layer = 0; layer < ColonyPicture::kLayerCount; ++layer) {
        auto bitmap = std::make_unique<Brisk::Bitmap>();
        const std::string name = ColonyPicture::LayerFileName(planetType_, layer);
        // The cached image is shared and stays untinted; this window's tint goes into a bitmap of
        // its own.
        Brisk::Bitmap* image = cache && !name.empty() ? cache->Get(name) : nullptr;
        const bool keyed = layer != ColonyPicture::kBaseLayer;
        if (image && bitmap->CreateSurface(image->Width(), image->Height(), Brisk::SurfaceOptions {.systemMemory = true, .fillAndKey = keyed})) {
            TintInto(*image, *bitmap, tint, keyed);
        } else {
            // The placeholder base covers the window, at least 1 x 1, while other layers get a 50
            // x 30 block. Adding a placeholder instead of skipping the layer keeps frame numbers
            // equal to layer numbers.
            const bool base = layer == ColonyPicture::kBaseLayer;
            // Starts from a new bitmap, since this branch is also taken when creating the surface
            // on the first one failed.
            bitmap = std::make_unique<Brisk::Bitmap>();
            bitmap->CreateSurface(base ? std::max(GetWidth(), 1) : 50, base ? std::max(GetHeight(), 1) : 30,
                                  Brisk::SurfaceOptions {.systemMemory = true});
            bitmap->Fill(ColonyPicture::kMissingFill);
            const std::string missing = name.empty() ? "colony picture of planet type " + std::to_string(planetType_) : name;
            if (hooks_.noteMissingAsset)
                hooks_.noteMissingAsset(missing);
            else
                Brisk::LogNotHandled("AssetDownloadQueue", ("colony picture " + missing).c_str());
            missingPicture_ = true;
            // A single flag, so any number of missing layers leads to one chat line.
            noticePending_ = true;
        }
        // The borrowed pointer is taken before release() gives the bitmap up to the sprite. It is
        // valid while picture_ holds its frames, so replacing picture_ means refilling layers_
        // too.
        layers_[static_cast<size_t>(layer)] = bitmap.get();
        picture_->AddFrame(bitmap.release(), false);
    }
    picture_->SetX(GetX());
    picture_->SetY(GetY());
}

const Brisk::Bitmap* ColonyWnd::GetLayer(int layer) const
{
    return layer >= 0 && layer < ColonyPicture::kLayerCount ? layers_[static_cast<size_t>(layer)] : nullptr;
}

void ColonyWnd::ShowCatalogLine(int32_t message)
{
    if (hooks_.addCatalogLine)
        hooks_.addCatalogLine(message);
    else
        Brisk::LogNotHandled("ChatBar", "colony catalogue line");
}

void ColonyWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (noticePending_) {
        // The notice is raised in the constructor but spoken on the first tick after it. Clearing
        // the flag before the call keeps it to one line.
        noticePending_ = false;
        if (hooks_.addCatalogLine)
            hooks_.addCatalogLine(kMissingPictureMessage);
        else
            Brisk::LogNotHandled("ChatBar", "colony picture missing");
    }
}

// Only records the clip; the painting happens in PostDraw, which relies on this having run first.
void ColonyWnd::Draw(const Brisk::Rect& clip)
{
    clip_ = clip;
}

// One sprite serves all layers, so frame and position are set again on each call. The placement
// must match the one in HitsHotspot, or clicks would land beside the drawn buildings.
void ColonyWnd::DrawLayer(int layer)
{
    const ColonyPicture::Corner at
        = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(planetType_, layer), GetWidth(), GetHeight());
    picture_->SetFrame(static_cast<uint32_t>(layer));
    picture_->SetX(GetX() + at.x);
    picture_->SetY(GetY() + at.y);
    picture_->Draw(clip_);
    picture_->PostDraw();
}

// The bits are read at each paint, so a new or sold building shows at the next one. The base goes
// first because it would cover the rest, and without a record it is all that is drawn.
void ColonyWnd::PostDraw()
{
    DrawLayer(ColonyPicture::kBaseLayer);
    if (!colony_)
        return;
    const uint32_t buildings = colony_->Data().buildings;
    for (ColonyPicture::Group group : ColonyPicture::DrawOrder()) {
        const int layer = ColonyPicture::GroupLayer(group, buildings);
        if (layer != ColonyPicture::kNoLayer)
            DrawLayer(layer);
    }
}

// The index is either one of the two exit spots or a layer number; the spots are tested first
// because they have no bitmap.
bool ColonyWnd::HitsHotspot(int32_t x, int32_t y, int index) const
{
    if (index == kPlanetSpot)
        return planetSpot_.Contains(x, y);
    if (index == kSpaceSpot)
        return spaceSpot_.Contains(x, y);
    const Brisk::Bitmap* layer = GetLayer(index);
    if (!layer)
        return false;
    const ColonyPicture::Corner at
        = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(planetType_, index), GetWidth(), GetHeight());
    const int32_t lx = GetX() + at.x, ly = GetY() + at.y;
    // The right and bottom edges are outside: a layer 100 wide placed at 200 takes x from 200 to
    // 299. This also keeps GetPixel within the bitmap.
    if (x < lx || y < ly || x >= lx + layer->Width() || y >= ly + layer->Height())
        return false;
    // The mask drops alpha before comparing. A placeholder's fill is not the key colour, so its
    // whole block counts as a hit and the building can still be clicked.
    return (layer->GetPixel(x - lx, y - ly) & 0xFFFFFFu) != ColonyPicture::kColorKey;
}

// Hostile is tested first and wins over allied. A missing record reads as Own, which is why
// HoverName and HandleClick check for the record before asking.
ColonySurfaceRules::Relation ColonyWnd::Relation() const
{
    if (colony_ && colony_->IsHostile())
        return ColonySurfaceRules::Relation::Hostile;
    if (colony_ && colony_->IsAllied())
        return ColonySurfaceRules::Relation::Allied;
    return ColonySurfaceRules::Relation::Own;
}

// The returned function captures this window, so it must not outlive it; here it is used within
// the call it is passed to.
ColonySurfaceRules::LayerHit ColonyWnd::HitAt(int32_t x, int32_t y) const
{
    return [this, x, y](int layer) { return HitsHotspot(x, y, layer); };
}

std::string ColonyWnd::HoverName(int32_t x, int32_t y) const
{
    if (!colony_)
        return {};
    return ColonySurfaceRules::HoverName(colony_->Data().buildings, Relation(), HitAt(x, y));
}

bool ColonyWnd::OnMouseMove(int32_t x, int32_t y)
{
    Wnd::OnMouseMove(x, y);
    // Tested before the record, so the exit spots show the hand even when the colony is unknown.
    if (HitsHotspot(x, y, kSpaceSpot) || HitsHotspot(x, y, kPlanetSpot)) {
        ShowPointerCursor(kHandCursor);
        return true;
    }
    if (!colony_) {
        ShowPointerCursor(kArrowCursor);
        return false;
    }
    if (colony_->IsHostile())
        return false;
    const std::string name = HoverName(x, y);
    if (!name.empty()) {
        if (hooks_.showStatus)
            hooks_.showStatus(name);
        ShowPointerCursor(kHandCursor);
        return true;
    }
    ShowPointerCursor(kArrowCursor);
    return false;
}

bool ColonyWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // Read before the base handler runs, as that may change the pressed state. A release whose
    // press began elsewhere is therefore no click.
    const bool pressedHere = IsPressed();
    Wnd::OnLButtonUp(x, y);
    if (pressedHere)
        HandleClick(x, y);
    return false;
}

bool ColonyWnd::HandleClick(int32_t x, int32_t y)
{
    if (!colony_)
        return false;
    // The exit spots come before the buildings, so they win over building pixels beneath them, and
    // before any relation test, so they also work on a hostile colony.
    if (HitsHotspot(x, y, kSpaceSpot)) {
        LeaveColony(false);
        // The choice is recorded only when weapons were taken; the quick buttons read its inverse
        // through defensesExitToSurface.
        if (weaponsTaken)
            leaveToSpace = true;
        return true;
    }
    if (HitsHotspot(x, y, kPlanetSpot)) {
        LeaveColony(true);
        if (weaponsTaken)
            leaveToSpace = false;
        return true;
    }
    using ColonySurfaceRules::Target;
    const ColonySurfaceRules::Click click = ColonySurfaceRules::ClickTarget(colony_->Data().buildings, Relation(), HitAt(x, y));
    switch (click.target) {
    case Target::Biodome: RequestBuildingScreen(Building::Biodome, 0, true); return true;
    case Target::Refinery: RequestBuildingScreen(Building::Refinery, 0, true); return true;
    case Target::WeaponFactory: RequestBuildingScreen(Building::WeaponFactory, 0, true); return true;
    case Target::Radio: RequestBuildingScreen(Building::Radio, 0, true); return true;
    case Target::SolarCannon: RequestBuildingScreen(Building::SolarCannon, 0, true); return true;
    case Target::AtomSmasher: RequestBuildingScreen(Building::AtomSmasher, 0, true); return true;
    // The one case that passes the kind on, since a single screen class serves all generic
    // buildings.
    case Target::Generic: RequestBuildingScreen(Building::Generic, click.kind, true); return true;
    case Target::None: break;
    }
    return false;
}

void ColonyWnd::LeaveColony(bool toPlanet)
{
    constexpr uint8_t kToPlanet = 3;
    constexpr uint8_t kToSpace = 0;
    if (toPlanet && colony_) {
        if (const ClientPlanet* planet = colony_->GetPlanet()) {
            SessionRequests::SendLeaveLocation(kToPlanet, static_cast<uint32_t>(planet->GetPlanetIndex()),
                                               static_cast<uint32_t>(planet->GetMoonIndex()), 1);
        }
        return;
    }
    // Without the hook the id stays -1 and nothing is sent. In the message, -1 travels as
    // 0xFFFFFFFF in the place where the planet request puts the moon index.
    const int systemId = hooks_.shownSystemId ? hooks_.shownSystemId() : -1;
    if (systemId >= 0)
        SessionRequests::SendLeaveLocation(kToSpace, static_cast<uint32_t>(systemId), static_cast<uint32_t>(-1), 1);
}

// Closing must come first: CloseBuildingScreens also closes the sale dialog, and in the other
// order it would take down the one just opened. The session is told only when a building screen
// was really open.
void ColonyWnd::ConfirmSaleFromBuilding(int kind)
{
    if (CloseBuildingScreens() && hooks_.screenSession)
        hooks_.screenSession->SetScreenOpen(0);
    ConfirmSellBuilding(kind);
}

void ColonyWnd::ConfirmSellBuilding(int kind)
{
    if (!colony_)
        return;
    const ClientCharacter* player = hooks_.world ? hooks_.world->GetPlayerCharacter() : nullptr;
    const ColonyData& data = colony_->Data();
    // The colony record keeps the sale's cool-down in its third kept value.
    const ColonySurfaceRules::SaleOffer offer = ColonySurfaceRules::MakeSaleOffer({.kind = kind,
                                                                                  .buildings = data.buildings,
                                                                                  .population = data.population,
                                                                                  .coolDown = data.keptC,
                                                                                  .honorific = player ? player->GetHonorific(false) : "sir"});
    if (!offer.offered)
        return;
    // The member is emptied before Close, so nothing that runs during the close finds the old
    // dialog still registered.
    if (SellBldgWnd* old = std::exchange(sellDialog_, nullptr))
        old->Close();
    // The dialog gets the offer's kind, not the requested one: a request to sell kind 3 on a
    // colony with bit 5 set sells kind 5.
    auto* dialog = new SellBldgWnd(AreYouSureWndParams {.x = GetX() + 250,
                                                        .y = GetY() + 250,
                                                        .width = 512,
                                                        .height = 200,
                                                        .title = offer.title,
                                                        .message = offer.message,
                                                        .yesText = "Yes",
                                                        .noText = "No"},
                                   colony_->GetLocationKey(), static_cast<uint32_t>(offer.kind));
    if (offer.coolingDown)
        dialog->DisableSellButton();
    sellDialog_ = dialog;
    // The comparison matters when a replaced dialog reports its closing late: it must not clear
    // the pointer to its successor.
    dialog->SetClosedCallback([this, dialog] {
        if (sellDialog_ == dialog)
            sellDialog_ = nullptr;
    });
    // Its own layer over the surface's, not the top of the list: its text and buttons
    // were attached above that layer, and the top would cover them with its panel.
    AttachChild(dialog, dialog->GetZ(), nullptr, false);
    dialog->Invalidate();
}

// Opens nothing itself. The command carries the screen's kind number and, for a generic building,
// the building kind, so kind 18 travels as argument 18 while other screens send 0. The push flag
// is passed through unchanged.
bool ColonyWnd::RequestBuildingScreen(Building building, int kind, bool push)
{
    WindowCommands* commands = hooks_.windows;
    if (!commands) {
        Brisk::LogNotHandled("WindowCommands", ("colony building " + std::to_string(NumberOf(KindOf(building)))).c_str());
        return false;
    }
    ScreenHistoryEntry entry;
    entry.kind = NumberOf(KindOf(building));
    entry.argument = building == Building::Generic ? kind : 0;
    return commands->HandleWindowCommand(entry, push);
}

Wnd* ColonyWnd::PlaceBuildingScreen(Building building, Wnd* screen, int32_t z)
{
    if (!screen)
        return nullptr;
    // A reference, so the exchange and the later assignment act on the array itself. Because the
    // slot is empty while the old screen closes, OnChildClosed finds no match and does not refresh
    // halfway through the replacement.
    Wnd*& slot = screens_[static_cast<size_t>(building)];
    if (Wnd* old = std::exchange(slot, nullptr))
        old->Close();
    slot = screen;
    // The layer must be set before attaching, because kKeepZ attaches the screen at the layer it
    // already has.
    screen->SetZ(z, false);
    // Kept at its layer rather than put on top of the list: its parts were attached
    // above that layer as it attached, and the top would hide them under it.
    AttachChild(screen, kKeepZ, nullptr, false);
    screen->Invalidate();
    return screen;
}

// Asks for no building bit, unlike the refinery and weapon factory, in line with ClickTarget
// accepting the first biodome level by its layer alone.
Wnd* ColonyWnd::OpenBiodome(const ColonyScreenSetup& setup)
{
    if (!colony_)
        return nullptr;
    auto* biodome = new BiodomeWnd(setup, colony_.Get(), BiodomeWnd::TitleFor(*colony_));
    return PlaceBuildingScreen(Building::Biodome, biodome, kBuildingLayer);
}

Wnd* ColonyWnd::OpenRefinery(const ColonyScreenSetup& setup)
{
    if (!colony_ || !colony_->HasRefinery())
        return nullptr;
    return PlaceBuildingScreen(Building::Refinery, new RefineryWnd(setup, colony_.Get(), RefineryWnd::TitleFor(*colony_)), kBuildingLayer);
}

Wnd* ColonyWnd::OpenWeaponFactory(const ColonyScreenSetup& setup)
{
    if (!colony_ || !colony_->HasWeaponFactory())
        return nullptr;
    return PlaceBuildingScreen(Building::WeaponFactory, new WeaponFactoryWnd(setup, colony_.Get()), kBuildingLayer);
}

Wnd* ColonyWnd::OpenAtomSmasher(const ColonyScreenSetup& setup)
{
    if (!colony_)
        return nullptr;
    return PlaceBuildingScreen(Building::AtomSmasher, new AtomSmasher(setup, colony_.Get()), kBuildingLayer);
}

Wnd* ColonyWnd::OpenSolarCannon(const ColonyScreenSetup& setup)
{
    if (!colony_)
        return nullptr;
    return PlaceBuildingScreen(Building::SolarCannon, new SolarCannonWnd(setup, colony_.Get()), kBuildingLayer);
}

Wnd* ColonyWnd::OpenRadio(const ColonyScreenSetup& setup)
{
    if (!colony_)
        return nullptr;
    // Kind 7 takes precedence over kind 6, and both use the one Radio slot, so opening either
    // replaces the other.
    const bool broadcast = colony_->HasBuilding(7);
    auto* radio = broadcast ? new RadioWnd(setup, colony_.Get(), 7, "Broadcast Receiver") : new RadioWnd(setup, colony_.Get(), 6, "Radio Tower");
    return PlaceBuildingScreen(Building::Radio, radio, kBuildingLayer);
}

Wnd* ColonyWnd::OpenGenericBuilding(const ColonyScreenSetup& setup, int kind)
{
    if (!colony_ || !colony_->HasBuilding(kind))
        return nullptr;
    auto* screen = new GenericBuildingWnd(setup, ColonySurfaceRules::GenericTitle(kind), kind, colony_.Get());
    PlaceBuildingScreen(Building::Generic, screen, kGenericBuildingLayer);
    // Filled after placing, when the screen has been attached.
    screen->FillDescription(hooks_.pageText);
    return screen;
}

// Each slot is emptied before its screen closes, so OnChildClosed does not refresh for it. The
// result speaks of building screens alone: closing just the sale dialog still returns false.
bool ColonyWnd::CloseBuildingScreens()
{
    bool wasOpen = false;
    for (Wnd*& screen : screens_) {
        if (Wnd* open = std::exchange(screen, nullptr)) {
            open->Close();
            wasOpen = true;
        }
    }
    if (SellBldgWnd* dialog = std::exchange(sellDialog_, nullptr))
        dialog->Close();
    return wasOpen;
}

void ColonyWnd::OnAttached()
{
    // The title and exit button are handed over only while their owning pointers still hold them,
    // so they are not attached twice.
    if (ownTitle_)
        title_ = AttachOwned(*this, ownTitle_, kNextChildSlot);
    if (ownExit_)
        exit_ = AttachOwned(*this, ownExit_, kExitButtonZ);
    // When the window is attached again, the earlier quick buttons are closed before new ones are
    // made.
    if (fastButtons_)
        fastButtons_->Close();
    ColonyFastButtonsSetup setup = hooks_.fastButtons;
    // These callbacks read the window's state when they are called, not now, so later changes to
    // the record or to leaveToSpace are seen.
    setup.leaveColony = [this](bool toSurface) { LeaveColony(toSurface); };
    setup.defensesExitToSurface = [] { return !leaveToSpace; };
    // What was last taken from the refinery is the colony record's; without a record
    // there is nothing to grab.
    setup.lastExportKind = [this]() -> std::optional<int32_t> {
        if (!colony_)
            return std::nullopt;
        return colony_->Data().cargoValue;
    };
    setup.payFromBank = [] { return CleanPollutionWnd::IsNotFromBank(); };
    fastButtons_ = new ColonyFastButtons(setup);
    fastButtons_->UpdateAllButtons();
    if (colony_ && colony_->Data().cargoValue == kColonyWndColonistCargo)
        fastButtons_->SetButtonLabel(1, "Grab Colonists, Exit");
    AttachChild(fastButtons_, ColonyFastButtons::kLayer, nullptr, false);
    // Runs last so that the colony's own rules decide the final button states. With a refinery it
    // also writes the second button's label again, from the cargo name.
    UpdateFastButtons();
}

void ColonyWnd::OnChildClosed(Wnd* child)
{
    // The members are cleared before the base class handles the child, so no pointer to a closed
    // child is left behind.
    bool buildingClosed = false;
    for (Wnd*& screen : screens_) {
        if (screen == child) {
            screen = nullptr;
            buildingClosed = true;
        }
    }
    if (child == sellDialog_)
        sellDialog_ = nullptr;
    if (child == title_)
        title_ = nullptr;
    if (child == exit_)
        exit_ = nullptr;
    if (child == fastButtons_)
        fastButtons_ = nullptr;
    Wnd::OnChildClosed(child);
    // A closed building screen may have changed what the title and buttons show. While the window
    // itself is closing, that refresh is skipped.
    if (buildingClosed && !closing_)
        Refresh();
}

void ColonyWnd::Close()
{
    if (IsClosed())
        return;
    // Set before any child is closed, since OnChildClosed reads it to tell a closing window from a
    // single closing screen.
    closing_ = true;
    if (SellBldgWnd* dialog = std::exchange(sellDialog_, nullptr))
        dialog->Close();
    Wnd::Close();
}

bool ColonyWnd::Refresh()
{
    UpdateTitle();
    UpdateFastButtons();
    Invalidate();
    if (hooks_.screenSession)
        hooks_.screenSession->RedrawHud();
    return true;
}

void ColonyWnd::RefreshWithBuildings()
{
    Refresh();
    // A refresh may close a screen, which then leaves its slot: work on a copy.
    const auto screens = screens_;
    for (Wnd* screen : screens) {
        // The listed types have refresh calls of their own; the rest get the general Refresh. An
        // empty slot fails every cast and is stopped by the null test in the last branch.
        if (auto* biodome = dynamic_cast<BiodomeWnd*>(screen))
            biodome->RefreshFromColony(true, false);
        else if (auto* refinery = dynamic_cast<RefineryWnd*>(screen))
            refinery->OnColonyUpdate(false);
        else if (auto* factory = dynamic_cast<WeaponFactoryWnd*>(screen))
            factory->ShowRecipe(false);
        else if (auto* smasher = dynamic_cast<AtomSmasher*>(screen))
            smasher->RebuildLists();
        else if (screen && !screen->IsClosed())
            screen->Refresh();
    }
}

void ColonyWnd::ForgetColony()
{
    // Cleared before the screens are told and before Refresh, so both run with no record: the
    // title becomes empty, the quick buttons are switched off and later paints show the base
    // alone.
    colony_ = nullptr;
    for (Wnd* screen : screens_) {
        if (screen)
            screen->OnClientEvent(kColonyGoneEvent);
    }
    Refresh();
}

std::string ColonyWnd::GetTitleText() const
{
    if (!colony_)
        return {};
    const ClientPlanet* planet = colony_->GetPlanet();
    if (!planet)
        return "colony";
    // A custom name wins over the galaxy's name for the planet, but only once the planet is known;
    // before that the title is the plain word "colony".
    if (colony_->Data().hasCustomName)
        return colony_->GetName();
    const ClientStarSystem* system = planet->GetStarSystem();
    const ClientGalaxy* galaxy = system ? system->GetGalaxy() : nullptr;
    if (!galaxy)
        return "planet";
    return galaxy->GetPlanetName(system->GetId(), planet->GetPlanetIndex(), planet->GetMoonIndex());
}

void ColonyWnd::UpdateTitle()
{
    if (title_) {
        title_->SetText(GetTitleText(), false);
        title_->Invalidate();
    }
}

void ColonyWnd::UpdateFastButtons()
{
    if (!fastButtons_)
        return;
    constexpr int32_t kCount = 8;
    // The null test comes first and protects the IsHostile call at the end.
    const bool none = !colony_ || (hooks_.world && hooks_.world->IsBlitzkriegGalaxy()) || colony_->IsHostile();
    // All eight are set first, so a button hidden by an earlier update comes back when its reason
    // is gone. True hides a button.
    for (int32_t i = 0; i < kCount; ++i)
        fastButtons_->SetButtonState(i, none);
    if (none)
        return;
    auto hide = [this](std::initializer_list<int32_t> indexes) {
        for (int32_t i : indexes)
            fastButtons_->SetButtonState(i, true);
    };
    // The hides add up. An allied colony with only bits 0 and 8 loses 3 and 4 here and 6 and 7
    // below, which leaves 0, 1, 2 and 5.
    if (colony_->IsAllied())
        hide({3, 4});
    // Cleaning needs the third refinery level, whoever owns the colony.
    if (!colony_->HasBuilding(2))
        hide({6, 7});
    if (!colony_->HasBuilding(8))
        hide({3, 4, 5});
    if (!colony_->HasBuilding(0))
        hide({0, 1, 2});
    else
        fastButtons_->SetButtonLabel(1, "Grab " + CargoName(colony_->Data().cargoValue, false) + ", Exit");
}

void ColonyWnd::RenderInto(Brisk::Bitmap& target) const
{
    // Painted before any early return, so the target is plain black rather than stale when nothing
    // else is drawn.
    target.Fill(0xFF000000u);
    // A colony whose signal is lost shows nothing of itself.
    if (colony_ && colony_->Data().abandoned)
        return;
    Platform::Surface* surface = target.GetSurface();
    Brisk::Bitmap* base = layers_[0];
    if (!surface || !base)
        return;
    Brisk::Rect whole {0, 0, target.Width(), target.Height()};
    const Brisk::Rect source {0, 0, base->Width(), base->Height()};
    // The base is stretched over the whole target without a key. The layers are read directly
    // instead of through picture_, so rendering elsewhere does not move the sprite used on screen.
    base->BlitStretched(whole, surface, &source, nullptr, false, 0);
    if (!colony_)
        return;
    for (ColonyPicture::Group group : ColonyPicture::DrawOrder()) {
        const int layer = ColonyPicture::GroupLayer(group, colony_->Data().buildings);
        if (layer != ColonyPicture::kNoLayer)
            RenderLayerInto(target, layer);
    }
}

void ColonyWnd::RenderLayerInto(Brisk::Bitmap& target, int layer) const
{
    Brisk::Bitmap* frame = layer >= 0 && layer < ColonyPicture::kLayerCount ? layers_[static_cast<size_t>(layer)] : nullptr;
    if (!frame || !target.GetSurface())
        return;
    // The layer's size is measured against this window and its corner against the reference frame.
    // From a 1024 x 768 window into a 256 x 192 target, a 400 x 192 layer shrinks to about 100 x
    // 48.
    Brisk::Rect into = ColonyPicture::LayerTargetRect(ColonyPicture::LayerPosition(planetType_, layer), frame->Width(),
                                                      frame->Height(), GetWidth(), GetHeight(), target.Width(), target.Height());
    const Brisk::Rect source {0, 0, frame->Width(), frame->Height()};
    // Keyed, unlike the base, so the base shows through where the layer holds the key colour.
    frame->BlitStretched(into, target.GetSurface(), &source, nullptr, true, ColonyPicture::kColorKey);
}
