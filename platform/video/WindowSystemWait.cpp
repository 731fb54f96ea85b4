/*
 * Sleeps in one poll over two descriptors, the X connection's socket and a program-wide eventfd,
 * so window events and wakes from other threads end the same wait. The display is the one SDL
 * already opened, borrowed and not closed here. `Wait` leaves the socket unread but empties the
 * eventfd, whose counter holds an early wake until then.
 */
#include "platform/video/WindowSystemWait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform {
namespace {

// One descriptor for the whole program: `Wake` is static, called from threads that
// know no window.
int WakeDescriptor()
{
    // Made on first use, and C++ guards that step, so threads racing here share one descriptor. A
    // failed -1 is kept too and not retried.
    static const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor;
}

}  // namespace

struct WindowSystemWait::Connection {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
#endif
    int socket = -1;
};

std::unique_ptr<WindowSystemWait> WindowSystemWait::Create(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (window == nullptr || WakeDescriptor() < 0)
        return nullptr;
    SDL_SysWMinfo info;
    // SDL reads this version to learn the struct's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = info.info.x11.display;
    connection->socket = ConnectionNumber(connection->display);
    if (connection->socket < 0)
        return nullptr;
    return std::unique_ptr<WindowSystemWait>(new WindowSystemWait(std::move(connection)));
#else
    (void)window;
    return nullptr;
#endif
}

WindowSystemWait::WindowSystemWait(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

WindowSystemWait::~WindowSystemWait() = default;

bool WindowSystemWait::Wait(int milliseconds)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    // The frame just presented may still sit in Xlib's output buffer.
    XFlush(connection_->display);
    // Events Xlib has already read no longer show on the socket, so poll would sleep past them. A
    // pending wake stays pending on this path.
    if (XEventsQueued(connection_->display, QueuedAlready) > 0)
        return true;
    pollfd watched[2] = {{connection_->socket, POLLIN, 0}, {WakeDescriptor(), POLLIN, 0}};
    // A negative timeout would make poll sleep without limit, so -1 becomes 0.
    const int ready = poll(watched, 2, milliseconds < 0 ? 0 : milliseconds);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return false;
    if ((watched[1].revents & POLLIN) != 0) {
        uint64_t count = 0;
        // One read resets the counter to zero: three wakes before a wait end just that wait.
        while (read(WakeDescriptor(), &count, sizeof count) < 0 && errno == EINTR) {
        }
    }
    return true;
#else
    (void)milliseconds;
    return false;
#endif
}

bool WindowSystemWait::Wake()
{
    const int descriptor = WakeDescriptor();
    if (descriptor < 0)
        return false;
    const uint64_t one = 1;
    ssize_t written;
    do {
        written = write(descriptor, &one, sizeof one);
    } while (written < 0 && errno == EINTR);
    // A full counter (never in practice) still leaves the descriptor readable.
    return written == sizeof one || errno == EAGAIN;
}

}  // namespace Platform
