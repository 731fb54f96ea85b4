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
#include "space/arena/ViewLayout.h"
#include "space/arena/ViewChanges.h"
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
class EffectSpawner;
class WeaponFire;
class ArenaInput;
class GalaxyEditor;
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
class ViewCamera;
class SurfaceTerrain;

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
// life. Weapon fire is its WeaponFire (Fire(): a fire event from the server or the
// player's hardware slots becomes shots, beams and effects; the player's own is sent
// to the server), the effect spawners its EffectSpawner (Effects()). Its fixed step
// with its timers, the travel state and the reconnect prompt is its SessionStep
// (Step()), the radar's panel, spectating and the map zooms its SessionModes
// (Modes()); its drawing of a frame is ArenaViewDraw.cpp, through its ViewCamera
// (Camera(): the camera, the zoom level, the centring and the pixel's world point),
// on its ViewLayout (Layout(): the screen, the interface panel and the strips around
// it) and, on a surface, over its SurfaceTerrain (Terrain()); the player's flight,
// energy, shields and duels are its PlayerFlight and PlayerCondition, the ships'
// questions its PlayerShipLink; the player's keys and mouse its ArenaInput (Input())
// and the galaxy editor its GalaxyEditor (Editor()), the autopilot's step and
// courses the AutopilotCourses it owns (Courses()). The server's messages are the
// SessionAdapter it owns (Messages()).
class ArenaView : public PlayerViewpoint,
                  public Brisk::SpaceView {
public:
    static constexpr int kMaxParticles = EffectStore::kMaxParticles;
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
        // Whether the galaxy has the planet-surface overlay mark the open cells within
        // reach of the entrance rather than the surface's marked cells; asked at each
        // frame of the overlay, as the galaxy may change it during the session.
        // Without it the surface's own range flag alone decides.
        std::function<bool()> surfaceOverlayByRange;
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
    // The screen, the interface panel and the strips around it.
    ViewLayout& Layout() { return layout_; }
    const ViewLayout& Layout() const { return layout_; }

    // --- the camera, its zoom level and the mapping of screen pixels into the world
    ViewCamera& Camera() { return *camera_; }
    const ViewCamera& Camera() const { return *camera_; }
    // The zoom of the camera's current level; 1.0 while no level is set.
    float GetZoom() const override;

    // --- drawing for the owner's frame (ArenaViewDraw.cpp)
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
    // The surface's ground, built from a surface's cells; drawn under the objects
    // while a surface is the location.
    SurfaceTerrain& Terrain() { return *terrain_; }
    // Frames drawn in travel state 5 in a row, carried across sessions in the timers.
    int32_t GetJumpPointFrames() const;
    // The frames the view was drawn in (held back and docked frames not counted).
    int64_t GetRenderedFrames() const { return renderedFrames_; }
    // Whether a backdrop at rest is kept and copied back (on by default). Off, every
    // frame clears the view and draws the star field: the plain form.
    void SetBackdropKept(bool kept);
    // The kept backdrop: its counts of frames that copied it back, whole or in part.
    const ViewBackdrop& Backdrop() const { return backdrop_; }
    // What each object drew in the last frame: the owner permits frames drawn over
    // their changed areas only, and presents those areas (see ViewChanges).
    ViewChanges& Changes() { return changes_; }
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
    // A frame over a still camera drawn over its changed areas only; false (nothing
    // drawn) when it must be drawn whole.
    bool DrawChangedAreas();
    // Whether a frame's objects can be recorded to tell the next frame's changes.
    bool ChangesTrackable() const;
    // Everything a frame reads apart from its objects and the heads-up windows' own
    // pictures: the camera, the light, the star field, the heads-up list's order.
    void AddViewKey(Brisk::PictureKey& key);
    uint64_t ViewKey();
    // The keys of the objects the frame recorded, as its drawing left them.
    void TakeObjectKeys();
    // The object list's elements in its order, each with the space object it is (null
    // for another kind of element), found again only when the list's set changed.
    struct ListedObject {
        Brisk::DrawListElement* element = nullptr;
        GObj* object = nullptr;
    };
    const std::vector<ListedObject>& ListedObjects();

    // The screen and the strips around the panel, by the names the drawing reads.
    ViewLayout layout_;
    const std::array<Brisk::Rect, 8>& hudRects_ = layout_.GetHudRects();
    const Brisk::Rect& screenRect_ = layout_.GetScreenRect();
    const Brisk::Rect& panelRect_ = layout_.GetPanelRect();
    bool drawingWorld_ = false;
    ViewBackdrop backdrop_;
    // Where the object being drawn drew, asked of it after its drawing.
    std::vector<Brisk::Rect> drawnAreas_;
    ViewChanges changes_;
    // The frame drawn whole records its objects for the next frame's changes.
    bool trackingChanges_ = false;
    bool backdropKept_ = true;
    int32_t lastWarpHeading_ = -1;
    int64_t renderedFrames_ = 0;
    std::vector<ListedObject> listedObjects_;
    uint64_t listedVersion_ = 0;  // the list's set version they were taken from; 0 is none

public:
    // --- PlayerViewpoint
    bool IsOnSurface() const override { return place_.IsOnSurface(); }
    bool IsWarpEngaged() const override;
    Brisk::Rect ViewRect() const override;
    GObj* PlayerShip() const override { return world_.PlayerShip(); }
    bool PlayerSeesCloaked() const override;

    // --- what the ships' link (PlayerShipLink) asks of the session: the object
    // requests' timer
    void SetStateTimer(int32_t objectId);

    // --- the server's messages: the session adapter the protocol's handlers reach,
    // installed for the session's life
    SessionAdapter& Messages() { return *messages_; }
    // The autopilot's courses and the questions they ask of the shown system,
    // installed as the autopilot records' world for the session's life.
    AutopilotCourses& Courses() { return *courses_; }
    // The weapon fire and the effect spawners, the session's for its life.
    WeaponFire& Fire() { return *fire_; }
    EffectSpawner& Effects() { return *effects_; }
    // The player's keys and mouse once no window took them, the hover and the view's
    // own pop-up commands; the galaxy editor and the editor's or observer's clicks.
    ArenaInput& Input() { return *input_; }
    GalaxyEditor& Editor() { return *editor_; }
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
    // --- the place shown: the system or surface the objects are in, installed as
    // their ObjectLighting and ObjectSurroundings
    WorldPlace& Place() { return place_; }
    const WorldPlace& Place() const { return place_; }
    ShownPlaceSession& PlaceSession() { return *shownPlace_; }
    const ShownPlaceSession& PlaceSession() const { return *shownPlace_; }
    // Writes once per session that a duty of a later stage was asked for.
    void NoteNotHandled(const char* call) const;

private:
    // The heads-up display installed now; null (with the call logged) without one.
    ArenaHud* Hud(const char* call) const;
    const ClientShip* ShipRecord() const;
    ClientShip* ShipRecord();

    Brisk::Rect viewRect_;
    Collaborators collaborators_;
    // Carries out what the world's objects ask for (ArenaViewWorldRequests.cpp): sparks,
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
    std::unique_ptr<Brisk::DrawList> hudDrawList_;
    std::unique_ptr<StarFieldBackground> starField_;
    SessionTimers ownTimers_;
    SessionTimers* timers_ = &ownTimers_;
    int64_t unixCreated_ = 0;
    std::unique_ptr<Brisk::StretchSprite> enterModeHalo_;
    mutable std::set<std::string> notHandledLogged_;
    std::unique_ptr<AutopilotPair> autopilot_;
    std::unique_ptr<SessionAdapter> messages_;
    std::unique_ptr<AutopilotCourses> courses_;
    std::unique_ptr<EffectSpawner> effects_;
    std::unique_ptr<WeaponFire> fire_;
    std::unique_ptr<ArenaInput> input_;
    std::unique_ptr<GalaxyEditor> editor_;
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
    // The camera and the surface's ground; made after the place they read.
    std::unique_ptr<ViewCamera> camera_;
    std::unique_ptr<SurfaceTerrain> terrain_;
};
