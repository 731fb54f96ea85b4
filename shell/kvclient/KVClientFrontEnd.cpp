// The front-end windows the client object puts into its root draw list: the splash
// window of its screen effects, and the windows of its front end and character
// creation, which it adds for them. The root draw list destroys them; each owner keeps
// a plain pointer that the window's close notice clears, and forgets it before the
// list goes.
#include "client/frontend/ServerListWnd.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/input/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/startup/ClientStartup.h"
#include "space/arena/ArenaView.h"

#include <memory>


// Moves front-end windows into the root draw list and builds the hook tables through which
// character creation, the front end and the screen effects reach the client. The tables' addWindow
// hooks all end in AddFrontEndWnd, so the list takes ownership and the caller gets back a plain
// pointer. The lambdas capture the client itself and read its members when called, so the client
// must outlive whatever holds a table, while members replaced later are still seen.
template <typename Window> Window* KVClient::AddFrontEndWnd(std::unique_ptr<Window> wnd, int32_t z, const char* name)
{
    // Without a list the window is destroyed on return, as wnd still owns it, and the caller must
    // cope with null.
    if (!rootDrawList_) {
        LogLine("A front-end window was asked for before the root draw list exists");
        return nullptr;
    }
    // From here until Add nothing owns the window, so no early return may come between.
    Window* raw = wnd.release();
    raw->SetZ(z, false);
    rootDrawList_->Add(raw, false);
    // Called after Add, so the window is already in the list when it is told.
    raw->OnAttached();
    // The client's modes follow its front-end windows; the log tells which one opened.
    LogLine(std::string("Opened the ") + name + " window.");
    return raw;
}

CharacterCreation::Hooks KVClient::CharacterCreationHooks()
{
    // Designated initialisers must keep the order of the fields in Hooks. Unlike the lambdas,
    // sprites is read once, while the table is built.
    return {
        .addWindow = [this](std::unique_ptr<Wnd> wnd, int32_t z, const char* name) { return AddFrontEndWnd(std::move(wnd), z, name); },
        .makeRoom =
            [this] {
                frontEnd_->CloseLoginWnd();
                // The list is hidden, not closed, so the two galaxy list hooks below can still
                // reach it.
                if (ServerListWnd* list = frontEnd_->GetServerListWnd())
                    list->SetHiddenAll(true);
            },
        .gameConnectionUp = [this] { return connection_->IsGameConnected(); },
        .accountName = [this] { return login_->UserName(); },
        .staffAccount = [this] { return connection_->IsStaffAccount(); },
        .blitzkrieg = [this] { return login_->IsBlitzkriegGalaxy(); },
        .soccer = [this] { return login_->IsSoccerGame(); },
        .machineId = [this] { return startup_->MachineId(); },
        .playerActive = [this] { return AttachedRouter() && AttachedRouter()->IsPlayerActive(); },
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
        .machineId = [this] { return startup_->MachineId(); },
        .listAccount =
            [this] {
                // The record is a pointer to the client's own account data, not a copy; the staff
                // and new-account flags are as of this call.
                return GalaxyListAccount {.name = login_->UserName(), .record = &account_, .staff = connection_->IsStaffAccount(), .newAccount = connection_->IsNewAccount()};
            },
        .loggedIn = [this] { return login_->IsLoggedIn(); },
        .connectToGalaxy =
            [this](const std::string& host, int32_t port, const ChosenGalaxy& galaxy) {
                // Setting the address is all the connecting done here; reconnectGame in LoginHooks
                // sets the same address again.
                connection_->SetGalaxyAddress(host, port);
                login_->SetChosenGalaxy(galaxy);
            },
        .galaxyConnectPending = [this] { return connection_->IsGalaxyConnectPending(); },
        .loginServerReached =
            [this] {
                // Reaching the login server does nothing more unless a galaxy reconnect was
                // requested.
                if (login_->IsGalaxyReconnectRequested())
                    login_->ReconnectGalaxy();
            },
        .returnToLogin = [this] { login_->ReturnToFrontEnd(true); },
        .quit = [this] { windowInput_->OnCloseRequest(); },
    };
}

ScreenEffects::Hooks KVClient::ScreenEffectsHooks()
{
    // markWorld needs an arena, which a true worldDrawn implies; a false one may also just mean a
    // frame left out.
    return {
        .addWindow = [this](std::unique_ptr<Wnd> wnd, int32_t z, const char* name) { return AddFrontEndWnd(std::move(wnd), z, name); },
        .rootDrawList = [this] { return rootDrawList_.get(); },
        .splashPicture = [this](Brisk::Bitmap* picture) { startup_->SetSplashPicture(picture); },
        // A frame left out keeps the back buffer as the last frame left it.
        .worldDrawn = [this] { return world_->Arena() && !frameLeftOut_; },
        .markWorld = [this](const Brisk::Rect& area) { world_->Arena()->InvalidateShownWorld(area); },
    };
}

void KVClient::ForgetFrontEndWindows()
{
    // Another owner that keeps pointers to windows in the root list needs its own call here.
    frontEnd_->ForgetWindows();
    characterCreation_->ForgetWindow();
    effects_->ForgetSplashWnd();
}
