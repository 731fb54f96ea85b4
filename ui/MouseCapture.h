#pragma once

#include "engine/core/ServiceSlot.h"

class Wnd;

// What a dragging widget asks of the window manager: the mouse capture, which gets
// every mouse event first, and alone. The client's input router (shell/) implements
// it and installs it through `Brisk::ServiceSlot<MouseCapture>`. While none is
// installed nothing captures: a drag follows the pointer only while it stays over the
// widget.
class MouseCapture {
public:
    virtual void SetCapture(Wnd* wnd) = 0;
    virtual Wnd* GetCapture() const = 0;
    // Clears the capture when that window holds it.
    virtual void ReleaseCapture(Wnd* wnd) = 0;
    virtual void ClearCapture() = 0;

protected:
    ~MouseCapture() = default;
};
