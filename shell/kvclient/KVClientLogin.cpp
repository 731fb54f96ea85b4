// The front-end modes (log-in, new account, galaxy list, character creation) and
// what the log-in steps report to the client object, forwarded to the open window
// they concern. A step whose window is not part of the program yet, or not open, is
// logged as not handled with what it would have shown.
#include "client/frontend/LoginWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "game/settings/GalaxySettingValues.h"
#include "net/ClientServerTCPSocket.h"
#include "protocol/messages/GameLoginRefusal.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/NewsDesk.h"
#include "shell/InputRouter.h"
#include "shell/ClientGameServices.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/WorldHost.h"
#include "shell/WindowNotOpen.h"
#include "ui/ScreenHistoryEntry.h"

#include <string>

namespace {

// The galaxy setting that marks a team-battle galaxy, and the longest game of one
// when the galaxy has no settings yet (the chosen galaxy's length decides then).
constexpr int kSettingBlitzkrieg = 29;
constexpr int kSettingSoccer = 47;
constexpr int32_t kLongestBlitzGame = 86400;

}  // namespace

bool KVClient::IsBlitzkriegGalaxy() const
{
    if (const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get()) {
        int value = 0;
        return settings->FindWholeValue(kSettingBlitzkrieg, value) && value != 0;
    }
    return chosenGalaxy_.length >= 0 && chosenGalaxy_.length <= kLongestBlitzGame;
}

bool KVClient::IsSoccerGame() const
{
    const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get();
    int soccer = 0;
    return IsBlitzkriegGalaxy() && settings && settings->FindWholeValue(kSettingSoccer, soccer) && soccer != 0;
}

void KVClient::OnGameLoginFailed(uint8_t code)
{
    if (const char* text = GameLoginRefusal::Text(code))
        ShowGalaxyListNotice(text);
    else if (code == GameLoginRefusal::kBackToLogin)
        ReturnToFrontEnd(true);
}

void KVClient::OnGameLoginOK(uint32_t /*galaxyValue*/)
{
    // The galaxy model took the reply's value before this (the log-in reply's handler).
    frontEnd_->CloseLoginWnd();
    loggedIn_ = true;
    unreadNews_ = false;
    loginTime_ = Brisk::GetUnixTime();
    // A new galaxy: its world is not drawn until the session's first draw gate, and
    // no course of the last galaxy is resumed.
    sessionTimers_.worldDrawEnabled = false;
    sessionTimers_.lastCourseSystem = -1;
    // The galaxy sends the captains of the player's system before the placement that
    // makes the session: their list is kept from the log-in on.
    if (!characterDesk_)
        MakeCharacterDesk();
}

void KVClient::AcceptLogin(const LoginReply& reply)
{
    // A log-in on a connection whose player is in the game world (the galaxy's answer
    // to a re-created character): the session and its HUD hold the old galaxy model's
    // bodies and records, so they go before those do.
    if (arena_)
        LeaveWorld();
    serverVersion_ = reply.serverVersion;
    playerId_ = reply.playerId;
    // A status kept from an earlier log-in is not this ship's.
    world_->ForgetKeptShipStatus();
    loginOption_ = reply.option;
    connection_->StartAssetDownloads();
    gameServices_->ResetForLogin();
    gameServices_->SetOwnCharacterId(int32_t(reply.playerId));
}

void KVClient::RecordLogin(uint32_t galaxyValue)
{
    OnGameLoginOK(galaxyValue);
}

bool KVClient::ShowGalaxyListNotice(const std::string& text)
{
    ServerListWnd* list = frontEnd_->GetServerListWnd();
    if (!list) {
        LogWindowNotOpen("ServerListWnd", "ShowInfoText", text);
        return false;
    }
    list->SetInfoText(text);
    return true;
}

void KVClient::ShowCharacterCreateText(const std::string& text)
{
    if (CharCreateWnd* wnd = characterCreation_->GetCharCreateWnd())
        wnd->ShowMessage(text);
    else
        LogWindowNotOpen("CharCreateWnd", "ShowText", text);
}

void KVClient::SetCreateValue(int32_t value)
{
    createValue_ = value;
    if (value > 0)
        createFlag_ = true;
}

void KVClient::OpenPremiumStore()
{
    // The galaxy wants Tourney Points before it takes a new character: the store
    // opens in the front end too, flagged as opened for the creation.
    ScreenHistoryEntry entry;
    entry.kind = NumberOf(ScreenKind::PremiumStore);
    entry.flag = 1;
    if (!screens_ || !screens_->HandleWindowCommand(entry, true))
        LogWindowNotOpen("AdmiralClub", "Open");
}

void KVClient::ShowConnectButtonUnselected()
{
    if (ServerListWnd* list = frontEnd_->GetServerListWnd())
        list->SetEnterReleased(true);
}
