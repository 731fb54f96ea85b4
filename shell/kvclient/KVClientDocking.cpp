// The screens that replace the view while the ship is docked (the trading port, the
// star dock, Earth, a colony) and the trade screen the server opens: the session asks for them
// through `DockedScreens`, which the client makes with the session.
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "game/text/ChatMessage.h"
#include "hud/GameHud.h"
#include "shell/screens/NewsDesk.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/ColonyFastButtons.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/guide/LorevaultPages.h"
#include "screens/options/OptionsWnd.h"
#include "screens/player/RecreateCharWnd.h"
#include "screens/port/BankWnd.h"
#include "shell/screens/OpeningMusic.h"
#include "screens/port/EarthWnd.h"
#include "screens/port/JettisonWnd.h"
#include "screens/port/PoliceWnd.h"
#include "shell/screens/PortAnswers.h"
#include "shell/screens/ScreenHost.h"
#include "shell/screens/SessionSunlight.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdInfo.h"
#include "shell/services/ClientGameServices.h"
#include "shell/services/ClientShipServices.h"
#include "shell/screens/DockedScreens.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/ClientGuide.h"
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/PlayerShipRecord.h"

#include <algorithm>

namespace {

enum DockedKind { kPort = 1, kStarDock = 2, kEarth = 4 };

// The cargo kind of colonists, which the colony's drop action leaves with the rest.
constexpr int kDockingColonistCargo = 8;
// The key action whose first key-up the colony's and the star dock's quick actions let pass.
constexpr int kDockingEnterModeAction = 8;

} // namespace

void KVClient::MakeDockedScreens()
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    DockedScreens::Collaborators collaborators;
    collaborators.root = rootDrawList_.get();
    collaborators.width = layout.width;
    collaborators.height = layout.height;
    collaborators.openingMusic = [this](int track, bool counted) { OpeningMusic(sound_, sessionTimers_).Cue(track, counted); };
    collaborators.setCommAlert = [this](bool on) {
        if (world_->Arena())
            world_->Arena()->Step().SetCommAlert(on);
    };
    collaborators.colonyHooks.showStatus = [this](const std::string& text) {
        if (StatusBar* status = hud_ ? hud_->GetStatusBar() : nullptr)
            status->ShowMessage(text, 0.0f, false, true, false);
    };
    collaborators.colonyHooks.addCatalogLine = [this](int32_t message) {
        ChatMessage line;
        line.FromCatalog(message);
        if (!line.Text().empty())
            AddChatLine(line.Text());
    };
    collaborators.colonyHooks.world = &gameServices_->Player();
    collaborators.colonyHooks.windows = screens_.get();
    collaborators.colonyHooks.sunlight = SessionSunlight(sessionAccess_.view);
    collaborators.colonyHooks.shownSystemId = [this] { return sessionAccess_.view.ShownStarSystemId(); };
    collaborators.colonyHooks.screenSession = &screenSession_;
    collaborators.colonyHooks.pageText = [this](int32_t page) { return guide_->Lorevault().PageText(page); };
    // Colony pictures are downloads of the third kind.
    collaborators.colonyHooks.noteMissingAsset = [this](const std::string& name) { connection_->QueueAssetDownload(name, 3); };
    // The colony's quick actions read the ship as it is at the click; an amount the
    // ship record does not know yet (-1) counts as none.
    ColonyFastButtonsSetup& quick = collaborators.colonyHooks.fastButtons;
    quick.colonistsCarried = [] {
        const ClientShip* ship = PlayerShipRecord::GetPlayerShipRecord();
        return ship ? std::max(ship->GetCargo(kDockingColonistCargo), 0) : 0;
    };
    quick.freeHolds = [] {
        const ClientShip* ship = PlayerShipRecord::GetPlayerShipRecord();
        return ship ? std::max(ship->GetFreeCargoSpace(), 0) : 0;
    };
    quick.totalHolds = [] {
        const ClientShip* ship = PlayerShipRecord::GetPlayerShipRecord();
        return ship ? std::max(ship->GetCargoHolds(), 0) : 0;
    };
    quick.common.isEnterModeKey = [](int32_t key) {
        const KeyMap* keys = Brisk::ServiceSlot<KeyMap>::Get();
        return keys && key != KeyMap::kUnbound &&
               (keys->GetPrimaryKey(kDockingEnterModeAction) == key || keys->GetSecondaryKey(kDockingEnterModeAction) == key);
    };
    // A function key typed into the options screen's key boxes is a binding.
    quick.common.isBindingKeys = [this] { return OptionsWnd::HasKeyboard(keyboard_); };
    collaborators.recreateResult = [this](uint8_t result) {
        if (recreateWnd_)
            recreateWnd_->HandleResult(result);
        else
            Brisk::LogNotHandled("TradeScreens", "ShowRecreateResult");
    };
    // The galaxy header's first flag byte is the closed-Earth flag.
    collaborators.earthClosed = [this] { return connection_->Modes().galaxyFlag; };
    collaborators.settings = galaxySettings_.get();
    collaborators.placeScreen = [this](Wnd& screen) { PlaceScreenAtView(screen); };
    collaborators.rooms.commands = screens_.get();
    collaborators.rooms.track = [this](ScreenKind kind, Wnd& room) { screens_->Track(kind, room); };
    collaborators.rooms.find = [this](ScreenKind kind) { return screens_->OpenScreen<Wnd>(kind); };
    collaborators.rooms.requests = &connection_->Requests();
    collaborators.rooms.chat = &chatLine_;
    collaborators.rooms.world = &gameServices_->Player();
    collaborators.rooms.ships = shipServices_.get();
    collaborators.rooms.sprites = sprites_;
    collaborators.rooms.names = &gameServices_->Notices();
    collaborators.rooms.screenSession = &screenSession_;
    collaborators.rooms.isEnterModeKey = quick.common.isEnterModeKey;
    collaborators.rooms.isBindingKeys = quick.common.isBindingKeys;
    collaborators.openPortInfo = [this] { return screens_->OpenScreen<WharfholdInfo>(ScreenKind::PortInfo); };
    dockedScreens_ = std::make_unique<DockedScreens>(collaborators);
}

void KVClient::OpenDockedScreen(int kind, ClientStarSystem& system, uint32_t place)
{
    if (!dockedScreens_)
        return;
    switch (kind) {
    case kPort:
        dockedScreens_->OpenPort(&system);
        break;
    case kStarDock:
        dockedScreens_->OpenStarDock(&system);
        break;
    case kEarth: {
        // Earth's record is the body the placement names; a system without it still
        // shows the screen, which then cannot send the leave request.
        ClientPlanet* earth = system.GetBody(int(place & 0xFF), -1);
        if (!earth && system.GetPlanetCount() > 0)
            earth = system.GetBody(0, -1);
        dockedScreens_->OpenEarth(earth);
        break;
    }
    default:
        break;
    }
}

void KVClient::CloseDockedScreens()
{
    if (dockedScreens_)
        dockedScreens_->CloseDockedScreens();
}

void KVClient::NoteShipRecord(int32_t hull)
{
    if (shipRecordSeen_)
        return;
    shipRecordSeen_ = true;
    constexpr int32_t kEscapePodHull = 0;
    if (hull == kEscapePodHull && hud_ && hud_->GetChatBar())
        unreadNews_ = true;
}

void KVClient::RefreshScreensOfShip()
{
    if (EarthWnd* earth = dockedScreens_ ? dockedScreens_->GetEarth() : nullptr)
        earth->PreparePickUp();
    if (rootDrawList_)
        for (Brisk::DrawListElement* element : rootDrawList_->Elements())
            if (auto* jettison = dynamic_cast<JettisonWnd*>(element))
                jettison->RebuildCargoList(true);
    if (WharfholdInfo* info = screens_->OpenScreen<WharfholdInfo>(ScreenKind::PortInfo))
        info->Refresh();
    StarDockMain* dock = dockedScreens_ ? dockedScreens_->GetStarDock() : nullptr;
    if (ShipyardWnd* shipyard = dock ? dock->GetShipyard() : nullptr)
        shipyard->RebuildItemLists(true, nullptr);
}
