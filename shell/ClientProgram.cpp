/*
 * Starts the client, runs it and cleans up after it. A second instance leaves at once with code 0;
 * otherwise the working folder is set, the library is started and the program-wide objects are
 * made around one run of the client. That run goes from configuration to window, display, input
 * routing and main loop, each step using what the earlier ones set up. Folder cleanup follows
 * however the run returned, and the library is shut down only after the objects are gone.
 */
#include "shell/ClientProgram.h"

#include "client/KeyMap.h"
#include "client/SoundManager.h"
#include "engine/core/Library.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/MessageCatalog.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/SingleInstanceLock.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "shell/InputRouter.h"
#include "shell/InstallationFiles.h"
#include "shell/KVClient.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"

#include <memory>

namespace {

constexpr const char* kInstanceId = "{9D3DB28D-E967-433B-94EC-1CBD4F250EE9}";
constexpr const char* kWindowTitle = "Wharfhold: Korvane";
constexpr const char* kIconPicture = "data\\icon.png";

// The program-wide objects, made in this order and destroyed in the reverse one.
struct Singletons {
    std::unique_ptr<Brisk::SpriteRegistry> sprites = std::make_unique<Brisk::SpriteRegistry>();
    std::unique_ptr<SoundManager> sound = std::make_unique<SoundManager>();
    std::unique_ptr<KeyMap> keyMap = std::make_unique<KeyMap>();
    // Receives plain pointers to the sound manager and sprite registry, so both must be declared
    // above it and outlive it.
    std::unique_ptr<KVClient> client = std::make_unique<KVClient>(sound.get(), sprites.get());
    // The installers stand last so that they are destroyed first, before the objects they refer
    // to.
    Brisk::ScopedService<Brisk::SpriteRegistry> spritesInstalled{*sprites};
    Brisk::ScopedService<KeyMap> keyMapInstalled{*keyMap};
    Brisk::ScopedService<UiSounds> controlSoundsInstalled{*sound};
};

std::unique_ptr<Platform::Window> CreateMainWindow(const KVClient& client)
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    const SystemInfo& info = GetSystemInfo();
    Platform::WindowOptions options;
    options.title = kWindowTitle;
    options.fullScreen = client.IsFullScreen();
    // Full screen covers the whole desktop from its corner, whatever the layout says; only a
    // windowed client uses the layout's place and size.
    if (options.fullScreen) {
        options.x = options.y = 0;
        options.width = info.desktopWidth;
        options.height = info.desktopHeight;
    } else {
        options.x = layout.windowX;
        options.y = layout.windowY;
        options.width = layout.width;
        options.height = layout.height;
    }
    std::string error;
    std::unique_ptr<Platform::Window> window = Platform::Window::Create(options, error);
    if (!window) {
        Platform::ShowMessageBox("Fatal error!", "Unable to create the main window: " + error, Platform::MessageBoxIcon::Error);
        return nullptr;
    }
    // The icon is a picture of the installation's data; without it the system's stays.
    Brisk::Bitmap icon;
    // Load answers 0 on success, and the surface is tested as well before it is dereferenced.
    if (icon.Load(kIconPicture, Brisk::LoadOptions{.systemMemory = true}) == 0 && icon.GetSurface())
        window->SetIcon(*icon.GetSurface());
    return window;
}

// The window services the input router needs of the program. The window knows two
// pointer shapes: the hand for the link cursor, the arrow for every other one.
InputRouter::Hooks RouterHooks(const KVClient& client, Platform::Window& window)
{
    constexpr int32_t kHandCursorResource = 107;
    InputRouter::Hooks hooks;
    // Holds the window by reference, so the router must go before the window. The router's cursor
    // number 2 is resource 107 and gives the hand; number 0 is 104 and gives the arrow.
    hooks.showCursor = [&window](int32_t resource) {
        return window.SetPointerShape(resource == kHandCursorResource ? Platform::PointerShape::Hand : Platform::PointerShape::Arrow);
    };
    hooks.isFullScreen = [&client] { return client.IsFullScreen(); };
    return hooks;
}

// Runs the client once the program's objects exist; answers the exit code.
int RunClient(KVClient& client, KeyMap& keyMap)
{
    SystemInfo& info = GetSystemInfo();
    if (!client.MessagesLoaded()) {
        client.ShowErrorMessage("Fatal error!", client.Messages().ErrorText());
        return 1;
    }
    InstallationFiles::ClearCachedDataFiles(".");
    ReadSystemMetrics(info);
    client.UseDesktopSize();
    // A false answer ends the program quietly with code 0, unlike the failures that return 1.
    if (!client.ReadConfig())
        return 0;

    std::unique_ptr<Platform::Window> window = CreateMainWindow(client);
    if (!window)
        return 1;
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    display.SetFullscreen(client.IsFullScreen());
    display.Init(*window, layout.width, layout.height, true);
    // The refresh rate is asked for once the display has been initialised on the window.
    info.frameInterval = FrameIntervalFor(Brisk::GetDisplayRefreshRate());
    layout.Update();
    client.Init();
    // Both pointers are dereferenced unchecked, so the client must have its draw list and options
    // by now.
    InputRouter input(*client.RootDrawList(), *client.Options(), RouterHooks(client, *window));

    MainLoop loop(*window, client, &keyMap);
    // Set before the game data loads, so the client can have messages pumped during loading.
    client.SetHooks(KVClient::Hooks{[&loop] { loop.PumpMessage(); }, [&loop] { loop.PostQuit(); }});
    loop.StartFrameClock();
    client.LoadGameData();
    loop.Run();

    // The client outlives this function but the loop does not; hooks left in place would refer to
    // a destroyed loop.
    client.SetHooks({});
    display.ReleaseSurfaces();
    return 0;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "/opt/game/run" gives "/opt/game", "/run" gives "/" and a bare "run" gives ".".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int RunClientProgram(const std::string& programPath)
{
    GetSystemInfo().osMajorVersion = Platform::GetOsVersion().major;
    Platform::SingleInstanceLock guard(kInstanceId);
    if (!guard.IsFirstInstance())
        return 0;
    // Later paths, such as the icon's and the "." given to the file cleanup, are relative to this
    // folder.
    Platform::EnterFolder(FolderOf(Platform::ProgramPath(programPath)));

    Brisk::LibraryInit();
    int exitCode = 0;
    {
        // The inner block ends the objects' lives before the library shutdown below.
        Singletons singletons;
        exitCode = RunClient(*singletons.client, *singletons.keyMap);
        InstallationFiles::RemoveMatching(".", "*.pat");
        InstallationFiles::ReplaceLauncher(".");
        InstallationFiles::RemoveSocketLog(".");
    }
    Brisk::LibraryShutdown();
    return exitCode;
}
