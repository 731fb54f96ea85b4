#pragma once

#include "engine/core/Geometry.h"
#include "engine/draw/SpaceView.h"
#include "net/MovementReport.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/SpaceObjects.h"
#include "space/ControlSnapshot.h"
#include "space/ObjectRoles.h"
#include "space/world/WorldPlace.h"
#include "space/session/ShownPlaceSession.h"
#include "space/PlayerViewpoint.h"
#include "space/StatusLineDisplay.h"
#include "space/SessionTimers.h"
#include "space/arena/ViewBackdrop.h"
#include "space/ShipControls.h"
#include "space/ships/Autopilot.h"
#include "space/world/SpaceWorld.h"
#include "space/world/OutboxCarrier.h"
#include "space/ships/RemoteShipSession.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

class ClientCommodity;
class ClientOptions;
struct CaptainEntry;
struct DuelNotice;
class ClientShip;
class GCamera;
class SoundManager;
class SpaceSpriteSet;
class AutopilotPair;
class SessionAdapter;
class AutopilotCourses;
class PlayerCondition;
class PlayerFlight;
class PlayerShipLink;
class SessionModes;
class SessionStep;
class Wnd;
class GAsteroidBelt;
class GPlanet;
class GPlanetSurface;
class ClientPlanet;
class TerrainTileCache;
class GFX;
class GPlayerShip;
class ArenaHud;
class Wnd;
class StarFieldBackground;
class TerrainMap;
class PlanetSurfaceImages;
class PointerState;
class PopupMenus;
class UiKeyState;

namespace ArenaEditorMenus {
struct Item;
}

namespace Brisk {
class DrawList;
class PictureKey;
class SpriteRegistry;
class Sprite;
class StretchSprite;
}  // namespace Brisk

// The in-space session: the one object that exists while the player is in the game
// world and holds that world. It owns the world's store (SpaceWorld: the objects'
// draw list, their registry, the effect pool and the cached bodies of the last open-
// space systems, the player's ship and the star), the draw list of the heads-up
// display and the star-field background, and decides what the world keeps when a
// location is left (only open space of a shown system is cached).
//
// The session installs itself as the objects' ObjectRoles for its lifetime. Its
// owner hands it its collaborators and, each tick, the sampled input; it takes back
// the control records the session wrote to the outbox and sends them. Nothing
// here reports to the user: null objects are ignored, a lookup that finds nothing
// answers null, a ship beyond the 250 limit is left out, and an effect that cannot
// be had (pool empty, too many particles, low frame rate) is answered with null and
// the caller shows none. The session's later duties (the surface's walls and
// friction, the HUD) are logged as not handled while they are not part of it, and
// answered as if no session were installed.
//
// The place shown is its WorldPlace (what the objects ask of it) and its
// ShownPlaceSession (entering places and the world model's roles about them). It is
// the sprites' SpaceView, installed for its
// life. Weapon fire is ArenaViewFire.cpp and ArenaViewSpecials.cpp (a fire event from
// the server or the player's hardware slots becomes shots, beams and effects; the
// player's own is sent to the server), the effect spawners ArenaViewEffects.cpp. Its
// fixed step with its timers, the travel state and the reconnect prompt is its
// SessionStep (Step()), the radar's panel, spectating and the map zooms its
// SessionModes (Modes()); its drawing of a frame is ArenaViewDraw.cpp; the player's
// flight, energy, shields and duels are its PlayerFlight and PlayerCondition, the
// ships' questions its PlayerShipLink; the small queries ArenaViewQueries.cpp; the
// player's keys and mouse ArenaViewInput.cpp, the autopilot's step and courses the
// AutopilotCourses it owns (Courses()). The server's messages are the SessionAdapter
// it owns (Messages()).
class ArenaView : public PlayerViewpoint,
                  public Brisk::SpaceView {
public:
    static constexpr int kMaxParticles = EffectStore::kMaxParticles;
    static constexpr int kPanelWidth = 840;
    static constexpr int kPanelHeight = 576;
    static constexpr const char* kEnterModeHaloSprite = "EnterModeHalo";

    // What the owner hands the session; each may be null (a session in a test).
    struct Collaborators {
        // The options record: the panel's place, and the zoom level, which is kept
        // there for the next session. Without it the panel starts at the corner and
        // the camera at the closest zoom.
        ClientOptions* options = nullptr;
        // The window list the HUD's list is linked under.
        Brisk::DrawList* windowList = nullptr;
        // The named skins (the Enter Mode halo).
        const Brisk::SpriteRegistry* sprites = nullptr;
        // Where the control records go for the owner to send, oldest first; without
        // one a record is logged as not handled and the send budget is spent all the
        // same, as with a connection that drops the message.
        std::vector<MovementReport>* controlOutbox = nullptr;
        // The timers and flags that outlive one session; without them the session
        // keeps its own, which start afresh with it.
        SessionTimers* timers = nullptr;
        // The engine's looping sound and the warnings; without it nothing plays.
        SoundManager* sound = nullptr;
        // The program's surface tiles, which the fixed step ages; without them the
        // surface draws no tiles and nothing ages.
        TerrainTileCache* terrainTiles = nullptr;
        // The pictures the star, planets and station build theirs from; without
        // them the bodies are there and hit, but draw nothing.
        SpaceSpriteSet* spaceSprites = nullptr;
        // The window manager's pointer: the hover's cursor and the left button a drag
        // follows. Without it the cursor is left as it is and a drag follows the
        // moves alone.
        PointerState* pointer = nullptr;
        // The keys held now (Alt, Control, Shift for the hot keys and the appended
        // courses). Without them no key counts as held.
        const UiKeyState* keys = nullptr;
        // The pop-up menu and slider of the galaxy editor and of the biodome's
        // removal. Without them no menu opens and the call is logged as not handled.
        PopupMenus* popups = nullptr;
        // The open port and star-dock screens of the shown system's station redraw
        // their figures after its data changed (only the rows of `changed` when one
        // of its goods is named); the holdings screen counts its hops again after a
        // route table came. Without them the call is logged as not handled.
        std::function<void(int32_t systemId, const ClientCommodity* changed)> refreshPortScreens;
        std::function<void()> refreshHoldings;
        // The captains-in-system entry of a ship object (null when the list has none),
        // which names the ship when it appears, and the list's forgetting of the
        // captain of an object that left. Without them ships appear unnamed until
        // their captain's rank comes, and the list keeps the captains that left.
        std::function<const CaptainEntry*(uint32_t objectId)> findCaptain;
        std::function<void(uint32_t objectId)> captainLeft;
    };

    ArenaView(const Brisk::Rect& view, const Collaborators& collaborators);
    ~ArenaView() override;
    ArenaView(const ArenaView&) = delete;
    ArenaView& operator=(const ArenaView&) = delete;

    // --- the world: the objects, their registry, the effect pool and the system cache
    SpaceWorld& World() { return world_; }
    const SpaceWorld& World() const { return world_; }

    // The session's two autopilot records, installed as the ShipAutopilot for its life.
    AutopilotPair& GetAutopilot() { return *autopilot_; }

    // The sprite sets the bodies' pictures are built from; null when the owner gave none.
    SpaceSpriteSet* GetSpaceSprites() const { return collaborators_.spaceSprites; }

    // --- the objects' roles and the view's parts
    // The roles the session plays for the objects it makes (a HUD prop joins them too).
    const ObjectRoles* GetObjectRoles() const { return &objectRoles_; }

    Brisk::DrawList& GetHudDrawList() { return *hudDrawList_; }
    StarFieldBackground& GetStarField() { return *starField_; }
    Brisk::StretchSprite& GetEnterModeHalo() { return *enterModeHalo_; }
    const Brisk::Rect& GetScreenRect() const { return screenRect_; }
    const Brisk::Rect& GetPanelRect() const { return panelRect_; }
    const Brisk::Rect& GetFieldRect() const { return fieldRect_; }
    int32_t GetZoomLevel() const { return zoomLevel_; }

    // --- the camera (ArenaViewCamera.cpp)
    // Makes the camera at the screen size, at the zoom level kept in the options.
    void CreateCamera();
    void SetCamera(std::unique_ptr<GCamera> camera);
    GCamera* GetCamera() const { return camera_.get(); }
    // The zoom of the current level; 1.0 while no level is set (before the camera).
    float GetZoom() const override;
    // Clamped to the table; ignored while a docked screen is up. The level is kept
    // in the options record so that the next session starts with it.
    void SetZoomLevel(int32_t level);
    // Centres the camera for the next frame on the player's ship (or, for an
    // observer, on the object the ship rides on); nothing without ship or camera.
    void CenterCamera();
    // The world point under a screen pixel; the ship's position without a camera,
    // the origin without a ship.
    Brisk::Vector2 ScreenToWorld(int32_t screenX, int32_t screenY) const;

    // --- drawing for the owner's frame (ArenaViewDraw.cpp)
    static constexpr int32_t kStripWidening = 16;
    static constexpr uint32_t kCrosshairColor = 0xFF0000B0u;
    static constexpr uint32_t kViewBackground = 0;
    static constexpr int32_t kWarpClearHalf = 32;
    // The game view, then the heads-up display: what the owner calls each frame.
    void Draw();
    // The game view: the backdrop (star field in space, terrain on a surface), then
    // the world's objects clipped to the screen (or, while an interface screen covers
    // the view, to the strips around it), then the free camera's crosshair. Nothing
    // while a docked screen replaces the view or the drawing is held back.
    void Render();
    // The heads-up display's list, every shown element over the whole screen.
    void DrawHud();
    // Places the camera and the objects as Render does and adds everything Render and
    // the heads-up list's drawing read to `key`, the heads-up windows' own pictures
    // aside (they mark their areas when they change, and the radar keys its content
    // itself); false when a frame cannot be told from the last by its key: in warp,
    // in a transition or on a surface, while drawing is held back, or with an object
    // in view whose kind cannot tell (see GObj::AddDrawnKey).
    bool AddFrameKey(Brisk::PictureKey& key);
    // Four bars around (cx, cy) in the crosshair's blue, leaving a gap of 3n/8 each way.
    void DrawCrosshair(int32_t cx, int32_t cy, int32_t length, int32_t thickness);
    // Fills what the view's backdrop covers this frame with the view's background.
    void ClearViewBackground();
    // The four strips around the interface panel and the same strips widened toward
    // it; made again from the panel's place and the screen.
    void LayoutHudRects();
    // The interface panel where a full-size screen put itself: the strips around it,
    // which the view keeps drawing while the screen is open, follow it.
    void SetHudLayout(int32_t x, int32_t y);
    const std::array<Brisk::Rect, 8>& GetHudRects() const { return hudRects_; }
    // Whether an interface screen covers the view: the view then draws only in the
    // widened strips around the panel.
    void SetInterfaceScreenOpen(bool open) { interfaceScreenOpen_ = open; }
    bool IsInterfaceScreenOpen() const { return interfaceScreenOpen_; }
    // The surface's terrain, built from a surface's cells; drawn under the objects
    // while a surface is the location. Nothing without the program's tile cache.
    TerrainMap* GetTerrain() { return terrain_.get(); }
    void BuildTerrain(int32_t surfaceVariant, int32_t tileSet, const std::array<uint8_t, 4096>& cells);
    // The terrain of the surface shown, from its record's map; a new surface first
    // drops the old terrain, so none is drawn while its map has not come.
    void BuildSurfaceView(bool newSurface);
    // Frames drawn in travel state 5 in a row, carried across sessions in the timers.
    int32_t GetJumpPointFrames() const;
    // The frames the view was drawn in (held back and docked frames not counted).
    int64_t GetRenderedFrames() const { return renderedFrames_; }
    // Whether a backdrop at rest is kept and copied back (on by default). Off, every
    // frame clears the view and draws the star field: the plain form.
    void SetBackdropKept(bool kept);
    // Frames whose star-field backdrop was copied back instead of drawn.
    int64_t GetRestoredBackdrops() const { return backdrop_.RestoredFrames(); }
    // Of those, the frames that copied back only what the objects drew over before.
    int64_t GetPartlyRestoredBackdrops() const { return backdrop_.PartlyRestoredFrames(); }
    // --- SpaceView: the sprites' zoom, light and shadows
    bool IsDrawingWorld() const override { return drawingWorld_; }
    // The options record has no switch for unzoomed drawing: the zoom always applies.
    bool IsZoomFixed() const override { return false; }
    // Something drawn over the world went: the world's list redraws the rectangle.
    void InvalidateShownWorld(const Brisk::Rect& rect);

private:
    void DrawBackground();
    // True when the stars were plotted (the back buffer could be locked).
    bool DrawStarField();
    void DrawWorldObjects();
    void DrawWarp();
    // One element of the object list, with the Enter Mode marker when `marked`.
    void DrawElement(Brisk::Sprite& sprite, GObj* object, bool marked);
    void DrawEnterMarker(const GObj& object);

    std::array<Brisk::Rect, 8> hudRects_{};
    bool interfaceScreenOpen_ = false;
    bool drawingWorld_ = false;
    ViewBackdrop backdrop_;
    // Where the object being drawn drew, asked of it after its drawing.
    std::vector<Brisk::Rect> drawnAreas_;
    bool backdropKept_ = true;
    int32_t lastWarpHeading_ = -1;
    std::unique_ptr<TerrainMap> terrain_;
    bool terrainBuilt_ = false;
    int64_t renderedFrames_ = 0;

public:

    // --- queries and commands (ArenaViewQueries.cpp)
    static const char* GetBulletSpriteName(int32_t kind);
    static const char* GetEffectSpriteName(int32_t kind);
    static float GetShotInterval(int32_t shotCode);
    static int32_t GetItemShotBonus(int32_t itemCode);
    static bool IsSplashShot(int32_t kind);
    static bool IsBlastShot(int32_t kind);
    static bool IsAreaHitCode(int32_t code);
    static bool IsBeamKind(int32_t kind);
    bool CanShowWeaponEffects() const;
    // The moderator's galaxy edit mode, switched by the client (ArenaViewEditor.cpp):
    // the server is told, the status line and its indicator say so, the autopilot stops.
    void SetEditMode(bool on);
    // The editor's edits (ArenaViewEditorEdits.cpp). A press picks the planet, moon,
    // port or belt under it (true when anything was there); a drag moves it in this
    // view at once (screen pixels, or world units with the dragged world point); the
    // release sends a body's new place (true when sent). A right click opens the
    // menu of what lies under it at the screen point; a chosen entry's id comes back
    // through EditorMenuCommand, the mass sliders' moves through EditorSliderChanged.
    bool EditorPickObject(float x, float y, float pickFactor);
    void EditorDragSelection(int32_t dx, int32_t dy, int32_t screenX, int32_t screenY);
    bool EditorMoveSelection(float dx, float dy, float x, float y);
    bool EditorReleaseDrag();
    void OnEditorRightClick(float x, float y, float pickFactor, int32_t screenX, int32_t screenY);
    bool EditorMenuCommand(int32_t id);
    bool EditorSliderChanged(float value, int32_t flags);
    // Sends the pending edit with the id; false when it formats to nothing.
    bool SendEditorCommand(int32_t id);
    bool IsEditMode() const { return editMode_; }
    int EditorBodyKey() const { return editor_.bodyKey; }
    int EditorBeltObject() const { return editor_.beltObject; }
    float EditorSize() const { return editor_.size; }

    // --- the player's input (ArenaViewInput.cpp): what the input router passes on
    // once no window took it, in screen pixels; each answers whether it used the event
    static constexpr int32_t kRepeatFastMs = 125;
    static constexpr int32_t kRepeatSlowMs = 500;
    static constexpr int32_t kDragPixels = 4;
    // Cursor kinds of the hover: nothing, a place to fly to, an object to act on.
    enum HoverCursor : int32_t { kCursorNormal = 0, kCursorFlyTo = 1, kCursorAct = 2 };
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
    // The view's own pop-up commands (ArenaViewCommands.cpp): "Remove Biodome" of the
    // menu a right click on the player's own biodome opens asks to confirm the removal,
    // whose yes sends the object request for that dome. Any other command answers false.
    static constexpr int32_t kRemoveBiodomeCommand = 10100;
    bool HandleViewCommand(int32_t command);
    void ConfirmRemoveBiodome();
    // The open confirmation, or null.
    Wnd* GetRemoveBiodomeDialog() const;
    // The cursor kind and the status line's label for the world point under the
    // pointer: a planet's, port's, tunnel's or biodome's name, in the editor's and the
    // observer's camera also a ship's.
    void UpdateHover(float x, float y, float pickFactor, float pickRadius);
    // The name the hover shows for an object: a warp tunnel's says where it leads.
    std::string HoverLabel(GObj& object) const;
    // A world point in the box a click opens a beacon's message edit by.
    static bool IsInBeaconBox(const GObj& beacon, float x, float y);
    int32_t GetHoverCursor() const { return input_.hoverCursor; }
    // The next click in the view picks an autopilot destination.
    void SetGoToMode(bool on) { input_.goToMode = on; }
    bool IsGoToMode() const;
    // The application lost the focus: no control stays held.
    void ClearControls();
    // A left click on the world: in go-to mode the active autopilot flies there
    // (snapping to a planet, tunnel, port or biodome under it, which it then enters).
    bool OnArenaLeftClick(float x, float y, float pickFactor);
    // The editor's or observer's click (ArenaViewEditor.cpp): a ship or ball under it
    // asks for its captain, else the own ship moves there and a place under it is
    // visited (the leave-location request).
    bool OnObserverClick(float x, float y, float pickFactor);
    // The fixed body under a world point; skipFlagged leaves out what can be neither
    // entered nor targeted. Null when none.
    GObj* PickObjectAt(float x, float y, float scale, bool skipFlagged) const;
    int32_t GetLastClickedId() const { return input_.lastClickedId; }
    bool IsLeftPressedInView() const { return input_.leftPressed; }
    bool IsDragging() const { return input_.dragged; }
    // Releases a held point, else anchors the ship where it is.
    void ToggleAnchor();
    // Makes the other autopilot record the active one and resumes its course.
    void SwitchAutopilot();

    // --- PlayerViewpoint
    bool IsOnSurface() const override { return place_.IsOnSurface(); }
    bool IsWarpEngaged() const override;
    Brisk::Rect ViewRect() const override;
    // Stops and forgets every looping sound the session plays for an object id.
    void StopLoopSounds(int32_t objectId);
    GObj* PlayerShip() const override { return world_.PlayerShip(); }
    bool PlayerSeesCloaked() const override;

    // --- what the ships' link (PlayerShipLink) asks of the session: the smoke and
    // exhaust (ArenaViewEffects.cpp), the sounds and the object requests' timer
    void SpawnSmokePuffs(const GObj& ship, float size);
    void SpawnExhaust(const ShipExhaust& exhaust);
    void PlaySound(int32_t soundId, int32_t volume);
    void SetStateTimer(int32_t objectId);
    // The boost the fire keys drive while the ball is held, with its looping sound.
    void SetPlayerBoost(GPlayerShip& ship, bool on);

    // --- the server's messages: the session adapter the protocol's handlers reach,
    // installed for the session's life
    SessionAdapter& Messages() { return *messages_; }
    // The autopilot's courses and the questions they ask of the shown system,
    // installed as the autopilot records' world for the session's life.
    AutopilotCourses& Courses() { return *courses_; }
    // The player's own ship: its energy, shields, damage and duel, and its flight.
    PlayerCondition& Condition() { return *condition_; }
    const PlayerCondition& Condition() const { return *condition_; }
    PlayerFlight& Flight() { return *flight_; }
    const PlayerFlight& Flight() const { return *flight_; }
    // The session as the ships ask it, installed for its life.
    PlayerShipLink& ShipLink() { return *shipLink_; }
    const PlayerShipLink& ShipLink() const { return *shipLink_; }
    // The fixed step with its timers, the travel state and the reconnect prompt.
    SessionStep& Step() { return *step_; }
    const SessionStep& Step() const { return *step_; }
    // The radar's panel, spectating, the hardware marks and the galaxy maps' zooms.
    SessionModes& Modes() { return *modes_; }
    const SessionModes& Modes() const { return *modes_; }
    // The fixed step's hover refresh: every 0.1 s the hover is worked out again where
    // the pointer rests over the view, so hover texts follow objects moving under it.
    void RefreshHover(double dt);
    // --- the place shown: the system or surface the objects are in, installed as
    // their ObjectLighting and ObjectSurroundings
    WorldPlace& Place() { return place_; }
    const WorldPlace& Place() const { return place_; }
    ShownPlaceSession& PlaceSession() { return *shownPlace_; }
    const ShownPlaceSession& PlaceSession() const { return *shownPlace_; }
    // Writes once per session that a duty of a later stage was asked for.
    void NoteNotHandled(const char* call) const;

    // --- weapon fire and hardware use (ArenaViewFire.cpp, ArenaViewSpecials.cpp) and
    // the effect spawners (ArenaViewEffects.cpp)
    // One fire event: a weapon (item code and level) started or stopped on a mount
    // (0, 1, 4 start the first, second and third weapon; 2, 3, 5 stop them) by a
    // shooter, from where and how the event says.
    struct FireEvent {
        int32_t itemCode = 0;
        int32_t level = 0;
        int32_t shooterId = 0;
        int32_t team = 0;
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float heading = 0.0f;
        // False for the player's own fire, which the server is told of.
        bool fromServer = true;
        float catchUpTime = 0.0f;
        int32_t mount = 0;
        uint32_t value = 0;
        uint32_t stamp = 0;
    };
    // A ship fires the weapon its mount picks, from where it is now; an unknown ship
    // is ignored, and the player's own only fires while weapon effects show.
    void FireMountedWeapon(int32_t shipId, int32_t mount, uint32_t stamp, bool fromServer, uint32_t extra);
    // Decides what a fire event means and hands it to the gun or the special handler.
    void OnWeaponFired(const FireEvent& event);
    void HandleGunFire(int32_t gunIndex, const FireEvent& event);
    void HandleSpecialWeaponFire(int32_t number, const FireEvent& event);
    // A missile of hardware kind 1 (nuke), 8 (surface missile) or another; null
    // without a shooter.
    struct MissileLaunch {
        int32_t hardwareKind = 0;
        GObj* shooter = nullptr;
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float heading = 0.0f;
        bool catchUp = false;
        float lag = 0.0f;
    };
    GObj* SpawnMissile(const MissileLaunch& launch);
    // A shot struck the player's ship: the damage and the sound of its hit class.
    void OnPlayerShotHit(int32_t gunIndex, int32_t ownerId, float stepTime, bool special, int32_t specialNumber,
                         int32_t hitClass);
    // The mount's status slot goes back to 0 at the stamp; other mounts do nothing.
    void ClearWeaponStatus(GObj* ship, int32_t mount, uint32_t stamp);
    // Ends the sustained shots of a shooter's slot, except the one with keepId.
    void ExpireOwnShots(int32_t ownerId, int32_t slot, int32_t keepId);
    // Every shot within 700 of the point is pushed away from it.
    void PushBulletsFrom(const Brisk::Vector2& point);
    // The status slot of a mount: 0 for 0 and 2, 1 for 1 and 3, 2 for 4 and 5; -1
    // for any other.
    static int32_t MountStatusSlot(int32_t mount);
    // The stop mount of a start mount (0 -> 2, 1 -> 3, 4 -> 5); others unchanged.
    static int32_t StopMountOf(int32_t mount);

    // The effect spawners; each takes its effect from the pool and does nothing
    // when the pool gives none (then the answer is false).
    bool SpawnEffect(const Brisk::Vector2& position, const Brisk::Vector2& velocity, const std::string& sprite,
                     float startDelay, float drag, float frameDuration, uint8_t flag);
    // At the object (or the given place and velocity); false when no effect was free.
    bool SpawnExplosion(const GObj* object, float startDelay, float velocityFactor, bool withSound,
                        const Brisk::Vector2* position, const Brisk::Vector2* velocity);
    // The single engine puff behind (forward) or ahead of an object: blue or red,
    // steady without jitter, close to the hull.
    struct PuffSpawn {
        bool forward = true;
        bool blue = false;
        bool steady = false;
        bool close = false;
    };
    void SpawnSmallExplosion(const GObj& object, const PuffSpawn& puff);
    void SpawnSmallExplosion(const ObjectMotion& object, const PuffSpawn& puff);
    void SpawnTwinExhaust(const GObj& object, int32_t hullType, bool reverse);
    struct BurstSpawn {
        Brisk::Vector2 position;
        Brisk::Vector2 velocity;
        float spread = 0.0f;
        float count = 0.0f;
        int32_t particleIndex = -1;
        float leadTime = 0.0f;
        float drag = 0.013f;
        bool forced = false;
        bool tinted = false;
    };
    // A particle burst of its own (not pooled); null when none was made.
    GFX* SpawnParticleBurst(const BurstSpawn& burst);
    void SpawnHitRingAndSmoke(const GObj& target, const Brisk::Vector2& hitPoint, const Brisk::Vector2& origin,
                              float headingAtHit);
    struct DebrisSpawn {
        int32_t bursts = -1;
        bool explosions = true;
        float timeSpread = 0.25f;
        float particleCount = 75.0f;
        int32_t particleIndex = -1;
        float spread = 950.0f;
        bool tinted = false;
    };
    void SpawnDebrisBursts(const GObj* object, const DebrisSpawn& debris);
    // The player's own refused shot: four puffs at the muzzle, at most once per 2 s.
    void ShowWeaponFizzle();
    // An object the server moved at a stroke: a flash where it left and the warp sound,
    // heard as loud as the nearer of the two places (never below kJumpLeastLevel).
    static constexpr int32_t kJumpSound = 9;
    static constexpr int32_t kJumpLeastLevel = 67;
    static constexpr const char* kJumpSprite = "BlueExplosion";
    bool SpawnJumpEffect(const Brisk::Vector2& from, const Brisk::Vector2& to);
    void SetHitRingColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    static constexpr const char* kParticleSprites[4] = {"Particle0", "Particle1", "Particle2", "Particle3"};

private:
    // The heads-up display installed now; null (with the call logged) without one.
    ArenaHud* Hud(const char* call) const;
    const ClientShip* ShipRecord() const;
    ClientShip* ShipRecord();

    Brisk::Rect viewRect_;
    Collaborators collaborators_;
    // Carries out what the world's objects ask for (ArenaViewEffects.cpp): sparks,
    // explosions, exhaust puffs and particle bursts through the spawners, blast
    // reports to the server, the end of an object's looping sounds.
    class WorldRequests final : public OutboxCarrier {
    public:
        explicit WorldRequests(ArenaView& view) : view_(view) {}
        void CarryOut(const WorldRecord& record) override;

    private:
        ArenaView& view_;
    };
    WorldRequests worldRequests_{*this};
    // Creates, configures and adds one shot an object fired on the server's word (a
    // record of the world's outbox, carried out by WorldRequests).
    void LaunchShot(const ShotLaunch& shot);
    // The roles the session plays for its objects: the session itself, the place the
    // objects see, the world its own and the triggers the flight's (set once the
    // flight is made).
    ObjectRoles objectRoles_{.world = &world_,
                             .lighting = &place_,
                             .surroundings = &place_,
                             .viewpoint = this,
                             .triggers = nullptr};
    SpaceWorld world_;
    // The world's object list and player ship by the names the view's drawing reads.
    Brisk::DrawList* const objectDrawList_;
    GObj* const& playerShip_;
    Brisk::Rect screenRect_;
    Brisk::Rect panelRect_;
    std::unique_ptr<Brisk::DrawList> hudDrawList_;
    Brisk::Rect fieldRect_;
    std::unique_ptr<StarFieldBackground> starField_;
    int32_t zoomLevel_ = -1;
    std::unique_ptr<GCamera> camera_;
    SessionTimers ownTimers_;
    SessionTimers* timers_ = &ownTimers_;
    double hoverTimer_ = 0.0;
    int64_t unixCreated_ = 0;
    std::unique_ptr<Brisk::StretchSprite> enterModeHalo_;
    mutable std::set<std::string> notHandledLogged_;
    std::unique_ptr<AutopilotPair> autopilot_;
    // The biodome removal's confirmation while the HUD list holds it.
    Wnd* removeBiodome_ = nullptr;
    // The input handlers' state.
    struct InputState {
        int64_t lastKeyMs = 0;
        int32_t lastKey = -1;
        int32_t lastAction = -1;
        bool leftPressed = false;
        int32_t pressX = 0;
        int32_t pressY = 0;
        int32_t lastX = 0;
        int32_t lastY = 0;
        bool dragged = false;
        bool rightDown = false;
        bool goToMode = false;
        int32_t lastClickedId = 0;
        int32_t hoverCursor = kCursorNormal;
        // Where the last pointer move reached the session: the hover refresh runs
        // only while the pointer rests there, not over a window that took it since.
        bool moveSeen = false;
        int32_t moveX = 0;
        int32_t moveY = 0;
    };
    InputState input_;
    // The editor's pending edit: the picked body's key or belt, the right click's
    // world and screen points, the clicked object, the slider's command and value.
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
    EditorRecord editor_;
    bool editMode_ = false;
    void OpenEditorMenu(const std::vector<ArenaEditorMenus::Item>& items);
    void OpenEditorSlider(float value);
    // The Alt hot keys that the session itself answers.
    bool OnHotKey(int32_t key);
    std::unique_ptr<SessionAdapter> messages_;
    std::unique_ptr<AutopilotCourses> courses_;
    std::unique_ptr<PlayerCondition> condition_;
    std::unique_ptr<PlayerFlight> flight_;
    std::unique_ptr<PlayerShipLink> shipLink_;
    // The fixed step, its timers and the travel state; made first, before the parts
    // it steps.
    std::unique_ptr<SessionStep> step_;
    // The place the objects see; reads the step's travel state.
    WorldPlace place_;
    std::unique_ptr<SessionModes> modes_;
    std::unique_ptr<ShownPlaceSession> shownPlace_;
    // Weapon fire and effects.
    int64_t lastFizzleTime_ = 0;
    std::array<uint8_t, 4> hitRingColor_{255, 255, 255, 255};
    // The handler's common preparation: speed and lifetime with the shooter's
    // modules, whether the player fires it, and the origin and motion it starts from.
    struct FirePrep {
        GObj* shooter = nullptr;
        int32_t statusSlot = 0;
        float speed = 0.0f;
        float lifetime = 0.0f;
        float bulletFactor = 1.0f;
        float beamFactor = 1.0f;
        bool own = false;
        bool stop = false;
        // Where the shot starts and how it moves: the shooter's muzzle for the player's
        // own, the message's values for another ship's.
        Brisk::Vector2 origin;
        Brisk::Vector2 velocity;
        float heading = 0.0f;
        // Where the shooter says the shot is now, for the chained copy.
        Brisk::Vector2 muzzle;
        Brisk::Vector2 shooterVelocity;
        float shooterHeading = 0.0f;
        uint32_t startMs = 0;
    };
    bool PrepareFire(const FireEvent& event, bool special, int32_t number, FirePrep& prep);
    void FinishOwnFire(const FireEvent& event, int32_t mount);
    void PlayFireSound(int32_t soundId, bool looped, int32_t level, int32_t itemCode, GObj* shooter);
    GFX* TakeEffectAt(const Brisk::Vector2& position, const Brisk::Vector2& velocity, const char* sprite, int32_t z);
    // One-shot sounds of the fire and the effects: through the sound manager, or,
    // without one, the world model's sound slot.
    void PlayEffectSound(int32_t soundId, int32_t level);
    // A status code of a ship set at a server stamp (a remote ship keeps the stamp).
    static void SetShipStatusCode(GObj& ship, int32_t index, int32_t code, uint32_t stamp);
    // The looping fire sounds, each kept for its shooter until StopLoopSounds.
    struct LoopSound {
        int handle = -1;
        int32_t ownerId = 0;
    };
    std::vector<LoopSound> loopSounds_;
    void StopAllLoopSounds();
};
