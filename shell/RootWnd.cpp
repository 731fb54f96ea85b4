/*
 * Resolves the sender id of a pop-up's notice to a child window and passes that on to the window
 * manager, returning the manager's answer unchanged.
 */
#include "shell/RootWnd.h"

#include "ui/WndManager.h"

Wnd* RootWnd::ChildWithId(int32_t id) const
{
    // With duplicate ids, the first child in list order wins.
    for (Wnd* child : GetChildren()) {
        if (child->GetID() == id)
            return child;
    }
    return nullptr;
}

bool RootWnd::OnSliderChanged(int32_t sender, float value, int32_t flags)
{
    return manager_.OnPopupSlider(ChildWithId(sender), value, flags);
}

bool RootWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    return manager_.OnPopupSelection(ChildWithId(sender), row);
}

void RootWnd::OnChildClosed(Wnd* child)
{
    if (onChildClosed_)
        onChildClosed_(child);
}
