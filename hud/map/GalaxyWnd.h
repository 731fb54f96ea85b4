#pragma once

#include "hud/map/GalaxyMap.h"
#include "hud/map/GalaxyMapGeometry.h"
#include "hud/map/GalaxySettingsAccess.h"
#include "hud/map/GalaxyWndSetup.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
class Sprite;
}  // namespace Brisk
class AnnotationWnd;
class ButtonWnd;
class ClearAllMarksWnd;
class DropDownListWnd;
class ListWnd;
class RichTextSprite;
class ScrollBarWnd;
class SessionCommands;
class SpriteWnd;
class SystemDataWnd;
class WharfholdDataWnd;

// The full galaxy map as a full-size screen: the chart of the known star systems in a
// 496 x 446 view at (342,127), zoomed with the "+" and "-" buttons or the wheel,
// panned by dragging, a click selecting a system (a second click on it within the
// double-click window sets the course) and a right click marking it with the current
// flag colour. Its state, requests and roles are its `GalaxyMap`; the chart is drawn
// by `GalaxyMapRenderer` from the registry's "GalaxyIcons" once per tick after a
// change. Without a galaxy the chart shows only its grid; clicks then do nothing.
//
// Beside the chart: the system, port and notes panels with their tabs, "Go" (the
// session's autopilot to the selected system, or to the holdings screen's marked
// colony in it, or to its port while the port panel shows), "Holdings" (the holdings
// screen through the window commands), the flag controls (the marking colour's list
// of `FlagListItem` swatches standing on the flag-colour button, which shows the
// chosen colour's swatch; "Mark"; the "..." flag menu with its clearing confirmation;
// the "Flags", "Colonies" and "CorpCols" switches kept in the options record) and, for
// a moderator, "Edit". What the map needs of its owner comes in its `GalaxyWndSetup`;
// a missing part is logged as not handled when it would be used.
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
    static constexpr int32_t kGoId = 3;
    static constexpr int32_t kHoldingsId = 4;
    static constexpr int32_t kSystemTabId = 5;
    static constexpr int32_t kPortTabId = 6;
    static constexpr int32_t kNotesTabId = 7;
    static constexpr int32_t kFlagColorId = 8;
    static constexpr int32_t kMarkId = 9;
    static constexpr int32_t kFlagsId = 10;
    static constexpr int32_t kColoniesId = 11;
    static constexpr int32_t kCorpColsId = 12;
    static constexpr int32_t kEditId = 13;
    static constexpr int32_t kFlagListId = 14;
    static constexpr int32_t kFlagMenuId = 15;
    static constexpr int32_t kClearFlagsId = 16;
    static constexpr int32_t kColorPickerId = 17;
    static constexpr int32_t kVerticalBarId = 18;
    static constexpr int32_t kHorizontalBarId = 19;
    // The holdings screen's window command; the map then filters it to the selected system.
    static constexpr int32_t kHoldingsKind = NumberOf(ScreenKind::Holdings);
    enum Panel : int { kSystemPanel = 0, kPortPanel = 1, kNotesPanel = 2 };
    // A press that moves more than this many pixels (Manhattan) is a drag, not a click.
    static constexpr int32_t kDragPixels = 4;
    // The client's cursors the map shows: the arrow, the hand and the drag cursor.
    static constexpr int32_t kArrowCursor = 0;
    static constexpr int32_t kHandCursor = 2;
    static constexpr int32_t kDragCursor = 3;

    explicit GalaxyWnd(int zoomLevel);
    explicit GalaxyWnd(GalaxyWndSetup setup);
    ~GalaxyWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Tick(double seconds) override;
    // Every tick: it follows the player's system and the autopilot's course.
    double NextTickDueIn() const override { return 0.0; }
    bool OnCommand(int32_t sender) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnMouseWheel(int32_t delta) override;
    // A scroll bar moved by the player: the centre follows on that axis (the bars
    // themselves are not set again). Answers false, as a notice taken by no one.
    bool OnScroll(int32_t sender, float position, bool vertical) override;
    bool OnSelectionChanged(int32_t sender, int32_t value) override;
    // The colour picker's answer: the custom flag colour's add or change command.
    bool OnValueChanged(int32_t sender, int32_t value) override;
    // Closes the screen and releases the quick-buttons bar's map button.
    void Close() override;

    // The moderator's galaxy edit mode, as the client's switch stands: a press takes the
    // star under it as the editor's target, dragging moves that star and the release
    // sends its new position; a right click opens the editor's menu. The server decides
    // whether an edit is made.
    void SetEditMode(bool on);
    bool IsEditing() const { return editing_; }
    ListWnd* EditorMenu() const { return menu_.get(); }

    GalaxyMap& Map() { return map_; }
    // The player's custom flag colours changed: the map takes them, an open flag list
    // is made again with their rows and the chart redraws.
    void SetCustomFlagColors(const std::vector<uint32_t>& colors);
    const GalaxyMapGeometry& View() const { return view_; }
    bool SetZoomLevel(int level);
    // Centres the view (clamped to its limits) and puts the scroll bars where it stands.
    void CentreOn(float x, float y);
    ScrollBarWnd* VerticalBar() const { return verticalBar_.get(); }
    ScrollBarWnd* HorizontalBar() const { return horizontalBar_.get(); }
    // A coordinate link's place (galaxy units): the known system within 250 units of it
    // is selected (without the course a player's click may set) and the map centres on
    // it; with none the map centres on the place itself.
    static constexpr float kLinkReach = 250.0f;
    void ShowPlace(float x, float y);
    // The player went from one star system into another (-1: none). When the system
    // left was the selected one, the entered one becomes selected and the map centres
    // on it, so the map follows a player who flies on from where they looked; else
    // the chart only redraws. Either way the panels show the selection anew (its hops
    // from the player's system changed). The map calls it from its tick when the
    // session's system changes.
    void OnSystemEntered(int left, int entered);
    // The known system nearest to a screen point within s x 200 + 2 pixels, or null.
    ClientStarSystem* FindSystemAt(int32_t x, int32_t y) const;
    const Brisk::Bitmap* MapBitmap() const { return bitmap_; }
    // The window that shows the chart on the screen.
    const SpriteWnd* MapView() const { return mapView_.get(); }
    // The hover line's text over a system, or over empty space at a galaxy position
    // (positions in hundreds of galaxy units, truncated).
    static std::string SystemHoverText(const std::string& name, float x, float y);
    static std::string SpaceHoverText(float x, float y);
    // The text a modified click types for a system at a galaxy position: "(x,y)" in
    // hundreds of galaxy units, truncated.
    static std::string SystemCoordinatesText(float x, float y);
    // Types the system's place into the focused text field a character at a time;
    // false with no field focused.
    static bool TypeSystemCoordinates(const ClientStarSystem& system);
    // Whether Shift, Control or Alt is held (a click then types coordinates).
    static bool ModifierHeld();
    RichTextSprite* HoverLine() const { return hover_.get(); }
    SystemDataWnd* SystemPanel() const { return panel_.get(); }
    // Whether the last click set the course; the session's autopilot flies it.
    bool CourseRequested() const { return courseRequested_; }

    // The panels and their tabs.
    void ShowPanel(int panel);
    int CurrentPanel() const { return panel_ ? currentPanel_ : -1; }
    WharfholdDataWnd* PortPanel() const { return portPanel_.get(); }
    AnnotationWnd* NotesPanel() const { return notesPanel_.get(); }
    ButtonWnd* Button(int32_t id) const;
    ListWnd* FlagList() const { return flagList_.get(); }
    // The marking colour's swatch on the flag-colour button.
    const SpriteWnd* FlagSwatch() const { return flagSwatch_.get(); }
    DropDownListWnd* FlagMenu() const { return flagMenu_.get(); }
    ClearAllMarksWnd* ClearFlagsDialog() const { return clearFlags_.get(); }
    Wnd* ColorPicker() const { return picker_.get(); }
    // The flag switches, each written back to the options record and its file.
    void SetFlagsVisible(bool on);
    void SetOwnColoniesVisible(bool on);
    void SetCorpColoniesVisible(bool on);
    // The marking colour's row chosen in the list.
    void SelectFlagColor(int color);
    // An entry of the "..." flag menu.
    void ChooseFlagMenuEntry(int entry);
    // "Go": the autopilot to the selected system; inside it, to the holdings screen's
    // marked planet or moon when that lies there, else to its port while the port panel
    // shows.
    void Go();
    void OpenHoldings();

private:
    bool InMapView(int32_t x, int32_t y) const;
    void RenderChart();
    // The bars' ranges for the zoom level, then their positions for the view.
    void UpdateScrollBars();
    void PlaceScrollBars();
    // The systems of the session's autopilot course, empty while it flies none.
    std::vector<int> AutopilotRoute() const;
    // The session's commands while a session exists, else null.
    SessionCommands* LiveSession() const;
    void OpenEditorMenu(int32_t x, int32_t y);
    void CloseEditorMenu();
    void SyncPanel();
    int Now() const;
    void BuildControls();
    void AttachControls();
    void FlyCourseTo(int system);
    bool OnControlCommand(int32_t sender);
    void RebuildFlagList();
    void ShowFlagList(bool shown);
    void SyncSwitches();
    void PaintFlagSwatch();
    void SaveOptions() const;
    void AddChatLine(const std::string& text) const;

    GalaxySettingsAccess::Hold settingsHeld_;
    GalaxyMap map_;
    GalaxyMapGeometry view_;
    Brisk::Bitmap* bitmap_ = nullptr;
    ChildPart<SpriteWnd> mapView_;
    ChildPart<ButtonWnd> zoomOut_;
    ChildPart<ButtonWnd> zoomIn_;
    ChildPart<ScrollBarWnd> verticalBar_;
    ChildPart<ScrollBarWnd> horizontalBar_;
    ChildPart<RichTextSprite> hover_;
    ChildPart<SystemDataWnd> panel_;
    // The system the panels show; never a system id while they must be shown again.
    static constexpr int kPanelStale = -2;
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
    std::vector<int> drawnAutopilotRoute_;
    int drawnHere_ = -1;
    int hereSeen_ = -1;
    int selectedSeen_ = -1;
    int lastReleaseMs_ = -1000000;

    GalaxyWndSetup setup_;
    int currentPanel_ = kSystemPanel;
    ChildPart<WharfholdDataWnd> portPanel_;
    ChildPart<AnnotationWnd> notesPanel_;
    ChildPart<ButtonWnd> go_;
    ChildPart<ButtonWnd> holdings_;
    ChildPart<ButtonWnd> tabs_[3];
    ChildPart<ButtonWnd> flagColor_;
    ChildPart<SpriteWnd> flagSwatch_;
    bool swatchPainted_ = false;
    int swatchColor_ = 0;
    uint32_t swatchRgb_ = 0;
    const Brisk::Sprite* swatchIcons_ = nullptr;
    ChildPart<RichTextSprite> flagColorLabel_;
    ChildPart<ButtonWnd> mark_;
    ChildPart<ButtonWnd> flags_;
    ChildPart<ButtonWnd> colonies_;
    ChildPart<ButtonWnd> corpCols_;
    ChildPart<ButtonWnd> edit_;
    ChildPart<ListWnd> flagList_;
    ChildPart<DropDownListWnd> flagMenu_;
    ChildPart<ClearAllMarksWnd> clearFlags_;
    ChildPart<Wnd> picker_;
    bool pickerAdding_ = true;
    int pickerSlot_ = 0;
};
