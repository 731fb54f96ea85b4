// The front-end windows the client object owns: the log-in window, the galaxy list, the
// character-creation screen and the splash picture. The root draw list destroys them;
// the client keeps plain pointers that each window's close notice clears, so a pointer
// is either a live window or null.
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "client/frontend/SplashImage.h"
#include "client/frontend/SplashWnd.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "screens/player/CharCreateWnd.h"
#include "space/arena/ArenaView.h"
#include "shell/kvclient/KVClient.h"
#include "shell/WindowNotOpen.h"

#include <memory>


template <typename Window> Window* KVClient::AddFrontEndWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name)
{
    if (!rootDrawList_) {
        LogLine("A front-end window was asked for before the root draw list exists");
        return nullptr;
    }
    Window* raw = wnd.release();
    raw->SetZ(z, false);
    rootDrawList_->Add(raw, false);
    raw->OnAttached();
    // The client's modes follow its front-end windows; the log tells which one opened.
    LogLine(std::string("Opened the ") + name + " window.");
    return raw;
}

bool KVClient::IsFrontEndWindowOpen() const
{
    return loginWnd_ || newUserWnd_ || serverListWnd_ || charCreateWnd_;
}

void KVClient::OpenLoginWnd()
{
    // A front-end window over the game world docks the session first.
    SetDockedScreen(true);
    CloseLoginWnd();
    BuildValue();
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(LoginWnd::kWidth, LoginWnd::kHeight, x, y);
    y += SplashImage::Current().loginOffsetY;
    loginWnd_ = AddFrontEndWnd(std::make_unique<LoginWnd>(x, y, LoginWnd::kWidth, LoginWnd::kHeight), kLoginWndZ, "log-in");
    if (!loginWnd_)
        return;
    // The account the client already knows (just made, or logged out of) is offered
    // for its password; otherwise the last name the player logged in with.
    if (userName_.size() >= 2)
        loginWnd_->ShowKnownAccount(userName_);
    else if (loginWnd_->Accounts().LastName().size() >= 2)
        loginWnd_->FillLastAccount();
}

void KVClient::OnLoginWndClosed(LoginWnd* wnd)
{
    if (loginWnd_ == wnd)
        loginWnd_ = nullptr;
}

void KVClient::CloseLoginWnd()
{
    DropLoginWnd();
    // The windows under it take the focus back with a full redraw.
    if (rootDrawList_)
        rootDrawList_->InvalidateAll();
}

void KVClient::DropLoginWnd()
{
    // The close notice forgets the pointer; clearing it first keeps a window that
    // closes oddly from being closed twice.
    LoginWnd* wnd = loginWnd_;
    loginWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

void KVClient::OpenNewUserWnd()
{
    // A front-end window over the game world docks the session first.
    SetDockedScreen(true);
    CloseNewUserWnd();
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(NewUserWnd::kWidth, NewUserWnd::kHeight, x, y);
    newUserWnd_ = AddFrontEndWnd(std::make_unique<NewUserWnd>(x, y, NewUserWnd::kWidth, NewUserWnd::kHeight), kNewUserWndZ, "new-account");
    if (newUserWnd_)
        newUserWnd_->Refresh();
}

void KVClient::CloseNewUserWnd()
{
    // The window's own close reports here too; it closes once.
    NewUserWnd* wnd = newUserWnd_;
    newUserWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

GalaxyListTarget* KVClient::OpenServerListWnd()
{
    // A list that arrives before the player asked for it (a stale connection's) is
    // not shown over the log-in window.
    if (loginWnd_ && !loginWnd_->HasAttempted())
        return nullptr;
    // Nor over the galaxy the player is logged in to: the list's last refresh may be
    // answered after entering the world closed the list. Leaving the galaxy clears the
    // log-in before the way back opens the list itself.
    if (!serverListWnd_ && loggedIn_)
        return nullptr;
    DropLoginWnd();
    // A front-end window over the game world docks the session first.
    SetDockedScreen(true);
    if (serverListWnd_) {
        serverListWnd_->ClearGalaxies();
        return serverListWnd_;
    }
    serverListWnd_ = AddFrontEndWnd(std::make_unique<ServerListWnd>(), kServerListWndZ, "galaxy list");
    if (!serverListWnd_)
        return nullptr;
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(ServerListWnd::kWidth, ServerListWnd::kHeight, x, y);
    serverListWnd_->MoveTo(x, y, false, true);
    return serverListWnd_;
}

void KVClient::OnGalaxyListClosed(GalaxyListTarget* list)
{
    if (serverListWnd_ && static_cast<GalaxyListTarget*>(serverListWnd_) == list)
        serverListWnd_ = nullptr;
}

void KVClient::CloseServerListWnd()
{
    ServerListWnd* wnd = serverListWnd_;
    serverListWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

void KVClient::OpenCharCreateWnd(int32_t tourneyPoints, bool /*flag*/)
{
    CloseLoginWnd();
    if (serverListWnd_)
        serverListWnd_->SetHiddenAll(true);
    CloseCharCreateWnd();
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(CharCreateWnd::kWidth, CharCreateWnd::kHeight, x, y);
    charCreateWnd_ = AddFrontEndWnd(std::make_unique<CharCreateWnd>(tourneyPoints, x, y), kCharCreateWndZ, "character creation");
    if (charCreateWnd_)
        charCreateWnd_->Invalidate();
}

void KVClient::CloseCharCreateWnd()
{
    // The window's close notice comes back here; it closes once.
    CharCreateWnd* wnd = charCreateWnd_;
    charCreateWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

void KVClient::OpenSplashWnd()
{
    CloseSplashWnd();
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    auto wnd = std::make_unique<SplashWnd>(0, 0, layout.width, layout.height);
    SplashWnd* raw = wnd.get();
    wnd->SetClosedNotice([this, raw] {
        if (splashWnd_ != raw)
            return;
        splashWnd_ = nullptr;
        intro_.SetSplashPicture(nullptr);
    });
    splashWnd_ = AddFrontEndWnd(std::move(wnd), kSplashWndZ, "splash");
    // The intro draws the picture itself as it ends its logo fade.
    intro_.SetSplashPicture(splashWnd_ ? splashWnd_->GetBitmap() : nullptr);
}

void KVClient::CloseSplashWnd()
{
    SplashWnd* wnd = splashWnd_;
    splashWnd_ = nullptr;
    intro_.SetSplashPicture(nullptr);
    if (wnd)
        wnd->Close();
}

void KVClient::ForgetFrontEndWindows()
{
    loginWnd_ = nullptr;
    newUserWnd_ = nullptr;
    serverListWnd_ = nullptr;
    charCreateWnd_ = nullptr;
    splashWnd_ = nullptr;
    intro_.SetSplashPicture(nullptr);
}
