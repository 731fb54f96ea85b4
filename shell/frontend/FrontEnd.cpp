// The front end's windows: the log-in window, the new-account window and the galaxy
// list. The root draw list destroys them; the front end keeps plain pointers that each
// window's close notice clears, so a pointer is either a live window or null.
#include "shell/frontend/FrontEnd.h"

#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "client/frontend/SplashImage.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/ServiceAddresses.h"
#include "shell/kvclient/WindowNotOpen.h"
#include "shell/frontend/CharacterCreation.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdio>

FrontEnd::FrontEnd(AccountInfo& account, CharacterCreation& creation, Hooks hooks)
    : account_(account), creation_(creation), hooks_(std::move(hooks))
{
}

FrontEnd::~FrontEnd() = default;

template <typename Window> Window* FrontEnd::AddWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name)
{
    if (!hooks_.addWindow) {
        Brisk::LogNotHandled("FrontEnd", name);
        return nullptr;
    }
    return static_cast<Window*>(hooks_.addWindow(std::move(wnd), z, name));
}

bool FrontEnd::IsFrontEndWindowOpen() const
{
    return loginWnd_ || newUserWnd_ || serverListWnd_ || creation_.GetCharCreateWnd();
}

void FrontEnd::OpenLoginWnd()
{
    if (hooks_.dockSession)
        hooks_.dockSession();
    CloseLoginWnd();
    BuildValue();
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(LoginWnd::kWidth, LoginWnd::kHeight, x, y);
    y += SplashImage::Current().loginOffsetY;
    loginWnd_ = AddWnd(std::make_unique<LoginWnd>(x, y, LoginWnd::kWidth, LoginWnd::kHeight), kLoginWndZ, "log-in");
    if (!loginWnd_)
        return;
    // The account the client already knows (just made, or logged out of) is offered
    // for its password; otherwise the last name the player logged in with.
    const std::string userName = UserName();
    if (userName.size() >= 2)
        loginWnd_->ShowKnownAccount(userName);
    else if (loginWnd_->Accounts().LastName().size() >= 2)
        loginWnd_->FillLastAccount();
}

void FrontEnd::OnLoginWndClosed(LoginWnd* wnd)
{
    if (loginWnd_ == wnd)
        loginWnd_ = nullptr;
}

void FrontEnd::CloseLoginWnd()
{
    DropLoginWnd();
    // The windows under it take the focus back with a full redraw.
    if (Brisk::DrawList* root = hooks_.rootDrawList ? hooks_.rootDrawList() : nullptr)
        root->InvalidateAll();
}

void FrontEnd::DropLoginWnd()
{
    // The close notice forgets the pointer; clearing it first keeps a window that
    // closes oddly from being closed twice.
    LoginWnd* wnd = loginWnd_;
    loginWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

void FrontEnd::OpenNewUserWnd()
{
    if (hooks_.dockSession)
        hooks_.dockSession();
    CloseNewUserWnd();
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(NewUserWnd::kWidth, NewUserWnd::kHeight, x, y);
    newUserWnd_ = AddWnd(std::make_unique<NewUserWnd>(x, y, NewUserWnd::kWidth, NewUserWnd::kHeight), kNewUserWndZ, "new-account");
    if (newUserWnd_)
        newUserWnd_->Refresh();
}

void FrontEnd::CloseNewUserWnd()
{
    // The window's own close reports here too; it closes once.
    NewUserWnd* wnd = newUserWnd_;
    newUserWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

GalaxyListTarget* FrontEnd::OpenServerListWnd()
{
    // A list that arrives before the player asked for it (a stale connection's) is
    // not shown over the log-in window.
    if (loginWnd_ && !loginWnd_->HasAttempted())
        return nullptr;
    // Nor over the galaxy the player is logged in to: the list's last refresh may be
    // answered after entering the world closed the list. Leaving the galaxy clears the
    // log-in before the way back opens the list itself.
    if (!serverListWnd_ && hooks_.loggedIn && hooks_.loggedIn())
        return nullptr;
    DropLoginWnd();
    if (hooks_.dockSession)
        hooks_.dockSession();
    if (serverListWnd_) {
        serverListWnd_->ClearGalaxies();
        return serverListWnd_;
    }
    serverListWnd_ = AddWnd(std::make_unique<ServerListWnd>(), kServerListWndZ, "galaxy list");
    if (!serverListWnd_)
        return nullptr;
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(ServerListWnd::kWidth, ServerListWnd::kHeight, x, y);
    serverListWnd_->MoveTo(x, y, false, true);
    return serverListWnd_;
}

void FrontEnd::OnGalaxyListClosed(GalaxyListTarget* list)
{
    if (serverListWnd_ && static_cast<GalaxyListTarget*>(serverListWnd_) == list)
        serverListWnd_ = nullptr;
}

void FrontEnd::CloseServerListWnd()
{
    ServerListWnd* wnd = serverListWnd_;
    serverListWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

void FrontEnd::ForgetWindows()
{
    loginWnd_ = nullptr;
    newUserWnd_ = nullptr;
    serverListWnd_ = nullptr;
}

void FrontEnd::ShowServerConnectFailure(int32_t port)
{
    char text[512];
    std::snprintf(text, sizeof text,
        "Could not connect to the Wharfhold server. The server may be down temporarily, or you may need to open port %d "
        "on your firewall settings, in the control panel or in your security software. For help, visit %s or write to "
        "%s.",
        int(port), ServiceAddresses::kSupportPage, ServiceAddresses::kSupportEmail);
    if (loginWnd_) {
        loginWnd_->SetMessage(text);
        loginWnd_->GetEnterButton()->SetSelected(false);
        loginWnd_->SetAttemptCount(0);
    } else if (newUserWnd_) {
        // The new-account window stands in for the log-in window and tells the same.
        newUserWnd_->ShowConnectFailure(text);
    } else if (serverListWnd_) {
        // The info text releases the Enter button.
        serverListWnd_->SetInfoText(text);
        serverListWnd_->Refresh();
    } else {
        LogWindowNotOpen("ServerListWnd", "ShowInfoText", text);
    }
}

std::string FrontEnd::UserName() const
{
    return hooks_.userName ? hooks_.userName() : std::string();
}

void FrontEnd::SetCredentials(const std::string& name, const std::string& password)
{
    if (hooks_.setCredentials)
        hooks_.setCredentials(name, password);
    else
        Brisk::LogNotHandled("FrontEnd", "SetCredentials");
}

uint32_t FrontEnd::GetMachineId() const
{
    return hooks_.machineId ? hooks_.machineId() : 0;
}

void FrontEnd::RequestQuit()
{
    if (hooks_.quit)
        hooks_.quit();
    else
        Brisk::LogNotHandled("FrontEnd", "RequestQuit");
}

void FrontEnd::ConnectToGalaxy(const std::string& host, int32_t port, const ChosenGalaxy& galaxy)
{
    if (hooks_.connectToGalaxy)
        hooks_.connectToGalaxy(host, port, galaxy);
    else
        Brisk::LogNotHandled("FrontEnd", "ConnectToGalaxy");
}

bool FrontEnd::IsGalaxyConnectPending() const
{
    return hooks_.galaxyConnectPending && hooks_.galaxyConnectPending();
}

void FrontEnd::ReturnToLoginScreen()
{
    if (hooks_.returnToLogin)
        hooks_.returnToLogin();
    else
        Brisk::LogNotHandled("FrontEnd", "ReturnToLoginScreen");
}

GalaxyListAccount FrontEnd::GetListAccount() const
{
    return hooks_.listAccount ? hooks_.listAccount() : GalaxyListAccount {};
}

void FrontEnd::OnLoginServerLoginFailed(uint8_t code)
{
    if (loginWnd_)
        loginWnd_->ShowLoginFailure(code);
    else
        LogWindowNotOpen("LoginWnd", "ShowLoginFailure", std::to_string(code));
}

void FrontEnd::OnLoginServerLoginOK()
{
    loginResend_ = false;
    if (loginWnd_ && loginWnd_->HasAttempted())
        loginWnd_->OnLoginAccepted();
}
