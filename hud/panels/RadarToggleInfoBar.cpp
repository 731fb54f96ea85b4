/*
 * Moves the tab, then shows or hides the linked panel to match; Toggle goes through the virtual
 * SetOpenState, so an override sees toggles too.
 */
#include "hud/panels/RadarToggleInfoBar.h"

RadarToggleInfoBar::RadarToggleInfoBar(int32_t y, int32_t rightX) : InfoBar(y, rightX, false, kOpenWidth)
{
    SetZ(kLayer, false);
    SetSwallowsClicks(false, false);
    SetClaimsPointer(false);
}

void RadarToggleInfoBar::Toggle()
{
    SetOpenState(!IsOpen());
}

void RadarToggleInfoBar::SetOpenState(bool open)
{
    SetOpen(open);
    LayOutTab();
    Invalidate();
    if (!panel_)
        return;
    if (open)
        panel_->Show();
    else
        panel_->Hide();
}
