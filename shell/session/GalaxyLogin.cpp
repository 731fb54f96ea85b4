// The player's log-in to a galaxy: what the log-in steps report, forwarded to the open
// window they concern, the galaxy's kind, and the ways back to the front end. A step
// whose window is not open is logged as not handled with what it would have shown.
#include "shell/session/GalaxyLogin.h"

#include "client/dialogs/CleanPollutionWnd.h"
#include "client/frontend/GalaxyTexts.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/settings/GalaxySettingValues.h"
#include "protocol/messages/GameLoginRefusal.h"
#include "screens/community/MailDrafts.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/kvclient/WindowNotOpen.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenKind.h"

#include <utility>

namespace {

// The galaxy setting that marks a team-battle galaxy, and the longest game of one
// when the galaxy has no settings yet (the chosen galaxy's length decides then).
constexpr int kSettingBlitzkrieg = 29;
constexpr int kSettingSoccer = 47;
constexpr int32_t kLongestBlitzGame = 86400;

void RunLoginHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

}  // namespace

GalaxyLogin::GalaxyLogin(Hooks hooks) : hooks_(std::move(hooks)) {}

void GalaxyLogin::SetCredentials(const std::string& name, const std::string& password)
{
    // What one account typed and chose is not the next one's: the mail drafts with the
    // history of discarded texts (every sent body among them), and the choices of the
    // pollution question, whose "Don't show this again" would spend the next account's
    // credits unasked.
    if (name != userName_) {
        MailDrafts::Program().Reset();
        CleanPollutionWnd::ResetChoices();
    }
    userName_ = name;
    password_ = password;
}

bool GalaxyLogin::IsBlitzkriegGalaxy() const
{
    if (const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get()) {
        int value = 0;
        return settings->FindWholeValue(kSettingBlitzkrieg, value) && value != 0;
    }
    return chosenGalaxy_.length >= 0 && chosenGalaxy_.length <= kLongestBlitzGame;
}

bool GalaxyLogin::IsSoccerGame() const
{
    const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get();
    int soccer = 0;
    return IsBlitzkriegGalaxy() && settings && settings->FindWholeValue(kSettingSoccer, soccer) && soccer != 0;
}

void GalaxyLogin::OnGameLoginFailed(uint8_t code)
{
    if (const char* text = GameLoginRefusal::Text(code))
        ShowGalaxyListNotice(text);
    else if (code == GameLoginRefusal::kBackToLogin)
        ReturnToFrontEnd(true);
}

void GalaxyLogin::OnGameLoginOK(uint32_t /*galaxyValue*/)
{
    // The galaxy model took the reply's value before this (the log-in reply's handler).
    RunLoginHook(hooks_.closeLoginWindow);
    loggedIn_ = true;
    loginTime_ = Brisk::GetUnixTime();
    RunLoginHook(hooks_.galaxyEntered);
}

void GalaxyLogin::AcceptLogin(const LoginReply& reply)
{
    // A log-in on a connection whose player is in the game world (the galaxy's answer
    // to a re-created character): the session and its HUD hold the old galaxy model's
    // bodies and records, so they go before those do.
    RunLoginHook(hooks_.leaveWorld);
    serverVersion_ = reply.serverVersion;
    playerId_ = reply.playerId;
    loginOption_ = reply.option;
    if (hooks_.loginAccepted)
        hooks_.loginAccepted(reply.playerId);
}

void GalaxyLogin::OpenDatagramSocket(uint16_t localPort, uint32_t playerId)
{
    if (hooks_.openDatagrams)
        hooks_.openDatagrams(localPort, playerId);
}

void GalaxyLogin::RecordLogin(uint32_t galaxyValue)
{
    OnGameLoginOK(galaxyValue);
}

bool GalaxyLogin::ShowGalaxyListNotice(const std::string& text)
{
    ServerListWnd* list = hooks_.galaxyList ? hooks_.galaxyList() : nullptr;
    if (!list) {
        LogWindowNotOpen("ServerListWnd", "ShowInfoText", text);
        return false;
    }
    list->SetInfoText(text);
    return true;
}

void GalaxyLogin::ShowCharacterCreateText(const std::string& text)
{
    if (CharCreateWnd* wnd = hooks_.charCreateWnd ? hooks_.charCreateWnd() : nullptr)
        wnd->ShowMessage(text);
    else
        LogWindowNotOpen("CharCreateWnd", "ShowText", text);
}

void GalaxyLogin::SetCreateValue(int32_t value)
{
    createValue_ = value;
    if (value > 0)
        createFlag_ = true;
}

void GalaxyLogin::OpenCharacterCreation(int32_t value)
{
    if (hooks_.openCharCreation)
        hooks_.openCharCreation(value);
}

void GalaxyLogin::OpenPremiumStore()
{
    // The galaxy wants Tourney Points before it takes a new character: the store
    // opens in the front end too, flagged as opened for the creation.
    ScreenHistoryEntry entry;
    entry.kind = NumberOf(ScreenKind::PremiumStore);
    entry.flag = 1;
    if (!hooks_.openScreen || !hooks_.openScreen(entry))
        LogWindowNotOpen("AdmiralClub", "Open");
}

void GalaxyLogin::ShowConnectButtonUnselected()
{
    if (ServerListWnd* list = hooks_.galaxyList ? hooks_.galaxyList() : nullptr)
        list->SetEnterReleased(true);
}

void GalaxyLogin::RequestLogOut(bool reconnect)
{
    deferredReturn_ = true;
    if (reconnect)
        reconnectGalaxy_ = true;
    else
        RunLoginHook(hooks_.requestScreenFade);
}

void GalaxyLogin::ReconnectGalaxy()
{
    reconnectGalaxy_ = false;
    RunLoginHook(hooks_.reconnectGame);
}

bool GalaxyLogin::TakeReturnRequest()
{
    return std::exchange(deferredReturn_, false);
}

void GalaxyLogin::ReturnToFrontEnd(bool toLogin)
{
    RunLoginHook(hooks_.recreateGameSocket);
    RunLoginHook(hooks_.resetSession);
    loggedIn_ = false;
    deferredReturn_ = false;
    RunLoginHook(hooks_.closeWorld);
    RunLoginHook(hooks_.stopSounds);
    RunLoginHook(hooks_.resetGameGlobals);
    if (toLogin) {
        RunLoginHook(hooks_.showLoginWindow);
        return;
    }
    RunLoginHook(hooks_.showGalaxyList);
    RunLoginHook(hooks_.resetPlayerState);
    ShowGalaxyListNotice(GalaxyTexts::Connecting);
}
