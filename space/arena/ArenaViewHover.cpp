// The fixed step's hover refresh: the hover follows objects moving under a resting
// pointer.
#include "space/arena/ArenaView.h"

#include "space/session/SessionStep.h"

namespace {

constexpr double kHoverRefresh = 0.1;

}  // namespace

void ArenaView::RefreshHover(double dt)
{
    hoverTimer_ += dt;
    if (hoverTimer_ <= kHoverRefresh)
        return;
    hoverTimer_ = 0.0;
    const ControlSnapshot& input = step_->GetLastInput();
    // Only where the last move reached the session: a window the pointer moved onto
    // since took the move, and the hover is not the session's there.
    if (!input.pointerInWindow || !input_.moveSeen || input.pointerX != input_.moveX || input.pointerY != input_.moveY)
        return;
    if (!screenRect_.Contains(input.pointerX, input.pointerY) || input_.leftPressed)
        return;
    OnMouseMove(input.pointerX, input.pointerY);
}
