#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <utility>

class WndManager;

// The invisible parent of the client's pop-up menu and pop-up slider: it hands their
// notices to the window manager, a selection to `OnPopupSelection` and a slider move
// to `OnPopupSlider`, with the child that sent it, and tells its owner when a child
// closed (a pop-up may close itself), so that nobody keeps a pointer to it. A notice
// from a window that is not one of its children reaches the manager with no window,
// which ignores it.
class RootWnd : public Wnd {
public:
    RootWnd(WndManager& manager, std::function<void(Wnd*)> onChildClosed)
        : manager_(manager), onChildClosed_(std::move(onChildClosed))
    {
        // At depth 0, so the depth a pop-up is attached with is its own.
        SetZ(0, false);
    }

    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    void OnChildClosed(Wnd* child) override;

private:
    Wnd* ChildWithId(int32_t id) const;

    WndManager& manager_;
    std::function<void(Wnd*)> onChildClosed_;
};
