/*
 * Talks to an X server directly through Xlib, apart from SDL's own connection, to find, capture
 * and close windows and to count fonts. Apart from X11WindowOf, which asks SDL for a window's X11
 * id, the public functions each open a short-lived Connection and give an empty or failing answer
 * when the display cannot be opened. While a Connection exists, X errors are swallowed, so
 * failures are seen through the return values of the Xlib calls.
 */
#include "tests/support/X11Client.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace KvTest {
namespace {

// Xlib's default error handler ends the process; here a window that is not mapped
// yet or already gone is only a failed call.
int IgnoreError(::Display*, XErrorEvent*)
{
    return 0;
}

// Holds one display connection together with the replaced error handler. The handler belongs to
// the whole process, not to the connection, so the destructor puts the old one back even when the
// display did not open.
class Connection {
public:
    explicit Connection(const std::string& display)
        : connection_(XOpenDisplay(display.c_str())), previous_(XSetErrorHandler(IgnoreError))
    {
    }
    ~Connection()
    {
        if (connection_) {
            // Waits until the server has handled the queued requests, so that late errors still
            // reach IgnoreError and not the restored handler.
            XSync(connection_, False);
            XCloseDisplay(connection_);
        }
        XSetErrorHandler(previous_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* get() const { return connection_; }

private:
    ::Display* connection_;
    XErrorHandler previous_;
};

// A text property's bytes as they are stored, whatever their encoding; empty when
// the window has none.
std::string PropertyText(::Display* connection, unsigned long window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of text are read.
    if (XGetWindowProperty(connection, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return {};
    // Xlib hands out formats 16 and 32 as arrays of short and long, where count is not a number of
    // bytes; such properties give an empty text.
    std::string text = format == 8 ? std::string(reinterpret_cast<const char*>(data), count) : std::string();
    XFree(data);
    return text;
}

// Walks the window tree depth first, adding a window before its descendants. A window that is not
// viewable is not added itself, but its children are still visited.
void CollectNamed(::Display* connection, unsigned long window, const std::string& name, Atom netName,
                  std::vector<unsigned long>& found)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection, window, &attributes) && attributes.map_state == IsViewable) {
        std::string shown = PropertyText(connection, window, netName);
        if (shown.empty())
            shown = PropertyText(connection, window, XA_WM_NAME);
        if (shown == name)
            found.push_back(window);
    }
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(connection, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        CollectNamed(connection, children[i], name, netName, found);
    if (children)
        XFree(children);
}

}  // namespace

std::vector<unsigned long> FindX11WindowsNamed(const std::string& display, const std::string& name)
{
    Connection connection(display);
    if (!connection.get())
        return {};
    std::vector<unsigned long> found;
    CollectNamed(connection.get(), DefaultRootWindow(connection.get()), name, XInternAtom(connection.get(), "_NET_WM_NAME", False),
                 found);
    return found;
}

unsigned long X11WindowOf(SDL_Window* window)
{
    // SDL needs the caller's version in the structure before it fills in the rest.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

std::vector<uint32_t> CaptureX11Window(const std::string& display, unsigned long window, int width, int height)
{
    Connection connection(display);
    if (!connection.get())
        return {};
    std::vector<uint32_t> pixels;
    if (XImage* image = XGetImage(connection.get(), window, 0, 0, width, height, AllPlanes, ZPixmap)) {
        pixels.reserve(static_cast<size_t>(width) * height);
        // The image is read row by row, and the mask keeps the low 24 bits of each pixel.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
    }
    return pixels;
}

int CountX11Fonts(const std::string& display, const std::string& pattern)
{
    Connection connection(display);
    if (!connection.get())
        return -1;
    int count = 0;
    // The server is asked for at most 1000 names, so the count never exceeds that.
    if (char** names = XListFonts(connection.get(), pattern.c_str(), 1000, &count))
        XFreeFontNames(names);
    return count;
}

bool SendX11CloseRequest(const std::string& display, unsigned long window)
{
    Connection connection(display);
    if (!connection.get())
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // A non-zero result means that the event was sent, not that the window has closed.
    return XSendEvent(connection.get(), window, False, NoEventMask, &event) != 0;
}

}  // namespace KvTest
