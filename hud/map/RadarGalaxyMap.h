#pragma once

#include "engine/core/Geometry.h"
#include "hud/map/GalaxyMap.h"
#include "hud/map/GalaxyMapEditor.h"
#include "hud/map/GalaxyMapGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Surface;
}
class SessionCommands;
class SessionView;
class ClientStarSystem;

// The radar panel's form of the galaxy map: the chart of the known star systems in the
// radar's rectangle on a transparent background, with the links and the autopilot's
// course but without the selection circle, panels, controls or flags menu. The radar
// paints it into the back buffer after its borders and hands it its mouse input while
// its galaxy view is chosen. It opens centred on the system the player is in and
// centres again on each system entered.
//
// A drag pans it and the wheel zooms; the system under the pointer is named in the
// session's status line; a click selects (no requests, no panels), a second click on
// the selected system within the double-click window, or one click in go-to mode,
// sets the autopilot's course there; with Shift, Control or Alt held a click types the
// system's place into the focused text field. Without a session or a galaxy it draws
// nothing and takes no input. Its zoom level is kept in the session, so the radar's
// next map opens at it.
//
// In the moderator's edit mode (the session's switch) it edits like the full map: a
// press takes the star under it as the editor's target, a drag moves that star
// instead of panning and its release sends the star's new place, and a right click
// asks for the editor's menu, which its owner shows (the radar) and hands back the
// chosen entry. The server decides whether an edit is made.
class RadarGalaxyMap {
public:
    static constexpr int kDefaultZoomLevel = 5;

    RadarGalaxyMap(const Brisk::Rect& panel, const SessionView* session, SessionCommands* commands,
                   int zoomLevel = kDefaultZoomLevel);
    ~RadarGalaxyMap();
    RadarGalaxyMap(const RadarGalaxyMap&) = delete;
    RadarGalaxyMap& operator=(const RadarGalaxyMap&) = delete;

    // Renders the chart when something changed, then copies it over the panel (the
    // transparent colour left out).
    void DrawTo(Platform::Surface& target);
    // Renders the chart now if anything it shows changed; true when it rendered.
    bool RenderIfChanged();

    // Mouse input in screen pixels; each answers whether the map took it.
    bool OnLButtonDown(int32_t x, int32_t y);
    bool OnMouseMove(int32_t x, int32_t y, bool leftHeld);
    bool OnLButtonUp(int32_t x, int32_t y);
    // Zooms by whole levels, keeping the centre; false when no level changed.
    bool ZoomBy(int steps);

    bool IsEditing() const;
    // A right click at a screen point in edit mode: the editor menu's entries there
    // (the star under it becomes the target; on empty space the creating entries, at
    // that galaxy point). Empty outside edit mode or outside the panel.
    std::vector<GalaxyMapEditor::MenuEntry> EditorMenuAt(int32_t x, int32_t y);
    // An entry of that menu chosen: its command is sent; false when nothing was sent.
    bool ChooseEditorEntry(int kind);

    // The known system nearest to a screen point within s x 200 + 2 pixels, or null.
    ClientStarSystem* FindSystemAt(int32_t x, int32_t y) const;
    // The status line's text over a system.
    static std::string HoverText(const std::string& name, float x, float y);

    GalaxyMap& Map() { return map_; }
    const GalaxyMapGeometry& View() const { return view_; }
    const Brisk::Bitmap* MapBitmap() const { return bitmap_.get(); }
    const Brisk::Rect& Panel() const { return panel_; }
    bool CourseRequested() const { return courseRequested_; }

private:
    bool Contains(int32_t x, int32_t y) const;
    bool CanHandleMouse() const;
    std::vector<int> AutopilotRoute() const;
    int Now() const;

    Brisk::Rect panel_;
    const SessionView* session_;
    SessionCommands* commands_;
    GalaxyMap map_{true};
    GalaxyMapGeometry view_;
    std::unique_ptr<Brisk::Bitmap> bitmap_;
    int centredOn_ = -1;
    int drawnHere_ = -1;
    std::vector<int> drawnRoute_;
    int hovered_ = -1;
    bool pressed_ = false;
    bool dragging_ = false;
    bool courseRequested_ = false;
    int32_t pressX_ = 0, pressY_ = 0, lastX_ = 0, lastY_ = 0;
    float menuX_ = 0.0f, menuY_ = 0.0f;
};
