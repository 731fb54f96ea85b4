/*
 * Turns mouse, wheel, scroll-bar and button input into changes of one view geometry and one map
 * state, and paints the chart bitmap from both. Input handlers do not draw the chart: they move
 * the view or the selection and mark the map dirty, and Tick renders it after following the
 * player's system and syncing the panels. Press, move and release share the press fields, which
 * tell a click from a pan or, in edit mode, from the dragging of a star. Chart windows are made in
 * the constructor, attached in OnAttached and let go in OnChildClosed.
 */
#include "hud/map/GalaxyWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "game/ShownPlace.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "platform/system/Clock.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "space/ships/AutopilotPair.h"
#include "platform/input/VirtualKeys.h"
#include "ui/KeyboardFocus.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/UiKeyState.h"
#include "ui/UiClock.h"
#include "hud/map/AnnotationWnd.h"
#include "hud/map/GalaxyMapEditor.h"
#include "hud/map/MapSystemPick.h"
#include "hud/map/SystemDataWnd.h"
#include "hud/map/WharfholdDataWnd.h"
#include "client/dialogs/ClearAllMarksWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/SpriteWnd.h"

#include <cmath>
#include <cstdlib>

namespace {

ButtonLook ZoomButton(const char* label)
{
    ButtonLook look;
    look.skinName = "BlueButtonSmall";
    look.skinKind = ButtonLook::kSkinSprite;
    look.label = label;
    look.fontSize = 20;
    return look;
}

// The bars stand just outside the chart, which ends at x 838 (342 + 496) and y 573 (127 + 446):
// the vertical one starts at 844, the horizontal one at 578. A change of the chart's size has to
// move these two numbers as well.
std::unique_ptr<ScrollBarWnd> MapScrollBar(bool horizontal)
{
    ScrollBarWnd::Params params;
    if (horizontal) {
        params = {.x = GalaxyWnd::kMapX, .y = 578, .width = GalaxyWnd::kMapWidth, .height = 20,
                  .skins = {"BlueScrollBarInteriorHoriz", "BlueScrollBarThumbHoriz", "BlueLeftArrowButton32",
                            "BlueRightArrowButton32"},
                  .arrowSize = 20, .horizontal = true};
    } else {
        params = {.x = 844, .y = GalaxyWnd::kMapY, .width = 20, .height = GalaxyWnd::kMapHeight,
                  .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 20};
    }
    auto bar = std::make_unique<ScrollBarWnd>(params);
    bar->SetID(horizontal ? GalaxyWnd::kHorizontalBarId : GalaxyWnd::kVerticalBarId);
    // The wheel zooms the map; it never scrolls a bar.
    bar->SetWheelDisabled(true);
    return bar;
}

// Converting a float that does not fit an int is undefined in C++, so values out of range give 0,
// and so does NaN, which fails both comparisons. The rest is cut toward zero: 12.9 gives 12 and
// -0.7 gives 0.
int GalaxyWndTrunc(float value)
{
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int>(value);
}

}  // namespace

GalaxyWnd::GalaxyWnd(int zoomLevel) : GalaxyWnd(GalaxyWndSetup{.zoomLevel = zoomLevel})
{
}

// view_ is declared before setup_, so zoomLevel is read before setup is moved from. The body has
// to use setup_, not the parameter.
GalaxyWnd::GalaxyWnd(GalaxyWndSetup setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), view_(kMapWidth, kMapHeight, setup.zoomLevel),
      setup_(std::move(setup))
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(kMapWidth, kMapHeight, Brisk::SurfaceOptions{.systemMemory = true});
    // A borrowed pointer for drawing: the sprite window created next takes the bitmap over, so
    // this is good only as long as that window is.
    bitmap_ = bitmap.get();
    mapView_.Reset(std::make_unique<SpriteWnd>(kMapX, kMapY, kMapWidth, kMapHeight, std::move(bitmap)));
    zoomOut_.Reset(std::make_unique<ButtonWnd>(352, 540, 25, 23, ZoomButton("-")));
    zoomOut_->SetID(kZoomOutId);
    zoomIn_.Reset(std::make_unique<ButtonWnd>(352, 512, 25, 23, ZoomButton("+")));
    zoomIn_->SetID(kZoomInId);
    verticalBar_.Reset(MapScrollBar(false));
    horizontalBar_.Reset(MapScrollBar(true));
    hover_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = kMapX, .y = kMapY, .width = 280, .height = 45, .fontName = "vt100", .fontSize = 14, .color = Brisk::RgbColor(176, 180, 192),
        .systemMemory = true}));
    panel_.Reset(std::make_unique<SystemDataWnd>());
    // The panel's picture texts borrow the chart's hover line, which may have been closed by the
    // time one arrives.
    panel_->SetPictureHooks(setup_.session, setup_.commands, [this](const std::string& text) {
        if (!hover_)
            return;
        hover_->SetText(text, false);
        hover_->RenderText();
        // The next move over the chart names its system again.
        hoveredSystem_ = -1;
    });
    map_.SetCustomColors(setup_.customColors);
    BuildControls();
    SetResetCursor(false);
}

// The name takes the first line and the position the second: a system at (1234, -567) reads (12,
// -5) below its name.
std::string GalaxyWnd::SystemHoverText(const std::string& name, float x, float y)
{
    return "~{cyan}~" + name + "~{white}~\n(" + std::to_string(GalaxyWndTrunc(x / 100.0f)) + ", " + std::to_string(GalaxyWndTrunc(y / 100.0f)) + ")";
}

// The leading line break leaves the name's line empty, so the position stays on the same line
// whether or not a system is under the pointer.
std::string GalaxyWnd::SpaceHoverText(float x, float y)
{
    return "\n(" + std::to_string(GalaxyWndTrunc(x / 100.0f)) + ", " + std::to_string(GalaxyWndTrunc(y / 100.0f)) + ")";
}

GalaxyWnd::~GalaxyWnd() = default;

void GalaxyWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    mapView_.Attach(*this);
    zoomOut_.Attach(*this);
    zoomIn_.Attach(*this);
    verticalBar_.Attach(*this);
    horizontalBar_.Attach(*this);
    hover_.Attach(*this);
    AttachControls();
    if (zoomOut_)
        zoomOut_->SetTooltip("Zoom out", 0);
    if (zoomIn_)
        zoomIn_->SetTooltip("Zoom in", 0);
    const ShownPlace* session = Brisk::ServiceSlot<ShownPlace>::Get();
    // Noted here so that the first Tick does not take the system the player is already in for one
    // just entered.
    hereSeen_ = session ? session->ShownStarSystemId() : -1;
    // A selection made now asks for its system's data itself.
    if (map_.SelectedSystem() < 0 && hereSeen_ >= 0)
        map_.SetSelectedSystem(hereSeen_);
    else
        map_.RequestSelectedData();
    selectedSeen_ = map_.SelectedSystem();
    // The map opens on the system it shows (the selected one, else the one the
    // player is in), else on the middle of the chart.
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* shown = galaxy && map_.SelectedSystem() >= 0 ? galaxy->GetStarSystem(map_.SelectedSystem()) : nullptr;
    // The bars need their ranges before the centring below, because CentreOn sets only their
    // positions.
    UpdateScrollBars();
    if (shown)
        CentreOn(shown->GetX(), shown->GetY());
    else
        CentreOn(GalaxyMapGeometry::kChartCentre, GalaxyMapGeometry::kChartCentre);
}

void GalaxyWnd::OnChildClosed(Wnd* child)
{
    // The closed window owned the bitmap, so the borrowed pointer is cleared with it and
    // RenderChart then returns at once.
    if (mapView_.Forget(child))
        bitmap_ = nullptr;
    // The chain is used for its short circuit: it stops at the first holder that recognises the
    // child, and its result is not needed. A new child member has to be added here, or its holder
    // keeps pointing at a closed window.
    zoomOut_.Forget(child) || zoomIn_.Forget(child) || verticalBar_.Forget(child) || horizontalBar_.Forget(child) || hover_.Forget(child) || menu_.Forget(child) || panel_.Forget(child) ||
        portPanel_.Forget(child) || notesPanel_.Forget(child) || go_.Forget(child) || holdings_.Forget(child) ||
        tabs_[0].Forget(child) || tabs_[1].Forget(child) || tabs_[2].Forget(child) || flagColor_.Forget(child) || flagSwatch_.Forget(child) ||
        flagColorLabel_.Forget(child) || mark_.Forget(child) || flags_.Forget(child) || colonies_.Forget(child) ||
        corpCols_.Forget(child) || edit_.Forget(child) || flagList_.Forget(child) || flagMenu_.Forget(child) ||
        clearFlags_.Forget(child) || picker_.Forget(child);
    InterfaceScreen::OnChildClosed(child);
}

void GalaxyWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    // The autopilot's course and the player's system change without telling the map: a
    // new course, a system entered or the flight given up redraws it.
    const ShownPlace* world = Brisk::ServiceSlot<ShownPlace>::Get();
    const int here = world ? world->ShownStarSystemId() : -1;
    if (here != hereSeen_) {
        const int left = hereSeen_;
        hereSeen_ = here;
        OnSystemEntered(left, here);
    }
    // Has to come before the render: a changed selection marks the map dirty here, and RenderChart
    // draws the route the panel then holds.
    SyncPanel();
    PaintFlagSwatch();
    // Compared with what was last drawn, so a course that has ended, now an empty list, also
    // causes a redraw that removes its line. RenderChart draws the stored copy, which is why it is
    // replaced before the render.
    if (std::vector<int> route = AutopilotRoute(); route != drawnAutopilotRoute_ || here != drawnHere_) {
        drawnAutopilotRoute_ = std::move(route);
        drawnHere_ = here;
        map_.MarkDirty();
    }
    if (map_.IsDirty())
        RenderChart();
    // Kept last, so that the next tick can tell a selection moved in between from one that already
    // stood; OnSystemEntered relies on that.
    selectedSeen_ = map_.SelectedSystem();
}

SessionCommands* GalaxyWnd::LiveSession() const
{
    // The commands pointer may itself be null, so callers test the result rather than the session.
    return setup_.session && setup_.session->HasSession() ? setup_.commands : nullptr;
}

std::vector<int> GalaxyWnd::AutopilotRoute() const
{
    const AutopilotPair* pair = setup_.session ? setup_.session->Autopilot() : nullptr;
    if (!pair)
        return {};
    const Autopilot& autopilot = pair->Active();
    // An autopilot that is engaged but not on a course through systems also counts as having no
    // route.
    if (!autopilot.IsEngaged() || !autopilot.IsOnSystemCourse())
        return {};
    return std::vector<int>(autopilot.GetRoute().begin(), autopilot.GetRoute().end());
}

void GalaxyWnd::RenderChart()
{
    if (!bitmap_)
        return;
    const ShownPlace* session = Brisk::ServiceSlot<ShownPlace>::Get();
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    // Without a registry the icons are null and the chart is drawn without them.
    const Brisk::Sprite* icons = registry ? registry->Find("GalaxyIcons") : nullptr;
    map_.Render(*bitmap_, view_, icons, session ? session->ShownStarSystemId() : -1,
                panel_ ? panel_->Route() : std::vector<int>{}, drawnAutopilotRoute_);
    // The bitmap was painted behind the window's back, so the window has to be told to show it
    // again.
    if (mapView_)
        mapView_->Invalidate();
}

int GalaxyWnd::Now() const
{
    // The monotonic clock stands in when no UI clock is installed. OnLButtonUp uses the readings
    // for the time between two releases, so where the clock starts counting does not matter there.
    if (const UiClock* clock = Brisk::ServiceSlot<UiClock>::Get())
        return static_cast<int>(clock->NowMs());
    return static_cast<int>(Platform::MonotonicMilliseconds());
}

bool GalaxyWnd::SetZoomLevel(int level)
{
    // The zoom buttons and the wheel pass the current level plus or minus their steps without
    // checking it. A level the geometry refuses ends here, with the bars, the chart and the
    // session's stored zoom untouched.
    if (!view_.SetLevel(level))
        return false;
    UpdateScrollBars();
    map_.MarkDirty();
    // The next map of this session opens at this level.
    if (SessionCommands* session = LiveSession())
        session->SetGalaxyMapZoom(false, level);
    return true;
}

void GalaxyWnd::CentreOn(float x, float y)
{
    view_.CentreOn(x, y);
    // The positions are read back from the view, not taken from x and y, so the bars show the
    // centre after clamping.
    PlaceScrollBars();
    map_.MarkDirty();
}

void GalaxyWnd::UpdateScrollBars()
{
    const GalaxyMapGeometry::ScrollRange range = view_.ScrollBars();
    if (verticalBar_)
        verticalBar_->SetRange(range.count, range.visibleVertical, range.step, false);
    if (horizontalBar_)
        horizontalBar_->SetRange(range.count, range.visibleHorizontal, range.step, false);
    PlaceScrollBars();
}

void GalaxyWnd::PlaceScrollBars()
{
    const GalaxyMapGeometry::ScrollRange range = view_.ScrollBars();
    if (verticalBar_)
        verticalBar_->SetPosition(range.positionVertical, false);
    if (horizontalBar_)
        horizontalBar_->SetPosition(range.positionHorizontal, false);
}

bool GalaxyWnd::OnScroll(int32_t sender, float position, bool vertical)
{
    if (sender != kVerticalBarId && sender != kHorizontalBarId)
        return InterfaceScreen::OnScroll(sender, position, vertical);
    // CentreOn is avoided here because it would write a position back to the bar the player is
    // moving.
    view_.Scroll(position, sender == kVerticalBarId);
    map_.MarkDirty();
    return false;
}

void GalaxyWnd::ShowPlace(float x, float y)
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* nearest = nullptr;
    // The reach is also the starting best distance, so one pass finds the nearest system and
    // applies the limit. With systems 240 and 100 units away the second wins; one at exactly 250
    // is not taken, and of two equally near the lower id stays.
    float best = kLinkReach;
    const int count = galaxy ? galaxy->GetStarSystemCount(false) : 0;
    for (int id = 0; id < count; ++id) {
        const ClientStarSystem* system = galaxy->GetStarSystem(id);
        if (!system || !system->IsKnown())
            continue;
        const float distance = std::hypot(system->GetX() - x, system->GetY() - y);
        if (distance < best) {
            best = distance;
            nearest = system;
        }
    }
    if (!nearest) {
        CentreOn(x, y);
        return;
    }
    map_.OnSystemClicked(*nearest, false, Now());
    CentreOn(nearest->GetX(), nearest->GetY());
}

void GalaxyWnd::OnSystemEntered(int left, int entered)
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy && entered >= 0 ? galaxy->GetStarSystem(entered) : nullptr;
    // The session may have moved the selection along already (through the map's
    // GalaxyMapView, which asked for the system's data) before this tick saw the
    // player's new system.
    const bool movedAlong = map_.SelectedSystem() == entered && selectedSeen_ == left;
    // Say the player flies from 5 to 9. With 5 selected, the view centres on 9 and 9 is selected.
    // If the selection went from 5 to 9 since the last tick, only the view moves. If 9 was already
    // selected before that, or 7 is, the view stays. The test of left keeps "no system" (-1) from
    // matching "no selection" (-1).
    if (system && left >= 0 && (map_.SelectedSystem() == left || movedAlong)) {
        CentreOn(system->GetX(), system->GetY());
        if (!movedAlong)
            map_.OnSystemClicked(*system, false, Now());
    }
    map_.MarkDirty();
    // The panels are shown the selection again at the next sync.
    panelSystem_ = kPanelStale;
}

bool GalaxyWnd::InMapView(int32_t x, int32_t y) const
{
    // The right and bottom edges are excluded: x runs from 342 to 837 and y from 127 to 572.
    return x >= kMapX && y >= kMapY && x < kMapX + kMapWidth && y < kMapY + kMapHeight;
}

ClientStarSystem* GalaxyWnd::FindSystemAt(int32_t x, int32_t y) const
{
    // The picker works in the chart's own pixels, so the chart's corner is subtracted from the
    // window position.
    return PickMapSystem(view_, static_cast<float>(x - kMapX), static_cast<float>(y - kMapY));
}

bool GalaxyWnd::OnCommand(int32_t sender)
{
    // The comma drops SetZoomLevel's answer: the command counts as handled even when the level is
    // refused, and so does not go on to the base class.
    if (sender == kZoomOutId)
        return SetZoomLevel(view_.Level() - 1), true;
    if (sender == kZoomInId)
        return SetZoomLevel(view_.Level() + 1), true;
    if (OnControlCommand(sender))
        return true;
    return InterfaceScreen::OnCommand(sender);
}

bool GalaxyWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // The press point stays fixed to tell a click from a drag, while the last point advances with
    // each move to give the step to pan by.
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    pressedOnMap_ = InMapView(x, y);
    if (pressedOnMap_ && editing_) {
        const ClientStarSystem* under = FindSystemAt(x, y);
        // A press on empty space stores -1, so dragging from there pans the chart even in edit
        // mode.
        map_.SetEditorTarget(under ? under->GetId() : -1);
    }
    if (menu_ && !menu_->HitTest(x, y))
        CloseEditorMenu();
    if (flagList_ && !flagList_->HitTest(x, y) && !(flagColor_ && flagColor_->HitTest(x, y)))
        ShowFlagList(false);
    return InterfaceScreen::OnLButtonDown(x, y);
}

bool GalaxyWnd::OnMouseMove(int32_t x, int32_t y)
{
    InterfaceScreen::OnMouseMove(x, y);
    // The hand over a system, the drag cursor over the chart's empty space, the arrow
    // beside the chart.
    if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->SetCursor(!InMapView(x, y) ? kArrowCursor : FindSystemAt(x, y) ? kHandCursor : kDragCursor, true, false);
    if (InMapView(x, y) && hover_) {
        if (const ClientStarSystem* system = FindSystemAt(x, y)) {
            // The text is rendered again only when another system comes under the pointer; over
            // empty space the position changes with the pointer, so it is rendered on each move.
            if (system->GetId() != hoveredSystem_) {
                hoveredSystem_ = system->GetId();
                hover_->SetText(SystemHoverText(system->GetName(), system->GetX(), system->GetY()), false);
                hover_->RenderText();
            }
        } else {
            hoveredSystem_ = -1;
            float gx = 0, gy = 0;
            view_.MapToGalaxy(static_cast<float>(x - kMapX), static_cast<float>(y - kMapY), gx, gy);
            hover_->SetText(SpaceHoverText(gx, gy), false);
            hover_->RenderText();
        }
    }
    if (!pressedOnMap_)
        return true;
    const float scale = view_.Scale();
    // Pixels become galaxy units by dividing by the scale: at a scale of 0.5, 10 pixels to the
    // right are 20 units. The centre then moves 20 units to the left, which makes the chart follow
    // the pointer.
    const int dx = GalaxyWndTrunc(static_cast<float>(x - lastX_) / scale), dy = GalaxyWndTrunc(static_cast<float>(y - lastY_) / scale);
    lastX_ = x;
    lastY_ = y;
    // Once set this holds until the release, so coming back to the press point does not turn a
    // drag into a click. Moving 2 across and 2 down (4) is still a click, 3 and 2 (5) is a drag.
    // The view pans below the limit too; the flag only decides what the release means.
    if (std::abs(x - pressX_) + std::abs(y - pressY_) > kDragPixels)
        dragging_ = true;
    if (x == pressX_ && y == pressY_)
        return true;
    ClientGalaxy* galaxy = GetClientGalaxy();
    ClientStarSystem* target = editing_ && galaxy ? galaxy->GetStarSystem(map_.EditorTarget()) : nullptr;
    if (target) {
        // The star moves in the client's galaxy with each step, and the command to the server
        // waits for the release.
        target->SetPosition(target->GetX() + static_cast<float>(dx), target->GetY() + static_cast<float>(dy));
        map_.MarkDirty();
    } else {
        CentreOn(view_.CentreX() - static_cast<float>(dx), view_.CentreY() - static_cast<float>(dy));
    }
    return true;
}

bool GalaxyWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // Cleared on each release, so CourseRequested speaks of the latest one only.
    courseRequested_ = false;
    const int now = Now();
    if (InMapView(x, y))
        ShowFlagList(false);
    if (InMapView(x, y) && pressedOnMap_ && !dragging_) {
        if (const ClientStarSystem* system = FindSystemAt(x, y)) {
            // With Shift, Control or Alt held the click only types the system's place.
            if (ModifierHeld()) {
                TypeSystemCoordinates(*system);
                // Leaving early keeps lastReleaseMs_ as it was, so a click that typed coordinates
                // does not count as the first half of a double click.
                pressedOnMap_ = false;
                dragging_ = false;
                return true;
            }
            // A quick second release centres on the system it hit.
            const int sinceRelease = now - lastReleaseMs_;
            // Both limits are exclusive, and a release following too closely does not centre. The
            // time is measured from the last recorded release, whatever that one hit.
            if (sinceRelease > GalaxyMap::kDoubleClickMinMs && sinceRelease < GalaxyMap::kDoubleClickMaxMs)
                CentreOn(system->GetX(), system->GetY());
            courseRequested_ = map_.OnSystemClicked(*system, true, now);
            if (courseRequested_)
                FlyCourseTo(system->GetId());
        }
    } else if (InMapView(x, y) && pressedOnMap_ && editing_ && map_.EditorTarget() >= 0) {
        // The click branch has failed with the same press and place, so this release ends a drag.
        // The star already stands where OnMouseMove put it, so zeros are passed for the point.
        map_.SendEditorCommand(GalaxyMapEditor::MoveStar, 0.0f, 0.0f);
    }
    pressedOnMap_ = false;
    dragging_ = false;
    lastReleaseMs_ = now;
    return InterfaceScreen::OnLButtonUp(x, y);
}

bool GalaxyWnd::ModifierHeld()
{
    // Menu is the platform's name for the Alt key. Without a key state no modifier counts as held,
    // and clicks select as usual.
    const UiKeyState* keys = Brisk::ServiceSlot<UiKeyState>::Get();
    return keys
           && (keys->IsKeyDown(Platform::VirtualKey::Shift) || keys->IsKeyDown(Platform::VirtualKey::Control)
               || keys->IsKeyDown(Platform::VirtualKey::Menu));
}

std::string GalaxyWnd::SystemCoordinatesText(float x, float y)
{
    // Appended in place: gcc 12 at -O3 takes the chain of temporaries for an overlapping copy (-Wrestrict).
    std::string text = "(";
    // For a system at (12345, -678) the result is "(123,-6)".
    text += std::to_string(GalaxyWndTrunc(x / 100.0f));
    text += ',';
    text += std::to_string(GalaxyWndTrunc(y / 100.0f));
    text += ')';
    return text;
}

bool GalaxyWnd::TypeSystemCoordinates(const ClientStarSystem& system)
{
    const KeyboardFocus* focus = Brisk::ServiceSlot<KeyboardFocus>::Get();
    Wnd* field = focus ? focus->GetFocus() : nullptr;
    // OnLButtonUp ignores this answer: a modified click with no field focused types nothing and
    // still does not select the system.
    if (!field)
        return false;
    // Typed as keys, so the field's own limits and filters apply to each character.
    for (const char c : SystemCoordinatesText(system.GetX(), system.GetY()))
        field->OnChar(static_cast<unsigned char>(c));
    return true;
}

bool GalaxyWnd::OnRButtonUp(int32_t x, int32_t y)
{
    if (!InMapView(x, y))
        return InterfaceScreen::OnRButtonUp(x, y);
    // In edit mode the right button belongs to the editor's menu, so systems cannot be marked with
    // a flag until the mode is off.
    if (editing_) {
        OpenEditorMenu(x, y);
        return true;
    }
    map_.MarkSystem(FindSystemAt(x, y), map_.SelectedFlagColor());
    return true;
}

bool GalaxyWnd::OnMouseWheel(int32_t delta)
{
    const int steps = GalaxyMapGeometry::WheelSteps(delta);
    // A turn too small for a whole step changes nothing, but the wheel still counts as handled.
    if (steps != 0)
        SetZoomLevel(view_.Level() + steps);
    return true;
}

void GalaxyWnd::OpenEditorMenu(int32_t x, int32_t y)
{
    CloseEditorMenu();
    // The clicked place is kept in galaxy units because the choice comes later, through
    // OnSelectionChanged, when the pointer is elsewhere.
    view_.MapToGalaxy(static_cast<float>(x - kMapX), static_cast<float>(y - kMapY), menuX_, menuY_);
    std::vector<GalaxyMapEditor::MenuEntry> entries = GalaxyMapEditor::SpaceMenu();
    if (const ClientStarSystem* star = FindSystemAt(x, y)) {
        map_.SetEditorTarget(star->GetId());
        const ClientGalaxy* galaxy = GetClientGalaxy();
        entries = GalaxyMapEditor::StarMenu(*star, galaxy ? galaxy->GetStarSystem(map_.SelectedSystem()) : nullptr);
    } else {
        // Without this a command chosen for empty space would still have the star of an earlier
        // click as its target.
        map_.SetEditorTarget(-1);
    }
    std::vector<PopupMenuItem> items;
    for (const GalaxyMapEditor::MenuEntry& entry : entries)
        items.push_back({entry.text, entry.kind});
    menu_.Reset(std::make_unique<ListWnd>(x, y, 14, items));
    menu_.Attach(*this);
}

void GalaxyWnd::CloseEditorMenu()
{
    if (menu_)
        menu_->Close();
    // Drops the holder's pointer even if no notice of the closing has come through OnChildClosed,
    // so later tests of menu_ find no menu.
    menu_.Forget(menu_.get());
}

bool GalaxyWnd::OnSelectionChanged(int32_t sender, int32_t value)
{
    if (flagList_ && sender == flagList_->GetID()) {
        // The row's colour is read before the list is hidden, while the list is certain to be
        // there.
        const int32_t color = flagList_->GetItemData(value);
        ShowFlagList(false);
        SelectFlagColor(color);
        return true;
    }
    if (flagMenu_ && sender == flagMenu_->GetID()) {
        ChooseFlagMenuEntry(value);
        return true;
    }
    if (!menu_ || sender != menu_->GetID())
        return InterfaceScreen::OnSelectionChanged(sender, value);
    // Has to be read before CloseEditorMenu, which leaves menu_ empty. A negative kind closes the
    // menu without sending a command.
    const int32_t kind = menu_->GetItemData(value);
    CloseEditorMenu();
    if (kind >= 0)
        map_.SendEditorCommand(kind, menuX_, menuY_);
    return true;
}

// The panel follows the selection and the colony counts the galaxy answered.
void GalaxyWnd::SyncPanel()
{
    if (!panel_)
        return;
    // kPanelStale is -2, which matches neither a system id nor the -1 of no selection, so setting
    // it forces this branch on the next tick even though the selection is the same.
    if (panelSystem_ != map_.SelectedSystem()) {
        panelSystem_ = map_.SelectedSystem();
        const ShownPlace* session = Brisk::ServiceSlot<ShownPlace>::Get();
        panel_->ShowSystem(panelSystem_, session ? session->ShownStarSystemId() : -1);
        if (portPanel_)
            portPanel_->ShowSystem(panelSystem_);
        if (notesPanel_)
            notesPanel_->Refresh();
        // With the port panel in front, the system panel takes the new system but stays hidden.
        if (currentPanel_ == kPortPanel)
            panel_->SetHidden(true, true);
        map_.MarkDirty();
    }
    // The colony counts can change while the selection stays, so they are compared on their own.
    if (panelPersonal_ != map_.PersonalColonies() || panelCorporate_ != map_.CorporateColonies()) {
        panelPersonal_ = map_.PersonalColonies();
        panelCorporate_ = map_.CorporateColonies();
        panel_->SetColonyCounts(panelSystem_, panelPersonal_, panelCorporate_);
    }
    // Equal values mean a mismatch: hidden while it should show, or showing while it should not.
    // SetHidden is thus called only on a change, not on each tick.
    if (holdings_ && holdings_->IsHidden() == map_.HoldingsButtonShown())
        holdings_->SetHidden(!map_.HoldingsButtonShown(), true);
}
