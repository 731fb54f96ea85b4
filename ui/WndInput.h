#pragma once

#include "platform/video/Window.h"

#include <cstdint>
#include <vector>

namespace Brisk {
class DrawList;
class DrawListElement;
}  // namespace Brisk

// Delivers the main window's input messages to the windows, on behalf of the window
// manager that owns it: mouse events to the capture window alone when there is one,
// else to the windows from the highest z down, first those of the in-space session's
// window list and then the main list, until one answers handled; keys and characters
// to the focus window first. Whatever no window takes is left to the in-space
// session, which `Deliver` answers. The capture, focus, cursor and pop-ups are the
// installed manager's; without one the windows alone are asked.
//
// Also keeps what the manager reports of the mouse: position, left button, the time
// of the event being delivered and of the last pointer movement.
class WndInput {
public:
    explicit WndInput(Brisk::DrawList& mainList) : mainList_(mainList) {}

    // The in-space session's window list, or null outside the game world.
    void SetSessionList(Brisk::DrawList* list) { sessionList_ = list; }

    // Offers one message at the given millisecond time; true when the in-space
    // session is to get it too.
    bool Deliver(const Platform::Message& message, uint32_t nowMs);

    int32_t MouseX() const { return mouseX_; }
    int32_t MouseY() const { return mouseY_; }
    bool IsLeftButtonDown() const { return leftDown_; }
    uint32_t EventTime() const { return eventTime_; }
    // When the pointer last moved.
    uint32_t LastMoveTime() const { return lastMoveTime_; }
    // The pointer rested between 501 and 4,999 milliseconds.
    bool IsMouseIdle(uint32_t nowMs) const;

private:
    bool MouseMove(int32_t x, int32_t y);
    bool Button(const Platform::Message& message);
    bool Wheel(int32_t delta);
    bool KeyDown(int32_t key);
    bool KeyUp(int32_t key);
    bool Char(int32_t character);
    // The windows of a list from the highest z down.
    static std::vector<Brisk::DrawListElement*> TopDown(Brisk::DrawList* list);

    Brisk::DrawList& mainList_;
    Brisk::DrawList* sessionList_ = nullptr;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    bool leftDown_ = false;
    uint32_t eventTime_ = 0;
    uint32_t lastMoveTime_ = 0;
};
