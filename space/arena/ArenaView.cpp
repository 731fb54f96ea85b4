/*
 * Builds one arena session, links its parts together and takes them down again. The constructor
 * makes the parts in the order they need each other, handing many of them this view and the parts
 * made before, and publishes some through service slots so that other code can reach them without
 * holding the view. The destructor withdraws those slots, stops the sounds and then releases
 * objects and draw lists before it closes the world. The remaining methods are small lookups, and
 * those that need the HUD or the arena client note its absence under the caller's name.
 */
#include "space/arena/ArenaView.h"

#include "space/ArenaHud.h"
#include "space/arena/ArenaInput.h"
#include "space/arena/GalaxyEditor.h"
#include "space/arena/SurfaceTerrain.h"
#include "space/arena/ViewCamera.h"

#include "client/StarFieldBackground.h"
#include "client/frontend/GalaxyListChoice.h"
#include "client/settings/ClientOptions.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/blitters/LightState.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "space/ArenaClient.h"
#include "space/PlayerShipRecord.h"
#include "space/GCamera.h"
#include "space/GFX.h"
#include "space/effects/EffectSpawner.h"
#include "space/ships/AutopilotCourses.h"
#include "space/weapons/WeaponFire.h"
#include "space/ships/AutopilotPair.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"
#include "space/session/SessionAdapter.h"
#include "space/session/SessionModes.h"
#include "space/session/SessionStep.h"
#include "space/terrain/TerrainMap.h"

namespace {

constexpr uint32_t kWhiteLight = 0xFFFFFFFFu;

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The world must come before the list and ship fields taken from it, and step_ before place_,
// which reads the step's travel state. The step is handed place_ before that is built, so its
// constructor may bind the reference but not use it.
ArenaView::ArenaView(const Brisk::Rect& view, const Collaborators& collaborators)
    : layout_(view, collaborators.options)
    , viewRect_(view)
    , collaborators_(collaborators)
    , world_(Brisk::GlobalScreenLayout().width, Brisk::GlobalScreenLayout().height, &objectRoles_)
    , objectDrawList_(world_.ObjectList())
    , playerShip_(world_.PlayerShipField())
    , timers_(collaborators.timers != nullptr ? collaborators.timers : &ownTimers_)
    , step_(std::make_unique<SessionStep>(
          *this, world_, place_, *timers_,
          SessionStep::Links{.sound = collaborators.sound, .terrainTiles = collaborators.terrainTiles}))
    , place_(world_, step_->TravelStateRef())
{
    const Brisk::ScreenLayout& screen = Brisk::GlobalScreenLayout();
    unixCreated_ = Brisk::GetUnixTime();
    // The zoom callback uses shownPlace_, which is made further down, so the camera must not
    // report a zoom change until then.
    camera_ = std::make_unique<ViewCamera>(
        *this, world_, place_, screenRect_,
        ViewCamera::Links{.options = collaborators_.options,
                          .terrainTiles = collaborators_.terrainTiles,
                          .zoomChanged = [this] { shownPlace_->ApplySystemBackground(); }});
    terrain_ = std::make_unique<SurfaceTerrain>(place_, collaborators_.terrainTiles, collaborators_.surfaceOverlayByRange);

    starField_ = std::make_unique<StarFieldBackground>();
    // The field gets its rectangle before Generate fills it for the galaxy currently selected in
    // the list.
    starField_->Init(layout_.GetFieldRect());
    starField_->Generate(GalaxyListChoice::Current().selectedGalaxyId);

    // The HUD list spans the whole screen, while the star field above covers only the layout's
    // field rectangle.
    hudDrawList_ = std::make_unique<Brisk::DrawList>(screen.width, screen.height);
    if (collaborators_.windowList != nullptr)
        hudDrawList_->SetLinkedList(collaborators_.windowList);

    // timers_ points either at the caller's timers or at this view's own, so timers passed in must
    // outlive the session.
    world_.SetCarried(&timers_->carried);
    effects_ = std::make_unique<EffectSpawner>(world_, place_, objectRoles_, viewRect_, collaborators_.sound);
    condition_ = std::make_unique<PlayerCondition>(*this, world_, collaborators_.sound, *timers_);
    flight_ = std::make_unique<PlayerFlight>(
        *this, world_, *condition_, *timers_,
        PlayerFlight::Links{.controlOutbox = collaborators_.controlOutbox, .sound = collaborators_.sound});
    // The world has held the address of objectRoles_ since it was made, so filling in the field
    // now reaches it without another call. It cannot be set sooner because flight_ did not exist.
    objectRoles_.triggers = flight_.get();
    shipLink_ = std::make_unique<PlayerShipLink>(*this, world_, *flight_, *condition_, collaborators_.options);
    modes_ = std::make_unique<SessionModes>(*this, world_, *flight_);

    // The halo exists even without a sprite registry; it then simply has no sprite set.
    enterModeHalo_ = std::make_unique<Brisk::StretchSprite>(0, 0);
    if (const Brisk::SpriteRegistry* registry = collaborators_.sprites)
        registry->SetSprite(*enterModeHalo_, kEnterModeHaloSprite);

    messages_ = std::make_unique<SessionAdapter>(
        *this, world_,
        SessionAdapter::Hooks{
            .sound = collaborators_.sound, .findCaptain = collaborators_.findCaptain, .captainLeft = collaborators_.captainLeft});
    shownPlace_ = std::make_unique<ShownPlaceSession>(
        *this, world_, place_,
        ShownPlaceSession::Hooks{.refreshPortScreens = collaborators_.refreshPortScreens,
                                 .refreshHoldings = collaborators_.refreshHoldings});
    // Made this late because it takes effects_, flight_, condition_ and shownPlace_ by
    // dereferencing them, so all four must exist already.
    fire_ = std::make_unique<WeaponFire>(*this, world_, *effects_, *flight_, *condition_, *shownPlace_,
                                         WeaponFire::Links{.roles = &objectRoles_,
                                                           .viewRect = &viewRect_,
                                                           .sound = collaborators_.sound,
                                                           .spaceSprites = collaborators_.spaceSprites});
    world_.SetSurfaceImages(&shownPlace_->GetSurfaceImages());
    world_.SetCarrier(&worldRequests_);
    // Slots are filled once the objects behind them exist. They get plain pointers while this view
    // keeps ownership, and one object may fill several slots, as shownPlace_ does for six. Each
    // Install needs a Remove of the same object in the destructor, or the slot would be left
    // pointing at a destroyed part.
    Brisk::ServiceSlot<const ObjectRoles>::Install(&objectRoles_);
    Brisk::ServiceSlot<ShownPlace>::Install(shownPlace_.get());
    Brisk::ServiceSlot<StarSystemRefresh>::Install(shownPlace_.get());
    Brisk::ServiceSlot<PlanetObjects>::Install(shownPlace_.get());
    Brisk::ServiceSlot<StationRefresh>::Install(shownPlace_.get());
    Brisk::ServiceSlot<SunlightLevels>::Install(shownPlace_.get());
    Brisk::ServiceSlot<PlanetTypeNames>::Install(shownPlace_.get());
    Brisk::ServiceSlot<SessionState>::Install(messages_.get());
    Brisk::ServiceSlot<PlayerShipSession>::Install(shipLink_.get());
    Brisk::ServiceSlot<RemoteShipSession>::Install(shipLink_.get());
    Brisk::ServiceSlot<SpaceObjects>::Install(messages_.get());
    Brisk::ServiceSlot<SessionNotices>::Install(messages_.get());
    Brisk::ServiceSlot<SpaceCombat>::Install(messages_.get());
    // From here the view can be found through its slot although courses_, autopilot_, input_ and
    // editor_ are still to be made, so nothing run by the steps below may reach for those through
    // it too early.
    Brisk::ServiceSlot<Brisk::SpaceView>::Install(this);
    // The courses come first because the autopilot pair takes a pointer to them, and the input
    // takes both by reference.
    courses_ = std::make_unique<AutopilotCourses>(*this, world_);
    autopilot_ = std::make_unique<AutopilotPair>(courses_.get());
    Brisk::ServiceSlot<ShipAutopilot>::Install(autopilot_.get());
    input_ = std::make_unique<ArenaInput>(
        *this,
        ArenaInput::Parts{.world = world_, .place = place_, .shownPlace = *shownPlace_, .flight = *flight_,
                          .shipLink = *shipLink_, .courses = *courses_, .autopilot = *autopilot_, .timers = *timers_},
        ArenaInput::Links{.options = collaborators_.options, .pointer = collaborators_.pointer, .keys = collaborators_.keys,
                          .popups = collaborators_.popups});
    // Comes last because it builds on the input and the autopilot as well as on the flight.
    editor_ = std::make_unique<GalaxyEditor>(*this, *input_, world_, place_, *flight_, *autopilot_, collaborators_.popups);
}

// Parts made before the camera already hold this view, so a zoom asked for that early is answered
// with a plain 1.0.
float ArenaView::GetZoom() const
{
    return camera_ ? camera_->GetZoom() : 1.0f;
}

// The order matters. All slots but the one for ObjectRoles are withdrawn first, so other code no
// longer finds parts that are about to go, while the parts themselves still exist for the cleanup
// steps that call them.
ArenaView::~ArenaView()
{
    Brisk::ServiceSlot<ShipAutopilot>::Remove(autopilot_.get());
    Brisk::ServiceSlot<SpaceCombat>::Remove(messages_.get());
    Brisk::ServiceSlot<Brisk::SpaceView>::Remove(this);
    Brisk::ServiceSlot<SessionNotices>::Remove(messages_.get());
    Brisk::ServiceSlot<SpaceObjects>::Remove(messages_.get());
    Brisk::ServiceSlot<RemoteShipSession>::Remove(shipLink_.get());
    Brisk::ServiceSlot<PlayerShipSession>::Remove(shipLink_.get());
    Brisk::ServiceSlot<SessionState>::Remove(messages_.get());
    Brisk::ServiceSlot<PlanetTypeNames>::Remove(shownPlace_.get());
    Brisk::ServiceSlot<SunlightLevels>::Remove(shownPlace_.get());
    Brisk::ServiceSlot<StationRefresh>::Remove(shownPlace_.get());
    Brisk::ServiceSlot<PlanetObjects>::Remove(shownPlace_.get());
    Brisk::ServiceSlot<StarSystemRefresh>::Remove(shownPlace_.get());
    Brisk::ServiceSlot<ShownPlace>::Remove(shownPlace_.get());
    // Sounds are stopped while flight_ and fire_ are alive, and the shown place clears its objects
    // before the world releases the rest.
    flight_->StopEngineSound();
    fire_->StopAllLoopSounds();
    shownPlace_->ClearObjects(true);
    // Pooled effects still in a list come back to the world's pool as the lists go,
    // so the lists go before the pool; the objects go while this session still
    // answers for them.
    world_.ReleaseObjects();
    hudDrawList_.reset();
    enterModeHalo_.reset();
    world_.Close();
    starField_.reset();
    // Pictures drawn outside the game world are lit white again.
    Brisk::SetDrawColor(kWhiteLight, false);
    // The roles stay published until the objects and lists are gone, so anything that looks them
    // up while being destroyed still finds them.
    Brisk::ServiceSlot<const ObjectRoles>::Remove(&objectRoles_);
}

// Marks only the world's object list, not the HUD's, and does nothing when the world has no list.
void ArenaView::InvalidateShownWorld(const Brisk::Rect& rect)
{
    if (Brisk::DrawList* objects = world_.ObjectList())
        objects->Invalidate(rect);
}

bool ArenaView::IsWarpEngaged() const
{
    return step_->IsWarpEngaged();
}

// Callers get a copy, but WeaponFire was given the address of the field itself, so a change to the
// field reaches it directly.
Brisk::Rect ArenaView::ViewRect() const
{
    return viewRect_;
}

void ArenaView::NoteNotHandled(const char* call) const
{
    // The insert reports true only the first time a name goes in, so a call repeated every frame
    // does not flood the log: three SetStateTimer calls without a client give one line.
    if (notHandledLogged_.insert(call).second)
        Brisk::LogNotHandled("ArenaView", call);
}

// The HUD is looked up on every call because it may come and go apart from this view. Callers must
// expect null, and the name they pass is what gets logged.
ArenaHud* ArenaView::Hud(const char* call) const
{
    ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get();
    if (hud == nullptr)
        NoteNotHandled(call);
    return hud;
}

bool ArenaView::PlayerSeesCloaked() const
{
    const ClientShip* record = ShipRecord();
    // HasScanner works with a scanner index, so the item code is converted first. Without a ship
    // record the answer is false.
    return record != nullptr && record->HasScanner(ItemToScannerIndex(ItemCode::BattleScanner));
}

const ClientShip* ArenaView::ShipRecord() const
{
    return PlayerShipRecord::GetPlayerShipRecord();
}

ClientShip* ArenaView::ShipRecord()
{
    return PlayerShipRecord::GetPlayerShipRecord();
}

// The value is kept by the client, not here, so with no client installed it is dropped and not
// applied later.
void ArenaView::SetStateTimer(int32_t value)
{
    if (ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get())
        client->SetStateTimer(value);
    else
        NoteNotHandled("SetStateTimer");
}
