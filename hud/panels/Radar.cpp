/*
 * Draws a small panel that switches between a system radar, a galaxy map, a portrait and a captain
 * list, and turns clicks and wheel turns on it into autopilot orders, map input and zoom changes.
 * SetMode picks the view, while mode_, collapsed_ and covered_ together decide whether the list
 * shows. The mode buttons and the list are child windows hidden separately from the panel's own
 * painting. Painting goes through Draw, PostDraw and DrawContent; AddContentKey repeats their
 * conditions to describe the picture, so a change to one needs the same change in the other.
 */
#include "hud/panels/Radar.h"

#include "client/settings/ClientOptions.h"
#include "engine/draw/PictureKey.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "hud/Portrait.h"
#include "hud/map/RadarGalaxyMap.h"
#include "hud/panels/CaptainList.h"
#include "hud/panels/RadarCanvas.h"
#include "platform/video/Surface.h"
#include "space/GObj.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "engine/core/ServiceSlot.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/UiKeyState.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A mode button's id is this base plus its mode, and the tables below are indexed by mode too, so
// their order must match the mode numbers.
constexpr int32_t kFirstRadarButtonId = 0x1AD0;
constexpr const char* kButtonLabels[4] = {"RadarLabelRadar", "RadarLabelGalMap", "RadarLabelPortrait", "RadarLabelUndecided"};
constexpr const char* kModeHints[4] = {"[%s] Switch to Star System Radar", "[%s] Switch to Galaxy View", "[%s] Switch to Portrait View",
                                       "[%s] Switch to Captains In System List"};
// Distances from the panel's right edge to each button's left edge, in steps of 26 pixels; mode 0
// stands farthest left.
constexpr int32_t kButtonOffsets[4] = {108, 82, 56, 30};

std::unique_ptr<Brisk::Sprite> Border(const char* name, int32_t x, int32_t y)
{
    auto sprite = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*sprite, name);
    sprite->SetX(x);
    sprite->SetY(y);
    return sprite;
}

// The object types a go-to click snaps to: planets and moons, warp tunnels, the port
// and biodomes.
bool IsDestinationType(int32_t type)
{
    return type == 1 || type == 3 || type == 4 || type == 12;
}

// Without the key-state service no key counts as held, and a go-to click then gives an order
// without append.
bool ModifierHeld()
{
    const UiKeyState* keys = Brisk::ServiceSlot<UiKeyState>::Get();
    return keys && (keys->IsKeyDown(0x11) || keys->IsKeyDown(0x12) || keys->IsKeyDown(0x10));
}

}  // namespace

// Builds the buttons, borders, portrait canvas, list and galaxy map without attaching anything;
// OnAttached does that later. The buttons sit 27 pixels above the panel's top, outside panel_, so
// the panel's own hit tests start below their top edge.
Radar::Radar(const RadarSetup& setup)
    : Wnd(setup.x, setup.y, setup.width, setup.height, -1.0), setup_(setup),
      panel_{setup.x, setup.y, setup.x + setup.width, setup.y + setup.height}
{
    const int32_t right = panel_.right;
    for (int32_t mode = 0; mode < 4; ++mode) {
        ButtonLook look;
        look.skinName = "RadarButton";
        look.skinKind = ButtonLook::kSkinSprite;
        look.label = kButtonLabels[mode];
        look.labelKind = ButtonLook::kLabelIcon;
        look.fontName = "Courier";
        auto button = std::make_unique<ButtonWnd>(right - kButtonOffsets[mode], panel_.top - 27, kButtonSize, kButtonSize, look);
        button->SetID(kFirstRadarButtonId + mode);
        buttons_[mode].Reset(std::move(button));
    }
    UpdateModeTooltips();
    borders_[0] = Border("RadarBorderTop", setup.x - 4, setup.y - 3);
    borders_[1] = Border("RadarBorderBottom", setup.x - 4, setup.y + setup.height);
    borders_[2] = Border("RadarBorderLeft", setup.x - 4, setup.y);
    borders_[3] = Border("RadarBorderRight", setup.x + setup.width, setup.y);
    marker_ = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*marker_, "InterfaceIcons");
    portrait_ = std::make_unique<Portrait>();
    canvas_ = std::make_unique<Brisk::Bitmap>();
    // Panel-sized buffer for the portrait: ShowPortrait paints it once and DrawPortraitLayers
    // copies it on each paint.
    canvas_->CreateSurface(setup.width, setup.height, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    ListWnd::Look look;
    look.frameSkin = "BluePlasma384";
    look.barSkins = ScrollBarWnd::BlueVertical();
    // Bare rich-text rows, so that a captain's row can take a new title in place.
    look.rowSkin = "";
    captainRows_.Reset(std::make_unique<ListWnd>(setup.x, setup.y, setup.width, setup.height, look));
    // The map is a plain member and not a child window, so this class has to pass mouse, wheel and
    // drawing calls on to it.
    galaxyMap_ = std::make_unique<RadarGalaxyMap>(panel_, setup.session, setup.commands,
                                                  setup.session && setup.session->HasSession() ? setup.session->GalaxyMapZoom(true)
                                                                                               : RadarGalaxyMap::kDefaultZoomLevel);
    // The content is painted whole once a frame, never cell by cell.
    SetDrawsWhole(true);
    if (setup.options) {
        SetZoom(setup.options->radarZoom, false);
        zoom_.SetSurfaceZoom(setup.options->secondRadarZoom, false);
    }
}

Radar::~Radar() = default;

// --- modes

int32_t Radar::GetModeButtonId(int32_t mode) const
{
    // Gives -1 for a mode outside 0 to 3 or for a button that is gone.
    return mode >= 0 && mode < 4 && buttons_[mode] ? buttons_[mode]->GetID() : -1;
}

void Radar::UpdateModeTooltips()
{
    for (int32_t mode = 0; mode < 4; ++mode) {
        if (!buttons_[mode])
            continue;
        // The four key actions are numbered consecutively in mode order, so mode 2 asks for
        // kFirstModeAction + 2. Without a name source the hint starts with "[]".
        const std::string key = setup_.keyName ? setup_.keyName(kFirstModeAction + mode) : std::string();
        char text[128];
        std::snprintf(text, sizeof text, kModeHints[mode], key.c_str());
        buttons_[mode]->SetTooltip(text, 0);
    }
}

void Radar::NotifyTopLevel()
{
    UpdateModeTooltips();
    Wnd::NotifyTopLevel();
}

void Radar::SetMode(int32_t mode)
{
    if (mode < 0 || mode > 3)
        return;
    // Done even when the mode stays the same: the buttons are toggles, so clicking the lit one
    // could turn it off, and this lights it again.
    if (ModeButton(mode))
        ModeButton(mode)->SetSelected(true);
    for (int32_t other = 0; other < 4; ++other)
        if (other != mode && ModeButton(other))
            ModeButton(other)->SetSelected(false);
    const bool changed = mode != mode_;
    // Must be set before the list is updated below, because SetListHidden reads mode_.
    mode_ = mode;
    if (mode != kGalaxyView)
        CloseEditorMenu();
    // The owner hears about real changes only; choosing the current mode again just refreshes the
    // buttons and the list.
    if (changed && setup_.panelChanged)
        setup_.panelChanged(mode);
    SetListHidden(mode != kCaptains);
}

// A request to show is granted only in the captains view of a panel that is neither collapsed nor
// covered. Callers may therefore pass false freely: Show does so in any mode, and in the radar
// view the list stays hidden.
void Radar::SetListHidden(bool hidden)
{
    if (captainRows_)
        captainRows_->SetHidden(hidden || mode_ != kCaptains || collapsed_ || covered_, true);
}

void Radar::SetCovered(bool covered)
{
    if (covered == covered_)
        return;
    covered_ = covered;
    SetSkipDraw(covered);
    // The buttons and the list are windows of their own in the HUD's list, which is
    // offered the clicks before the screens: hidden, they let them through.
    for (ChildPart<ButtonWnd>& button : buttons_)
        if (button)
            button->SetHidden(covered || collapsed_, true);
    SetListHidden(covered);
    if (covered)
        CloseEditorMenu();
    // Forgets a press made before the change, so that its release cannot give a go-to order
    // afterwards.
    pressedHere_ = false;
}

void Radar::Show()
{
    // Cleared before SetListHidden, which would otherwise keep the list hidden. A covered panel
    // keeps its buttons hidden until SetCovered(false).
    collapsed_ = false;
    for (ChildPart<ButtonWnd>& button : buttons_)
        if (button)
            button->SetHidden(covered_, true);
    SetListHidden(false);
    if (setup_.options)
        setup_.options->radarHidden = false;
    Invalidate();
}

// Leaves mode_ untouched, so Show brings back the same view. The choice is also written to the
// options.
void Radar::Hide()
{
    collapsed_ = true;
    for (ChildPart<ButtonWnd>& button : buttons_)
        if (button)
            button->SetHidden(true, true);
    SetListHidden(true);
    if (setup_.options)
        setup_.options->radarHidden = true;
    Invalidate();
}

void Radar::OnAttached()
{
    for (int32_t mode = 0; mode < 4; ++mode) {
        buttons_[mode].Attach(*this);
        if (buttons_[mode]) {
            // The buttons become switches, with the current mode's one lit; from here SetMode
            // keeps them exclusive.
            buttons_[mode]->SetToggle(true);
            buttons_[mode]->SetSelected(mode == mode_);
        }
    }
    captainRows_.Attach(*this);
    if (captainRows_) {
        captainRows_->SetClaimsPointer(false);
        captainRows_->SetSwallowsClicks(false, false);
    }
    FillCaptainList(false);
    SetListHidden(true);
    // A panel collapsed before it was attached hides its children again now that they are in
    // place.
    if (collapsed_)
        Hide();
}

void Radar::OnChildClosed(Wnd* child)
{
    // Drops whichever pointer refers to the closed child. The slots may be empty afterwards, which
    // is why other methods test them.
    for (ChildPart<ButtonWnd>& button : buttons_)
        button.Forget(child);
    captainRows_.Forget(child);
    editorMenu_.Forget(child);
}

bool Radar::OnCommand(int32_t id)
{
    // Refuses commands while the panel is covered, hidden or under a docked screen. Ids other than
    // the mode buttons' return false.
    if (!IsActive())
        return false;
    for (const int32_t mode : {kSystemRadar, kGalaxyView, kCaptains, kPortrait}) {
        if (id == GetModeButtonId(mode)) {
            SetMode(mode);
            return true;
        }
    }
    return false;
}

// --- zoom

void Radar::SetZoom(int32_t index, bool force)
{
    // On a surface the call is redirected to the surface scale, so callers need not know which one
    // applies. The force flag matters only on that path.
    if (IsOnSurface()) {
        SetSurfaceZoom(index, force);
        return;
    }
    zoom_.SetSpaceZoom(index);
    // Saves the index zoom_ ended up with, not the one asked for, as the two may differ.
    if (setup_.options)
        setup_.options->radarZoom = zoom_.SpaceIndex();
}

void Radar::SetSurfaceZoom(int32_t index, bool force)
{
    zoom_.SetSurfaceZoom(index, force);
    if (setup_.options)
        setup_.options->secondRadarZoom = zoom_.SurfaceIndex();
}

// Steps are relative to the current index: from index 3, a step of 2 asks for 5. No range check is
// made here.
void Radar::ZoomBy(int32_t steps, bool force)
{
    // The zoom keys zoom the galaxy view while it is shown; a step of 0 (the session
    // entering a place) still sets the radar's own scale.
    if (mode_ == kGalaxyView && galaxyMap_ && steps != 0)
        galaxyMap_->ZoomBy(steps);
    else if (IsOnSurface())
        SetSurfaceZoom(zoom_.SurfaceIndex() + steps, force);
    else
        SetZoom(zoom_.SpaceIndex() + steps, force);
}

bool Radar::OnMouseWheel(int32_t delta)
{
    if (!IsActive() || delta == 0)
        return false;
    const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    int32_t x = 0, y = 0;
    if (pointer)
        pointer->GetMousePos(x, y);
    // The wheel event carries no position, so the pointer service supplies it. Right and bottom
    // edges are excluded: a panel from 800 to 1000 takes x from 800 to 999.
    if (x < panel_.left || x >= panel_.right || y < panel_.top || y >= panel_.bottom)
        return false;
    // The map has its own conversion from wheel delta to steps, so it is called directly instead
    // of through ZoomBy.
    if (mode_ == kGalaxyView && galaxyMap_)
        galaxyMap_->ZoomBy(GalaxyMapGeometry::WheelSteps(delta));
    else
        ZoomBy(RadarZoom::WheelSteps(delta), false);
    return true;
}

// --- input

bool Radar::IsOnSurface() const
{
    // A docked screen counts as not being on the surface, so zoom calls made under it change the
    // space scale.
    return setup_.session && setup_.session->IsOnSurface() && !setup_.session->IsDockedScreenUp();
}

// Gate for the input handlers. A true answer also proves that the session exists, which ClickAt
// relies on when it dereferences it.
bool Radar::IsActive() const
{
    return setup_.session && !IsHidden() && !covered_ && !setup_.session->IsDockedScreenUp();
}

// Takes the offset from the panel's centre, divides it by the scale and adds the ship's position.
// For a panel 200 wide starting at 800, a click at x 950 lies 950 - 100 - 800 = 50 pixels right of
// centre; at scale 0.5 that is 100 units right of the ship. With uncentred set, or without a ship,
// the result is relative to the origin.
Brisk::Vector2 Radar::ScreenToWorld(int32_t sx, int32_t sy, bool uncentred) const
{
    const GObj* ship = setup_.session ? setup_.session->PlayerShip() : nullptr;
    const float cx = uncentred || !ship ? 0.0f : ship->GetX();
    const float cy = uncentred || !ship ? 0.0f : ship->GetY();
    const float scale = zoom_.Scale();
    const int32_t width = panel_.right - panel_.left, height = panel_.bottom - panel_.top;
    return Brisk::Vector2(static_cast<float>(sx - width / 2 - panel_.left) / scale + cx,
                          static_cast<float>(sy - height / 2 - panel_.top) / scale + cy);
}

// Turns a click on the system radar into an autopilot order, and returns true only when the click
// was used. It does nothing unless go-to mode is on, and a point outside the arena is declined.
bool Radar::ClickAt(int32_t x, int32_t y)
{
    if (!IsActive() || !(panel_.left < x && x < panel_.right && panel_.top < y && y < panel_.bottom))
        return false;
    if (mode_ != kSystemRadar)
        return false;
    if (IsDragging())
        return false;
    if (!setup_.isGoToMode || !setup_.isGoToMode())
        return false;
    const SessionView& session = *setup_.session;
    Brisk::Vector2 point = ScreenToWorld(x, y);
    if (!session.IsInsideArena(point.x, point.y))
        return false;
    // Converts the pick distance from pixels to world units, so the tolerance looks the same on
    // screen at any zoom; at scale 0.5 it spans twice as many units as at 1.
    const float pick = kPickPixels / zoom_.Scale();
    const GObj* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    session.ForEachObject([&](const GObj& object) {
        if (!IsDestinationType(object.State().objectType))
            return;
        // Measured from the object's edge, so it is negative inside. A click 30 units from the
        // centre of an object of radius 50 gives -20, which beats a neighbour whose edge is 5
        // units away.
        const float d = std::hypot(object.GetX() - point.x, object.GetY() - point.y) - object.GetRadius();
        if (d <= pick && d < best) {
            best = d;
            nearest = &object;
        }
    });
    const bool onObject = nearest != nullptr;
    if (nearest)
        point = nearest->GetPosition();
    // A click on an object aims at its centre and drops the precise flag; a click in empty space
    // keeps the exact point. A held modifier key asks for the point to be appended.
    if (setup_.commands)
        setup_.commands->GoToPoint(point, AutopilotPointOrder{.precise = !onObject, .append = ModifierHeld()});
    return true;
}

bool Radar::OnMouseMove(int32_t x, int32_t y)
{
    if (!IsActive())
        return false;
    if (mode_ == kGalaxyView && galaxyMap_) {
        const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
        // The map sees the movement first, with the button state so that it can tell a drag from a
        // hover; the base class gets what the map does not take.
        if (galaxyMap_->OnMouseMove(x, y, pointer && pointer->IsLeftButtonDown()))
            return true;
    }
    return Wnd::OnMouseMove(x, y);
}

bool Radar::OnLButtonDown(int32_t x, int32_t y)
{
    if (!IsActive())
        return false;
    // A press outside the open editor menu dismisses it before the press is handled further.
    if (editorMenu_ && !editorMenu_->HitTest(x, y))
        CloseEditorMenu();
    bool answer = Wnd::OnLButtonDown(x, y);
    // Remembers that the press began on the panel. OnLButtonUp acts only then, so a press started
    // elsewhere and released here gives no order.
    pressedHere_ = panel_.left <= x && x < panel_.right && panel_.top <= y && y < panel_.bottom;
    if (pressedHere_)
        answer = true;
    if (mode_ == kGalaxyView && galaxyMap_)
        galaxyMap_->OnLButtonDown(x, y);
    return answer;
}

bool Radar::OnLButtonUp(int32_t x, int32_t y)
{
    if (!IsActive())
        return false;
    // Runs before the base class handles the release, so that the IsDragging test in ClickAt still
    // sees the state from before it.
    if (pressedHere_ && mode_ == kGalaxyView && galaxyMap_)
        galaxyMap_->OnLButtonUp(x, y);
    else if (pressedHere_)
        ClickAt(x, y);
    pressedHere_ = false;
    Wnd::OnLButtonUp(x, y);
    // The release is reported as unhandled even when it gave an order, unlike the press, which the
    // panel claims.
    return false;
}

// Opens the galaxy map's editor menu at the click. When the map offers no entries there, the click
// goes to the base class and an already open menu stays.
bool Radar::OnRButtonUp(int32_t x, int32_t y)
{
    if (!IsActive() || mode_ != kGalaxyView || !galaxyMap_)
        return Wnd::OnRButtonUp(x, y);
    const std::vector<GalaxyMapEditor::MenuEntry> entries = galaxyMap_->EditorMenuAt(x, y);
    if (entries.empty())
        return Wnd::OnRButtonUp(x, y);
    CloseEditorMenu();
    std::vector<PopupMenuItem> items;
    // Each entry's kind travels as the item's data, and OnSelectionChanged reads it back to tell
    // the map what was chosen.
    for (const GalaxyMapEditor::MenuEntry& entry : entries)
        items.push_back({entry.text, entry.kind});
    editorMenu_.Reset(std::make_unique<ListWnd>(x, y, 14, items));
    editorMenu_->SetID(kEditorMenuId);
    editorMenu_.Attach(*this);
    return true;
}

bool Radar::OnSelectionChanged(int32_t sender, int32_t value)
{
    if (!editorMenu_ || sender != kEditorMenuId)
        return Wnd::OnSelectionChanged(sender, value);
    // Read before closing, because CloseEditorMenu empties the slot that holds the menu.
    const int32_t kind = editorMenu_->GetItemData(value);
    CloseEditorMenu();
    if (galaxyMap_)
        galaxyMap_->ChooseEditorEntry(kind);
    return true;
}

void Radar::CloseEditorMenu()
{
    if (editorMenu_)
        editorMenu_->Close();
    // The slot is emptied here too, so it does not go on pointing at a closed menu whether or not
    // OnChildClosed has already run.
    editorMenu_.Forget(editorMenu_.get());
}

// --- captains

void Radar::FillCaptainList(bool clear)
{
    if (!captainRows_)
        return;
    // Without clear, new rows are added after the existing ones, so a refill must pass true to
    // avoid listing captains twice.
    if (clear)
        captainRows_->RemoveAllItems();
    if (setup_.captains) {
        // Rows follow the order of Entries(); RefreshCaptainName depends on row i belonging to
        // entry i.
        for (const CaptainEntry& entry : setup_.captains->Entries()) {
            ListWnd::RowText look;
            look.fontName = "vt100";
            look.fontSize = 12;
            look.rowHeight = 20;
            look.color = CaptainList::RowColor(entry);
            captainRows_->AddTextRow(CaptainList::RowText(entry), look, static_cast<int32_t>(entry.characterId));
        }
    }
    captainRows_->Refresh();
    SetListHidden(mode_ != kCaptains);
}

// Changes a captain's row text in place, keeping the other rows as they are. It finds the row by
// the entry's position, so if entries were added, removed or reordered since the last fill,
// FillCaptainList(true) has to run first.
void Radar::RefreshCaptainName(uint32_t characterId)
{
    if (!captainRows_ || !setup_.captains)
        return;
    const std::vector<CaptainEntry>& entries = setup_.captains->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].characterId != characterId)
            continue;
        Wnd* row = captainRows_->GetItem(static_cast<int32_t>(i));
        // A missing row or one of another type gives null here and is skipped.
        if (auto* text = dynamic_cast<RichTextSprite*>(row))
            text->SetText(CaptainList::RowText(entries[i]), false);
    }
}

// --- portrait

void Radar::ShowPortrait(int32_t index, int32_t layerMask)
{
    portraitShown_ = true;
    portrait_->SetPortraitIndex(index);
    portrait_->SetLayerMask(layerMask);
    // Wipes the previous portrait first, since the new layers may not cover all of its pixels.
    canvas_->GetSurface()->FillAll(0xFFFF00FF);
    // The canvas is panel-sized, so the portrait is painted at its origin; DrawPortraitLayers adds
    // the panel's position.
    portrait_->SetX(0);
    portrait_->SetY(0);
    portrait_->DrawTo(canvas_->GetSurface());
}

// --- drawing

void Radar::Draw(const Brisk::Rect& clip)
{
    if (!setup_.session || setup_.session->IsDockedScreenUp() || collapsed_)
        return;
    const Brisk::Rect view = setup_.session->ViewRect();
    // The top and left borders are limited to the session's view rectangle, which is fetched on
    // every draw because it may change.
    borders_[0]->SetClipRect(view);
    borders_[2]->SetClipRect(view);
    for (auto& border : borders_)
        border->Draw(clip);
}

void Radar::PostDraw()
{
    if (!setup_.session || setup_.session->IsDockedScreenUp() || collapsed_)
        return;
    // The borders finish before the content, which is painted straight onto the back surface and
    // so lands on top.
    for (auto& border : borders_)
        border->PostDraw();
    if (Platform::Surface* back = Brisk::GetBackSurface())
        DrawContent(*back);
}

// The owner supplies the scene, but the zoom index is overwritten with the radar's own, so the
// owner need not fill it in.
SystemRadarScene Radar::Scene() const
{
    SystemRadarScene scene = setup_.scene ? setup_.scene() : SystemRadarScene{};
    scene.spaceZoomIndex = zoom_.SpaceIndex();
    return scene;
}

void Radar::DrawSystemRadar(Platform::Surface& target)
{
    if (!setup_.session)
        return;
    const GObj* ship = setup_.session->PlayerShip();
    // The view is centred on the player's ship, so without one there is nothing to draw around.
    if (!ship)
        return;
    RadarCanvas canvas(target, panel_, ship->GetX(), ship->GetY(), zoom_.Scale());
    SystemRadar(*setup_.session, Scene()).Draw(canvas);
}

void Radar::DrawPortraitLayers(Platform::Surface& target)
{
    if (!portraitShown_)
        return;
    Brisk::Rect source{0, 0, canvas_->Width(), canvas_->Height()};
    Brisk::Rect clip = panel_;
    clip.ClipTo(Brisk::Rect{0, 0, target.Width(), target.Height()});
    int32_t x = panel_.left, y = panel_.top;
    // Trims the source and the target position together: a panel reaching 10 pixels past the
    // screen's right edge copies 10 columns fewer. A portrait clipped away entirely is not copied.
    Brisk::ClipBlit(x, y, source, clip);
    if (source.Width() > 0 && source.Height() > 0)
        canvas_->Blit(x, y, &target, &source, true);
}

// Adds to the key what the painted picture depends on, and returns whether the key describes it
// fully. Flags go in before the early returns, so that a hidden panel and a visible one give
// different keys. Anything new that affects DrawContent must be added here as well, or a changed
// picture would keep an unchanged key.
bool Radar::AddContentKey(Brisk::PictureKey& key)
{
    const bool drawn = setup_.session && !setup_.session->IsDockedScreenUp() && !collapsed_;
    key.Add(drawn);
    if (!drawn)
        return true;
    key.AddRect(setup_.session->ViewRect());
    for (const auto& border : borders_)
        border->AddPictureKey(key);
    const bool contentShown = !setup_.session->IsInterfaceScreenOpen();
    key.Add(contentShown);
    if (!contentShown)
        return true;
    key.AddSigned(mode_);
    if (mode_ == kSystemRadar) {
        const GObj* ship = setup_.session->PlayerShip();
        const Platform::Surface* back = Brisk::GetBackSurface();
        key.Add(ship != nullptr && back != nullptr);
        if (!ship || !back)
            return true;
        // Runs the real radar drawing against a canvas that feeds the key instead of a surface, so
        // no separate list of the drawn items has to be maintained.
        RadarCanvas canvas(key, back->Width(), back->Height(), panel_, ship->GetX(), ship->GetY(), zoom_.Scale());
        SystemRadar(*setup_.session, Scene()).Draw(canvas);
        return true;
    }
    if (mode_ == kPortrait) {
        key.Add(portraitShown_);
        key.AddRect(panel_);
        Brisk::Sprite::AddBitmapKey(canvas_.get(), key);
        return true;
    }
    // The galaxy map adds nothing to the key, so its view answers false. The captains view answers
    // true because its rows belong to a child window.
    return mode_ != kGalaxyView || !galaxyMap_;
}

void Radar::DrawContent(Platform::Surface& target)
{
    if (!setup_.session || setup_.session->IsDockedScreenUp() || collapsed_)
        return;
    // A full-size screen stands over the panel's place and the view no longer clears
    // it each frame: the moving dots would smear across the screen's picture.
    if (setup_.session->IsInterfaceScreenOpen())
        return;
    // The captains view has no branch here, as the list window paints itself.
    if (mode_ == kSystemRadar)
        DrawSystemRadar(target);
    else if (mode_ == kPortrait)
        DrawPortraitLayers(target);
    else if (mode_ == kGalaxyView && galaxyMap_)
        galaxyMap_->DrawTo(target);
}
