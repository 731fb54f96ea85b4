#pragma once

#include "hud/map/GalaxyMap.h"
#include "hud/map/GalaxyMapGeometry.h"
#include "hud/map/GalaxySettingsAccess.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <string>

class ButtonWnd;
class ListWnd;
class RichTextSprite;
class SpriteWnd;
class SystemDataWnd;

// The full galaxy map as a full-size screen: the chart of the known star systems in a
// 496 x 446 view at (342,127), zoomed with the "+" and "-" buttons or the wheel,
// panned by dragging, a click selecting a system (a second click on it within the
// double-click window sets the course) and a right click marking it with the current
// flag colour. Its state, requests and roles are its `GalaxyMap`; the chart is drawn
// by `GalaxyMapRenderer` from the registry's "GalaxyIcons" once per tick after a
// change. Without a galaxy the chart shows only its grid; clicks then do nothing.
class GalaxyWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Galaxy Map";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\GalaxyWnd.def";
    static constexpr int32_t kMapX = 342;
    static constexpr int32_t kMapY = 127;
    static constexpr int32_t kMapWidth = 496;
    static constexpr int32_t kMapHeight = 446;
    // The level a map opens at until the player zooms.
    static constexpr int kDefaultZoomLevel = 7;
    static constexpr int32_t kZoomOutId = 1;
    static constexpr int32_t kZoomInId = 2;
    // A press that moves more than this many pixels (Manhattan) is a drag, not a click.
    static constexpr int32_t kDragPixels = 4;

    explicit GalaxyWnd(int zoomLevel);
    ~GalaxyWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Tick(double seconds) override;
    bool OnCommand(int32_t sender) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnMouseWheel(int32_t delta) override;
    bool OnSelectionChanged(int32_t sender, int32_t value) override;

    // The moderator's galaxy edit mode, as the client's switch stands: a press takes the
    // star under it as the editor's target, dragging moves that star and the release
    // sends its new position; a right click opens the editor's menu. The server decides
    // whether an edit is made.
    void SetEditMode(bool on) { editing_ = on; }
    bool IsEditing() const { return editing_; }
    ListWnd* EditorMenu() const { return menu_.get(); }

    GalaxyMap& Map() { return map_; }
    const GalaxyMapGeometry& View() const { return view_; }
    bool SetZoomLevel(int level);
    void CentreOn(float x, float y);
    // The known system nearest to a screen point within s x 200 + 2 pixels, or null.
    ClientStarSystem* FindSystemAt(int32_t x, int32_t y) const;
    const Brisk::Bitmap* MapBitmap() const { return bitmap_; }
    // The hover line's text over a system, or over empty space at a galaxy position
    // (positions in hundreds of galaxy units, truncated).
    static std::string SystemHoverText(const std::string& name, float x, float y);
    static std::string SpaceHoverText(float x, float y);
    RichTextSprite* HoverLine() const { return hover_.get(); }
    SystemDataWnd* SystemPanel() const { return panel_.get(); }
    // Whether the last click set the course (the autopilot's part is the session's).
    bool CourseRequested() const { return courseRequested_; }

private:
    bool InMapView(int32_t x, int32_t y) const;
    void RenderChart();
    void OpenEditorMenu(int32_t x, int32_t y);
    void CloseEditorMenu();
    void SyncPanel();
    int Now() const;

    GalaxySettingsAccess::Hold settingsHeld_;
    GalaxyMap map_;
    GalaxyMapGeometry view_;
    Brisk::Bitmap* bitmap_ = nullptr;
    ChildPart<SpriteWnd> mapView_;
    ChildPart<ButtonWnd> zoomOut_;
    ChildPart<ButtonWnd> zoomIn_;
    ChildPart<RichTextSprite> hover_;
    ChildPart<SystemDataWnd> panel_;
    int panelSystem_ = -1;
    int panelPersonal_ = 0;
    int panelCorporate_ = 0;
    int hoveredSystem_ = -1;
    ChildPart<ListWnd> menu_;
    float menuX_ = 0.0f, menuY_ = 0.0f;
    bool editing_ = false;
    bool pressedOnMap_ = false;
    bool dragging_ = false;
    int32_t pressX_ = 0, pressY_ = 0, lastX_ = 0, lastY_ = 0;
    bool courseRequested_ = false;
};
