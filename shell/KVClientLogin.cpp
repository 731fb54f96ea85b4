// The front-end modes (log-in, new account, galaxy list, character creation) and
// what the log-in steps report to the client object, forwarded to the open window
// they concern. A step whose window is not part of the program yet, or not open, is
// logged as not handled with what it would have shown.
#include "client/LoginWnd.h"
#include "client/ServerListWnd.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "protocol/GameLoginRefusal.h"
#include "shell/KVClient.h"
#include "shell/WindowNotOpen.h"

#include <string>

void KVClient::OpenCharCreateWnd(int32_t first, int32_t second)
{
    CloseLoginWnd();
    if (serverListWnd_)
        serverListWnd_->SetHiddenAll(true);
    LogWindowNotOpen("CharCreateWnd", "Open", std::to_string(first) + " " + std::to_string(second));
}

void KVClient::RequestQuit()
{
    OnCloseRequest();
}

void KVClient::OnLoginServerLoginFailed(uint8_t code)
{
    if (loginWnd_)
        loginWnd_->ShowLoginFailure(code);
    else
        LogWindowNotOpen("LoginWnd", "ShowLoginFailure", std::to_string(code));
}

void KVClient::OnLoginServerLoginOK()
{
    loginResend_ = false;
    if (loginWnd_ && loginWnd_->HasAttempted())
        loginWnd_->OnLoginAccepted();
}

bool KVClient::IsStaffAccount() const
{
    for (const char* staff : kStaffAccounts) {
        if (Brisk::EqualsNoCase(userName_, staff))
            return true;
    }
    return false;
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
    CloseLoginWnd();
    loggedIn_ = true;
    loginTime_ = Brisk::GetUnixTime();
}

void KVClient::AcceptLogin(const LoginReply& reply)
{
    serverVersion_ = reply.serverVersion;
    playerId_ = reply.playerId;
    loginOption_ = reply.option;
}

void KVClient::RecordLogin(uint32_t galaxyValue)
{
    OnGameLoginOK(galaxyValue);
}

bool KVClient::ShowGalaxyListNotice(const std::string& text)
{
    if (!serverListWnd_) {
        LogWindowNotOpen("ServerListWnd", "ShowInfoText", text);
        return false;
    }
    serverListWnd_->SetInfoText(text);
    return true;
}

void KVClient::ShowCharacterCreateText(const std::string& text)
{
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
    LogWindowNotOpen("PremiumStoreWnd", "Open");
}

void KVClient::ShowConnectButtonUnselected()
{
    if (serverListWnd_)
        serverListWnd_->SetEnterReleased(true);
}
