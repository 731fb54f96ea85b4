/*
 * Sends error text to whichever host ServiceSlot returns at that moment, or to a platform message
 * box when it returns null.
 */
#include "engine/gfx/GraphicsHost.h"

#include "platform/system/System.h"

namespace Brisk {

void ShowErrorMessage(const std::string& caption, const std::string& text)
{
    if (GraphicsHost* host = ServiceSlot<GraphicsHost>::Get())
        host->ShowErrorMessage(caption, text);
    else
        Platform::ShowMessageBox(caption, text);
}

}  // namespace Brisk
