#include "shell/ClientGameServices.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "screens/community/CommunityScreensHub.h"
#include "screens/corporation/CorporationScreensHub.h"
#include "game/text/ChatMessage.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/StatusBar.h"
#include "net/Scrambling.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ShipClient.h"
#include "shell/kvclient/KVClient.h"
#include "shell/ServerNotices.h"
#include "space/arena/ArenaView.h"
#include "ui/WndRouting.h"

#include <algorithm>

namespace {

constexpr int kAlertSound = 43;
constexpr int kNukeAlertLevel = 180;
constexpr int kMissileAlertLevel = 165;
constexpr int kItemAlertLevel = 150;
constexpr float kMissileAlertDelay = 1.0f;

}  // namespace

ClientGameServices::ClientGameServices(KVClient& client)
    : client_(client), worldInstalled_(*this), standingInstalled_(*this), noticeInstalled_(*this),
      requestInstalled_(*this), seasonInstalled_(*this), namesInstalled_(*this), exitInstalled_(*this),
      logOutInstalled_(*this),
      whoInstalled_(*this), communityInstalled_(*this), colorInstalled_(*this)
{
    // The rankings, the season clock, the server's summary and the corporation messages
    // are answered with no community or corporation screen open.
    CommunityScreensHub::Instance().KeepInstalled(true);
    CorporationScreensHub::Instance().KeepInstalled(true);
}

ClientGameServices::~ClientGameServices()
{
    CorporationScreensHub::Instance().SetCeoFlag(false);
    CorporationScreensHub::Instance().KeepInstalled(false);
    CommunityScreensHub::Instance().KeepInstalled(false);
}

int64_t ClientGameServices::Now() const
{
    return wallClock_ ? wallClock_() : Brisk::GetUnixTime();
}

void ClientGameServices::Play(int sound, int level) const
{
    if (SoundManager* manager = client_.Sound())
        manager->PlaySound(sound, level, false, false);
}

void ClientGameServices::ResetForLogin()
{
    seasonStarted_ = false;
    seasonAlerted_ = false;
    leavePending_ = false;
    hasPendingColor_ = false;
    singlePrimaryWeapon_ = false;
    // The token balance is the last account's until the store hears this one's.
    character_.SetTokenBalance(0.0f);
}

void ClientGameServices::ClearCeoFlag()
{
    SetStatusFlag(0);
}

// ---------------------------------------------------------------- WorldClient

void ClientGameServices::SetStatusFlag(uint8_t flag)
{
    statusFlag_ = flag;
    CorporationScreensHub::Instance().SetCeoFlag(flag != 0);
}

bool ClientGameServices::IsBlitzkriegGalaxy() const
{
    return client_.IsBlitzkriegGalaxy();
}

int32_t ClientGameServices::GetServerBuild() const
{
    return int32_t(client_.ServerVersion());
}

void ClientGameServices::OfferCredits()
{
    // The open windows from the top down, until one takes them.
    for (Brisk::DrawListElement* element : WndRouting::TopDown(client_.RootDrawList())) {
        if (element->OnClientBroadcast(character_.GetCredits()))
            return;
    }
}

void ClientGameServices::SetPendingNameColor(int red, int green, int blue)
{
    hasPendingColor_ = true;
    pendingColor_[0] = uint8_t(std::clamp(red, 60, 225));
    pendingColor_[1] = uint8_t(std::clamp(green, 60, 225));
    pendingColor_[2] = uint8_t(std::clamp(blue, 60, 225));
}

void ClientGameServices::SetPendingNameColor(uint8_t red, uint8_t green, uint8_t blue)
{
    SetPendingNameColor(int(red), int(green), int(blue));
}

bool ClientGameServices::ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue)
{
    if (!hasPendingColor_ || pendingColor_[0] != red || pendingColor_[1] != green || pendingColor_[2] != blue)
        return false;
    hasPendingColor_ = false;
    return true;
}

void ClientGameServices::PlayAlertSound(int kind, float level, int itemCode)
{
    if (kind == 0 || kind == 1) {
        client_.PlayAlertSound(kind);
        return;
    }
    SoundManager* manager = client_.Sound();
    if (kind != 2 || !manager)
        return;
    if (IsMissileItem(itemCode))
        manager->QueueSound(kAlertSound, itemCode == ItemCode::Nuke ? kNukeAlertLevel : kMissileAlertLevel,
            kMissileAlertDelay);
    else
        manager->QueueSound(kAlertSound, kItemAlertLevel, std::max(0.0f, level));
}

void ClientGameServices::SetBayDetail(int bay, const std::array<int32_t, 8>& detail)
{
    if (bay >= 0 && size_t(bay) < bayDetails_.size())
        bayDetails_[size_t(bay)] = detail;
}

int32_t ClientGameServices::GetHardwareCharges(int bay) const
{
    // The count leads the record; an emptied bay's record holds 0 there.
    constexpr size_t kCountField = 0;
    return bay >= 0 && size_t(bay) < bayDetails_.size() ? bayDetails_[size_t(bay)][kCountField] : 0;
}

// ---------------------------------------------------------------- PlayerStanding

bool ClientGameServices::IsAlliedCorporation(int corporationId) const
{
    const std::vector<int32_t>& contracts = character_.GetContractCorporations();
    return std::find(contracts.begin(), contracts.end(), corporationId) != contracts.end();
}

bool ClientGameServices::HasTimedProtection() const
{
    // The galaxy's timed protection is one of its settings, which come with the
    // galaxy's settings table.
    return false;
}

int ClientGameServices::ShipTeam() const
{
    // The ship's team comes with the session's ship statistics.
    return 0;
}

// ---------------------------------------------------------------- NoticeClient

bool ClientGameServices::MakeNoticeMessage(int code, ChatMessage& message)
{
    ServerNotices::Make(code, message);
    return !message.Text().empty();
}

void ClientGameServices::SetStateTimer(int value)
{
    stateValue_ = value;
    if (value != 0)
        stateSetAt_ = Now();
}

bool ClientGameServices::IsStateTimerActive() const
{
    return stateValue_ != 0 && Now() - stateSetAt_ < kStateTimerSeconds;
}

void ClientGameServices::SetNoticeText(const std::string& text, uint32_t flag)
{
    noticeText_.clear();
    if (flag != 0)
        noticeText_ = text;
}

void ClientGameServices::RekeyFromPortNotice(uint16_t seed)
{
    // The marked view request still goes under the old key; the server switches with it.
    SessionRequests::SendMarkedViewRequest();
    SessionKeys& keys = client_.GetSessionKeys();
    keys.sendKey = Scrambling::SendKeyFromSeed(seed);
    keys.sendScrambling = true;
}

// ---------------------------------------------------------------- RequestClient

bool ClientGameServices::CanInspectOtherPlayer(int32_t characterId) const
{
    if (characterId == ownCharacterId_)
        return false;
    return client_.IsStaffAccount() || (client_.IsBlitzkriegGalaxy() && client_.IsObserverMode());
}

bool ClientGameServices::SessionShipName(std::string& name) const
{
    if (!client_.Arena())
        return false;
    ShipClient* ships = Brisk::ServiceSlot<ShipClient>::Get();
    const ClientShip* ship = ships ? ships->PlayerShip() : nullptr;
    if (!ship)
        return false;
    name = ship->GetName();
    return true;
}

// ---------------------------------------------------------------- SeasonClient

void ClientGameServices::ShowModeIndicator(int indicator, const std::string& text)
{
    GameHud* hud = client_.Hud();
    StatusBar* status = hud ? hud->GetStatusBar() : nullptr;
    if (status)
        status->SetModeIndicator(indicator, true, text, 0);
}

void ClientGameServices::MarkSeasonStart()
{
    seasonStartTime_ = Now();
    seasonStarted_ = true;
    ShowModeIndicator(StatusBar::kGameClock, "");
}

void ClientGameServices::PlaySeasonAlert()
{
    if (!seasonAlerted_)
        Play(kStandingsSound, kStandingsLevel);
    seasonAlerted_ = true;
}

void ClientGameServices::PlayStandingsSound()
{
    if (seasonAlerted_ || client_.IsObserverMode() || client_.ShowsSpectatorView())
        return;
    seasonAlerted_ = true;
    Play(kStandingsSound, kStandingsLevel);
}

void ClientGameServices::ClearSeasonFlags()
{
    seasonStarted_ = false;
    seasonAlerted_ = false;
}

// ---------------------------------------------------------------- LocationNames

std::string ClientGameServices::SystemName(int32_t systemId) const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(systemId) : nullptr;
    return system ? system->GetName() : std::string();
}

std::string ClientGameServices::PlanetName(int32_t systemId, int32_t planet, int32_t moon) const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    return galaxy ? galaxy->GetPlanetName(systemId, planet, moon) : std::string();
}

bool ClientGameServices::CurrentPlanet(std::string& typeName, std::string& locationName) const
{
    const ArenaView* arena = client_.Arena();
    const ClientPlanet* planet = arena ? arena->GetCurrentPlanet() : nullptr;
    if (!planet)
        return false;
    typeName = ArenaView::GetPlanetTypeName(planet->GetPlanetType(), true);
    locationName = PlanetName(planet->GetStarSystemId(), planet->GetPlanetIndex(), planet->GetMoonIndex());
    return true;
}

bool ClientGameServices::CurrentStationName(std::string& name) const
{
    const ArenaView* arena = client_.Arena();
    const ClientStarSystem* system = arena ? arena->GetStarSystem() : nullptr;
    const ClientWharfhold* station = system ? system->GetWharfhold() : nullptr;
    if (!station)
        return false;
    name = station->GetDisplayName();
    return true;
}

// ---------------------------------------------------------------- SessionExit and LogOutSession

void ClientGameServices::RequestLogOut(bool reconnect)
{
    client_.RequestLogOut(reconnect);
}

ShipParking ClientGameServices::GetParking() const
{
    ShipParking parking;
    const ArenaView* arena = client_.Arena();
    if (!arena)
        return parking;
    const bool docked = arena->IsDockedScreenUp();
    parking.onSurface = arena->HasSurfaceLocation() && !docked;
    parking.inSpace = !docked && !parking.onSurface;
    const ClientStarSystem* system = arena->GetStarSystem();
    parking.systemProtected = system && system->IsProtectedSpace();
    parking.hasStation = system && system->HasWharfhold();
    return parking;
}

bool ClientGameServices::WriteChatLog()
{
    GameHud* hud = client_.Hud();
    ChatBar* bar = hud ? hud->GetChatBar() : nullptr;
    return bar && bar->WriteChatLog(false, "");
}
