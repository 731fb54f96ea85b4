#pragma once

#include "ui/KeyboardFocus.h"
#include "ui/UiKeyState.h"

#include <functional>
#include <utility>

class InputRouter;

// The keyboard the client hands the screens: the focus and the keys held, answered by
// the input router the client has at each call, so it outlives the router (which the
// program attaches after the client is made and drops before the client goes).
// Without a router no window has the focus, no key is held and nothing is pinned; the
// calls that change the focus then do nothing.
class ClientKeyboard final : public KeyboardFocus, public UiKeyState {
public:
    using Current = std::function<InputRouter*()>;

    explicit ClientKeyboard(Current current) : current_(std::move(current)) {}

    // KeyboardFocus.
    void SetFocus(Wnd* wnd) override;
    Wnd* GetFocus() const override;
    void StoreFocus(Wnd* wnd) override;
    void ReleaseFocus(Wnd* wnd) override;
    void ClearFocus() override;
    void SetFocusClaimed(bool claimed) override;
    bool IsFocusClaimed() const override;
    bool IsChatEntryPinned() const override;
    // UiKeyState.
    bool IsKeyDown(int32_t virtualKey) const override;

private:
    InputRouter* Router() const { return current_ ? current_() : nullptr; }

    Current current_;
};
