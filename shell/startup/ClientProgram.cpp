/*
 * Takes the process from its first checks to its exit code. RunClientProgram passes a row of
 * checks, each able to end the run, then makes the long-lived objects in an inner block and hands
 * them to RunClient. RunClient builds the window, the input router and the main loop as its own
 * locals and lends them to the client by pointer and by hook, so it has to withdraw them before it
 * returns. The settings are read before the window opens, because they decide whether it is full
 * screen.
 */
#include "shell/startup/ClientProgram.h"

#include "client/settings/KeyMap.h"
#include "client/sound/GameSoundEffects.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Library.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/tables/MessageCatalog.h"
#include "platform/files/FileSystem.h"
#include "platform/system/Process.h"
#include "platform/system/SingleInstanceLock.h"
#include "platform/system/System.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/Window.h"
#include "shell/input/InputRouter.h"
#include "shell/startup/InstallationFiles.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/host/DisplayMode.h"
#include "shell/startup/MainLoop.h"
#include "shell/startup/MainWindow.h"
#include "shell/startup/SystemInfo.h"
#include "shell/screens/ScreenHost.h"

#include <array>
#include <memory>

namespace {

// The program-wide objects, made in this order and destroyed in the reverse one.
struct Singletons {
    // The client gets bare pointers to the sound manager and the sprite registry, so both must
    // stand above it: members are destroyed from the last to the first, and the client goes before
    // what it points to.
    std::unique_ptr<Brisk::SpriteRegistry> sprites = std::make_unique<Brisk::SpriteRegistry>();
    std::unique_ptr<SoundManager> sound = std::make_unique<SoundManager>();
    std::unique_ptr<KeyMap> keyMap = std::make_unique<KeyMap>();
    std::unique_ptr<KVClient> client = std::make_unique<KVClient>(sound.get(), sprites.get());
    // Declared after the objects they refer to, so these installations end while the objects still
    // exist.
    Brisk::ScopedService<Brisk::SpriteRegistry> spritesInstalled{*sprites};
    Brisk::ScopedService<KeyMap> keyMapInstalled{*keyMap};
    Brisk::ScopedService<UiSounds> controlSoundsInstalled{*sound};
    // The game's effects and deferred plays through the same manager.
    GameSoundEffects gameSounds{*sound};
};

// The window services the input router needs of the program. Each cursor number shows
// its own picture (the pressed pointer one more); without the pictures the window's
// two shapes stand in: the hand for the link cursor, the arrow for every other one.
InputRouter::Hooks RouterHooks(KVClient& client, Platform::Window& window)
{
    constexpr int32_t kHandCursorResource = 107;
    // A picture's handle is its index here: resource 107 is found at index 2 and shown with
    // ShowCursorPicture(2). Reordering the list would show the wrong pictures.
    static constexpr std::array<int32_t, DisplayMode::kCursorCount> kPictureResources{104, 103, 107, 108, 110, 111, 112, 109};
    InputRouter::Hooks hooks;
    // The hooks keep references to the client and the window, so the router holding them must go
    // first; RunClient declares it after the window, which gives that order.
    hooks.showCursor = [&client, &window](int32_t resource) {
        for (int handle = 0; handle < DisplayMode::kCursorCount; ++handle) {
            if (kPictureResources[size_t(handle)] == resource && client.Display().ShowCursorPicture(handle))
                return true;
        }
        return window.SetPointerShape(resource == kHandCursorResource ? Platform::PointerShape::Hand : Platform::PointerShape::Arrow);
    };
    hooks.isFullScreen = [&client] { return client.Display().IsFullScreen(); };
    hooks.toggleFrameRate = [&client] { client.Effects().ToggleFrameRate(); };
    hooks.session = [&client] { return client.World().Arena(); };
    hooks.chat = [&client] { return client.HudChat(); };
    hooks.windowCommand = [&client](const ScreenHistoryEntry& entry) { client.Screens().HandleWindowCommand(entry, true); };
    hooks.screenOpenChanged = [&client](bool open) { client.OnScreenOpenChanged(open); };
    return hooks;
}

// Runs the client once the program's objects exist; answers the exit code.
int RunClient(KVClient& client, KeyMap& keyMap)
{
    SystemInfo& info = GetSystemInfo();
    if (!client.MessagesLoaded()) {
        client.Host().ShowErrorMessage("Fatal error!", client.Messages().ErrorText());
        return 1;
    }
    InstallationFiles::ClearCachedDataFiles(".");
    // The desktop size is taken from the same SystemInfo, so the metrics are read first; the
    // settings come after both, as they may replace that size.
    ReadSystemMetrics(info);
    client.Startup().UseDesktopSize();
    if (!client.Startup().ReadConfig())
        return 1;

    std::unique_ptr<Platform::Window> window = MainWindow::Create(client.Display().IsFullScreen());
    if (!window)
        return 1;
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    display.SetFullscreen(client.Display().IsFullScreen());
    display.Init(*window, layout.width, layout.height, true);
    info.frameInterval = FrameIntervalFor(Brisk::GetDisplayRefreshRate());
    layout.Update();
    client.Init();
    client.Display().AttachWindow(window.get());
    client.Effects().CreateFrameRateText();
    InputRouter input(*client.RootDrawList(), *client.Options(), RouterHooks(client, *window));

    MainLoop loop(*window, client, &keyMap);
    // Both hooks refer to the local loop, and they are set before LoadGameData so that they are
    // available during the loading.
    client.SetHooks(KVClient::Hooks{[&loop] { loop.PumpWhileBusy(); }, [&loop] { loop.PostQuit(); }});
    client.Input().AttachInputRouter(&input);
    loop.StartFrameClock();
    client.Startup().LoadGameData();
    loop.Run();

    // The client outlives the router, the loop and the window, which end with this function, so
    // the links to them are cut first. The surfaces are released while the window still exists.
    client.Input().AttachInputRouter(nullptr);
    client.SetHooks({});
    client.Display().AttachWindow(nullptr);
    display.ReleaseSurfaces();
    return 0;
}

std::string FolderOf(const std::string& path)
{
    // "/opt/game/client" gives "/opt/game", "/client" gives "/", and a bare "client" gives ".".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int RunClientProgram(const std::string& programPath)
{
    GetSystemInfo().osMajorVersion = Platform::GetOsVersion().major;
    // Lives until this function returns, so the lock spans the file clean-up and the launcher
    // replacement as well as the game.
    Platform::SingleInstanceLock guard(kClientInstanceId);
    if (guard.GetState() == Platform::SingleInstanceLock::State::kHeldElsewhere)
        return 0;
    if (guard.GetState() == Platform::SingleInstanceLock::State::kFailed) {
        Platform::ShowMessageBox("Fatal error!", "Could not tell whether the game is running already: " + guard.Error(),
                                 Platform::MessageBoxIcon::Error);
        return 1;
    }
    const std::string folder = FolderOf(Platform::ProgramPath(programPath));
    // From here on relative names such as "client.cfg" and "." mean the program's folder.
    Platform::EnterFolder(folder);
    // The settings, the logs and the updater's work all go to the installation's
    // folder: a start that could write none of them would lose them silently.
    if (std::string error; !Platform::FolderIsWritable(".", error)) {
        Platform::ShowMessageBox("Fatal error!",
                                 "The game cannot write its folder " + folder + " (" + error
                                     + "). The settings, the logs and the updates need it writable.",
                                 Platform::MessageBoxIcon::Error);
        return 1;
    }
    std::string videoError;
    // Declared outside the block below, so the video ends after the singletons and after
    // LibraryShutdown.
    const std::unique_ptr<Platform::VideoSystem> video = Platform::VideoSystem::Start(videoError);
    if (!video) {
        Platform::ShowMessageBox("Fatal error!", "No display to show the game on: " + videoError, Platform::MessageBoxIcon::Error);
        return 1;
    }

    Brisk::LibraryInit();
    int exitCode = 0;
    {
        // The block ends the singletons before LibraryShutdown. The clean-up inside it runs after
        // a failed start too, because RunClient reports failure by its return value.
        Singletons singletons;
        exitCode = RunClient(*singletons.client, *singletons.keyMap);
        // The repeats still counted go into their logs before "socket.log" is removed.
        Brisk::FlushLogs();
        InstallationFiles::RemoveMatching(".", "*.pat");
        InstallationFiles::ReplaceLauncher(".");
        InstallationFiles::RemoveSocketLog(".");
    }
    Brisk::LibraryShutdown();
    return exitCode;
}
