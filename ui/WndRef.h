#pragma once

#include "engine/core/LiveRef.h"

#include <cstddef>

// A window kept by something that does not own it (a desk, a hub, the shell, a screen
// that opened another): `Get` answers the window while it is open and null from the
// moment it closes. A closed window waits in its draw list for destruction, and the
// list destroys its parts in any order, a few a frame, so a window closed is a window
// gone: nothing may reach it, even in the frames before it is destroyed. Each use asks
// again. Main thread only.
template <typename Window>
class WndRef {
public:
    WndRef() = default;
    WndRef(std::nullptr_t) {}
    WndRef(Window* window)
        : ref_(window)
    {
    }

    Window* Get() const
    {
        Window* window = ref_.Get();
        return window && !window->IsClosed() ? window : nullptr;
    }
    Window* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const Window* window) const { return Get() == window; }

private:
    Brisk::LiveRef<Window> ref_;
};
