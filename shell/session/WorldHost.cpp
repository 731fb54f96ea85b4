// The world's answers to the session and the space handlers: spectating, frame rates,
// the hostility rules' flags and the ship status kept for the next session.
#include "shell/session/WorldHost.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/settings/GameSetting.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "screens/community/WhoList.h"
#include "shell/services/ClientGameServices.h"
#include "shell/startup/FrameStats.h"
#include "shell/screens/ScreenHost.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyLogin.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionModes.h"
#include "space/session/PlayerShipLink.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/weapons/GBall.h"

// Answers questions from stored flags and stamps, or by asking the connection, the services, the
// log-in or a hook at the moment of the call. The handlers' setters and the main loop's frame
// notes write that stored state, and the session reads it back through the role interfaces. The
// session itself may be absent, so each use of it here tests the pointer first. A ship status is
// kept until the next session is made, which takes it once.
WorldHost::WorldHost(GalaxyConnection& connection, ClientGameServices& services, ScreenHost& screens, GalaxyLogin& login, Hooks hooks)
    : connection_(connection), services_(services), screens_(screens), login_(login), hooks_(std::move(hooks))
{
}

// Defined here because the header only forward-declares `TerrainTileCache`, and destroying its
// `unique_ptr` needs the complete type.
WorldHost::~WorldHost() = default;

bool WorldHost::IsEditorOrObserver() const
{
    // The spectator flag alone settles it; the editor hook is asked only when that flag is off.
    // `IsObserver` reads the flag without the editor.
    return spectator_ || (hooks_.galaxyEditing && hooks_.galaxyEditing());
}

void WorldHost::ForgetSpectated(int32_t objectId)
{
    // Only the object being watched clears the view, so forgetting some other object leaves the
    // current one followed.
    if (spectatedId_ == objectId)
        spectatedId_ = 0;
}

void WorldHost::SetSpectated(uint32_t objectId, uint32_t /*value*/)
{
    // An id past the signed range names no object.
    spectatedId_ = int32_t(objectId) > 0 ? int32_t(objectId) : 0;
}

void WorldHost::ClearSpectated()
{
    spectatedId_ = 0;
}

void WorldHost::SetSpectator(bool on)
{
    // The flag is kept even without a session, since the observer answers read it from here.
    spectator_ = on;
    if (ArenaView* session = arena_.get())
        session->Modes().SetSpectateMode(on);
    // The open who-is-online list's spectate button shows the state the server confirmed.
    if (WhoList* who = screens_.OpenScreen<WhoList>(ScreenKind::WhoList))
        who->SetSpectateState(on);
}

uint32_t WorldHost::SoccerBallId() const
{
    // -1 when there is no ball: no object has that id, so following it follows nothing.
    const ArenaView* session = arena_.get();
    if (!session || !login_.IsSoccerGame())
        return uint32_t(-1);
    // The first ball in the session's object list wins.
    for (const GObj* object : session->ShipLink().Objects())
        if (object->State().objectType == GBall::kObjectType)
            return uint32_t(object->GetId());
    return uint32_t(-1);
}

bool WorldHost::IsAppForeground() const
{
    return hooks_.appForeground && hooks_.appForeground();
}

bool WorldHost::IsNewPlayer() const
{
    return hooks_.newPlayer && hooks_.newPlayer();
}

bool WorldHost::IsStaffAccount() const
{
    return connection_.IsStaffAccount();
}

double WorldHost::SecondsSinceGalaxyLogin() const
{
    // The log-in time starts at 0, so before one is recorded this is the whole Unix time.
    return double(Brisk::GetUnixTime() - login_.LoginTime());
}

void WorldHost::SendTimeSync()
{
    if (connection_.HasDatagrams())
        connection_.Datagrams()->SendTimeSync(uint32_t(-1));
}

bool WorldHost::ServerFiresTurrets() const
{
    return !connection_.IsTcpMovement();
}

int64_t WorldHost::ServerClockOffset() const
{
    return connection_.GetServerClockOffset();
}

void WorldHost::SetServerClockOffset(int64_t offset)
{
    connection_.SetServerClockOffset(offset);
}

float WorldHost::ServerTimeLag(uint32_t stamp) const
{
    return float(connection_.GetServerTimeLag(stamp));
}

void WorldHost::SetStateTimer(int32_t value)
{
    services_.SetStateTimer(value);
}

bool WorldHost::IsStateTimerActive() const
{
    return services_.IsStateTimerActive();
}

int64_t WorldHost::MsSinceGameMessage() const
{
    // The check also guards the dereference below, as a connection is needed to ask for its last
    // receive time.
    if (!connection_.IsGameConnected())
        return ArenaClient::kNeverReceived;
    return Brisk::GetCoarseTickMs() - connection_.GameConnection()->LastReceiveTime();
}

int64_t WorldHost::MsSinceDatagram() const
{
    if (!connection_.HasDatagrams())
        return ArenaClient::kNeverReceived;
    return Brisk::GetTickMs() - connection_.Datagrams()->LastDatagramTime();
}

void WorldHost::NoteFrameStats(const FrameStats& stats)
{
    // Taken on every call, unlike the average, which stays at its assumed 60 until a second is
    // complete.
    lastSecondRate_ = stats.LastSecondRate();
    // Until a whole second is measured the client keeps the rate it assumes.
    if (stats.SecondsMeasured() > 0)
        averageFrameRate_ = stats.MeasuredAverage();
}

bool WorldHost::HasUNProtection() const
{
    const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get();
    int seconds = 0;
    // A missing settings service or a missing value counts as protected, so `seconds` is read only
    // after it was found.
    if (!settings || !settings->FindWholeValue(GameSetting::kUNProtectionSecondsId, seconds))
        return true;
    return GameSetting::IsUNProtectionFinite(seconds);
}

bool WorldHost::IsOnPlanetSurface() const
{
    const ArenaView* session = arena_.get();
    return session && session->IsOnSurface();
}

void WorldHost::ChangeLocation(const LocationChange& change)
{
    OnLocationChanged(change);
}

void WorldHost::NoteShipStatus()
{
    lastShipStatusMs_ = Brisk::GetTickMs();
}

int64_t WorldHost::MsSinceShipStatus() const
{
    // The stamp starts at 0, so before the first status this gives the full tick count.
    return Brisk::GetTickMs() - lastShipStatusMs_;
}

std::optional<ShipStatus> WorldHost::TakeKeptShipStatus()
{
    std::optional<ShipStatus> kept = std::move(keptShipStatus_);
    // Moving out of an optional leaves it engaged, so without this reset `HasKeptShipStatus` would
    // stay true and a later session would take a moved-from status.
    keptShipStatus_.reset();
    return kept;
}
