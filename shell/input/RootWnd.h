#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <functional>

class WindowManager;

// The invisible parent of the client's pop-up menu and pop-up slider: it hands their
// notices to the window manager, a selection to `OnPopupSelection` and a slider move
// to `OnPopupSlider`, with the child that sent it. It also tells its owner when a
// window it holds goes, so that the owner keeps no pointer to it: a child that closed
// (a pop-up may close itself) and any window it watches (`Watch`) that its list
// destroyed. A notice from a window that is not one of its children reaches the
// window manager with no window, which ignores it.
class RootWnd : public Wnd {
public:
    RootWnd(WindowManager& windows, std::function<void(const Brisk::DrawListElement*)> onGone);

    // Reports the window through `onGone` when its draw list destroys it.
    void Watch(Wnd* wnd);

    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    void OnChildClosed(Wnd* child) override;
    void OnElementDestroyed(Brisk::DrawListElement* element) override;

private:
    Wnd* ChildWithId(int32_t id) const;

    WindowManager& windows_;
    std::function<void(const Brisk::DrawListElement*)> onGone_;
};
