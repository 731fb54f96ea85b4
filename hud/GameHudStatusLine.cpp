// The heads-up display's status line as the in-space session speaks through it: its
// timed messages and the mode labels above it.
#include "hud/GameHud.h"

void GameHud::ShowStatusMessage(const Message& message)
{
    if (StatusBar* status = GetStatusBar())
        status->ShowMessage(message.text, message.seconds, message.flash, message.hold, message.hoverLabel);
}

bool GameHud::IsHoverLabelShown() const
{
    const StatusBar* status = GetStatusBar();
    return status != nullptr && status->IsHoverLabel() && status->IsMessageShown();
}

void GameHud::SetModeLabel(int32_t kind, bool show, const std::string& extra)
{
    if (StatusBar* status = GetStatusBar())
        status->SetModeIndicator(kind, show, extra, 0);
}
