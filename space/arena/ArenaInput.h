#pragma once

#include <cstdint>
#include <string>

class ArenaView;
class AutopilotCourses;
class AutopilotPair;
class ArenaHud;
class ClientOptions;
class GObj;
class PlayerFlight;
class PlayerShipLink;
class PointerState;
class PopupMenus;
class ShownPlaceSession;
class SpaceWorld;
class UiKeyState;
class WorldPlace;
class Wnd;
struct SessionTimers;

// The player's keys and mouse as the in-space session takes them once no window did:
// the pressed game actions with their repeat guard and the Alt hot keys, the clicks
// into the world and the go-to destinations, the drag, the hover's cursor and label,
// the wheel's zoom, the anchor and the autopilot switch, and the view's own pop-up
// commands (the biodome's removal and its confirmation). The held flight keys are not
// here: the flight samples them each tick.
//
// The session (ArenaView) owns it and hands it the session's parts it acts on. The
// back-reference to the session is for what stays there: the camera, its zoom and
// the screen-to-world mapping, the arena's bounds and pick range, the editor or
// observer flag, the connection, the heads-up list the confirmation joins, the view's
// rectangle, the last sampled input the hover refresh reads, and the galaxy editor
// the presses of an edit go to. Nothing here reports to the user: without a key map
// no key is an action; without the HUD a HUD key is logged as not handled and left;
// without the pointer the cursor is left as it is and a drag follows the moves alone;
// without the pop-up menus the biodome's menu is logged as not handled.
class ArenaInput {
public:
    static constexpr int32_t kRepeatFastMs = 125;
    static constexpr int32_t kRepeatSlowMs = 500;
    static constexpr int32_t kDragPixels = 4;
    // Cursor kinds of the hover: nothing, a place to fly to, an object to act on.
    enum HoverCursor : int32_t { kCursorNormal = 0, kCursorFlyTo = 1, kCursorAct = 2 };
    // The view's own pop-up command "Remove Biodome".
    static constexpr int32_t kRemoveBiodomeCommand = 10100;

    // The session's parts the input acts on.
    struct Parts {
        SpaceWorld& world;
        WorldPlace& place;
        ShownPlaceSession& shownPlace;
        PlayerFlight& flight;
        PlayerShipLink& shipLink;
        AutopilotCourses& courses;
        AutopilotPair& autopilot;
        SessionTimers& timers;
    };
    // What the owner hands the session for the input; each may be null.
    struct Links {
        // The go-to mode that is always on.
        const ClientOptions* options = nullptr;
        // The hover's cursor and the left button a drag follows.
        PointerState* pointer = nullptr;
        // Alt, Control and Shift for the hot keys and the appended courses.
        const UiKeyState* keys = nullptr;
        // The biodome's menu.
        PopupMenus* popups = nullptr;
    };

    ArenaInput(ArenaView& view, const Parts& parts, const Links& links);
    ArenaInput(const ArenaInput&) = delete;
    ArenaInput& operator=(const ArenaInput&) = delete;

    // --- what the input router passes on once no window took it, in screen pixels;
    // each answers whether it used the event
    bool OnKeyDown(int32_t key);
    // The same at a given time of the millisecond clock (the repeat guard's).
    bool OnKeyDownAt(int32_t key, int64_t nowMs);
    bool OnKeyUp(int32_t key);
    bool OnLButtonDown(int32_t x, int32_t y);
    bool OnLButtonUp(int32_t x, int32_t y);
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnMouseWheel(int32_t delta, int32_t x, int32_t y);
    void NoteRightButtonDown(int32_t x, int32_t y);
    bool OnRightButtonUp(int32_t x, int32_t y);

    // --- the view's own pop-up commands: "Remove Biodome" of the menu a right click on
    // the player's own biodome opens asks to confirm the removal, whose yes sends the
    // object request for that dome. Any other command answers false.
    bool HandleViewCommand(int32_t command);
    void ConfirmRemoveBiodome();
    // The open confirmation, or null.
    Wnd* GetRemoveBiodomeDialog() const;

    // --- the hover
    // The cursor kind and the status line's label for the world point under the
    // pointer: a planet's, port's, tunnel's or biodome's name, in the editor's and the
    // observer's camera also a ship's.
    void UpdateHover(float x, float y, float pickFactor, float pickRadius);
    // The name the hover shows for an object: a warp tunnel's says where it leads.
    std::string HoverLabel(GObj& object) const;
    int32_t GetHoverCursor() const { return hoverCursor_; }
    // The fixed step's hover refresh: every 0.1 s the hover is worked out again where
    // the pointer rests over the view, so hover texts follow objects moving under it.
    void RefreshHover(double dt);

    // --- the clicks into the world
    // A world point in the box a click opens a beacon's message edit by.
    static bool IsInBeaconBox(const GObj& beacon, float x, float y);
    // The next click in the view picks an autopilot destination.
    void SetGoToMode(bool on) { goToMode_ = on; }
    bool IsGoToMode() const;
    // The application lost the focus: no control stays held.
    void ClearControls();
    // A left click on the world: in go-to mode the active autopilot flies there
    // (snapping to a planet, tunnel, port or biodome under it, which it then enters);
    // an editor's or observer's click is the galaxy editor's.
    bool OnArenaLeftClick(float x, float y, float pickFactor);
    // The fixed body under a world point; skipFlagged leaves out what can be neither
    // entered nor targeted. Null when none.
    GObj* PickObjectAt(float x, float y, float scale, bool skipFlagged) const;
    // The object last clicked or picked (the biodome's removal acts on it).
    int32_t GetLastClickedId() const { return lastClickedId_; }
    void NoteClickedObject(int32_t id) { lastClickedId_ = id; }
    bool IsLeftPressedInView() const { return leftPressed_; }
    bool IsDragging() const { return dragged_; }
    // Releases a held point, else anchors the ship where it is.
    void ToggleAnchor();
    // Makes the other autopilot record the active one and resumes its course.
    void SwitchAutopilot();

private:
    // The Alt hot keys that the session itself answers.
    bool OnHotKey(int32_t key);
    // The heads-up display installed now; null (with the call logged) without one.
    ArenaHud* Hud(const char* call) const;

    ArenaView& view_;
    SpaceWorld& world_;
    WorldPlace& place_;
    ShownPlaceSession& shownPlace_;
    PlayerFlight& flight_;
    PlayerShipLink& shipLink_;
    AutopilotCourses& courses_;
    AutopilotPair& autopilot_;
    SessionTimers& timers_;
    Links links_;
    // The repeat guard's last key.
    int64_t lastKeyMs_ = 0;
    int32_t lastKey_ = -1;
    int32_t lastAction_ = -1;
    // The left button's press and drag in the view.
    bool leftPressed_ = false;
    int32_t pressX_ = 0;
    int32_t pressY_ = 0;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    bool dragged_ = false;
    bool rightDown_ = false;
    bool goToMode_ = false;
    int32_t lastClickedId_ = 0;
    int32_t hoverCursor_ = kCursorNormal;
    double hoverTimer_ = 0.0;
    // Where the last pointer move reached the session: the hover refresh runs only
    // while the pointer rests there, not over a window that took it since.
    bool moveSeen_ = false;
    int32_t moveX_ = 0;
    int32_t moveY_ = 0;
    // The biodome removal's confirmation while the HUD list holds it.
    Wnd* removeBiodome_ = nullptr;
};
