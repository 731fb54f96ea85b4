// The character screens beside the session: the desk the character messages reach
// (the captains list, the radar's rows, the open profile) and the profile's making.
#include "game/records/ClientCharacter.h"
#include "engine/draw/DrawList.h"
#include "hud/GameHud.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/ShipPanels.h"
#include "screens/player/CharacterWnd.h"
#include "screens/port/JettisonWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/services/ClientGameServices.h"
#include "shell/input/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/WorldHost.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/screens/ScreenHost.h"
#include "space/GObj.h"
#include "space/PlayerShipRecord.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionAdapter.h"
#include "ui/ScreenHistoryEntry.h"

#include <memory>
#include <optional>
#include <string>

// The hooks look up the HUD, the arena and the root draw list at each call, so the desk stores no
// pointer to them that could go stale. Each hook captures this, so the client must outlive the
// desk. Without an arena the label and team hooks do nothing.
void KVClient::MakeCharacterDesk()
{
    CharacterScreensDesk::Hooks hooks;
    hooks.hud = [this] { return hud_.get(); };
    hooks.openProfile = [this](int32_t characterId) { OpenCharacterProfile(characterId); };
    hooks.labelShip = [this](uint32_t objectId, const std::string& label, std::optional<uint32_t> color, int32_t team) {
        if (world_->Arena())
            world_->Arena()->Messages().LabelCaptainShip(objectId, label, color, team);
    };
    hooks.playerShipTeam = [this](int32_t team) {
        if (GObj* ship = world_->Arena() ? world_->Arena()->World().PlayerShip() : nullptr)
            ship->MutableState().team = team;
    };
    hooks.refreshFlagColors = [this] { RefreshOpenMapFlagColors(); };
    // The cargo bar is only marked dirty, while each open jettison window is rebuilt on the spot.
    // Those windows are found by type among the root list's elements, so none being open simply
    // means no work.
    hooks.refreshCargoLists = [this] {
        if (CargoInfoBar* cargo = hud_ && hud_->GetShipPanels() ? hud_->GetShipPanels()->GetCargoBar() : nullptr)
            cargo->MarkDirty();
        if (!rootDrawList_)
            return;
        for (Brisk::DrawListElement* element : rootDrawList_->Elements())
            if (auto* jettison = dynamic_cast<JettisonWnd*>(element)) {
                // The selection is refreshed after the rebuild, so that it is read against the new
                // list.
                jettison->RebuildCargoList(true);
                jettison->RefreshSelectedItem();
            }
    };
    hooks.playerStatusRead = [this] { gameServices_->Corporations().PlayerStatusRead(); };
    characterDesk_ = std::make_unique<CharacterScreensDesk>(std::move(hooks));
}

// False when there is no screen host; otherwise the result is whatever the host's Open() reports.
bool KVClient::OpenCharacterProfile(int32_t characterId)
{
    return screens_ && screens_->Open(ScreenKind::Character, characterId);
}

ShipStatusWnd* KVClient::GetShipStatus() const
{
    return shipStatus_.Get();
}

bool KVClient::OpenShipStatus(int32_t characterId)
{
    return screens_ && screens_->Open(ScreenKind::ShipStatus, characterId);
}

// Builds the profile and hands it to the caller, who owns it; the desk gets only a plain pointer.
// The player record and the mode flags are taken once here, while the callbacks read the client's
// state each time they run.
std::unique_ptr<CharacterWnd> KVClient::MakeProfile(int32_t characterId)
{
    CharacterScreensDesk* desk = characterDesk_.get();
    // The earlier profile is closed before the new one is registered, so the desk tracks one
    // profile at a time.
    if (desk && desk->GetProfile())
        desk->GetProfile()->Close();
    const ClientCharacter* player = gameServices_->GetPlayerCharacter();
    const int32_t own = gameServices_->GetOwnCharacterId();
    // Zero or a negative id means the player's own character. With own id 42, a request for 0
    // shows 42 and otherPlayer is false; a request for 57 shows 57 and otherPlayer is true.
    const int32_t shown = characterId > 0 ? characterId : own;
    CharacterWndSetup setup {.requests = connection_->Requests(), .chat = chatLine_};
    setup.characterId = shown;
    setup.otherPlayer = shown != own;
    setup.blitzkrieg = login_->IsBlitzkriegGalaxy();
    setup.soccer = login_->IsSoccerGame();
    setup.teacherAccount = account_.HasFlag(AccountInfo::kTeacherFlag);
    setup.galaxyName = login_->Chosen().name;
    setup.player = player;
    setup.colorClient = &gameServices_->Player();
    setup.isSpectating = [this] { return world_->IsObserverMode(); };
    setup.followedId = [this]() -> int32_t {
        // The id is tested before the cast because a negative one would turn into a large unsigned
        // id: -1 would become 4294967295. With no spectated object, or no captain listed for it,
        // the callback answers -1.
        const CaptainEntry* captain = characterDesk_ && world_->SpectatedObjectId() > 0
                                          ? characterDesk_->Captains().FindByObjectId(static_cast<uint32_t>(world_->SpectatedObjectId()))
                                          : nullptr;
        return captain ? static_cast<int32_t>(captain->characterId) : -1;
    };
    setup.mayInspect = [this](int32_t id) { return gameServices_->Notices().CanInspectOtherPlayer(id); };
    setup.openShipStatus = [this](int32_t id) { OpenShipStatus(id); };
    setup.addChatLine = [this](const std::string& text) {
        AddChatLine(text);
        // The result tells whether a HUD exists, not whether the line was shown.
        return hud_ != nullptr;
    };
    setup.openBadgeMenu = [this](int32_t x, int32_t y) {
        if (!world_->Arena() || !AttachedRouter())
            return;
        // The choice goes to the profile open then, which sends it; a profile closed
        // meanwhile takes nothing.
        AttachedRouter()->ShowPopupMenu(x, y, {{"Remove Badge", CharacterWnd::kRemoveBadgeCommand}}, [this](int32_t command) {
            if (CharacterWnd* profile = characterDesk_ ? characterDesk_->GetProfile() : nullptr)
                profile->OnCommand(command);
        });
    };
    auto profile = std::make_unique<CharacterWnd>(std::move(setup));
    CharacterWnd* raw = profile.get();
    if (desk) {
        desk->SetProfile(raw);
        profile->SetClosedCallback([this, raw] {
            // The comparison with raw keeps a late close of an old profile from clearing the entry
            // of a newer one.
            if (characterDesk_ && characterDesk_->GetProfile() == raw)
                characterDesk_->SetProfile(nullptr);
        });
    }
    return profile;
}

// Unlike MakeProfile(), this passes the id on unchanged, with the player's own id beside it. The
// caller owns the screen, and shipStatus_ merely refers to it.
std::unique_ptr<ShipStatusWnd> KVClient::MakeShipStatus(int32_t characterId)
{
    if (shipStatus_)
        shipStatus_->Close();
    ShipStatusWndSetup setup {.requests = connection_->Requests()};
    setup.characterId = characterId;
    setup.ownCharacterId = gameServices_->GetOwnCharacterId();
    setup.ownShip = PlayerShipRecord::GetPlayerShipRecord();
    setup.blitzkrieg = login_->IsBlitzkriegGalaxy();
    setup.colorAllowance = [this] { return gameServices_->ShipColor(); };
    setup.colorClient = &gameServices_->Player();
    setup.openStore = [this] {
        if (screens_)
            screens_->Open(ScreenKind::PremiumStore);
    };
    setup.openProfile = [this](int32_t id) { OpenCharacterProfile(id); };
    setup.addChatLine = [this](const std::string& text) {
        AddChatLine(text);
        return hud_ != nullptr;
    };
    auto screen = std::make_unique<ShipStatusWnd>(std::move(setup));
    ShipStatusWnd* raw = screen.get();
    shipStatus_ = raw;
    raw->SetClosedCallback([this, raw] {
        // Only the screen still on record clears the reference, so an older one closing late
        // leaves its successor in place.
        if (shipStatus_.Is(raw))
            shipStatus_ = nullptr;
    });
    return screen;
}
