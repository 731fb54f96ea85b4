#pragma once

#include <memory>

struct SDL_Window;

namespace Platform {

// A sleep on the X server's connection itself, for the windows of SDL's X11 driver.
// SDL's own wait reads the connection again and again around each sleep, and every
// read that finds nothing is a system call: a client waking sixty times a second
// spends more there than on its frame. This one flushes what the program sent, looks
// at the events Xlib already holds (no read), then sleeps in one poll of the
// connection and a wake descriptor, leaving the reading to the pump that follows.
//
// `Create` gives null for any other video driver, or when the connection cannot be
// reached; the caller then keeps SDL's wait. `Wake` ends a wait from any thread; a
// wake given while none runs ends the next one at once.
class WindowSystemWait {
public:
    static std::unique_ptr<WindowSystemWait> Create(SDL_Window* window);
    ~WindowSystemWait();
    WindowSystemWait(const WindowSystemWait&) = delete;
    WindowSystemWait& operator=(const WindowSystemWait&) = delete;

    // Sleeps at most `milliseconds` (none when Xlib holds events already): true when
    // the connection has data, a wake came, or a signal cut the sleep short; false
    // when the time ran out.
    bool Wait(int milliseconds);

    // Ends the running or the next `Wait`. False when the wake descriptor could not be
    // made or written.
    static bool Wake();

private:
    struct Connection;
    explicit WindowSystemWait(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace Platform
