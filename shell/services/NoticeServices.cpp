/*
 * Keeps the small state that notices and the season need, and answers name questions from the
 * galaxy, the arena and the ship record. PlaySeasonAlert and PlayStandingsSound share one alert
 * flag, so whichever sounds first silences PlayStandingsSound and later alerts until
 * ClearSeasonFlags or a new log-in clears it. The lookups test each link for null and answer false
 * or an empty name when one is missing.
 */
#include "shell/session/WorldHost.h"
#include "shell/services/NoticeServices.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientShip.h"
#include "game/text/ChatMessage.h"
#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "net/Scrambling.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ShipClient.h"
#include "shell/services/PlayerServices.h"
#include "shell/services/ServerNotices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ArenaView.h"

NoticeServices::NoticeServices(KVClient& client, const PlayerServices& player)
    : client_(client), player_(player), noticeInstalled_(*this), requestInstalled_(*this), seasonInstalled_(*this),
      namesInstalled_(*this)
{
}

int64_t NoticeServices::Now() const
{
    // A wallClock_ that has been set replaces the system's Unix time, for the state timer and the
    // season start alike.
    return wallClock_ ? wallClock_() : Brisk::GetUnixTime();
}

void NoticeServices::Play(int sound, int level) const
{
    if (SoundManager* manager = client_.Sound())
        manager->PlaySound(sound, level, false, false);
}

void NoticeServices::ResetForLogin()
{
    // Only these flags go back; the state timer and the notice text are kept over a log-in.
    seasonStarted_ = false;
    seasonAlerted_ = false;
    leavePending_ = false;
}

// ---------------------------------------------------------------- NoticeClient

bool NoticeServices::MakeNoticeMessage(int code, ChatMessage& message)
{
    ServerNotices::Make(code, message);
    // Success is read from the text alone: a code that leaves the message empty answers false.
    return !message.Text().empty();
}

void NoticeServices::SetStateTimer(int value)
{
    stateValue_ = value;
    // Setting 0 switches the timer off and leaves the old time in place, which is not read while
    // the value is 0. Setting any other value starts the full period again.
    if (value != 0)
        stateSetAt_ = Now();
}

bool NoticeServices::IsStateTimerActive() const
{
    // The end is exclusive: set at second 100, the timer is active until just before 100 +
    // kStateTimerSeconds.
    return stateValue_ != 0 && Now() - stateSetAt_ < kStateTimerSeconds;
}

void NoticeServices::SetNoticeText(const std::string& text, uint32_t flag)
{
    noticeText_.clear();
    // A flag of 0 empties the notice whatever text came with it; the flag itself is not kept.
    if (flag != 0)
        noticeText_ = text;
}

void NoticeServices::RekeyFromPortNotice(uint16_t seed)
{
    // The marked view request still goes under the old key; the server switches with it.
    SessionRequests::SendMarkedViewRequest();
    // The reference reaches the connection's own keys, so these writes take effect on it directly.
    // The key is stored before scrambling is switched on, so switching it on finds the new key in
    // place.
    SessionKeys& keys = client_.Connection().GetSessionKeys();
    keys.sendKey = Scrambling::SendKeyFromSeed(seed);
    keys.sendScrambling = true;
}

// ---------------------------------------------------------------- RequestClient

bool NoticeServices::CanInspectOtherPlayer(int32_t characterId) const
{
    // This comes before the staff test, so even a staff account gets false for its own character.
    // For others, a staff account is enough, while anyone else needs both the blitzkrieg galaxy
    // and observer mode.
    if (characterId == player_.GetOwnCharacterId())
        return false;
    return client_.Connection().IsStaffAccount() || (client_.Login().IsBlitzkriegGalaxy() && client_.World().IsObserverMode());
}

bool NoticeServices::SessionShipName(std::string& name) const
{
    // The ship record outlives a session, so its presence alone does not show that one is running.
    // On false, `name` is left as it was.
    if (!client_.World().Arena())
        return false;
    ShipClient* ships = Brisk::ServiceSlot<ShipClient>::Get();
    const ClientShip* ship = ships ? ships->PlayerShip() : nullptr;
    if (!ship)
        return false;
    name = ship->GetName();
    return true;
}

// ---------------------------------------------------------------- SeasonClient

void NoticeServices::ShowModeIndicator(int indicator, const std::string& text)
{
    GameHud* hud = client_.Hud();
    StatusBar* status = hud ? hud->GetStatusBar() : nullptr;
    if (status)
        status->SetModeIndicator(indicator, true, text, 0);
}

void NoticeServices::MarkSeasonStart()
{
    seasonStartTime_ = Now();
    seasonStarted_ = true;
    ShowModeIndicator(StatusBar::kGameClock, "");
}

void NoticeServices::PlaySeasonAlert()
{
    // Unlike PlayStandingsSound, this one sounds for observers too.
    if (!seasonAlerted_)
        Play(kStandingsSound, kStandingsLevel);
    seasonAlerted_ = true;
}

void NoticeServices::PlayStandingsSound()
{
    // An observer's call returns without setting the flag, so the sound can still play once the
    // player is no longer watching.
    if (seasonAlerted_ || client_.World().IsObserverMode() || client_.World().ShowsSpectatorView())
        return;
    seasonAlerted_ = true;
    Play(kStandingsSound, kStandingsLevel);
}

void NoticeServices::ClearSeasonFlags()
{
    seasonStarted_ = false;
    seasonAlerted_ = false;
}

// ---------------------------------------------------------------- LocationNames

std::string NoticeServices::SystemName(int32_t systemId) const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(systemId) : nullptr;
    return system ? system->GetName() : std::string();
}

std::string NoticeServices::PlanetName(int32_t systemId, int32_t planet, int32_t moon) const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    return galaxy ? galaxy->GetPlanetName(systemId, planet, moon) : std::string();
}

bool NoticeServices::CurrentPlanet(std::string& typeName, std::string& locationName) const
{
    const ArenaView* arena = client_.World().Arena();
    const ClientPlanet* planet = arena ? arena->Place().GetCurrentPlanet() : nullptr;
    if (!planet)
        return false;
    // Both strings are written only once a planet is found, so false leaves them untouched.
    // Without a galaxy the location name comes out empty, yet the answer is still true.
    typeName = ShownPlaceSession::GetPlanetTypeName(planet->GetPlanetType(), true);
    locationName = PlanetName(planet->GetStarSystemId(), planet->GetPlanetIndex(), planet->GetMoonIndex());
    return true;
}

bool NoticeServices::CurrentStationName(std::string& name) const
{
    const ArenaView* arena = client_.World().Arena();
    const ClientStarSystem* system = arena ? arena->Place().ShownStarSystem() : nullptr;
    // The search stops at the first missing link, be it arena, system or station, and `name` then
    // keeps its old value.
    const ClientWharfhold* station = system ? system->GetWharfhold() : nullptr;
    if (!station)
        return false;
    name = station->GetDisplayName();
    return true;
}
