// The front-end modes (log-in, new account, galaxy list, character creation) and
// what the log-in steps report to the client object. The window classes are opened
// and told from here; a step whose window is not part of the program yet is logged
// as not handled with what it would have shown.
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "protocol/GameLoginRefusal.h"
#include "shell/ArenaPlacement.h"
#include "shell/FrontEnd.h"
#include "shell/KVClient.h"
#include "shell/WindowNotOpen.h"

#include <string>

namespace {

// A front-end window over the game world docks the session first.
void DockSession()
{
    if (ArenaPlacement* placement = Brisk::ServiceSlot<ArenaPlacement>::Get())
        placement->SetDockedScreen(true);
}

} // namespace

void KVClient::OpenLoginWnd()
{
    DockSession();
    if (FrontEnd* frontEnd = Brisk::ServiceSlot<FrontEnd>::Get())
        frontEnd->OpenLoginWindow();
    else
        Brisk::LogNotHandled("FrontEnd", "OpenLoginWindow");
}

void KVClient::OpenNewUserWnd()
{
    DockSession();
    if (FrontEnd* frontEnd = Brisk::ServiceSlot<FrontEnd>::Get())
        frontEnd->OpenNewAccountWindow();
    else
        Brisk::LogNotHandled("FrontEnd", "OpenNewAccountWindow");
}

GalaxyListTarget* KVClient::OpenServerListWnd()
{
    DockSession();
    // The galaxy list window (700 x 550, centred) is made here, or emptied when open.
    LogWindowNotOpen("ServerListWnd", "Open");
    return nullptr;
}

void KVClient::OnGalaxyListClosed(GalaxyListTarget* /*list*/)
{
    LogWindowNotOpen("ServerListWnd", "Closed");
}

void KVClient::CloseLoginWnd()
{
    LogWindowNotOpen("LoginWnd", "Close");
}

void KVClient::DropLoginWnd()
{
    LogWindowNotOpen("LoginWnd", "Drop");
}

void KVClient::CloseNewUserWnd()
{
    LogWindowNotOpen("NewUserWnd", "Close");
}

void KVClient::OpenCharCreateWnd(int32_t first, int32_t second)
{
    CloseLoginWnd();
    LogWindowNotOpen("ServerListWnd", "SetHiddenAll");
    LogWindowNotOpen("CharCreateWnd", "Open", std::to_string(first) + " " + std::to_string(second));
}

void KVClient::RequestQuit()
{
    OnCloseRequest();
}

void KVClient::OnLoginServerLoginFailed(uint8_t code)
{
    LogWindowNotOpen("LoginWnd", "ShowLoginFailure", std::to_string(code));
}

void KVClient::OnLoginServerLoginOK()
{
    loginResend_ = false;
    LogWindowNotOpen("LoginWnd", "OnLoginSucceeded");
}

void KVClient::OnNewAccountCreated()
{
    LogWindowNotOpen("NewUserWnd", "OnAccountCreated");
}

void KVClient::OnNewAccountRefused(const std::string& text, uint32_t code)
{
    LogWindowNotOpen("NewUserWnd", "ShowRefusal", text + " (" + std::to_string(code) + ")");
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
    LogWindowNotOpen("ServerListWnd", "ShowInfoText", text);
    return false;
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
    LogWindowNotOpen("ServerListWnd", "SetEnterReleased");
}
