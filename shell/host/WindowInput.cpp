/*
 * Passes window events on in a fixed order: the intro's check where there is one, then the
 * attached router, then for key presses and releases the HUD. The handlers return whether someone
 * took the event, and pointer position and foreground state are recorded even with no router
 * attached.
 */
#include "shell/host/WindowInput.h"

#include "engine/core/Log.h"
#include "shell/input/InputRouter.h"

#include <utility>

WindowInput::WindowInput(Hooks hooks) : hooks_(std::move(hooks)) {}

InputRouter* WindowInput::RouterFor(const char* call) const
{
    if (!router_)
        Brisk::LogNotHandled("InputRouter", call);
    return router_;
}

void WindowInput::AttachInputRouter(InputRouter* input)
{
    // Attaching null over a router also leaves the world, while a first attach or the same pointer
    // again does not. The hook runs before the assignment, so `Router()` still answers the old
    // router during it.
    if (router_ != nullptr && input != router_)
        hooks_.leaveWorld();
    router_ = input;
}

void WindowInput::OnCloseRequest()
{
    hooks_.dropConnections();
    hooks_.stopSounds();
    hooks_.postQuit();
}

bool WindowInput::OnKeyDown(int32_t key)
{
    InputRouter* input = RouterFor("OnKeyDown");
    // The `||` stops at the first taker, so a key the router took never reaches the HUD as well.
    return (input && input->OnKeyDown(key)) || hooks_.hudKeyDown(key);
}

bool WindowInput::OnKeyUp(int32_t key)
{
    InputRouter* input = RouterFor("OnKeyUp");
    return (input && input->OnKeyUp(key)) || hooks_.hudKeyUp(key);
}

bool WindowInput::OnChar(int32_t character)
{
    // The key that skips the intro is used up by it.
    if (hooks_.introTakesInput()) {
        hooks_.skipIntro();
        return true;
    }
    InputRouter* input = RouterFor("OnChar");
    return input && input->OnChar(character);
}

bool WindowInput::OnMouseMove(int32_t x, int32_t y)
{
    // Stored before the router is asked, so its answer cannot affect the position; clicks do not
    // update it.
    pointerInWindow_ = true;
    pointerX_ = x;
    pointerY_ = y;
    InputRouter* input = RouterFor("OnMouseMove");
    return input && input->OnMouseMove(x, y);
}

bool WindowInput::OnLButtonDown(int32_t x, int32_t y)
{
    // The release of this click skips the intro and is not routed, so the press is
    // not either: no window may be left pressed without its release.
    if (hooks_.introTakesInput())
        return true;
    InputRouter* input = RouterFor("OnLButtonDown");
    return input && input->OnLButtonDown(x, y);
}

bool WindowInput::OnLButtonUp(int32_t x, int32_t y)
{
    // The release that skips the intro is used up by it, like the key.
    if (hooks_.introTakesInput()) {
        hooks_.skipIntro();
        return true;
    }
    InputRouter* input = RouterFor("OnLButtonUp");
    return input && input->OnLButtonUp(x, y);
}

bool WindowInput::OnRButtonDown(int32_t x, int32_t y)
{
    InputRouter* input = RouterFor("OnRButtonDown");
    return input && input->OnRButtonDown(x, y);
}

bool WindowInput::OnRButtonUp(int32_t x, int32_t y)
{
    InputRouter* input = RouterFor("OnRButtonUp");
    return input && input->OnRButtonUp(x, y);
}

bool WindowInput::OnMouseWheel(int32_t delta, int32_t x, int32_t y)
{
    InputRouter* input = RouterFor("OnMouseWheel");
    return input && input->OnMouseWheel(delta, x, y);
}

void WindowInput::OnActivate(bool active)
{
    hooks_.setForeground(active);
    InputRouter* input = RouterFor(active ? "OnAppActivated" : "OnAppDeactivated");
    if (!input)
        return;
    // Deactivation reaches the router in windowed mode too, where it pauses sounds and clears the
    // held controls.
    if (!active)
        input->OnAppDeactivated();
    else if (hooks_.fullScreen())
        input->OnAppActivated();
}

void WindowInput::OnPointerLeft()
{
    // The coordinates keep their last values, so check `PointerInWindow()` before relying on them.
    pointerInWindow_ = false;
    if (InputRouter* input = RouterFor("OnPointerLeft"))
        input->OnPointerLeft();
}
