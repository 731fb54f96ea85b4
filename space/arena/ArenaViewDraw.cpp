// The session's drawing of each frame: the backdrop, the world's objects, the warp,
// the free camera's crosshair and the heads-up display's list; and the frame's key,
// by which the owner leaves out a frame where nothing changed.
#include "space/arena/ArenaView.h"
#include "space/arena/SurfaceTerrain.h"
#include "space/arena/ViewCamera.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"

#include "client/StarFieldBackground.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/PictureKey.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/GPlanetSurface.h"
#include "platform/video/Surface.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/terrain/TerrainMap.h"
#include "space/terrain/TerrainTileSets.h"
#include "ui/Wnd.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"

namespace {

// Frames drawn at the jump point in a row; the program keeps one count for every session.

bool IsEmpty(const Brisk::Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

Brisk::Rect Union(const Brisk::Rect& a, const Brisk::Rect& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return Brisk::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Where the camera placed an object: the element's own size, which a sprite's
// width and height (its frame's) do not show.
Brisk::Rect PlacedRect(const GObj& object)
{
    const int32_t width = object.Brisk::DrawListElement::GetWidth(), height = object.Brisk::DrawListElement::GetHeight();
    return Brisk::Rect{object.GetLeft(), object.GetTop(), object.GetLeft() + width, object.GetTop() + height};
}

// What an object covers on the screen once placed: its hit rectangle (with the
// marker's room when marked) and the rectangle it was placed at, so that an object
// with no hit box of its own is still seen where its picture is.
Brisk::Rect ScreenExtent(const GObj& object, bool marked)
{
    return Union(object.GetHitRect(marked), PlacedRect(object));
}

}  // namespace

int32_t ArenaView::GetJumpPointFrames() const
{
    return timers_->carried.jumpPointFrames;
}

void ArenaView::Draw()
{
    Render();
    DrawHud();
}

void ArenaView::Render()
{
    if (step_->IsDrawBlocked() || place_.IsDockedScreenUp()) {
        changes_.Forget();
        return;
    }
    drawingWorld_ = true;
    ++renderedFrames_;
    Brisk::SetAmbientLightLevel(place_.GetAmbientLight());
    camera_->CenterCamera();
    const bool trackable = (changes_.IsPermitted() || changes_.IsRecordKept()) && ChangesTrackable();
    if (trackable && changes_.IsPermitted() && DrawChangedAreas()) {
        drawingWorld_ = false;
        return;
    }
    changes_.NoteWholeFrame();
    trackingChanges_ = trackable;
    if (trackable)
        changes_.BeginWhole(ViewKey());
    else
        changes_.Forget();
    DrawBackground();
    if (!place_.HasSurfaceLocation() && place_.IsInWarp()) {
        backdrop_.NoteUnbounded();
        DrawWarp();
        drawingWorld_ = false;
        trackingChanges_ = false;
        return;
    }
    DrawWorldObjects();
    if (trackingChanges_)
        TakeObjectKeys();
    if (modes_->IsEditorOrObserver() && !modes_->IsSpectateHudOn()) {
        backdrop_.NoteUnbounded();
        DrawCrosshair(screenRect_.left + screenRect_.Width() / 2, screenRect_.top + screenRect_.Height() / 2, 32, 2);
    }
    if (Platform::Surface* back = Brisk::GetBackSurface())
        backdrop_.EndFrame(*back);
    drawingWorld_ = false;
    trackingChanges_ = false;
}

bool ArenaView::ChangesTrackable() const
{
    return !place_.HasSurfaceLocation() && !place_.IsInWarp() && step_->GetTravelState() == 0 && !step_->IsInTransition() && camera_->GetCamera() &&
           playerShip_ != nullptr && !layout_.IsInterfaceScreenOpen() && !flight_->IsEnterModeOn() && !(modes_->IsEditorOrObserver() && !modes_->IsSpectateHudOn()) &&
           backdropKept_;
}

uint64_t ArenaView::ViewKey()
{
    Brisk::PictureKey key;
    AddViewKey(key);
    // The heads-up list drawn over the areas: which windows draw, where, in which order.
    for (Brisk::DrawListElement* element : hudDrawList_->Elements()) {
        key.AddPointer(element);
        key.Add(element->IsSkipDraw());
        key.Add(element->IsHidden());
        key.AddRect(element->GetBoundingRect());
    }
    return key.Value();
}

bool ArenaView::DrawChangedAreas()
{
    Platform::Surface* back = Brisk::GetBackSurface();
    if (back == nullptr)
        return false;
    starField_->UpdateView(camera_->GetCamera()->GetCenterX(), camera_->GetCamera()->GetCenterY(), 1.0f / GetZoom());
    const ViewBackdrop::Key backdropKey{.picture = starField_->PictureVersion(), .surface = back->Serial(), .area = screenRect_, .ambientLight = place_.GetAmbientLight()};
    if (!backdrop_.IsKept(backdropKey))
        return false;
    const uint64_t viewKey = ViewKey();
    std::vector<ViewChanges::Entry> now;
    std::vector<GObj*> objects;
    for (const ListedObject& listed : ListedObjects()) {
        GObj* object = listed.object;
        if (object == nullptr)
            return false;
        object->PlaceOnScreen(*camera_->GetCamera());
        if (!Brisk::RectsOverlap(ScreenExtent(*object, false), screenRect_))
            continue;
        object->SetClipRect(screenRect_);
        ViewChanges::Entry entry;
        entry.object = object;
        Brisk::PictureKey key;
        entry.keyed = object->AddDrawnKey(key);
        entry.key = key.Value();
        // Where it will draw, from its placement and state (a kind that learns it only
        // while drawing answers no: when it changed, the frame is drawn whole).
        entry.bounded = object->AddDrawnAreas(entry.areas, true);
        now.push_back(std::move(entry));
        objects.push_back(object);
    }
    if (!changes_.Plan(viewKey, *back, now, screenRect_))
        return false;
    if (!backdrop_.RestoreAreas(changes_.Areas(), *back)) {
        changes_.Forget();
        return false;
    }
    timers_->carried.jumpPointFrames = 0;
    // Each object drawn again whole, in the frame's order: every one of them lies
    // inside the areas, which only they and the backdrop cover.
    for (const size_t index : changes_.Redrawn()) {
        GObj& object = *objects[index];
        object.SetClipRect(screenRect_);
        object.DrawToScreen();
        now[index].areas.clear();
        now[index].bounded = object.AddDrawnAreas(now[index].areas, false);
    }
    // Nothing drawn, nothing moved on: the keys just taken are the record's.
    const bool drew = !changes_.Redrawn().empty();
    changes_.Commit(std::move(now));
    if (drew)
        TakeObjectKeys();
    return true;
}

void ArenaView::TakeObjectKeys()
{
    // Taken once the frame's objects all drew: a drawing may move on the version of a
    // picture that other objects share (a clipped picture locks its source), and the
    // next frame finds them as the whole drawing left them.
    changes_.TakeKeys([](const void* drawn, uint64_t& value) {
        Brisk::PictureKey key;
        const bool keyed = static_cast<const GObj*>(drawn)->AddDrawnKey(key);
        value = key.Value();
        return keyed;
    });
}

void ArenaView::DrawBackground()
{
    backdrop_.BeginFrame();
    if (place_.HasSurfaceLocation()) {
        TerrainMap* terrain = terrain_->BuiltTerrain();
        if (playerShip_ == nullptr || terrain == nullptr)
            return;
        Brisk::Vector2 centre = playerShip_->GetDisplayPosition();
        if (camera_->GetCamera())
            centre = Brisk::Vector2(camera_->GetCamera()->GetCenterX(), camera_->GetCamera()->GetCenterY());
        const TerrainView view{.zoom = GetZoom(), .width = screenRect_.Width(), .height = screenRect_.Height()};
        const TerrainOverlay* overlay = terrain_->OverlayNow(step_->GetTerrainEffectTimer(), modes_->GetLastHardwareKind());
        if (layout_.IsInterfaceScreenOpen())
            terrain->DrawRects(centre.x, centre.y, 4, &hudRects_[4], view, overlay);
        else
            terrain->Draw(centre.x, centre.y, screenRect_, view, overlay);
        return;
    }
    // At rest the whole view's backdrop is the one kept from an earlier frame; in
    // flight, a warp, a transition or around an interface screen it is drawn.
    Platform::Surface* back = Brisk::GetBackSurface();
    const bool keepable = backdropKept_ && back != nullptr && camera_->GetCamera() && step_->GetTravelState() == 0 && !layout_.IsInterfaceScreenOpen() && !step_->IsInTransition();
    ViewBackdrop::Key key;
    if (keepable) {
        starField_->UpdateView(camera_->GetCamera()->GetCenterX(), camera_->GetCamera()->GetCenterY(), 1.0f / GetZoom());
        key = ViewBackdrop::Key{.picture = starField_->PictureVersion(), .surface = back->Serial(), .area = screenRect_, .ambientLight = place_.GetAmbientLight()};
        if (backdrop_.Restore(key, *back)) {
            timers_->carried.jumpPointFrames = 0;
            return;
        }
    }
    ClearViewBackground();
    if (step_->GetTravelState() == 5) {
        if (timers_->carried.jumpPointFrames > 3)
            step_->SetTravelState(3);
        ++timers_->carried.jumpPointFrames;
    } else {
        timers_->carried.jumpPointFrames = 0;
    }
    const bool starsDrawn = DrawStarField();
    if (keepable && starsDrawn)
        backdrop_.Offer(key, *back);
}

void ArenaView::SetBackdropKept(bool kept)
{
    backdropKept_ = kept;
}

bool ArenaView::DrawStarField()
{
    StarFieldBackground& field = *starField_;
    if (camera_->GetCamera())
        field.UpdateView(camera_->GetCamera()->GetCenterX(), camera_->GetCamera()->GetCenterY(), 1.0f / GetZoom());
    const Brisk::Rect* rects = layout_.IsInterfaceScreenOpen() ? &hudRects_[4] : &screenRect_;
    const int count = layout_.IsInterfaceScreenOpen() ? 4 : 1;
    Platform::Surface* back = Brisk::GetBackSurface();
    for (int i = 0; i < count; ++i)
        field.DrawBackNebulae(rects[i], back);
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    const int32_t locked = display.LockBackBuffer();
    bool drawn = false;
    if (locked == Brisk::SurfaceResult::kOk) {
        if (const Brisk::LockedSurface* pixels = Brisk::GetLockedBackBuffer()) {
            drawn = true;
            for (int i = 0; i < count; ++i) {
                if (!place_.IsInWarp())
                    field.DrawStars(pixels->pixels, pixels->pitch, pixels->width, pixels->height, rects[i]);
                else if (step_->GetTravelState() == 4)
                    field.DrawStarsWarp(pixels->pixels, pixels->pitch, pixels->width, pixels->height, rects[i]);
                else if (step_->GetTravelState() == 3 || (step_->GetTravelState() == 5 && timers_->carried.jumpPointFrames < 2))
                    field.DrawStarsPlain(pixels->pixels, pixels->pitch, pixels->width, pixels->height, rects[i]);
            }
        }
        display.UnlockBackBuffer();
    } else if (locked == Brisk::SurfaceResult::kSurfaceLost) {
        if (Brisk::Bitmap* bitmap = display.BackBitmap())
            bitmap->HandleSurfaceLost(Brisk::SurfaceResult::kSurfaceLost);
    }
    for (int i = 0; i < count; ++i)
        field.DrawFrontNebulae(rects[i], back);
    return drawn && back != nullptr && !back->IsLost();
}

void ArenaView::ClearViewBackground()
{
    // In a transition the last frames stay under the warp's streaks; the heads-up
    // windows that would need their areas cleared draw themselves over them.
    if (step_->IsInTransition())
        return;
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Platform::Surface* back = Brisk::GetBackSurface();
    if (layout_.IsInterfaceScreenOpen()) {
        for (size_t i = 4; i < hudRects_.size(); ++i)
            display.FillRect(back, hudRects_[i], kViewBackground);
        return;
    }
    display.FillRect(back, screenRect_, kViewBackground);
}

const std::vector<ArenaView::ListedObject>& ArenaView::ListedObjects()
{
    // Each frame walks the same elements: the set's walk and the cast of each element
    // (which walks the class tree and compares type names) are made again only after
    // the set changed, an element that went away among the changes.
    if (listedVersion_ != objectDrawList_->SetVersion()) {
        listedObjects_.clear();
        for (Brisk::DrawListElement* element : objectDrawList_->Elements())
            listedObjects_.push_back(ListedObject{.element = element, .object = dynamic_cast<GObj*>(element)});
        listedVersion_ = objectDrawList_->SetVersion();
    }
    return listedObjects_;
}

void ArenaView::DrawWorldObjects()
{
    if ((step_->GetTravelState() == 0 && playerShip_ == nullptr) || !camera_->GetCamera())
        return;
    const bool enterMode = flight_->IsEnterModeOn();
    for (const ListedObject& listed : ListedObjects()) {
        Brisk::DrawListElement* element = listed.element;
        GObj* object = listed.object;
        bool marked = false;
        if (object != nullptr) {
            if (enterMode)
                marked = object->IsEnterable(!shipLink_->IsApproachingOwnObject(*object));
            object->PlaceOnScreen(*camera_->GetCamera());
            if (!Brisk::RectsOverlap(ScreenExtent(*object, marked), screenRect_))
                continue;
        }
        // A space object is a sprite: only another kind of element needs the second
        // cast, which walks the class tree and compares type names.
        Brisk::Sprite* sprite = object != nullptr ? object : dynamic_cast<Brisk::Sprite*>(element);
        if (sprite == nullptr)
            if (const auto* window = dynamic_cast<const Wnd*>(element))
                sprite = window->GetSprite();
        if (sprite == nullptr)
            continue;
        DrawElement(*sprite, object, marked);
    }
}

void ArenaView::DrawElement(Brisk::Sprite& sprite, GObj* object, bool marked)
{
    if (!layout_.IsInterfaceScreenOpen()) {
        sprite.SetClipRect(screenRect_);
        if (marked)
            DrawEnterMarker(*object);
        sprite.DrawToScreen();
        // The next frame at rest copies back only what the objects drew over.
        drawnAreas_.clear();
        const bool bounded = object != nullptr && !marked && object->AddDrawnAreas(drawnAreas_, false);
        if (bounded) {
            for (const Brisk::Rect& area : drawnAreas_)
                backdrop_.NoteDrawn(area);
        } else {
            backdrop_.NoteUnbounded();
        }
        if (trackingChanges_)
            changes_.Note(ViewChanges::Entry{.object = object, .key = 0, .keyed = object != nullptr, .areas = drawnAreas_, .bounded = bounded});
        return;
    }
    const Brisk::Rect panel = panelRect_;
    if (object != nullptr && sprite.IsInsideRect(panel))
        return;
    const Brisk::Rect extent = object != nullptr ? ScreenExtent(*object, marked) : sprite.GetRect();
    for (size_t i = 4; i < hudRects_.size(); ++i) {
        if (!Brisk::RectsOverlap(extent, hudRects_[i]))
            continue;
        sprite.SetClipRect(hudRects_[i]);
        if (marked)
            DrawEnterMarker(*object);
        sprite.DrawToScreen();
    }
    sprite.SetClipRect(screenRect_);
}

void ArenaView::DrawEnterMarker(const GObj& object)
{
    Brisk::StretchSprite& halo = *enterModeHalo_;
    if (halo.FrameCount() == 0)
        return;
    const float zoom = GetZoom();
    const Brisk::Bitmap* frame = object.GetCurrentBitmap();
    const float width = frame != nullptr ? static_cast<float>(frame->Width()) : 64.0f;
    const float s = zoom * width;
    const float big = 1.75f * s;
    const int32_t size = static_cast<int32_t>(big);
    if (size <= 0)
        return;
    if (halo.GetCurrentFrame() != 0 || halo.GetWidth() != size || halo.GetHeight() != size) {
        // The halo is scaled again only when the zoom or the body's width changed.
        halo.SetFrame(0);
        halo.Resize(size, size);
        halo.Rebuild();
    }
    const float inset = (big - s) / 2.0f + zoom;
    halo.MoveTo(static_cast<int32_t>(static_cast<float>(object.GetLeft()) - inset), static_cast<int32_t>(static_cast<float>(object.GetTop()) - inset),
                false);
    halo.SetClipRect(object.GetClipRect());
    halo.Draw(object.GetClipRect());
    halo.PostDraw();
}

void ArenaView::DrawWarp()
{
    if (layout_.IsInterfaceScreenOpen() || playerShip_ == nullptr || !camera_->GetCamera())
        return;
    GObj& ship = *playerShip_;
    ship.PlaceOnScreen(*camera_->GetCamera());
    const int32_t heading = static_cast<int32_t>(ship.State().heading);
    if (heading != lastWarpHeading_) {
        // The ship turned: its old picture goes before the new one is drawn. The square
        // is centred where the camera shows the ship, whatever the screen's size.
        const int32_t half = static_cast<int32_t>(static_cast<float>(kWarpClearHalf) * GetZoom());
        const Brisk::Rect placed = PlacedRect(ship);
        const int32_t cx = placed.left + placed.Width() / 2, cy = placed.top + placed.Height() / 2;
        Brisk::GetDisplayDevice().FillRect(Brisk::GetBackSurface(), Brisk::Rect{cx - half, cy - half, cx + half, cy + half}, kViewBackground);
        lastWarpHeading_ = heading;
    }
    ship.SetClipRect(screenRect_);
    ship.DrawToScreen();
}

void ArenaView::DrawCrosshair(int32_t cx, int32_t cy, int32_t length, int32_t thickness)
{
    if (layout_.IsInterfaceScreenOpen() || place_.IsDockedScreenUp())
        return;
    const int32_t h = thickness / 2, o = thickness % 2, g = 3 * length / 8, n = length;
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Platform::Surface* back = Brisk::GetBackSurface();
    display.FillRect(back, Brisk::Rect{cx - h, cy - g - n, cx + h + o, cy - g}, kCrosshairColor);
    display.FillRect(back, Brisk::Rect{cx - h, cy + g, cx + h + o, cy + g + n}, kCrosshairColor);
    display.FillRect(back, Brisk::Rect{cx + g, cy - h, cx + g + n, cy + h + o}, kCrosshairColor);
    display.FillRect(back, Brisk::Rect{cx - g - n, cy - h, cx - g, cy + h + o}, kCrosshairColor);
}

bool ArenaView::AddFrameKey(Brisk::PictureKey& key)
{
    key.Add(step_->IsDrawBlocked());
    key.Add(uint8_t(place_.IsDockedScreenUp() ? 1 : 0));
    if (!step_->IsDrawBlocked() && !place_.IsDockedScreenUp()) {
        if (place_.HasSurfaceLocation() || step_->GetTravelState() != 0 || place_.IsInWarp() || step_->IsInTransition() || !camera_->GetCamera() || playerShip_ == nullptr)
            return false;
        // Render sets the level first: the objects' keys read it as their drawing does.
        Brisk::SetAmbientLightLevel(place_.GetAmbientLight());
        camera_->CenterCamera();
        AddViewKey(key);
        // The enter mode's halo is not keyed.
        if (flight_->IsEnterModeOn())
            return false;
        for (const ListedObject& listed : ListedObjects()) {
            GObj* object = listed.object;
            if (object == nullptr)
                return false;
            object->PlaceOnScreen(*camera_->GetCamera());
            // Out of view an object draws nothing: its place alone says when it comes in.
            if (!Brisk::RectsOverlap(ScreenExtent(*object, false), screenRect_))
                continue;
            key.AddPointer(object);
            // The frame's drawing leaves the clip at the view; the key reads it so.
            object->SetClipRect(screenRect_);
            if (!object->AddDrawnKey(key))
                return false;
        }
    }
    // The heads-up list: which windows draw, where, in which order. A window that
    // shows or hides (the caret's blink) marks its area, and the marks repaint it.
    hudDrawList_->VisitElements([&key](Brisk::DrawListElement* element) {
        key.AddPointer(element);
        key.Add(element->IsSkipDraw());
        key.AddRect(element->GetBoundingRect());
        return true;
    });
    return true;
}

void ArenaView::AddViewKey(Brisk::PictureKey& key)
{
    key.AddFloat(camera_->GetCamera()->GetCenterX());
    key.AddFloat(camera_->GetCamera()->GetCenterY());
    key.AddFloat(GetZoom());
    key.AddSigned(step_->GetTravelState());
    key.AddFloat(place_.GetAmbientLight());
    starField_->UpdateView(camera_->GetCamera()->GetCenterX(), camera_->GetCamera()->GetCenterY(), 1.0f / GetZoom());
    key.Add(starField_->PictureVersion());
    key.Add(layout_.IsInterfaceScreenOpen());
    key.AddRect(screenRect_);
    key.AddRect(panelRect_);
    for (const Brisk::Rect& strip : hudRects_)
        key.AddRect(strip);
    key.Add(modes_->IsEditorOrObserver() && !modes_->IsSpectateHudOn());
    key.Add(backdropKept_);
    // The process-wide light the sprites' blits read.
    key.Add(Brisk::GetDrawColor());
    key.AddFloat(Brisk::GetAmbientLevel());
    key.Add(Brisk::GetUseLuminance());
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    Brisk::GetAmbientColor(red, green, blue);
    key.AddFloat(red);
    key.AddFloat(green);
    key.AddFloat(blue);
    key.AddFloat(Brisk::GetLightHeight());
    const Brisk::DrawListClient* lists = Brisk::ServiceSlot<Brisk::DrawListClient>::Get();
    key.Add(lists != nullptr && lists->IsCloseToPlanet());
}

void ArenaView::DrawHud()
{
    if (changes_.LastFrameOverAreas()) {
        // Over the areas drawn again only, each window clipped to each of them (they do
        // not overlap, so nothing is blended twice); the rest shows the last frame's.
        for (const Brisk::Rect& area : changes_.Areas()) {
            for (Brisk::DrawListElement* element : hudDrawList_->Elements()) {
                if (element->IsHidden() || element->IsSkipDraw() || !Brisk::RectsOverlap(element->GetBoundingRect(), area))
                    continue;
                element->Draw(area);
                element->PostDraw();
            }
        }
    } else {
        // The radar is one of the heads-up windows and paints its content in its own
        // drawing, so the list drawn whole is the whole heads-up display.
        for (Brisk::DrawListElement* element : hudDrawList_->Elements()) {
            if (element->IsHidden() || element->IsSkipDraw())
                continue;
            element->Draw(screenRect_);
            element->PostDraw();
        }
    }
    if (Platform::Surface* back = Brisk::GetBackSurface())
        changes_.EndFrame(*back);
}
