// The front-end windows the client object puts into its root draw list: the splash
// picture it owns, and the windows of its front end and character creation, which it
// adds for them. The root draw list destroys them; the client keeps a plain pointer to
// the splash window that its close notice clears, so the pointer is either a live
// window or null.
#include "client/frontend/ServerListWnd.h"
#include "client/frontend/SplashWnd.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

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

CharacterCreation::Hooks KVClient::CharacterCreationHooks()
{
    return {
        .addWindow = [this](std::unique_ptr<Wnd> wnd, int32_t z, const char* name) { return AddFrontEndWnd(std::move(wnd), z, name); },
        .makeRoom =
            [this] {
                frontEnd_->CloseLoginWnd();
                if (ServerListWnd* list = frontEnd_->GetServerListWnd())
                    list->SetHiddenAll(true);
            },
        .gameConnectionUp = [this] { return connection_->IsGameConnected(); },
        .accountName = [this] { return login_->UserName(); },
        .staffAccount = [this] { return connection_->IsStaffAccount(); },
        .blitzkrieg = [this] { return login_->IsBlitzkriegGalaxy(); },
        .soccer = [this] { return login_->IsSoccerGame(); },
        .machineId = [this] { return machineId_; },
        .playerActive = [this] { return input_ && input_->IsPlayerActive(); },
        .options = [this] { return options_.get(); },
        .resetPlayerState = [this] { world_->ResetPlayerState(); },
        .galaxyListConnecting =
            [this](bool connecting) {
                if (ServerListWnd* list = frontEnd_->GetServerListWnd())
                    list->SetConnecting(connecting);
            },
        .galaxyListNotice = [this](const std::string& text) { return login_->ShowGalaxyListNotice(text); },
        .sprites = sprites_,
    };
}

FrontEnd::Hooks KVClient::FrontEndHooks()
{
    return {
        .addWindow = [this](std::unique_ptr<Wnd> wnd, int32_t z, const char* name) { return AddFrontEndWnd(std::move(wnd), z, name); },
        .rootDrawList = [this] { return rootDrawList_.get(); },
        .dockSession = [this] { SetDockedScreen(true); },
        .setCredentials = [this](const std::string& name, const std::string& password) { login_->SetCredentials(name, password); },
        .userName = [this] { return login_->UserName(); },
        .password = [this] { return login_->Password(); },
        .machineId = [this] { return machineId_; },
        .listAccount =
            [this] {
                return GalaxyListAccount {.name = login_->UserName(), .record = &account_, .staff = connection_->IsStaffAccount(), .newAccount = connection_->IsNewAccount()};
            },
        .loggedIn = [this] { return login_->IsLoggedIn(); },
        .connectToGalaxy =
            [this](const std::string& host, int32_t port, const ChosenGalaxy& galaxy) {
                connection_->SetGalaxyAddress(host, port);
                login_->SetChosenGalaxy(galaxy);
            },
        .galaxyConnectPending = [this] { return connection_->IsGalaxyConnectPending(); },
        .hiddenGalaxyChosen = [this] { login_->NoteHiddenGalaxyChosen(); },
        .loginServerReached =
            [this] {
                if (login_->IsGalaxyReconnectRequested())
                    login_->ReconnectGalaxy();
            },
        .returnToLogin = [this] { login_->ReturnToFrontEnd(true); },
        .quit = [this] { OnCloseRequest(); },
    };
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
    frontEnd_->ForgetWindows();
    characterCreation_->ForgetWindow();
    splashWnd_ = nullptr;
    intro_.SetSplashPicture(nullptr);
}
