#include "platform/system/System.h"

#include <SDL.h>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

#include "platform/dialogs/MessageBoxText.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Text.h"
#include "platform/video/Window.h"

namespace Platform {
namespace {

// No build of that system is meant; the number only has to be non-zero.
constexpr OsVersion kReportedVersion{10, 0, 1};

// The machine id must not be handed out as it is: it is hashed with a key of this
// program's own, so the value means nothing to other programs and cannot be turned
// back into the id.
constexpr std::string_view kMachineIdKey = "KVClient machine identifier:";
// The id and its line end; a larger file is not a machine-id file.
constexpr uint64_t kMaxMachineIdBytes = 4096;

uint64_t Fnv1a64(std::string_view bytes, uint64_t hash = 0xCBF29CE484222325ull)
{
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// SDL's dummy and off-screen drivers have no screen to show a box on, and its
// fallback would open one on any X display that happens to be set.
bool VideoDriverIsHeadless()
{
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver)
        return false;
    std::string_view name(driver);
    name = name.substr(0, name.find(','));
    return name == "dummy" || name == "offscreen";
}

// SDL shows an X11 box from a child process it forks and then waits for; its own
// signal handlers turn SIGTERM and SIGINT into a quit event that nobody reads while
// the box waits, so a program asked to end stayed in its box, and a program killed
// outright left the box's process on the screen. While a box shows, these signals
// end the program as they do by default, and the process SDL forks for the box is
// set to die with the thread that waits for it.
std::atomic<pid_t> boxOwner{0};
constexpr int kEndingSignals[] = {SIGTERM, SIGINT};

void DieWithTheBoxOwner()
{
    const pid_t owner = boxOwner.load();
    if (owner == 0)
        return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The owner may have gone before the setting took.
    if (::getppid() != owner)
        ::_exit(0);
}

// SDL's answer: 0 once the box was shown and closed.
int ShowSdlMessageBox(uint32_t flags, const char* title, const char* message, SDL_Window* owner)
{
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, &DieWithTheBoxOwner); });
    struct sigaction previous[std::size(kEndingSignals)] {};
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &previous[i]);
        // A signal the program's starter chose to ignore stays ignored.
        if (previous[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        ::sigaction(kEndingSignals[i], &plain, nullptr);
    }
    boxOwner = ::getpid();
    const int result = SDL_ShowSimpleMessageBox(flags, title, message, owner);
    boxOwner = 0;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &previous[i], nullptr);
    return result;
}

// SDL's error for the call just made; the error is cleared before each call, so an
// old one is never passed off as the cause.
std::string SdlFailure()
{
    const char* error = SDL_GetError();
    return error && *error ? error : "SDL gave no reason";
}

// The box's text is on standard error already: this says why no box came with it,
// so a player (or a test) looking at a screen without a box knows.
MessageBoxResult BoxFailed(std::string why)
{
    std::fprintf(stderr, "The message box could not be shown: %s\n", why.c_str());
    std::fflush(stderr);
    return {MessageBoxResult::Outcome::kFailed, std::move(why)};
}

uint32_t SdlMessageBoxFlags(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::Information:
        return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::None:
        break;
    }
    return 0;
}

}  // namespace

OsVersion GetOsVersion()
{
    return kReportedVersion;
}

uint32_t MachineIdFromFile(const std::string& path)
{
    std::string text;
    if (ReadRegularFile(path, kMaxMachineIdBytes, text) != FileRead::kRead)
        return 0;
    std::string id;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!std::isspace(static_cast<unsigned char>(c)))
            return 0;
    }
    if (id.size() != 32)
        return 0;
    uint64_t hash = Fnv1a64(id, Fnv1a64(kMachineIdKey));
    uint32_t value = static_cast<uint32_t>(hash ^ (hash >> 32));
    return value != 0 ? value : 1;  // 0 means "no identifier"
}

uint32_t MachineId()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (uint32_t id = MachineIdFromFile(path))
            return id;
    }
    return 0;
}

bool DisplayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

bool RequireDisplay(std::string_view program)
{
    if (DisplayAvailable())
        return true;
    std::string name(program);
    std::fprintf(stderr,
                 "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a desktop session, or under a "
                 "virtual X server (Xvfb :99 & DISPLAY=:99 %s); SDL_VIDEODRIVER=dummy runs it without a window.\n",
                 name.c_str(), name.c_str());
    std::fflush(stderr);
    return false;
}

MessageBoxResult ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon, const Window* owner)
{
    std::string title = Cp1252ToUtf8(caption);
    std::string message = Cp1252ToUtf8(text);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    if (!DisplayAvailable() || VideoDriverIsHeadless())
        return {};
    // The box is shown only on a screen the video system can reach now. Without one,
    // SDL's own fallback forks a helper to look for a display itself, and that helper
    // can hang for good in a sanitizer build: a start that failed for want of a screen
    // must end, not wait.
    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    SDL_ClearError();
    if (!videoWasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return BoxFailed("the display cannot be reached: " + SdlFailure());
    MessageBoxResult result;
    if (!VideoDriverIsHeadless()) {
        SDL_DisplayMode desktop{};
        const int desktopWidth = SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? desktop.w : 0;
        // Wrapped before the conversion: counting characters, not UTF-8 bytes.
        const std::string lines = Cp1252ToUtf8(MessageBoxText::Wrap(text, MessageBoxText::ColumnsFor(desktopWidth)));
        SDL_ClearError();
        if (ShowSdlMessageBox(SdlMessageBoxFlags(icon), title.c_str(), lines.c_str(), owner ? owner->Native() : nullptr) == 0)
            result.outcome = MessageBoxResult::Outcome::kShown;
        else
            result = BoxFailed(SdlFailure());
    }
    if (!videoWasUp)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}

}  // namespace Platform
