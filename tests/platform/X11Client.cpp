/*
 * Lets tests look at a window from outside the program, the way another X client would. The window
 * id is read from SDL; capturing and the close request then each open their own connection to the
 * named display and close it again, so they do not rely on SDL's connection. Failures come back as
 * 0, an empty vector or false.
 */
#include "tests/platform/X11Client.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace KvTest {
namespace {

// Xlib's default error handler ends the process; a failed read is only a "not yet".
int RecordError(::Display*, XErrorEvent*)
{
    // Xlib ignores the value; returning at all is what keeps the process alive.
    return 0;
}

}  // namespace

unsigned long X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version to know the structure's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

std::vector<uint32_t> CaptureX11Window(const std::string& display, unsigned long window, int width, int height)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return {};
    // The handler is shared by the whole process, not bound to this connection, so the previous
    // one is put back below.
    auto previous = XSetErrorHandler(RecordError);
    std::vector<uint32_t> pixels;
    if (XImage* image = XGetImage(connection, window, 0, 0, width, height, AllPlanes, ZPixmap)) {
        pixels.reserve(static_cast<size_t>(width) * height);
        // Pixels go row by row from the top, without padding, and the bits above the 24 colour
        // bits are cleared.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
    }
    // Waits until the server has answered everything, so late errors still meet the handler above.
    XSync(connection, False);
    XSetErrorHandler(previous);
    XCloseDisplay(connection);
    return pixels;
}

bool SendX11CloseRequest(const std::string& display, unsigned long window)
{
    ::Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. True means
    // that it was sent, not that it was acted on.
    bool sent = XSendEvent(connection, window, False, NoEventMask, &event) != 0;
    XCloseDisplay(connection);  // flushes the request
    return sent;
}

}  // namespace KvTest
