/*
 * Turns platform messages into calls on windows. Deliver stores the event time, and the position
 * for moves and buttons, before any window is called, so handlers see current values; then it
 * picks the step for the message kind. A window's true means taken, while a step's true means the
 * session gets the message too, so the two read in opposite senses.
 */
#include "ui/WndInput.h"

#include "engine/draw/DrawList.h"
#include "ui/KeyboardFocus.h"
#include "ui/MouseCapture.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/Wnd.h"
#include "ui/WndRouting.h"

using Brisk::DrawListElement;
using WndRouting::OfferUntilTaken;

std::vector<DrawListElement*> WndInput::TopDown(Brisk::DrawList* list)
{
    return WndRouting::TopDown(list);
}

bool WndInput::IsMouseIdle(uint32_t nowMs) const
{
    const uint32_t rest = nowMs - lastMoveTime_;
    return rest > 500 && rest < 5000;
}

bool WndInput::Deliver(const Platform::Message& message, uint32_t nowMs)
{
    eventTime_ = nowMs;
    switch (message.kind) {
    case Platform::MessageKind::MouseMove:
        // Compared before the new position is stored: a move message that repeats the old position
        // leaves the idle time running.
        if (message.x != mouseX_ || message.y != mouseY_)
            lastMoveTime_ = nowMs;
        mouseX_ = message.x;
        mouseY_ = message.y;
        return MouseMove(message.x, message.y);
    case Platform::MessageKind::ButtonDown:
    case Platform::MessageKind::ButtonUp:
        mouseX_ = message.x;
        mouseY_ = message.y;
        return Button(message);
    case Platform::MessageKind::MouseWheel:
        return Wheel(message.wheelDelta);
    case Platform::MessageKind::KeyDown:
        return KeyDown(message.key);
    case Platform::MessageKind::KeyUp:
        return KeyUp(message.key);
    case Platform::MessageKind::Char:
        return Char(message.key);
    default:
        return true;
    }
}

bool WndInput::MouseMove(int32_t x, int32_t y)
{
    PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
    if (pointer)
        pointer->SetPointerFree(true);
    bool handled = false;
    const MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get();
    Wnd* capture = captor ? captor->GetCapture() : nullptr;
    if (capture) {
        capture->OnMouseMove(x, y);
        // The capture window's answer is not used: the move counts as taken, so visible windows in
        // the lists get OnMouseLeave.
        handled = true;
    }
    for (Brisk::DrawList* list : {sessionList_, &mainList_}) {
        for (DrawListElement* element : TopDown(list)) {
            if (element->IsHidden())
                continue;
            // The walk goes on after a window takes the move, so those beneath it learn that the
            // pointer left. If the second of three takes it, the third gets OnMouseLeave.
            if (!handled)
                handled = element->OnMouseMove(x, y);
            else
                element->OnMouseLeave(x, y);
        }
    }
    // Comes last as a default: the first cursor set during a move wins, so the arrow applies only
    // when no window chose one.
    if (pointer)
        pointer->SetCursor(0, true, false);
    return !handled;
}

bool WndInput::Button(const Platform::Message& message)
{
    const bool down = message.kind == Platform::MessageKind::ButtonDown;
    const bool left = message.button == Platform::MouseButton::Left;
    if (!left && message.button != Platform::MouseButton::Right)
        return true;
    if (left)
        leftDown_ = down;
    const int32_t x = message.x;
    const int32_t y = message.y;
    auto offer = [&](DrawListElement& e) {
        if (left)
            return down ? e.OnLButtonDown(x, y) : e.OnLButtonUp(x, y);
        return down ? e.OnRButtonDown(x, y) : e.OnRButtonUp(x, y);
    };
    KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    // Cleared before the release is offered, so a claim found further down was made while this
    // release was handled.
    if (keyboard && left && !down)
        keyboard->SetFocusClaimed(false);
    const MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get();
    if (Wnd* capture = captor ? captor->GetCapture() : nullptr) {
        // Whatever the capture window answers, the pop-up and focus steps below are skipped.
        offer(*capture);
        return false;
    }
    bool taken = OfferUntilTaken(TopDown(sessionList_), true, nullptr, offer) || OfferUntilTaken(TopDown(&mainList_), true, nullptr, offer);
    PopupMenus* popups = Brisk::ServiceSlot<PopupMenus>::Get();
    if (!taken && down && popups) {
        Wnd* popup = popups->GetPopupList();
        if (popup && !popup->HitTest(x, y))
            popups->ClosePopup();
    }
    // Runs even when a window took the release: what keeps the focus is a claim, not a handled
    // click.
    if (keyboard && left && !down && !keyboard->IsFocusClaimed()) {
        Wnd* focus = keyboard->GetFocus();
        if (focus && focus->DropsFocusOnOutsideClick())
            keyboard->ClearFocus();
    }
    return !taken;
}

bool WndInput::Wheel(int32_t delta)
{
    auto offer = [&](DrawListElement& e) { return e.OnMouseWheel(delta); };
    const MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get();
    if (Wnd* capture = captor ? captor->GetCapture() : nullptr) {
        offer(*capture);
        return false;
    }
    // The main list's hidden windows are asked too; a window that takes the wheel
    // ignores it while hidden.
    return !(OfferUntilTaken(TopDown(sessionList_), true, nullptr, offer) || OfferUntilTaken(TopDown(&mainList_), false, nullptr, offer));
}

bool WndInput::KeyDown(int32_t key)
{
    auto offer = [&](DrawListElement& e) { return e.OnKeyDown(key); };
    const KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    Wnd* focus = keyboard ? keyboard->GetFocus() : nullptr;
    if (focus && focus->OnKeyDown(key))
        return false;
    // The focus window has already refused this key, so the session list passes over it.
    if (OfferUntilTaken(TopDown(sessionList_), true, focus, offer))
        return false;
    // This answer is not used: a key that the focus window and the session list refused goes on to
    // the session either way.
    OfferUntilTaken(TopDown(&mainList_), false, nullptr, offer);
    return true;
}

bool WndInput::KeyUp(int32_t key)
{
    auto offer = [&](DrawListElement& e) { return e.OnKeyUp(key); };
    const KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    Wnd* focus = keyboard ? keyboard->GetFocus() : nullptr;
    if (focus && focus->OnKeyUp(key))
        return false;
    // Unlike a key press, a release taken in the main list is kept from the session.
    return !(OfferUntilTaken(TopDown(sessionList_), true, nullptr, offer) || OfferUntilTaken(TopDown(&mainList_), false, nullptr, offer));
}

bool WndInput::Char(int32_t character)
{
    auto offer = [&](DrawListElement& e) { return e.OnChar(character); };
    const KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    Wnd* focus = keyboard ? keyboard->GetFocus() : nullptr;
    if (focus && focus->OnChar(character))
        return false;
    if (!OfferUntilTaken(TopDown(sessionList_), true, nullptr, offer))
        OfferUntilTaken(TopDown(&mainList_), true, nullptr, offer);
    // Characters stay with the windows: the session gets none, even when no window took them.
    return false;
}
