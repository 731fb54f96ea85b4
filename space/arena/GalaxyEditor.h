#pragma once

#include <cstdint>
#include <vector>

class ArenaInput;
class ArenaView;
class AutopilotPair;
class PlayerFlight;
class PopupMenus;
class SpaceWorld;
class WorldPlace;

namespace ArenaEditorMenus {
struct Item;
}

// The moderator's galaxy edit mode in the in-space view and the clicks into the world
// of an editor or observer. The switch tells the server and the status line and stops
// the autopilot; in the mode a press picks the planet, moon, port or belt under it, a
// drag moves it in this view at once and the release sends its new place; a right
// click opens the menu of what lies under it, whose entries and mass sliders come back
// here. Every edit goes to the server as a chat-line command (the galaxy model formats
// it); the server decides whether it is made, and the switch changes only this view.
// An editor's or observer's click asks for the captain of a ship under it, stops
// following, or moves the own ship there and visits the place under it.
//
// The session (ArenaView) owns it beside its input, whose picks it uses and whose
// last clicked object it sets. The back-reference to the session is for what stays
// there: the camera's zoom and screen-to-world mapping, the arena's bounds, the
// connection, the side bars of the editor's view and the not-handled log. Nothing
// here reports to the user: an edit that formats to nothing is not sent; without the
// program's galaxy nothing is sent; without a chat line or the pop-up menus the call
// is logged as not handled.
class GalaxyEditor {
public:
    GalaxyEditor(ArenaView& view, ArenaInput& input, SpaceWorld& world, WorldPlace& place, PlayerFlight& flight,
                 AutopilotPair& autopilot, PopupMenus* popups);
    GalaxyEditor(const GalaxyEditor&) = delete;
    GalaxyEditor& operator=(const GalaxyEditor&) = delete;

    // The edit mode, switched by the client: the server is told, the status line and
    // its indicator say so, the autopilot stops.
    void SetEditMode(bool on);
    bool IsEditMode() const { return editMode_; }

    // A press picks the planet, moon, port or belt under it (true when anything was
    // there); a drag moves it in this view at once (screen pixels, or world units with
    // the dragged world point); the release sends a body's new place (true when sent).
    // A right click opens the menu of what lies under it at the screen point; a chosen
    // entry's id comes back through EditorMenuCommand, the mass sliders' moves through
    // EditorSliderChanged.
    bool EditorPickObject(float x, float y, float pickFactor);
    void EditorDragSelection(int32_t dx, int32_t dy, int32_t screenX, int32_t screenY);
    bool EditorMoveSelection(float dx, float dy, float x, float y);
    bool EditorReleaseDrag();
    void OnEditorRightClick(float x, float y, float pickFactor, int32_t screenX, int32_t screenY);
    bool EditorMenuCommand(int32_t id);
    bool EditorSliderChanged(float value, int32_t flags);
    // Sends the pending edit with the id; false when it formats to nothing.
    bool SendEditorCommand(int32_t id);
    int EditorBodyKey() const { return record_.bodyKey; }
    int EditorBeltObject() const { return record_.beltObject; }
    float EditorSize() const { return record_.size; }

    // The editor's or observer's click: a ship or ball under it asks for its captain,
    // else the own ship moves there and a place under it is visited (the leave-location
    // request).
    bool OnObserverClick(float x, float y, float pickFactor);

private:
    // The pending edit: the picked body's key or belt, the right click's world and
    // screen points, the clicked object, the slider's command and value.
    struct EditorRecord {
        int bodyKey = -1;
        int32_t beltObject = -1;
        float x = 0.0f;
        float y = 0.0f;
        int32_t menuX = 0;
        int32_t menuY = 0;
        int32_t objectId = -1;
        int sliderMode = 0;
        float size = 0.0f;
        int toolValue = 11;
    };

    void OpenEditorMenu(const std::vector<ArenaEditorMenus::Item>& items);
    void OpenEditorSlider(float value);

    ArenaView& view_;
    ArenaInput& input_;
    SpaceWorld& world_;
    WorldPlace& place_;
    PlayerFlight& flight_;
    AutopilotPair& autopilot_;
    PopupMenus* popups_ = nullptr;
    EditorRecord record_;
    bool editMode_ = false;
};
