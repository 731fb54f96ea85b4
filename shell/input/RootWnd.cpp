#include "shell/input/RootWnd.h"

#include "engine/draw/ElementRegistry.h"
#include "shell/input/WindowManager.h"

#include <utility>

RootWnd::RootWnd(WindowManager& windows, std::function<void(const Brisk::DrawListElement*)> onGone)
    : windows_(windows), onGone_(std::move(onGone))
{
    // At depth 0, so the depth a pop-up is attached with is its own.
    SetZ(0, false);
    // In no list itself, but a watcher must be known to the registry to be told.
    Brisk::ElementRegistry::Instance().Enter(this);
}

void RootWnd::Watch(Wnd* wnd)
{
    if (wnd)
        Brisk::ElementRegistry::Instance().AddWatcher(wnd, this);
}

Wnd* RootWnd::ChildWithId(int32_t id) const
{
    for (Wnd* child : GetChildren()) {
        if (child->GetID() == id)
            return child;
    }
    return nullptr;
}

bool RootWnd::OnSliderChanged(int32_t sender, float value, int32_t flags)
{
    return windows_.OnPopupSlider(ChildWithId(sender), value, flags);
}

bool RootWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    return windows_.OnPopupSelection(ChildWithId(sender), row);
}

void RootWnd::OnChildClosed(Wnd* child)
{
    if (onGone_)
        onGone_(child);
}

void RootWnd::OnElementDestroyed(Brisk::DrawListElement* element)
{
    if (onGone_)
        onGone_(element);
}
