/*
 * Turns mouse input on the radar's panel into a new view, selection, edit target or autopilot
 * course, and keeps the painted chart in a bitmap between frames. Handlers that change what is
 * shown mark map_ dirty, and the drawing waits until RenderIfChanged runs, which DrawTo calls
 * before it copies the bitmap. Screen points have the panel's corner subtracted before they reach
 * view_. A press, its moves and its release form one gesture through pressed_, dragging_ and the
 * map's editor target, so a release without a press inside the panel is not taken.
 */
#include "hud/map/RadarGalaxyMap.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/map/MapSystemPick.h"
#include "platform/system/Clock.h"
#include "platform/video/Surface.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "space/ships/AutopilotPair.h"
#include "ui/PointerState.h"
#include "ui/UiClock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int RadarMapTrunc(float value)
{
    // Converting a float outside int's range is undefined, so such values give 0. NaN fails both
    // comparisons and gives 0 too, which is why the test is written as a negated range.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int>(value);
}

// How long the status line names the system under the pointer.

}  // namespace

RadarGalaxyMap::RadarGalaxyMap(const Brisk::Rect& panel, const SessionView* session, SessionCommands* commands, int zoomLevel)
    : panel_(panel), session_(session), commands_(commands),
      view_(std::max(0, panel.right - panel.left), std::max(0, panel.bottom - panel.top),
            zoomLevel >= 0 && zoomLevel < GalaxyMapGeometry::kLevels ? zoomLevel : kDefaultZoomLevel)
{
    // An empty panel leaves bitmap_ null, and RenderIfChanged and DrawTo then return early.
    if (view_.MapWidth() > 0 && view_.MapHeight() > 0) {
        bitmap_ = std::make_unique<Brisk::Bitmap>();
        bitmap_->CreateSurface(view_.MapWidth(), view_.MapHeight(), Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    }
}

RadarGalaxyMap::~RadarGalaxyMap() = default;

std::string RadarGalaxyMap::HoverText(const std::string& name, float x, float y)
{
    // Coordinates are shown in hundreds and cut toward zero: 12345 shows as 123 and -50 as 0.
    return name + " (" + std::to_string(RadarMapTrunc(x / 100.0f)) + ", " + std::to_string(RadarMapTrunc(y / 100.0f)) + ")";
}

int RadarGalaxyMap::Now() const
{
    if (const UiClock* clock = Brisk::ServiceSlot<UiClock>::Get())
        return static_cast<int>(clock->NowMs());
    return static_cast<int>(Platform::MonotonicMilliseconds());
}

std::vector<int> RadarGalaxyMap::AutopilotRoute() const
{
    const AutopilotPair* pair = session_ ? session_->Autopilot() : nullptr;
    if (!pair)
        return {};
    const Autopilot& autopilot = pair->Active();
    if (!autopilot.IsEngaged() || !autopilot.IsOnSystemCourse())
        return {};
    return std::vector<int>(autopilot.GetRoute().begin(), autopilot.GetRoute().end());
}

bool RadarGalaxyMap::RenderIfChanged()
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    if (!session_ || !galaxy || !bitmap_)
        return false;
    const int here = session_->ShownStarSystemId();
    // A system entered: the map centres on it.
    if (here != centredOn_) {
        // Remembering the id centres the chart once per system entered. Without it each frame
        // would undo the player's panning.
        centredOn_ = here;
        if (const ClientStarSystem* system = galaxy->GetStarSystem(here))
            view_.CentreOn(system->GetX(), system->GetY());
        map_.MarkDirty();
    }
    // The route is compared by value with the one last drawn, so engaging, changing or dropping a
    // course triggers a repaint without any notice from the autopilot.
    if (std::vector<int> route = AutopilotRoute(); route != drawnRoute_ || here != drawnHere_) {
        drawnRoute_ = std::move(route);
        drawnHere_ = here;
        map_.MarkDirty();
    }
    if (!map_.IsDirty())
        return false;
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    map_.Render(*bitmap_, view_, registry ? registry->Find("GalaxyIcons") : nullptr, here, {}, drawnRoute_);
    return true;
}

void RadarGalaxyMap::DrawTo(Platform::Surface& target)
{
    if (!session_ || !GetClientGalaxy() || !bitmap_)
        return;
    RenderIfChanged();
    Brisk::Rect source{0, 0, bitmap_->Width(), bitmap_->Height()};
    // The panel may reach past the target surface, so ClipBlit cuts the source and moves x and y
    // to fit the clip; a source cut to nothing is not copied.
    Brisk::Rect clip = panel_;
    clip.ClipTo(Brisk::Rect{0, 0, target.Width(), target.Height()});
    int32_t x = panel_.left, y = panel_.top;
    Brisk::ClipBlit(x, y, source, clip);
    if (source.Width() > 0 && source.Height() > 0)
        bitmap_->Blit(x, y, &target, &source, true);
}

bool RadarGalaxyMap::Contains(int32_t x, int32_t y) const
{
    return panel_.left <= x && x < panel_.right && panel_.top <= y && y < panel_.bottom;
}

bool RadarGalaxyMap::CanHandleMouse() const
{
    return session_ && !session_->IsDockedScreenUp() && GetClientGalaxy();
}

ClientStarSystem* RadarGalaxyMap::FindSystemAt(int32_t x, int32_t y) const
{
    return PickMapSystem(view_, static_cast<float>(x - panel_.left), static_cast<float>(y - panel_.top));
}

bool RadarGalaxyMap::ZoomBy(int steps)
{
    // The session is told only of a level that SetLevel accepted, so a wheel step past the last
    // level stores nothing.
    if (steps == 0 || !view_.SetLevel(view_.Level() + steps))
        return false;
    map_.MarkDirty();
    if (commands_)
        commands_->SetGalaxyMapZoom(true, view_.Level());
    return true;
}

bool RadarGalaxyMap::IsEditing() const
{
    return session_ && session_->IsEditMode();
}

std::vector<GalaxyMapEditor::MenuEntry> RadarGalaxyMap::EditorMenuAt(int32_t x, int32_t y)
{
    if (!CanHandleMouse() || !IsEditing() || !Contains(x, y))
        return {};
    // The galaxy point is kept in menuX_ and menuY_ because the entry is chosen later, in
    // ChooseEditorEntry, when the pointer may be elsewhere.
    view_.MapToGalaxy(static_cast<float>(x - panel_.left), static_cast<float>(y - panel_.top), menuX_, menuY_);
    const ClientStarSystem* star = FindSystemAt(x, y);
    map_.SetEditorTarget(star ? star->GetId() : -1);
    if (!star)
        return GalaxyMapEditor::SpaceMenu();
    const ClientGalaxy* galaxy = GetClientGalaxy();
    return GalaxyMapEditor::StarMenu(*star, galaxy ? galaxy->GetStarSystem(map_.SelectedSystem()) : nullptr);
}

bool RadarGalaxyMap::ChooseEditorEntry(int kind)
{
    if (kind < 0 || !IsEditing())
        return false;
    return map_.SendEditorCommand(kind, menuX_, menuY_);
}

bool RadarGalaxyMap::OnLButtonDown(int32_t x, int32_t y)
{
    if (!CanHandleMouse() || !Contains(x, y))
        return false;
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    pressed_ = true;
    dragging_ = false;
    if (IsEditing()) {
        const ClientStarSystem* under = FindSystemAt(x, y);
        // The target is fixed at the press and stays for the whole drag. Over empty space it is
        // -1, so the drag pans even in edit mode.
        map_.SetEditorTarget(under ? under->GetId() : -1);
    }
    return true;
}

bool RadarGalaxyMap::OnMouseMove(int32_t x, int32_t y, bool leftHeld)
{
    if (!CanHandleMouse() || !Contains(x, y))
        return false;
    // A button let go outside the panel sends no release here, so the first move back without the
    // button ends the press.
    if (pressed_ && !leftHeld)
        pressed_ = false;
    if (pressed_) {
        const float scale = view_.Scale();
        // Pixels divided by the scale give galaxy units, cut to whole ones: at scale 0.5 a move of
        // 3 pixels is 6 units.
        const int dx = RadarMapTrunc(static_cast<float>(x - lastX_) / scale);
        const int dy = RadarMapTrunc(static_cast<float>(y - lastY_) / scale);
        lastX_ = x;
        lastY_ = y;
        // The distance is measured from the press, horizontal plus vertical, and the flag stays
        // set if the pointer comes back. It only decides whether the release counts as a click;
        // moving starts before the limit is reached.
        if (std::abs(x - pressX_) + std::abs(y - pressY_) > GalaxyWnd::kDragPixels)
            dragging_ = true;
        ClientGalaxy* galaxy = IsEditing() ? GetClientGalaxy() : nullptr;
        ClientStarSystem* target = galaxy ? galaxy->GetStarSystem(map_.EditorTarget()) : nullptr;
        if (target && (dx != 0 || dy != 0)) {
            target->SetPosition(target->GetX() + static_cast<float>(dx), target->GetY() + static_cast<float>(dy));
            map_.MarkDirty();
        } else if (dx != 0 || dy != 0) {
            // The centre moves against the pointer so that the chart follows it, while a dragged
            // star above moves with the pointer.
            view_.CentreOn(view_.CentreX() - static_cast<float>(dx), view_.CentreY() - static_cast<float>(dy));
            map_.MarkDirty();
        }
    }
    const ClientStarSystem* system = FindSystemAt(x, y);
    // The hand over a system that one click would fly to, else the drag cursor.
    if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->SetCursor(system && session_->IsGoToMode() ? GalaxyWnd::kHandCursor : GalaxyWnd::kDragCursor, true, false);
    const int id = system ? system->GetId() : -1;
    // The notice goes out once on entering a system, not on each move. Empty space resets the id
    // to -1, so coming back names the system again.
    if (id != hovered_) {
        hovered_ = id;
        if (system && commands_)
            commands_->ShowNotice(HoverText(system->GetName(), system->GetX(), system->GetY()), 0.0f);
    }
    return true;
}

bool RadarGalaxyMap::OnLButtonUp(int32_t x, int32_t y)
{
    courseRequested_ = false;
    // The gesture is copied and cleared before any early return, so a release that is refused, for
    // example outside the panel, still ends it.
    const bool wasPressed = pressed_, wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (!CanHandleMouse() || !Contains(x, y) || !wasPressed)
        return false;
    if (wasDragging) {
        // A star dragged in edit mode goes to its new place.
        if (IsEditing() && map_.EditorTarget() >= 0)
            map_.SendEditorCommand(GalaxyMapEditor::MoveStar, 0.0f, 0.0f);
        return false;
    }
    const ClientStarSystem* system = FindSystemAt(x, y);
    if (!system)
        return true;
    if (GalaxyWnd::ModifierHeld()) {
        GalaxyWnd::TypeSystemCoordinates(*system);
        return true;
    }
    const bool goToClick = session_->IsGoToMode();
    // OnSystemClicked must stay on the left of the ||: it has to see the click in go-to mode as
    // well, and the other order would skip it there.
    courseRequested_ = map_.OnSystemClicked(*system, true, Now()) || goToClick;
    if (courseRequested_ && commands_) {
        // The session shows "already in that system"; the map's course says nothing else.
        commands_->SetMapCourse(system->GetId());
        commands_->SetGoToMode(false);
    }
    return true;
}
