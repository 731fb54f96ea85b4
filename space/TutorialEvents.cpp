/*
 * Passes each reported player action on to the tutorial installed at that moment, through one
 * shared helper.
 */
#include "space/TutorialEvents.h"

#include "engine/core/ServiceSlot.h"

namespace {

// The event is a template argument, so a wrapper below only names its member function.
template <void (TutorialEvents::*Call)()>
void Tell()
{
    // Read anew on every call and never kept, so installing or removing the tutorial takes effect
    // from the next event.
    if (TutorialEvents* tutorial = Brisk::ServiceSlot<TutorialEvents>::Get())
        (tutorial->*Call)();
}

}  // namespace

namespace Tutorial {

void ShipMoved() { Tell<&TutorialEvents::OnShipMoved>(); }
void Goto() { Tell<&TutorialEvents::OnGoto>(); }
void EnterMode() { Tell<&TutorialEvents::OnEnterMode>(); }
void AutopilotToSystem() { Tell<&TutorialEvents::OnAutopilotToSystem>(); }
void MoveButtonPressed() { Tell<&TutorialEvents::OnMoveButtonPressed>(); }
void ResourceBought() { Tell<&TutorialEvents::OnResourceBought>(); }
void MerchantDocked() { Tell<&TutorialEvents::OnMerchantDocked>(); }

}  // namespace Tutorial
