/*
 * Passes a redraw request on to the current screen session, if one is installed.
 */
#include "client/dialogs/SessionHud.h"

#include "engine/core/ServiceSlot.h"
#include "ui/ScreenSession.h"

namespace SessionHud {

void Redraw()
{
    if (ScreenSession* session = Brisk::ServiceSlot<ScreenSession>::Get())
        session->RedrawHud();
}

}  // namespace SessionHud
