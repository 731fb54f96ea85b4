#include "platform/video/Window.h"

#include "platform/video/Surface.h"

#include <SDL.h>
#include <cmath>

#include "platform/text/Text.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/WindowSystemWait.h"

namespace Platform {
namespace {

static_assert(SDL_NUM_SCANCODES <= 512, "keyOfScancode_ must cover every scancode");

constexpr int32_t kWheelStep = 120;

int VirtualKeyOfButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return VirtualKey::LeftButton;
    case MouseButton::Right:
        return VirtualKey::RightButton;
    case MouseButton::Middle:
        return VirtualKey::MiddleButton;
    case MouseButton::Extra1:
        return VirtualKey::ExtraButton1;
    case MouseButton::Extra2:
        return VirtualKey::ExtraButton2;
    }
    return 0;
}

bool ButtonFromSdl(uint8_t sdlButton, MouseButton& out)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        out = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        out = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        out = MouseButton::Middle;
        return true;
    case SDL_BUTTON_X1:
        out = MouseButton::Extra1;
        return true;
    case SDL_BUTTON_X2:
        out = MouseButton::Extra2;
        return true;
    default:
        return false;
    }
}

// The key number of a key event: letters as the layout names them (so that 'A' is
// the key that types "a" on any layout, as the system's key numbers are), every
// other key by its position.
int VirtualKeyOfEvent(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
        return VirtualKey::LetterA + (keysym.sym - SDLK_a);
    return VirtualKeyFromScancode(keysym.scancode, (keysym.mod & KMOD_NUM) != 0);
}

// The SDL window of the options, raised; null with SDL's error text.
SDL_Window* CreateNativeWindow(const WindowOptions& options, std::string& error)
{
    uint32_t flags = options.fullScreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    int x = options.fullScreen ? 0 : options.x;
    int y = options.fullScreen ? 0 : options.y;
    if (x == WindowOptions::kAnyPosition)
        x = SDL_WINDOWPOS_UNDEFINED;
    if (y == WindowOptions::kAnyPosition)
        y = SDL_WINDOWPOS_UNDEFINED;
    std::string title = Cp1252ToUtf8(options.title);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, options.width, options.height, flags);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RaiseWindow(window);
    return window;
}

// An SDL surface of the picture's pixels with rows packed end to end; null when SDL
// refuses it.
SDL_Surface* PackedCopy(const Surface& picture)
{
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.Row(0)), picture.Width(), picture.Height(), 32,
                                                           picture.Pitch(), SDL_PIXELFORMAT_ARGB8888);
    if (!view)
        return nullptr;
    SDL_Surface* packed = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (packed && SDL_ConvertPixels(picture.Width(), picture.Height(), SDL_PIXELFORMAT_ARGB8888, view->pixels, view->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, packed->pixels, packed->pitch) != 0) {
        SDL_FreeSurface(packed);
        packed = nullptr;
    }
    SDL_FreeSurface(view);
    return packed;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error)
{
    // The close button is a message for the game to act on, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!VideoDriverAllowed(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window = CreateNativeWindow(options, error);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(window));
}

bool Window::Recreate(const WindowOptions& options, std::string& error)
{
    SDL_Window* window = CreateNativeWindow(options, error);
    if (!window)
        return false;
    SDL_Surface* icon = icon_.get();
    if (icon)
        SDL_SetWindowIcon(window, icon);
    SDL_DestroyWindow(window_);
    window_ = window;
    windowId_ = SDL_GetWindowID(window);
    systemWait_ = WindowSystemWait::Create(window);
    foreground_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // What the old window had queued, and the keys held in it, went with it.
    pending_.clear();
    closesAhead_ = 0;  // the old window's requests are dropped by its id from now on
    held_.fill(false);
    keyOfScancode_.fill(0);
    wheelRest_ = 0;
    return true;
}

Window::Window(SDL_Window* window)
    : window_(window), windowId_(SDL_GetWindowID(window)), foreground_((SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0),
      systemWait_(WindowSystemWait::Create(window))
{
}

Window::~Window()
{
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor)
            SDL_FreeCursor(cursor);
    }
    for (SDL_Cursor* cursor : pictureCursors_)
        SDL_FreeCursor(cursor);
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    icon_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::IconDeleter::operator()(SDL_Surface* icon) const
{
    SDL_FreeSurface(icon);
}

bool Window::SetPointerShape(PointerShape shape)
{
    SDL_Cursor*& cursor = cursors_[static_cast<size_t>(shape)];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(shape == PointerShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (!cursor)
        return false;
    SDL_SetCursor(cursor);
    return true;
}

int Window::AddPointerPicture(const Surface& picture, int hotX, int hotY)
{
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return -1;
    // SDL's X11 cursor copies height x pitch bytes into an image of packed rows, so it
    // gets a packed copy: our surfaces' rows may be padded.
    SDL_Surface* packed = PackedCopy(picture);
    if (!packed)
        return -1;
    SDL_Cursor* cursor = SDL_CreateColorCursor(packed, hotX, hotY);
    SDL_FreeSurface(packed);
    if (!cursor)
        return -1;
    pictureCursors_.push_back(cursor);
    return static_cast<int>(pictureCursors_.size()) - 1;
}

bool Window::UsePointerPicture(int number)
{
    if (number < 0 || number >= static_cast<int>(pictureCursors_.size()))
        return false;
    SDL_SetCursor(pictureCursors_[static_cast<size_t>(number)]);
    return true;
}

bool Window::SetIcon(const Surface& picture)
{
    // A copy of its own: the picture may go, and a re-created window shows it again.
    SDL_Surface* icon = PackedCopy(picture);
    if (!icon)
        return false;
    icon_.reset(icon);
    SDL_SetWindowIcon(window_, icon);
    return true;
}

int Window::ClientWidth() const
{
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int Window::ClientHeight() const
{
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

bool Window::TakeEndRequest(Message& out)
{
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->kind == MessageKind::Close || it->kind == MessageKind::Quit) {
            out = *it;
            pending_.erase(it);
            return true;
        }
    }
    // Only looked at, not taken: SDL's queue keeps its order for everything else. A
    // wait that has just pumped (SDL's wait pumps on entry and after each wake, and
    // gives up only when nothing came on the window system's connection) leaves
    // nothing more for a pump to find: one X11 round of socket reads a rest fewer.
    if (!pumpedByWait_)
        SDL_PumpEvents();
    pumpedByWait_ = false;
    std::array<SDL_Event, 64> waiting;
    const int count = SDL_PeepEvents(waiting.data(), int(waiting.size()), SDL_PEEKEVENT, SDL_QUIT, SDL_WINDOWEVENT);
    int closes = 0, quits = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_Event& event = waiting[size_t(i)];
        if (event.type == SDL_QUIT)
            ++quits;
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId_ && event.window.event == SDL_WINDOWEVENT_CLOSE)
            ++closes;
    }
    if (closes > closesAhead_) {
        ++closesAhead_;
        out = Message{};
        out.kind = MessageKind::Close;
    } else if (quits > quitsAhead_) {
        ++quitsAhead_;
        out = Message{};
        out.kind = MessageKind::Quit;
    } else {
        return false;
    }
    out.x = mouseX_;
    out.y = mouseY_;
    return true;
}

bool Window::TakeMessage(Message& out)
{
    if (TakeEndRequest(out))
        return true;
    // The end-request check has just pumped SDL's events; taking them without pumping
    // again spares an X11 round of socket reads per call, most of what a window at
    // rest costs.
    SDL_Event event;
    while (pending_.empty() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        Translate(event);
    if (pending_.empty())
        return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

bool Window::SleepUnlessQueued(int milliseconds)
{
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event))
        Translate(event);
    if (!pending_.empty())
        return true;
    if (milliseconds > 0)
        SDL_Delay(uint32_t(milliseconds));
    return false;
}

bool Window::WaitForMessage(int milliseconds)
{
    // What SDL already holds is taken without pumping: the wait below pumps the window
    // system's events before it sleeps, and each pump is a round of socket reads.
    SDL_Event event;
    while (pending_.empty() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        Translate(event);
    if (!pending_.empty())
        return true;
    if (milliseconds <= 0) {
        while (pending_.empty() && SDL_PollEvent(&event))
            Translate(event);
        pumpedByWait_ = true;
        return !pending_.empty();
    }
    if (systemWait_) {
        // One pump after the sleep, whatever ended it: it reads what came and what
        // SDL itself queued meanwhile (a wake's event is passed over).
        systemWait_->Wait(milliseconds);
        SDL_PumpEvents();
        pumpedByWait_ = true;
        while (pending_.empty() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            Translate(event);
        return !pending_.empty();
    }
    // SDL waits on the window system's connection here, and a wake pushed from
    // another thread reaches it through that connection too.
    const bool woke = SDL_WaitEventTimeout(&event, milliseconds) != 0;
    pumpedByWait_ = true;
    if (!woke)
        return false;
    Translate(event);
    while (pending_.empty() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        Translate(event);
    return !pending_.empty();
}

bool Window::Wake()
{
    // An event of the program's own kind, which Translate passes over.
    static const uint32_t kind = SDL_RegisterEvents(1);
    if (kind == uint32_t(-1))
        return false;
    SDL_Event event{};
    event.type = kind;
    // SDL's wait hears the event; a wait on the window system's connection hears the
    // descriptor.
    const bool pushed = SDL_PushEvent(&event) == 1;
    return WindowSystemWait::Wake() && pushed;
}

bool Window::IsKeyDown(int virtualKey) const
{
    switch (virtualKey) {
    case VirtualKey::Shift:
        return held_[VirtualKey::LeftShift] || held_[VirtualKey::RightShift];
    case VirtualKey::Control:
        return held_[VirtualKey::LeftControl] || held_[VirtualKey::RightControl];
    case VirtualKey::Menu:
        return held_[VirtualKey::LeftMenu] || held_[VirtualKey::RightMenu];
    default:
        return virtualKey >= 0 && virtualKey < VirtualKey::Count && held_[virtualKey];
    }
}

void Window::Push(MessageKind kind)
{
    Message message;
    message.kind = kind;
    message.x = mouseX_;
    message.y = mouseY_;
    pending_.push_back(message);
}

void Window::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        if (quitsAhead_ > 0)
            --quitsAhead_;
        else
            Push(MessageKind::Quit);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.windowID == windowId_)
            TranslateKey(event.key);
        return;
    case SDL_TEXTINPUT:
        // Alt with a key is a menu key, not typing; AltGr (the right Alt) types.
        if (event.text.windowID != windowId_ || LeftAltHeld())
            return;
        for (char c : Utf8ToCp1252(event.text.text)) {
            Push(MessageKind::Char);
            pending_.back().key = static_cast<uint8_t>(c);
        }
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId_)
            return;
        mouseX_ = MapX(event.motion.x);
        mouseY_ = MapY(event.motion.y);
        Push(MessageKind::MouseMove);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        if (event.button.windowID != windowId_ || !ButtonFromSdl(event.button.button, button))
            return;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        mouseX_ = MapX(event.button.x);
        mouseY_ = MapY(event.button.y);
        held_[VirtualKeyOfButton(button)] = down;
        Push(down ? MessageKind::ButtonDown : MessageKind::ButtonUp);
        pending_.back().button = button;
        return;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.windowID != windowId_)
            return;
        {
            float notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            TranslateWheel(notches);
        }
        return;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId_)
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            foreground_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Keys let go while another window had the focus never report their release.
            if (!foreground_) {
                held_.fill(false);
                keyOfScancode_.fill(0);
            }
            Push(MessageKind::Activate);
            pending_.back().active = foreground_;
            return;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Push(MessageKind::Paint);
            return;
        case SDL_WINDOWEVENT_LEAVE:
            Push(MessageKind::MouseLeave);
            return;
        case SDL_WINDOWEVENT_CLOSE:
            if (closesAhead_ > 0)
                --closesAhead_;
            else
                Push(MessageKind::Close);
            return;
        default:
            return;
        }
    default:
        return;
    }
}

void Window::TranslateKey(const SDL_KeyboardEvent& event)
{
    int scancode = event.keysym.scancode;
    bool inTable = scancode >= 0 && scancode < static_cast<int>(keyOfScancode_.size());
    bool down = event.type == SDL_KEYDOWN;
    int key;
    if (down) {
        key = VirtualKeyOfEvent(event.keysym);
        if (inTable)
            keyOfScancode_[scancode] = static_cast<uint8_t>(key);
    } else {
        // Released as the number it went down as, even if Num Lock or the layout
        // changed in between, so no key stays held.
        key = inTable && keyOfScancode_[scancode] ? keyOfScancode_[scancode] : VirtualKeyOfEvent(event.keysym);
        if (inTable)
            keyOfScancode_[scancode] = 0;
    }
    if (key == 0)
        return;
    held_[key] = down;
    Push(down ? MessageKind::KeyDown : MessageKind::KeyUp);
    pending_.back().key = SideFreeVirtualKey(key);
    pending_.back().repeat = down && event.repeat != 0;

    // SDL's text input leaves out the control characters these keys type.
    if (down && !LeftAltHeld()) {
        switch (key) {
        case VirtualKey::Back:
        case VirtualKey::Tab:
        case VirtualKey::Return:
        case VirtualKey::Escape:
            Push(MessageKind::Char);
            pending_.back().key = key;  // the key numbers equal the characters 8, 9, 13, 27
            break;
        default:
            break;
        }
    }
}

void Window::TranslateWheel(float notches)
{
    int32_t units = static_cast<int32_t>(std::lround(notches * kWheelStep));
    if (units == 0)
        return;
    // A turn the other way forgets what was left of the last direction.
    if ((units > 0) != (wheelRest_ > 0) && wheelRest_ != 0)
        wheelRest_ = 0;
    wheelRest_ += units;
    int32_t whole = wheelRest_ / kWheelStep * kWheelStep;
    if (whole == 0)
        return;
    wheelRest_ -= whole;
    Push(MessageKind::MouseWheel);
    pending_.back().wheelDelta = whole;
}

}  // namespace Platform
